#include "render/page_layout.h"

#include <algorithm>
#include <cstring>

#include "document/char_class.h"
#include "document/html_node.h"
#include "render/checkpoint_store.h"

namespace kestrel {

void UseColours(PageLayout& layout, const TextColours& colours) {
  ApplyColours(layout.paint, colours);
  WalkEffects& effects = layout.effects;
  effects.text_colour_set = true;
  effects.text_colour = colours.text;
  if (colours.has_background) {
    effects.background_set = true;
    effects.background = colours.background;
  }
}

void QuoteColour(PageLayout& layout) {
  UseColours(layout, QuoteColours(layout.paint.settings, layout.state.QuoteDepth));
}

// Records written once the cursor is below the window may be cut short: the walk ends the
// links it is inside early, and a marker's text stops at the bottom. They are not what a walk
// through them writes, so the checkpoints keep only the others. (A walk that leaves a
// checkpoint further down passed them inside its window.)
bool MayBeCut(const LayoutState& state) {
  return state.Stopped || state.Line > state.WindowLines;
}

void RememberLink(PageLayout& layout, std::int32_t index, LinkPart part) {
  CheckpointStore* store = layout.store;
  if (store == nullptr || MayBeCut(layout.state) || index < 0) return;
  const auto slot = static_cast<std::size_t>(index);
  const LinkRecord& record = layout.tree.LinkTable[slot];
  if (store->links.size() <= slot) {
    store->links.resize(slot + 1);
  } else if (part == LinkPart::Start) {
    // A walk that passed the end of this link before may have left its end here; a walk
    // beginning it again must not lose that end when it stops inside the link.
    LinkRecord& kept = store->links[slot];
    kept.StartColumn = record.StartColumn;
    kept.StartLine = record.StartLine;
    kept.Target = record.Target;
    kept.Node = record.Node;
    return;
  }
  store->links[slot] = record;
}

void RememberImage(PageLayout& layout, std::int32_t index) {
  CheckpointStore* store = layout.store;
  if (store == nullptr || MayBeCut(layout.state) || index < 0) return;
  const auto slot = static_cast<std::size_t>(index);
  if (store->images.size() <= slot) store->images.resize(slot + 1);
  store->images[slot] = layout.tree.ImageTable[slot];
}

int ControlY(std::int64_t window_line, int line_pitch) {
  // Controls are at most 32767 pixels high, so this far off the window none of one shows.
  constexpr std::int64_t kFarOff = std::int64_t{1} << 30;
  return static_cast<int>(std::clamp<std::int64_t>(window_line * line_pitch, -kFarOff, kFarOff));
}

void PlaceControlAt(PageLayout& layout, void* control, int x, std::int32_t line) {
  const Canvas& canvas = layout.paint.canvas;
  canvas.move_control(canvas.context, control, x, ControlY(line, layout.paint.geometry.linePitch));
  CheckpointStore* store = layout.store;
  if (store != nullptr && layout.effects.placements == store->placements.size()) {
    store->placements.push_back({control, x, line + layout.state.Top});
  }
  ++layout.effects.placements;
}

const char* LinkTargetOf(const HtmlNode& node, const char* name) {
  const char* value = AttributeValue(node, name);
  if (value == nullptr || value[0] == '\0' || value[0] == '#') return nullptr;
  if (std::strncmp(value, "mailto:", 7) == 0) return nullptr;
  return value;
}

void BeginLink(PageLayout& layout, LinkKind kind, HtmlNode* node, const char* target) {
  UseColours(layout, LinkColours(layout.paint.settings, kind));
  PageTree& tree = layout.tree;
  std::int32_t index = -1;
  if (tree.LinkCount >= 0 && static_cast<std::size_t>(tree.LinkCount) < tree.LinkTable.size()) {
    index = tree.LinkCount++;
    const LayoutState& state = layout.state;
    tree.LinkTable[static_cast<std::size_t>(index)] =
        LinkRecord{state.Column, state.Line + state.Top, state.Column, state.Line + state.Top,
                   target, node};
    RememberLink(layout, index, LinkPart::Start);
  }
  layout.open_links.push_back(index);
}

void EndLink(PageLayout& layout) {
  if (layout.open_links.empty()) return;
  const std::int32_t index = layout.open_links.back();
  layout.open_links.pop_back();
  if (index < 0) return;
  LinkRecord& record = layout.tree.LinkTable[static_cast<std::size_t>(index)];
  record.EndColumn = layout.state.Column;
  record.EndLine = layout.state.Line + layout.state.Top;
  RememberLink(layout, index, LinkPart::End);
}

void Write(PageLayout& layout, std::string_view text) {
  PutRun(layout.paint, layout.state, text.data(), static_cast<int>(text.size()),
         layout.state.Preformatted != 0);
}

int PutAttribute(PageLayout& layout, const HtmlNode& node, const char* name) {
  for (std::int32_t i = 0; i < AttributeCountOf(node); ++i) {
    const char* value = node.AttrValues[i];
    if (value == nullptr || !NamesEqual(node.AttrNames[i], name)) continue;
    const char label[] = {' ', name[0], '='};
    Write(layout, std::string_view(label, sizeof label));
    const std::size_t length = std::strlen(value);
    Write(layout, std::string_view(value, length));
    return static_cast<int>(length);
  }
  return -1;
}

void PutLastSegment(PageLayout& layout, const char* url) {
  const char* slash = std::strrchr(url, '/');
  if (slash != nullptr && slash[1] != '\0') {
    Write(layout, slash + 1);
  } else {
    Write(layout, url);
  }
}

void PutCite(PageLayout& layout, HtmlNode& node, CiteForm form) {
  const char* target = LinkTargetOf(node, "cite");
  if (target == nullptr) return;
  if (form == CiteForm::Block) {
    ++layout.state.Line;
    layout.state.Column = 0;
  }
  BeginLink(layout, LinkKind::Cite, &node, target);
  Write(layout, "(");
  if (PutAttribute(layout, node, "title") <= 0) {
    if (form == CiteForm::Block) {
      Write(layout, target);
    } else {
      PutLastSegment(layout, target);
    }
  }
  Write(layout, ")");
  EndLink(layout);
}

void PutLongdesc(PageLayout& layout, HtmlNode& node) {
  const char* target = LinkTargetOf(node, "longdesc");
  if (target == nullptr) return;
  BeginLink(layout, LinkKind::Link, &node, target);
  Write(layout, ":desc(");
  PutLastSegment(layout, target);
  Write(layout, ")");
  EndLink(layout);
  QuoteColour(layout);
}

}  // namespace kestrel
