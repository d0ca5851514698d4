// The renderer's effects beyond the text: link and image records, form controls, the caption,
// the scroll range and the stop at the bottom of the window.
#include <gtest/gtest.h>

#include "render/recorder_canvas.h"
#include "render/render_page.h"
#include "render_test_support.h"

namespace kestrel {
namespace {

using render_testing::ElementsNamed;
using render_testing::GridView;
using render_testing::LoadPage;

// Flattens one link or image record into plain values. Columns come before lines here, but the
// printer writes line:column. The defaulted equality lets EXPECT_EQ compare whole vectors of
// regions.
struct Region {
  int start_column, start_line, end_column, end_line;
  std::string target;  // "(none)" for no target
  bool operator==(const Region&) const = default;
};

// Prints a region as start_line:start_column-end_line:end_column target, so a failed comparison of
// region vectors reads like the test's own table.
std::ostream& operator<<(std::ostream& out, const Region& region) {
  return out << region.start_line << ":" << region.start_column << "-" << region.end_line << ":"
             << region.end_column << " " << region.target;
}

// Reads only the first LinkCount entries of LinkTable. Entries past the count are not reported,
// even when the table holds more slots. A null target becomes "(none)", so a record without a
// target still compares equal to a case entry.
std::vector<Region> LinksOf(const PageTree& tree) {
  std::vector<Region> regions;
  for (int i = 0; i < tree.LinkCount; ++i) {
    const LinkRecord& link = tree.LinkTable[static_cast<std::size_t>(i)];
    regions.push_back({link.StartColumn, link.StartLine, link.EndColumn, link.EndLine,
                       link.Target != nullptr ? link.Target : "(none)"});
  }
  return regions;
}

// Builds image regions the same way as LinksOf, bounded by ImageCount, with a null Source shown as
// "(none)".
std::vector<Region> ImagesOf(const PageTree& tree) {
  std::vector<Region> regions;
  for (int i = 0; i < tree.ImageCount; ++i) {
    const ImageRecord& image = tree.ImageTable[static_cast<std::size_t>(i)];
    regions.push_back({image.StartColumn, image.StartLine, image.EndColumn, image.EndLine,
                       image.Source != nullptr ? image.Source : "(none)"});
  }
  return regions;
}

TEST(LinkTable, RecordsFollowableLinksInDocumentLines) {
  const struct {
    const char* name;
    ViewMode mode;
    int width;
    const char* html;
    std::vector<Region> links;
  } cases[] = {
      {"one line: the end column is the cell after the link", ViewMode::Html32, 80,
       "<body>aa<a href=\"x.htm\">link</a> bb</body>", {{2, 0, 6, 0, "x.htm"}}},
      {"a link over a line break", ViewMode::Html32, 10,
       "<body>abcdef<a href=\"x.htm\">linktext</a></body>",
       {{6, 0, 4, 1, "x.htm"}}},
      {"fragments, mail addresses and empty targets are plain text", ViewMode::Html32, 80,
       "<body><a href=\"#top\">a</a><a href=\"mailto:me@h\">b</a><a href=\"\">c</a>"
       "<a name=\"n\">d</a></body>",
       {}},
      {"a refresh target is what follows the equals sign", ViewMode::Html32, 80,
       "<head><meta http-equiv=\"refresh\" content=\"5; URL=next.htm\"></head>",
       {{0, 0, 23, 0, "next.htm"}}},
      {"a refresh without content cannot be followed", ViewMode::Html32, 80,
       "<head><meta http-equiv=\"REFRESH\"></head>", {{0, 0, 8, 0, "(none)"}}},
      {"other meta elements draw nothing", ViewMode::Html32, 80,
       "<head><meta http-equiv=\"expires\" content=\"0\"></head>", {}},
      {"a longdesc inside a link keeps both regions", ViewMode::Html40, 80,
       "<body><a href=\"o.htm\">x<img src=\"p.gif\" longdesc=\"/d/d.htm\">y</a></body>",
       {{0, 0, 25, 0, "o.htm"}, {12, 0, 24, 0, "/d/d.htm"}}},
      {"a cite link and its quotation", ViewMode::Html40, 80,
       "<body><q cite=\"/c/s.htm\" title=\"T\">said</q></body>", {{0, 0, 6, 0, "/c/s.htm"}}},
      {"area links", ViewMode::Html32, 80,
       "<map><area href=\"a.htm\"><area nohref alt=\"x\"></map>",
       {{0, 0, 7, 0, "a.htm"}}},
  };
  // Each case loads its own document and view, so records from one case never leak into the next.
  // Mode is set per case because the longdesc and cite cases need Html40.
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    auto doc = LoadPage(test.html);
    PaintSettings settings;
    settings.Mode = test.mode;
    GridView view(test.width, 20, settings);
    RenderPage(view.paint, doc->Tree, view.Whole());
    EXPECT_EQ(LinksOf(doc->Tree), test.links);
  }
}

// With LinkTable cut to one slot, the second link is still drawn in the link colour: column 4 is
// maroon, while the space at column 3 is black. Only the first link is recorded.
TEST(LinkTable, LinksAreDrawnInLinkColoursAndNotRecordedOnceTheTableIsFull) {
  auto doc = LoadPage("<body><a href=\"1.htm\">one</a> <a href=\"2.htm\">two</a></body>");
  doc->Tree.LinkTable.resize(1);
  GridView view(80, 10);
  RenderPage(view.paint, doc->Tree, view.Whole());
  EXPECT_EQ(LinksOf(doc->Tree), (std::vector<Region>{{0, 0, 3, 0, "1.htm"}}));
  EXPECT_EQ(view.Rows(), (std::vector<std::string>{"one two"}));
  EXPECT_EQ(view.TextColourAt(0, 4), kMaroon);
  EXPECT_EQ(view.TextColourAt(0, 3), kBlack);
}

TEST(LinkTable, LinesAreDocumentLinesWhateverTheScrollPosition) {
  auto doc = LoadPage("<body>a<br>b<br><a href=\"x.htm\">c</a></body>");
  GridView view(80, 10);
  view.scroll.Top = 1;
  RenderPage(view.paint, doc->Tree, view.Whole());
  EXPECT_EQ(LinksOf(doc->Tree), (std::vector<Region>{{0, 2, 1, 2, "x.htm"}}));
  EXPECT_EQ(view.Rows(), (std::vector<std::string>{"b", "c"}));
}

// An img with only alt draws "[img:A]" but gets no record. With two src attributes, the last one
// ("y.gif") is kept. Cells: "[img:pic.gif]" spans 0 to 13, the unrecorded "[img:A]" spans 13 to
// 20, "[img:B]" spans 20 to 27 and "[img:y.gif]" spans 27 to 38.
TEST(ImageTable, RecordsImagesWithASource) {
  auto doc = LoadPage(
      "<body><img src=\"/a/b/pic.gif\"><img alt=\"A\"><img alt=\"B\" src=\"b.gif\">"
      "<img src=\"x.gif\" src=\"y.gif\"></body>");
  GridView view(80, 10);
  RenderPage(view.paint, doc->Tree, view.Whole());
  EXPECT_EQ(ImagesOf(doc->Tree), (std::vector<Region>{{0, 0, 13, 0, "/a/b/pic.gif"},
                                                       {20, 0, 27, 0, "b.gif"},
                                                       {27, 0, 38, 0, "y.gif"}}));
  EXPECT_EQ(view.Rows(), (std::vector<std::string>{"[img:pic.gif][img:A][img:B][img:y.gif]"}));

  // After the table is shrunk to one slot, a repaint records no more than that slot, so ImageCount
  // stays at 1.
  doc->Tree.ImageTable.resize(1);
  RenderPage(view.paint, doc->Tree, view.Whole());
  EXPECT_EQ(doc->Tree.ImageCount, 1);
}

// Gives every input, select and textarea of the page a made-up control of the given size.
void GiveControls(Document& doc, GridView& view, std::vector<ControlSize> sizes) {
  // Collects nodes of all three element names into one vector before sorting, so the handles 1, 2,
  // 3… follow the order that the sort gives.
  std::vector<HtmlNode*> nodes;
  for (const char* name : {"input", "select", "textarea"}) {
    ElementsNamed(doc.Tree.TreeRoot, name, nodes);
  }
  std::sort(nodes.begin(), nodes.end());  // allocation order is document order
  // sizes must hold exactly one entry per control element. Because this helper returns void, a
  // failing ASSERT leaves the page with no handles at all.
  ASSERT_EQ(nodes.size(), sizes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    void* handle = reinterpret_cast<void*>(i + 1);
    SetControlHandle(*nodes[i], handle);
    view.grid.Controls[handle].size = sizes[i];
  }
  // The control table and its count are filled from the same sorted list, so handle i + 1 and
  // table entry i name the same node.
  doc.Tree.ControlTable.assign(nodes.begin(), nodes.end());
  doc.Tree.ControlCount = static_cast<std::int32_t>(nodes.size());
}

// Holds the pixel position the renderer gave a control, as read from GridControl x and y.
struct Placed {
  int x, y;
  bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Placed& placed) {
  return out << placed.x << "," << placed.y;
}

TEST(Controls, TakeTheCellsOfTheirWidthAndTheLinesOfTheirHeight) {
  // Cells of 8 x 22 pixels: a control w pixels wide takes (w + 8) / 8 cells.
  const struct {
    const char* name;
    const char* html;
    std::vector<ControlSize> sizes;
    std::vector<Placed> placed;
    std::vector<std::string> rows;
  } cases[] = {
      {"an input takes its cells", "<body>ab<input name=q>cd</body>", {{80, 22}},
       {{24, 0}}, {"ab           cd"}},
      {"an input that does not fit starts a new line", "<body>abcdefgh<input>cd</body>",
       {{100, 22}}, {{8, 22}}, {"abcdefgh", "             cd"}},
      {"an input that reaches the edge ends the line", "<body><input>cd</body>", {{152, 22}},
       {{8, 0}}, {"", "cd"}},
      {"a textarea takes the lines of its height", "<body>a<textarea></textarea>b</body>",
       {{100, 66}}, {{16, 0}}, {"a", "", "", "b"}},
      {"a textarea without height takes its rows", "<body><textarea rows=2></textarea>b</body>",
       {{100, 0}}, {{8, 0}}, {"", "", "b"}},
      {"a textarea without height or rows takes three lines",
       "<body><textarea></textarea>b</body>", {{100, 0}}, {{8, 0}}, {"", "", "", "b"}},
      {"a multiple select takes whole lines", "<body>a<select multiple></select>b</body>",
       {{40, 80}}, {{16, 0}}, {"a", "", "", "", "b"}},
      {"a one-line select takes cells", "<body>a<select></select>b</body>", {{40, 112}},
       {{16, 0}}, {"a      b"}},
  };
  // Every case paints into a 20-column, 10-line window, which the cell counts in the table depend
  // on.
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    auto doc = LoadPage(test.html);
    GridView view(20, 10);
    GiveControls(*doc, view, test.sizes);
    RenderPage(view.paint, doc->Tree, view.Whole());
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < test.sizes.size(); ++i) {
      const GridControl& control = view.grid.Controls[reinterpret_cast<void*>(i + 1)];
      placed.push_back({control.x, control.y});
    }
    EXPECT_EQ(placed, test.placed);
    EXPECT_EQ(view.Rows(), test.rows);
  }
}

