// Helpers of the painter tests: pages parsed from UTF-8 HTML, and a view window on a grid.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/document.h"
#include "document/html_node.h"
#include "document/read_txt.h"
#include "render/grid_canvas.h"
#include "render/paint_context.h"
#include "text/utf8.h"

namespace kestrel::render_testing {

constexpr int kCharW = 8;
constexpr int kCharH = 16;
constexpr int kLinePitch = 22;

// A document read from `utf8` (converted to Shift_JIS first) through the whole pipeline.
inline std::unique_ptr<Document> LoadPage(std::string_view utf8) {
  const std::string sjis = SjisFromUtf8(utf8);
  auto buffer = std::make_unique<char[]>(sjis.size() + 1);
  std::memcpy(buffer.get(), sjis.data(), sjis.size());
  auto doc = MakeDocument();
  ReadTxtFromBuffer(*doc, std::move(buffer), sjis.size());
  return doc;
}

// A view window `width` text cells wide (WrapWidth) and `lines` lines high (WindowLines) over
// a grid that keeps exactly what the window shows.
struct GridView {
  GridView(int width, int lines, PaintSettings settings = {}) {
    ResetGrid(grid, kCharW, kCharH, kLinePitch, 0, lines + 1, settings.WindowText,
              settings.Window);
    scroll.VerticalMaximum = kMaxScrollTop;
    scroll.WrapWidth = width;
    paint.canvas = GridCanvasOf(grid);
    paint.geometry = ViewGeometry{kCharW, kCharH, kLinePitch, (width + 2) * kCharW,
                                  lines * kLinePitch};
    paint.settings = settings;
    paint.scroll = &scroll;
  }
  GridView(const GridView&) = delete;
  GridView& operator=(const GridView&) = delete;

  PaintRectangle Whole() const { return {0, paint.geometry.viewHeight}; }

  // The window's rows as UTF-8, from `first_column` (1: layout column 0), without the blank
  // rows at the bottom.
  std::vector<std::string> Rows(int first_column = 1) const {
    std::vector<std::string> rows;
    for (std::int64_t row = 0; row < grid.rows; ++row) {
      rows.push_back(Utf8FromSjis(GridRowText(grid, row, first_column)));
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }

  // The cell of layout column `column` on window line `line`.
  const GridCell* Cell(int line, int column) const { return GridCellAt(grid, line, column + 1); }
  Colour TextColourAt(int line, int column) const {
    const GridCell* cell = Cell(line, column);
    return cell != nullptr ? grid.Palette[cell->text] : Colour{0xFFFFFFFF};
  }

  GridCanvas grid;
  ScrollState scroll;
  PaintContext paint{};
};

inline bool SameName(const char* left, const char* right) {
  for (;; ++left, ++right) {
    const char a = (*left >= 'A' && *left <= 'Z') ? static_cast<char>(*left + 32) : *left;
    const char b = (*right >= 'A' && *right <= 'Z') ? static_cast<char>(*right + 32) : *right;
    if (a != b) return false;
    if (a == '\0') return true;
  }
}

// Every element named `name` below `node`, in document order.
inline void ElementsNamed(HtmlNode* node, const char* name, std::vector<HtmlNode*>& found) {
  std::vector<HtmlNode*> stack{node};
  while (!stack.empty()) {
    HtmlNode* current = stack.back();
    stack.pop_back();
    if (current == nullptr || current->NodeName == nullptr) continue;
    if (SameName(current->NodeName, name)) found.push_back(current);
    if (HtmlNode** children = ChildrenOf(*current)) {
      std::vector<HtmlNode*> level;
      for (int i = FirstChildIndex(*current); children[i] != nullptr; ++i) {
        level.push_back(children[i]);
      }
      stack.insert(stack.end(), level.rbegin(), level.rend());
    }
  }
}

}  // namespace kestrel::render_testing
