/*
 * Tests the plain-text painter DrawPlainView and the element-tree painter DrawTreeView. Most tests
 * parse a page with LoadPage, paint it into a GridView whose grid keeps what the window shows, and
 * compare the rows read back with Rows. One test swaps in a RecorderCanvas to compare the exact
 * drawing calls. A PaintResult with stopped set means painting went past the bottom of the window.
 * Other tests paint a million nested elements, and check that a canvas with a null slot makes both
 * painters throw std::invalid_argument.
 */
#include <gtest/gtest.h>

#include "render/park_controls.h"
#include "render/plain_view.h"
#include "render/recorder_canvas.h"
#include "render/render_page.h"
#include "render/tree_view.h"
#include "render_test_support.h"

namespace kestrel {
namespace {

using render_testing::ElementsNamed;
using render_testing::GridView;
using render_testing::LoadPage;

TEST(PlainView, WrapsLinesWithTheirLineFeedsAndNeverSplitsACharacter) {
  // 199 bytes plus the line feed make 200, so at 80 columns the rows take 80, 80 and 40 bytes, and
  // the last shows 39 x's followed by the line feed.
  const std::string x199(199, 'x');
  // LoadPage converts to Shift_JIS, where each kana takes two bytes. At width 10 the nine letters
  // leave one byte, so the first kana starts the next row.
  const std::string kana = "abcdefghi" + std::string("あい");
  const struct {
    const char* name;
    std::string text;
    int width;
    ViewMode mode;
    std::vector<std::string> rows;
  } cases[] = {
      {"200 bytes with the line feed on 80 columns: 80, 80, 40", x199 + "\n", 80, ViewMode::Source,
       {std::string(80, 'x'), std::string(80, 'x'), std::string(39, 'x')}},
      {"a character that would straddle the edge starts the next row", kana + "\nz\n", 10,
       ViewMode::Source, {"abcdefghi", "あい", "z"}},
      {"a line that fills its row exactly takes one more for its line feed", "0123456789\nz\n",
       10, ViewMode::Source, {"0123456789", "", "z"}},
      {"the SGML view shows the lines after SGML removal", "<!-- c -->a\nb\n", 10,
       ViewMode::SgmlRemoved, {"a", "b"}},
      {"the HTML modes show the source lines", "<!-- c -->a\nb\n", 10, ViewMode::Html40,
       {"<!-- c -->", "a", "b"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    auto doc = LoadPage(test.text);
    PaintSettings settings;
    settings.Mode = test.mode;
    GridView view(test.width, 20, settings);
    const PaintResult result = DrawPlainView(view.paint, doc->Lines, view.Whole());
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(view.Rows(), test.rows);
  }
}

TEST(PlainView, StartsAtTheTopRowAndStopsBelowThePaintArea) {
  auto doc = LoadPage("0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n");
  GridView view(10, 3);
  // Top 4 puts line "4" on the first window row. GridView gives its grid lines + 1 = 4 rows, which
  // is why four lines come back from a window three lines high.
  view.scroll.Top = 4;
  const PaintResult result = DrawPlainView(view.paint, doc->Lines, view.Whole());
  EXPECT_TRUE(result.stopped);
  // Rows 3 (above the window) to 8 are drawn; the grid keeps the window's four lines.
  EXPECT_EQ(view.Rows(), (std::vector<std::string>{"4", "5", "6", "7"}));
}

TEST(PlainView, UnwrappedLinesScrollLeftWithTabStopsAnchoredAtTheFirstCell) {
  auto doc = LoadPage("abc\tdef\n\tx\n");
  PaintSettings settings;
  // With wrapping off, a line runs past the window edge instead of starting a new row. Stops every
  // four cells take "abc" plus its tab to column 4, and turn "\tx" into four spaces then x.
  settings.Wrap = false;
  settings.TabWidth = 4;
  GridView view(10, 5, settings);
  DrawPlainView(view.paint, doc->Lines, view.Whole());
  EXPECT_EQ(view.Rows(), (std::vector<std::string>{"abc def", "    x"}));
  view.grid.Rows.clear();
  view.scroll.Left = 3;
  DrawPlainView(view.paint, doc->Lines, view.Whole());
  // Three cells left, "c" now in the margin cell; the tab stops stay where they were, so
  // "def" does not move and the tab alone shrinks. A tab met left of the first cell goes to
  // the first stop right of it, as the system's tabbed output computes stops.
  EXPECT_EQ(view.Rows(0), (std::vector<std::string>{"c    def", "     x"}));
}

TEST(PlainView, OneCellTabsClearTheRowAndOthersPaintOnlyTheirCells) {
  auto doc = LoadPage("a\tb\n");
  RecorderCanvas recorder;
  ScrollState scroll;
  PaintSettings settings;
  settings.Mode = ViewMode::Source;
  settings.TabWidth = 1;
  // The cells are 8 by 16 pixels, the line pitch is 20, and the view is 96 by 40 pixels. With
  // one-cell tabs the run is drawn opaque, and its clear rectangle runs from x 8 to the right edge
  // 96 and one pitch down, from 5 to 25.
  PaintContext paint{RecorderCanvasOf(recorder), {8, 16, 20, 12 * 8, 2 * 20}, settings, &scroll};
  DrawPlainView(paint, doc->Lines, {0, 40});
  EXPECT_EQ(recorder.Calls,
            (std::vector<std::string>{"opaque 8,5 \"a\tb\n\" clear=8,5,96,25"}));
  recorder.Calls.clear();
  // With eight-cell tabs the same run goes through the tabbed slot, with stops every 8 × 8 = 64
  // pixels from the origin at x 8.
  paint.settings.TabWidth = 8;
  DrawPlainView(paint, doc->Lines, {0, 40});
  EXPECT_EQ(recorder.Calls, (std::vector<std::string>{"tabbed 8,5 \"a\tb\n\" tabs=64@8"}));
}

TEST(TreeView, ListsElementsAttributesAndTextsIndentedByDepth) {
  auto doc = LoadPage("<p>Hello</p><input type=text name=q><img alt=\"\" ismap>");
  PaintSettings settings;
  // TabWidth 4 is the indent per depth: html sits at 0 cells, p at 4 and its text at 8. A text row
  // shows its byte count, 5 for "Hello", before the text. Attributes appear as name = value, an
  // empty value leaves nothing after the sign, and ismap, which has no value, shows as its name
  // alone.
  settings.TabWidth = 4;
  GridView view(60, 10, settings);
  const PaintResult result = DrawTreeView(view.paint, doc->Tree);
  EXPECT_FALSE(result.stopped);
  const std::vector<std::string> rows = view.Rows(0);
  ASSERT_GE(rows.size(), 5u);
  EXPECT_EQ(rows[0], "html");
  EXPECT_EQ(rows[1], "    p");
  EXPECT_EQ(rows[2], "        5    Hello");
  EXPECT_EQ(rows[3], "    input type = text name = q");
  EXPECT_EQ(rows[4], "    img alt =  ismap");
}

TEST(TreeView, ScrollsAndStopsBelowTheWindowAndParksControls) {
  auto doc = LoadPage("<body><input><b>x</b><i>y</i><u>z</u></body>");
  std::vector<HtmlNode*> inputs;
  ElementsNamed(doc->Tree.TreeRoot, "input", inputs);
  ASSERT_EQ(inputs.size(), 1u);
  SetControlHandle(*inputs[0], reinterpret_cast<void*>(5));
  doc->Tree.ControlTable.assign(1, inputs[0]);
  doc->Tree.ControlCount = 1;

  GridView view(60, 3);
  // Top 2 skips html and body, and Left 1 shifts everything one cell. So depth 2, at 4 cells a
  // level, shows 8 − 1 = 7 spaces, and text at depth 3 shows 11.
  view.scroll.Top = 2;
  view.scroll.Left = 1;
  view.scroll.VerticalMaximum = 100;
  const PaintResult result = DrawTreeView(view.paint, doc->Tree);
  EXPECT_TRUE(result.stopped);
  // html, body, then from line 2: input and b at depth 2, their text at depth 3.
  EXPECT_EQ(view.Rows(0),
            (std::vector<std::string>{"       input", "       b", "           1    x", "       i"}));
  // A paint that stopped leaves VerticalMaximum as it was.
  EXPECT_EQ(view.scroll.VerticalMaximum, 100);
  const GridControl& control = view.grid.Controls[reinterpret_cast<void*>(5)];
  // The input's control, found by its handle 5, is put at the parked position: x kParkedControlX,
  // y 0.
  EXPECT_EQ(control.x, kParkedControlX);
  EXPECT_EQ(control.y, 0);

  // The whole listing fits a taller window: the range shrinks to it.
  GridView tall(60, 20);
  tall.scroll.VerticalMaximum = 100;
  EXPECT_FALSE(DrawTreeView(tall.paint, doc->Tree).stopped);
  EXPECT_EQ(tall.scroll.VerticalMaximum, 1);
}

// Builds html > b > b > ... `depth` levels with one text at the bottom, without the parser.
void BuildDeepTree(Document& doc, int depth) {
  PageTree& tree = doc.Tree;
  // Copies a name, with its terminating zero, into the tree's storage, so the node points at
  // memory the tree owns.
  auto name = [&tree](const char* text) {
    char* copy = static_cast<char*>(StorageAllocate(tree.Storage, std::strlen(text) + 1, 1));
    std::memcpy(copy, text, std::strlen(text) + 1);
    return copy;
  };
  tree.TreeRoot = NewNode(tree.Storage);
  tree.TreeRoot->NodeName = name("html");
  HtmlNode* parent = tree.TreeRoot;
  for (int level = 0; level < depth; ++level) {
    HtmlNode* child = AddChild(tree.Storage, *parent, 0);
    // Even levels are b and odd levels are blockquote, so a million levels hold 500000
    // blockquotes.
    child->NodeName = name(level % 2 == 0 ? "b" : "blockquote");
    parent = child;
  }
  HtmlNode* text = AddChild(tree.Storage, *parent, 0);
  text->NodeChildren = name("deep");
  text->NodeCount = 4;
  tree.LinkTable.resize(10);
}

TEST(DeepDocuments, AMillionLevelsPaintWithoutRecursion) {
  auto doc = MakeDocument();
  BuildDeepTree(*doc, 1000000);
  {
    PaintSettings settings;
    settings.Mode = ViewMode::Html32;
    GridView view(80, 5, settings);
    view.scroll.Top = 500000;  // each blockquote starts a line: the text lies 500000 down
    const PaintResult result = RenderPage(view.paint, doc->Tree, view.Whole());
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(view.Rows(), (std::vector<std::string>{"deep"}));
  }
  {
    GridView view(80, 3);
    view.scroll.Top = 999999;
    // Depth d is indented 4·d cells. Top 999999 starts at the b at depth 999999, indented 3999996
    // cells, which is 2 after subtracting Left 3999994. The blockquote below then shows 6 spaces
    // and the text 10.
    view.scroll.Left = 999999 * 4 - 2;
    DrawTreeView(view.paint, doc->Tree);
    EXPECT_EQ(view.Rows(0),
              (std::vector<std::string>{"  b", "      blockquote", "          4    deep"}));
  }
}

TEST(DeepDocuments, AMillionNestedTagsParseAndPaint) {
  std::string html;
  for (int i = 0; i < 1000000; ++i) html += "<ul>";
  html += "<li>x";
  auto doc = LoadPage(html);
  ASSERT_NE(doc->Tree.TreeRoot, nullptr);
  GridView view(80, 5);
  RenderPage(view.paint, doc->Tree, view.Whole());
  DrawTreeView(view.paint, doc->Tree);
  SUCCEED();
}

TEST(Painters, RefuseACanvasWithAMissingSlot) {
  auto doc = LoadPage("<p>x</p>");
  GridView view(20, 5);
  view.paint.canvas.tabbed_text = nullptr;
  EXPECT_THROW(DrawPlainView(view.paint, doc->Lines, view.Whole()), std::invalid_argument);
  EXPECT_THROW(DrawTreeView(view.paint, doc->Tree), std::invalid_argument);
}

}  // namespace
}  // namespace kestrel