TEST(Controls, ElementsWithoutAControlTakeNoRoomAndControlsAboveTheWindowStillMove) {
  auto doc = LoadPage("<body>a<br>b<input type=hidden>c<br><input>d<br>e<br>f<br>g</body>");
  GridView view(20, 2);
  std::vector<HtmlNode*> inputs;
  ElementsNamed(doc->Tree.TreeRoot, "input", inputs);
  ASSERT_EQ(inputs.size(), 2u);
  SetControlHandle(*inputs[1], reinterpret_cast<void*>(7));
  view.grid.Controls[reinterpret_cast<void*>(7)].size = {16, 22};
  view.scroll.Top = 3;
  RenderPage(view.paint, doc->Tree, view.Whole());
  const GridControl& control = view.grid.Controls[reinterpret_cast<void*>(7)];
  EXPECT_EQ(control.x, 8);
  EXPECT_EQ(control.y, -22);
  view.scroll.Top = 0;
  view.grid.Rows.clear();  // the window's background is erased before a paint
  RenderPage(view.paint, doc->Tree, view.Whole());
  EXPECT_EQ(view.Rows(), (std::vector<std::string>{"a", "bc", "   d"}));
  // Each of the two paints moves the control once, even the first, where it lies above the window.
  EXPECT_EQ(control.moves, 2);
}

