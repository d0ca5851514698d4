// Arbitrary bytes through the whole pipeline and every painter. The document is read, parsed
// (its form elements given made-up controls of odd sizes, some without height) and painted at
// widths 1, 2, 40 and 80: the page in the three HTML modes, the tree listing, and the source
// and SGML-removed views wrapped and unwrapped, each into a window tall enough for all of it
// whose rows stream out as the painter passes them. Nothing may crash, hang, draw above a row
// it has passed or fill a table past its end. Then short windows at several scroll positions
// are painted twice, from the top and from checkpoints, and must agree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/form_control_seam.h"
#include "document/html_node.h"
#include "document/read_txt.h"
#include "render/grid_canvas.h"
#include "render/layout_checkpoints.h"
#include "render/plain_view.h"
#include "render/render_page.h"
#include "render/render_element.h"
#include "render/tree_view.h"

namespace {

using namespace kestrel;

void Require(bool condition) {
  if (!condition) std::abort();
}

// Every input, select and textarea gets a control: handle i + 1, in document order.
void MakeControls(void*, Document& doc) {
  PageTree& tree = doc.Tree;
  std::vector<HtmlNode*> stack;
  if (tree.TreeRoot != nullptr) stack.push_back(tree.TreeRoot);
  std::size_t count = 0;
  while (!stack.empty()) {
    HtmlNode* node = stack.back();
    stack.pop_back();
    if (node->NodeName == nullptr) continue;
    const RenderElement element = RenderElementOf(node->NodeName);
    if (element == RenderElement::Input || element == RenderElement::Select ||
        element == RenderElement::Textarea) {
      SetControlHandle(*node, reinterpret_cast<void*>(count + 1));
      if (count < tree.ControlTable.size()) tree.ControlTable[count] = node;
      ++count;
    }
    if (HtmlNode** children = ChildrenOf(*node)) {
      std::size_t end = static_cast<std::size_t>(FirstChildIndex(*node));
      while (children[end] != nullptr) ++end;
      for (std::size_t i = end; i > static_cast<std::size_t>(FirstChildIndex(*node)); --i) {
        stack.push_back(children[i - 1]);
      }
    }
  }
  tree.ControlCount = static_cast<std::int32_t>(std::min(count, tree.ControlTable.size()));
}

void DestroyNothing(void*, void*) {}

const FormControlSeam kControls{nullptr, MakeControls, DestroyNothing};

// Gives the grid's made-up controls sizes from 0 up, a few of them without height.
void SizeControls(GridCanvas& grid, const PageTree& tree) {
  for (std::int32_t i = 0; i < tree.ControlCount; ++i) {
    const int n = i + 1;
    grid.Controls[reinterpret_cast<void*>(static_cast<std::uintptr_t>(n))].size =
        ControlSize{(n * 37) % 400, (n * 13) % 90 - 5};
  }
}

struct RowOrder {
  std::int64_t next = 0;
};

void CheckRow(void* context, std::int64_t row, const GridRow&) {
  auto& order = *static_cast<RowOrder*>(context);
  Require(row == order.next);
  ++order.next;
}

constexpr int kCharW = 8;
constexpr int kCharH = 16;
constexpr int kLinePitch = 22;

PaintContext PaintOn(GridCanvas& grid, ScrollState& scroll, int width, int lines,
                     const PaintSettings& settings) {
  return PaintContext{GridCanvasOf(grid),
                      {kCharW, kCharH, kLinePitch, (width + 2) * kCharW, lines * kLinePitch},
                      settings,
                      &scroll};
}

void CheckTables(const PageTree& tree) {
  Require(tree.LinkCount >= 0 && static_cast<std::size_t>(tree.LinkCount) <= tree.LinkTable.size());
  Require(tree.ImageCount >= 0 &&
          static_cast<std::size_t>(tree.ImageCount) <= tree.ImageTable.size());
}

// One painter into a window tall enough for the whole document.
void PaintWhole(Document& doc, int width, const PaintSettings& settings, int painter) {
  // Lines of the tall window: enough for any document of the fuzzer's sizes at width 1.
  constexpr int kTallLines = 1 << 22;
  RowOrder order;
  const GridRowSink sink{&order, CheckRow};
  GridCanvas grid;
  ResetGrid(grid, kCharW, kCharH, kLinePitch, 0, 64, kBlack, kWhite, &sink);
  SizeControls(grid, doc.Tree);
  ScrollState scroll;
  scroll.VerticalMaximum = kMaxScrollTop;
  const PaintContext paint = PaintOn(grid, scroll, width, kTallLines, settings);
  const PaintRectangle area{0, kTallLines * kLinePitch};
  if (painter == 0) {
    RenderPage(paint, doc.Tree, area);
  } else if (painter == 1) {
    DrawTreeView(paint, doc.Tree);
  } else {
    DrawPlainView(paint, doc.Lines, area);
  }
  Require(grid.LateCalls == 0);
  CheckTables(doc.Tree);
  FlushGrid(grid, grid.FirstRow + static_cast<std::int64_t>(grid.Rows.size()));
}

// What a short window shows and records after one paint.
std::vector<std::string> Picture(const GridCanvas& grid, const PageTree& tree) {
  std::vector<std::string> picture;
  for (std::int64_t row = 0; row < grid.rows; ++row) picture.push_back(GridRowText(grid, row));
  for (std::int32_t i = 0; i < tree.LinkCount; ++i) {
    const LinkRecord& link = tree.LinkTable[static_cast<std::size_t>(i)];
    picture.push_back(std::to_string(link.StartLine) + "," + std::to_string(link.StartColumn) +
                      "," + std::to_string(link.EndLine) + "," + std::to_string(link.EndColumn));
  }
  picture.push_back(std::to_string(tree.ImageCount));
  return picture;
}

void CompareCheckpoints(Document& doc, int width) {
  if (doc.Tree.TreeRoot == nullptr) return;
  constexpr int kLines = 6;
  LayoutCheckpoints checkpoints;
  for (const std::int32_t top : {0, 300, 140, 700, 290, 1500, 5}) {
    std::vector<std::string> pictures[2];
    for (int kept = 0; kept < 2; ++kept) {
      GridCanvas grid;
      ResetGrid(grid, kCharW, kCharH, kLinePitch, 0, kLines + 1, kBlack, kWhite);
      SizeControls(grid, doc.Tree);
      ScrollState scroll;
      scroll.Top = top;
      scroll.VerticalMaximum = kMaxScrollTop;
      const PaintContext paint = PaintOn(grid, scroll, width, kLines, PaintSettings{});
      RenderPage(paint, doc.Tree, {0, kLines * kLinePitch}, kept ? &checkpoints : nullptr);
      CheckTables(doc.Tree);
      pictures[kept] = Picture(grid, doc.Tree);
    }
    Require(pictures[0] == pictures[1]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool installed = (InstallFormControlSeam(&kControls), true);
  (void)installed;
  static std::unique_ptr<Document> doc = MakeDocument();

  auto buffer = std::make_unique<char[]>(size + 1);
  if (size > 0) std::memcpy(buffer.get(), data, size);
  ReadTxtFromBuffer(*doc, std::move(buffer), size);

  for (const int width : {1, 2, 40, 80}) {
    for (const ViewMode mode : {ViewMode::Html20, ViewMode::Html32, ViewMode::Html40}) {
      PaintSettings settings;
      settings.Mode = mode;
      settings.TabWidth = 4;
      PaintWhole(*doc, width, settings, 0);
    }
    PaintSettings listing;
    listing.Wrap = false;
    PaintWhole(*doc, width, listing, 1);
    for (const ViewMode mode : {ViewMode::Source, ViewMode::SgmlRemoved}) {
      for (const bool wrap : {true, false}) {
        PaintSettings settings;
        settings.Mode = mode;
        settings.Wrap = wrap;
        settings.TabWidth = 1;
        PaintWhole(*doc, width, settings, 2);
      }
    }
  }
  CompareCheckpoints(*doc, 1);
  CompareCheckpoints(*doc, 40);
  return 0;
}
