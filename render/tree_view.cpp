/*
 * Draws the element tree as an indented listing, one node per window line, at the view's scroll
 * position. DrawTreeView walks the tree depth first with a stack of child arrays and hands each
 * node with its depth to TreeListing, which keeps the window line the next node lands on. Elements
 * show their name and attributes; text nodes show their length and then their text. Only a walk
 * that reached the end shrinks the scroll range to the lines used.
 */
#include "render/tree_view.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "document/html_node.h"
#include "render/fit_scroll_range.h"
#include "render/park_controls.h"

namespace kestrel {

namespace {

// Pixel positions stay well inside 32 bits; what would lie further right is not drawn.
constexpr std::int64_t kFarRight = INT32_MAX / 2;

class TreeListing {
 public:
  TreeListing(const PaintContext& paint, std::int32_t line)
      : paint_(paint), line_(line) {}

  // Lists one node at `depth`; false when the window is full.
  bool List(const HtmlNode& node, std::int64_t depth, bool is_root);
  std::int32_t line() const { return line_; }

 private:
  // Draws `text` at cell `x` when the line is visible; returns the cell after it plus one.
  std::int64_t Put(std::int64_t x, std::string_view text) const;

  const PaintContext& paint_;
  std::int32_t line_;
};

std::int64_t TreeListing::Put(std::int64_t x, std::string_view text) const {
  const std::int64_t pixels = x * paint_.geometry.charW;
  // Nothing is drawn for lines above the window or for cells scrolled too far out, but the
  // returned cell still advances, leaving one blank cell after the text.
  if (line_ >= 0 && pixels > -kFarRight && pixels < kFarRight) {
    const Canvas& canvas = paint_.canvas;
    canvas.plain_text(canvas.context, static_cast<int>(pixels), line_ * paint_.geometry.linePitch,
                      text);
  }
  return x + static_cast<std::int64_t>(text.size()) + 1;
}

bool TreeListing::List(const HtmlNode& node, std::int64_t depth, bool is_root) {
  // The root takes the starting line itself, and every other node first moves down one, so a stop
  // leaves line() at the node that did not fit.
  if (!is_root) ++line_;
  if (WindowLinesOf(paint_.geometry) < line_) return false;
  std::int64_t x = depth * paint_.settings.TabWidth - paint_.scroll->Left;
  if (node.NodeName == nullptr) {
    if (const char* text = TextOf(node)) {
      char length[16];
      const std::int32_t text_length = TextLengthOf(node);
      const int digits = std::snprintf(length, sizeof length, "%d", text_length);
      Put(x, std::string_view(length, static_cast<std::size_t>(digits)));
      const std::size_t size = text_length > 0 ? static_cast<std::size_t>(text_length) : 0;
      // The text starts five cells after the length, whatever the number's digit count; a negative
      // length shows no text.
      Put(x + 5, std::string_view(text, size));
    }
    return true;
  }
  x = Put(x, node.NodeName);
  for (std::int32_t i = 0; i < AttributeCountOf(node); ++i) {
    x = Put(x, node.AttrNames[i] != nullptr ? node.AttrNames[i] : "");
    if (const char* value = node.AttrValues[i]) {
      // "=" and the blank after it take two cells; the value follows.
      Put(x, "=");
      // Example at cell 0: element a returns 2, attribute href fills cells 2 to 5 and returns 7,
      // the = sits at 7, a value x sits at 9, and the next attribute starts at 11.
      x = Put(x + 2, value);
    }
  }
  return true;
}

}  // namespace

PaintResult DrawTreeView(const PaintContext& paint_in, const PageTree& tree) {
  // The canvas is checked before the early return, so an incomplete canvas is checked even when
  // there is no tree.
  RequireCompleteCanvas(paint_in.canvas);
  if (tree.TreeRoot == nullptr || paint_in.scroll == nullptr || paint_in.geometry.charW < 1 ||
      paint_in.geometry.linePitch < 1) {
    return {};
  }
  PaintContext paint = paint_in;
  paint.settings.TabWidth = UsableTabWidth(paint.settings.TabWidth);
  ParkControls(paint.canvas, tree);

  struct Frame {
    HtmlNode** children;
    int next;
  };
  std::vector<Frame> stack;
  TreeListing listing(paint, -paint.scroll->Top);
  bool stopped = !listing.List(*tree.TreeRoot, 0, true);
  if (!stopped) {
    if (HtmlNode** children = ChildrenOf(*tree.TreeRoot)) {
      stack.push_back({children, FirstChildIndex(*tree.TreeRoot)});
    }
  }
  while (!stopped && !stack.empty()) {
    Frame& top = stack.back();
    // Each child array ends with a null entry; reaching it finishes that level.
    const HtmlNode* child = top.children[top.next];
    if (child == nullptr) {
      stack.pop_back();
      continue;
    }
    ++top.next;
    // The stack size is the depth: the root's children are listed at depth 1, their children at 2.
    if (!listing.List(*child, static_cast<std::int64_t>(stack.size()), false)) {
      stopped = true;
      break;
    }
    if (HtmlNode** children = ChildrenOf(*child)) {
      stack.push_back({children, FirstChildIndex(*child)});
    }
  }
  if (!stopped) FitScrollRange(paint, listing.line());
  return {stopped, listing.line(), 0};
}

}  // namespace kestrel