// The caption is the title converted to Shift JIS. An empty title leaves the caption unset rather
// than setting it to an empty string.
TEST(Caption, FollowsTheTitleText) {
  auto doc = LoadPage("<head><title>題名</title></head><body>x</body>");
  GridView view(20, 5);
  RenderPage(view.paint, doc->Tree, view.Whole());
  EXPECT_EQ(view.grid.Caption, SjisFromUtf8("題名"));

  auto empty = LoadPage("<head><title></title></head><body>x</body>");
  GridView unchanged(20, 5);
  RenderPage(unchanged.paint, empty->Tree, unchanged.Whole());
  EXPECT_FALSE(unchanged.grid.CaptionSet);
}

// Worked case: with a window of 4 lines of 22 pixels, a top of 10 on a two-line page drops to 1.
// That is a move of 9 lines, or 9 × 22 = 198 pixels of scrolling. A range of 1 is never raised,
// and the eight-line page stops below the window, so its range stays 40.
TEST(FitScrollRange, ShrinksTheRangeAfterACompleteWalkOnly) {
  const struct {
    const char* name;
    const char* html;
    int top;
    int maximum;
    std::vector<std::string> calls;
    int top_after;
    int maximum_after;
  } cases[] = {
      {"a page that fits ends at 1", "<body>a<br>b</body>", 0, 40,
       {"vertical-range 1", "focus"}, 0, 1},
      {"a top beyond the page moves up and the content follows", "<body>a<br>b</body>", 10, 40,
       {"vertical-range 1", "vertical-position 1", "scroll 198", "update", "focus"}, 1, 1},
      {"the range never grows here", "<body>a<br>b</body>", 0, 1, {}, 0, 1},
      {"a long page: lines + 2 - H", "<body>1<br>2<br>3<br>4<br>5<br>6<br>7</body>", 3, 40,
       {"vertical-range 4", "focus"}, 3, 4},
      {"a walk stopped at the bottom leaves the range",
       "<body>1<br>2<br>3<br>4<br>5<br>6<br>7<br>8</body>", 0, 40, {}, 0, 40},
  };
  // Geometry {8, 16, 22, 160, 88} gives a 4-line window. The paint area covers the same 88 pixels.
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    auto doc = LoadPage(test.html);
    RecorderCanvas recorder;
    ScrollState scroll;
    scroll.Top = test.top;
    scroll.VerticalMaximum = test.maximum;
    // WindowLines = 4.
    const PaintContext paint{RecorderCanvasOf(recorder), {8, 16, 22, 20 * 8, 4 * 22}, {},
                             &scroll};
    RenderPage(paint, doc->Tree, {0, 4 * 22});
    std::vector<std::string> window_calls;
    // rfind(prefix, 0) == 0 tests for a prefix. Only scroll-range, scrolling, update and focus
    // calls are kept, so drawing calls cannot disturb the expected sequence.
    for (const std::string& call : recorder.Calls) {
      if (call.rfind("vertical", 0) == 0 || call.rfind("scroll", 0) == 0 || call == "update" ||
          call == "focus") {
        window_calls.push_back(call);
      }
    }
    EXPECT_EQ(window_calls, test.calls);
    EXPECT_EQ(scroll.Top, test.top_after);
    EXPECT_EQ(scroll.VerticalMaximum, test.maximum_after);
  }
}

TEST(RenderPage, StopsBelowTheWindowButRecordsWhatItReached) {
  auto doc = LoadPage(
      "<body><a href=\"1.htm\">first</a><br>2<br>3<br><a href=\"4.htm\">fourth line that "
      "wraps</a><br><a href=\"6.htm\">6</a><title>late</title></body>");
  GridView view(10, 3);
  const PaintResult result = RenderPage(view.paint, doc->Tree, view.Whole());
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(view.Rows(), (std::vector<std::string>{"first", "2", "3", "fourth lin"}));
  // The link cut at the bottom is closed where the walk stopped; the one below is not met.
  EXPECT_EQ(LinksOf(doc->Tree),
            (std::vector<Region>{{0, 0, 5, 0, "1.htm"}, {0, 3, 0, 4, "4.htm"}}));
  EXPECT_FALSE(view.grid.CaptionSet);
}

TEST(RenderPage, DrawsOnlyThePaintLinesButLaysOutAll) {
  auto doc = LoadPage("<body>one<br>two<br><a href=\"x.htm\">three</a></body>");
  GridView view(20, 5);
  RenderPage(view.paint, doc->Tree, {22, 44});  // lines 1 and 2
  EXPECT_EQ(view.Rows(), (std::vector<std::string>{"", "two", "three"}));
  RenderPage(view.paint, doc->Tree, {25, 43});  // line 1 only
  EXPECT_EQ(LinksOf(doc->Tree), (std::vector<Region>{{0, 2, 5, 2, "x.htm"}}));
}

// Under the dark scheme the first call selects the white pen. Every rule line must come before the
// pen is restored. Link and quotation colours are checked in call order.
TEST(RenderPage, UsesTheWhitePenUnderADarkScheme) {
  auto doc = LoadPage("<body><blockquote>q <a href=\"x.htm\">l</a></blockquote><hr></body>");
  RecorderCanvas recorder;
  ScrollState scroll;
  PaintSettings settings;
  settings.WindowText = kWhite;
  settings.Window = kBlack;
  settings.DarkScheme = true;
  const PaintContext paint{RecorderCanvasOf(recorder), {8, 16, 22, 20 * 8, 4 * 22}, settings,
                           &scroll};
  RenderPage(paint, doc->Tree, {0, 4 * 22});
  ASSERT_FALSE(recorder.Calls.empty());
  EXPECT_EQ(recorder.Calls.front(), "pen white");
  std::vector<std::string> colours;
  bool restored_after_rule = false;
  for (const std::string& call : recorder.Calls) {
    if (call.rfind("text-colour", 0) == 0) colours.push_back(call);
    if (call == "pen restore") restored_after_rule = true;
    if (call.rfind("line rule", 0) == 0) {
      EXPECT_FALSE(restored_after_rule);
    }
  }
  EXPECT_TRUE(restored_after_rule);
  EXPECT_EQ(colours, (std::vector<std::string>{"text-colour #00FFFF", "text-colour #FFFF00",
                                               "text-colour #00FFFF", "text-colour #FFFFFF"}));
}

// In monochrome the link at column 1 is inverse, white on black. The quotation text on each side
// keeps navy on white.
TEST(RenderPage, MonochromeLinksAreInverseAndQuotationsKeepTheirColour) {
  auto doc = LoadPage("<body><blockquote>q<a href=\"x.htm\">l</a>r</blockquote></body>");
  PaintSettings settings;
  settings.Monochrome = true;
  GridView view(20, 5, settings);
  RenderPage(view.paint, doc->Tree, view.Whole());
  ASSERT_EQ(view.Rows(), (std::vector<std::string>{"", "qlr"}));
  EXPECT_EQ(view.TextColourAt(1, 0), kNavy);
  EXPECT_EQ(view.TextColourAt(1, 1), kWhite);
  EXPECT_EQ(view.grid.Palette[view.Cell(1, 1)->background], kBlack);
  EXPECT_EQ(view.TextColourAt(1, 2), kNavy);
  EXPECT_EQ(view.grid.Palette[view.Cell(1, 2)->background], kWhite);
}

// Without a focus_view slot, RenderPage throws std::invalid_argument before drawing anything, so
// no rows exist afterwards.
TEST(RenderPage, RefusesACanvasWithAMissingSlot) {
  auto doc = LoadPage("<body>x</body>");
  GridView view(20, 5);
  view.paint.canvas.focus_view = nullptr;
  EXPECT_THROW(RenderPage(view.paint, doc->Tree, view.Whole()), std::invalid_argument);
  EXPECT_TRUE(view.Rows().empty());
}

}  // namespace
}  // namespace kestrel
