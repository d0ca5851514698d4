// Paints that start from checkpoints of earlier paints show and record exactly what a walk
// from the top shows and records.
#include "render/layout_checkpoints.h"

#include <gtest/gtest.h>

#include "document/read_txt.h"
#include "render/render_page.h"
#include "text/utf8.h"
#include "render_test_support.h"

namespace kestrel {
namespace {

using render_testing::ElementsNamed;
using render_testing::GridView;
using render_testing::kLinePitch;
using render_testing::LoadPage;

// A page of about 1500 lines with everything that carries state down the page: links that
// wrap, quotations and their colours, lists with counters, tables, preformatted text, form
// controls, images, and a title far down.
std::string LongPage() {
  std::string html = "<html><head><title>始め</title></head><body>\n";
  for (int i = 0; i < 120; ++i) {
    const std::string n = std::to_string(i);
    html += "<h2>節 " + n + "</h2><p>本文の段落です。<a href=\"l" + n +
            ".htm\">長いリンクの文字列で行の端を越えて折り返します</a>続き。\n";
    html += "<blockquote>引用<blockquote>二重<a href=\"q" + n + ".htm\">引用の中</a></blockquote>"
            "</blockquote>\n";
    html += "<ol start=" + n + "><li>一<li>二<ul><li>点</ul><li>三</ol>\n";
    html += "<table><tr><td>a<td>" + n + "<tr><td><b>太</b><td><i>斜</i></table>\n";
    html += "<pre>pre\ttext " + n + "\nline two</pre><img src=\"/i/" + n + ".gif\">\n";
    if (i % 10 == 3) html += "<input name=f" + n + "><textarea rows=2></textarea>\n";
    if (i == 77) html += "<title>途中の題</title>\n";
    // Long stretches that checkpoints fall inside: a quotation (its colour), a link (an open
    // link and its colour), a table (the row's first line).
    if (i == 20) {
      html += "<blockquote>";
      for (int line = 0; line < 300; ++line) html += "引用の行<br>\n";
      html += "</blockquote>";
    }
    if (i == 40) {
      html += "<a href=\"long.htm\">";
      for (int line = 0; line < 300; ++line) html += "とても長いリンクの文字列がいくつも続く";
      html += "</a>";
    }
    if (i == 60) {
      html += "<table>";
      for (int row = 0; row < 400; ++row) html += "<tr><td><p>段<td>列\n";
      html += "</table>";
    }
  }
  return html + "</body></html>\n";
}

struct Snapshot {
  std::vector<std::string> rows;
  std::vector<std::string> looks;  // per row: flags and colours of every cell
  std::vector<std::string> links;
  std::vector<std::string> images;
  std::vector<std::string> controls;
  std::string caption;
  int top = 0;
  int maximum = 0;
  PaintResult result;
};

void ExpectSame(const Snapshot& actual, const Snapshot& expected) {
  EXPECT_EQ(actual.rows, expected.rows);
  EXPECT_EQ(actual.looks, expected.looks);
  EXPECT_EQ(actual.links.size(), expected.links.size());
  for (std::size_t i = 0; i < std::min(actual.links.size(), expected.links.size()); ++i) {
    EXPECT_EQ(actual.links[i], expected.links[i]) << "link " << i;
  }
  EXPECT_EQ(actual.images, expected.images);
  EXPECT_EQ(actual.controls, expected.controls);
  EXPECT_EQ(actual.caption, expected.caption);
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.maximum, expected.maximum);
  EXPECT_EQ(actual.result.stopped, expected.result.stopped);
  EXPECT_EQ(actual.result.line, expected.result.line);
  EXPECT_EQ(actual.result.column, expected.result.column);
}

Snapshot Take(const GridView& view, const PageTree& tree, const PaintResult& result) {
  Snapshot snapshot;
  for (std::int64_t row = 0; row < view.grid.rows; ++row) {
    snapshot.rows.push_back(GridRowText(view.grid, row, 0));
    std::string look;
    for (int column = 0; column < 60; ++column) {
      const GridCell* cell = GridCellAt(view.grid, row, column);
      if (cell == nullptr) break;
      look += std::to_string(cell->flags) + ":" + std::to_string(view.grid.Palette[cell->text]) +
              "/" + std::to_string(view.grid.Palette[cell->background]) + " ";
    }
    snapshot.looks.push_back(look);
  }
  for (int i = 0; i < tree.LinkCount; ++i) {
    const LinkRecord& link = tree.LinkTable[static_cast<std::size_t>(i)];
    snapshot.links.push_back(std::to_string(link.StartLine) + ":" +
                             std::to_string(link.StartColumn) + "-" +
                             std::to_string(link.EndLine) + ":" + std::to_string(link.EndColumn) +
                             " " + (link.Target ? link.Target : "-"));
  }
  for (int i = 0; i < tree.ImageCount; ++i) {
    const ImageRecord& image = tree.ImageTable[static_cast<std::size_t>(i)];
    snapshot.images.push_back(std::to_string(image.StartLine) + ":" +
                              std::to_string(image.StartColumn) + " " + image.Source);
  }
  for (const auto& [control, placed] : view.grid.Controls) {
    snapshot.controls.push_back(std::to_string(reinterpret_cast<std::uintptr_t>(control)) + "@" +
                                std::to_string(placed.x) + "," + std::to_string(placed.y));
  }
  std::sort(snapshot.controls.begin(), snapshot.controls.end());
  snapshot.caption = view.grid.Caption;
  snapshot.top = view.scroll.Top;
  snapshot.maximum = view.scroll.VerticalMaximum;
  snapshot.result = result;
  return snapshot;
}

void GiveControls(Document& doc, GridView& view) {
  std::vector<HtmlNode*> nodes;
  ElementsNamed(doc.Tree.TreeRoot, "input", nodes);
  ElementsNamed(doc.Tree.TreeRoot, "textarea", nodes);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    void* handle = reinterpret_cast<void*>(i + 1);
    SetControlHandle(*nodes[i], handle);
    view.grid.Controls[handle].size = {80 + 8 * static_cast<int>(i % 3),
                                       22 * (1 + static_cast<int>(i % 2))};
  }
}

Snapshot Paint(GridView& view, Document& doc, int top, PaintRectangle area,
               LayoutCheckpoints* checkpoints) {
  std::unordered_map<void*, GridControl> sizes;
  for (auto& [control, placed] : view.grid.Controls) sizes[control].size = placed.size;
  view.grid.Rows.clear();
  view.grid.Controls = sizes;
  view.grid.Caption.clear();
  view.scroll.Top = top;
  view.scroll.VerticalMaximum = kMaxScrollTop;
  const PaintResult result = RenderPage(view.paint, doc.Tree, area, checkpoints);
  return Take(view, doc.Tree, result);
}

// A window scrolled down lays out the lines above it without drawing them; what it then shows
// are the rows a window tall enough to draw the whole page shows at the same lines.
TEST(LayoutCheckpoints, AScrolledWindowShowsTheRowsOfTheWholePage) {
  // Runs that end exactly at the edge of the 50 columns, and one that ends a cell short of it,
  // each followed by a break, near the top of the page.
  std::string page = LongPage();
  std::string edges;
  for (int i = 0; i < 20; ++i) {
    edges += "<br>" + std::string(50, 'x') + "<br>" + std::string(48, 'y') + "全<br>" +
             std::string(49, 'z') + "<br>";
  }
  page.insert(page.find("<h2>"), edges);
  auto doc = LoadPage(page);
  constexpr int kTall = 4000;
  GridView tall(50, kTall);
  const Snapshot whole = Paint(tall, *doc, 0, tall.Whole(), nullptr);
  ASSERT_FALSE(whole.result.stopped);
  ASSERT_LT(whole.result.line, kTall - 40);
  for (int top : {1, 333, 1500, whole.result.line - 40}) {
    SCOPED_TRACE("top " + std::to_string(top));
    GridView window(50, 30);
    const Snapshot shown = Paint(window, *doc, top, window.Whole(), nullptr);
    for (int row = 0; row < 30; ++row) {
      EXPECT_EQ(shown.rows[static_cast<std::size_t>(row)],
                whole.rows[static_cast<std::size_t>(top + row)])
          << "row " << row;
      EXPECT_EQ(shown.looks[static_cast<std::size_t>(row)],
                whole.looks[static_cast<std::size_t>(top + row)])
          << "row " << row;
    }
  }
}

TEST(LayoutCheckpoints, PaintsFromCheckpointsEqualPaintsFromTheTop) {
  // Two copies of the page, so that each keeps the tables only its own paints wrote.
  auto fresh_doc = LoadPage(LongPage());
  auto resumed_doc = LoadPage(LongPage());
  PaintSettings settings;
  GridView fresh(50, 30, settings);
  GridView resumed(50, 30, settings);
  GiveControls(*fresh_doc, fresh);
  GiveControls(*resumed_doc, resumed);
  LayoutCheckpoints checkpoints;
  const int full = 30 * kLinePitch;
  const struct {
    int top;
    PaintRectangle area;
  } paints[] = {
      {0, {0, full}},       {2600, {0, full}},    {600, {0, full}},     {2601, {0, full}},
      {5, {0, full}},       {1190, {220, 440}},   {4000, {0, full}},    {300, {0, full}},
      {1500, {0, full}},    {1499, {500, full}},  {0, {0, full}},       {1210, {0, full}},
      {900, {0, 44}},       {901, {0, full}},     {2400, {0, full}},    {1300, {0, full}},
      {800, {0, full}},     {1900, {0, full}},    {1950, {0, full}},    {2100, {0, full}},
      {10, {0, full}},      {3100, {0, full}},    {700, {0, full}},     {3050, {0, full}},
  };
  for (const auto& paint : paints) {
    SCOPED_TRACE("top " + std::to_string(paint.top));
    const Snapshot expected = Paint(fresh, *fresh_doc, paint.top, paint.area, nullptr);
    const Snapshot actual = Paint(resumed, *resumed_doc, paint.top, paint.area, &checkpoints);
    ExpectSame(actual, expected);
  }
  EXPECT_GT(CheckpointCount(checkpoints), 10u);
}

TEST(LayoutCheckpoints, ALinkOpenAtACheckpointIsEndedByTheWalkResumedInside) {
  std::string html = "<body>上<a href=\"long.htm\">";
  for (int line = 0; line < 400; ++line) html += "リンクの行<br>\n";
  html += "</a>下<a href=\"after.htm\">後</a></body>";
  auto fresh_doc = LoadPage(html);
  auto resumed_doc = LoadPage(html);
  GridView fresh(40, 20);
  GridView resumed(40, 20);
  LayoutCheckpoints checkpoints;
  // The first paint stops inside the link and leaves checkpoints there; the second starts
  // from one of them and is the first walk to reach the link's end.
  for (int top : {300, 500}) {
    SCOPED_TRACE("top " + std::to_string(top));
    const Snapshot expected = Paint(fresh, *fresh_doc, top, {0, 20 * kLinePitch}, nullptr);
    const Snapshot actual = Paint(resumed, *resumed_doc, top, {0, 20 * kLinePitch}, &checkpoints);
    ExpectSame(actual, expected);
  }
  EXPECT_EQ(fresh_doc->Tree.LinkCount, 2);
}

TEST(LayoutCheckpoints, ALinkCutShortAtTheWindowBottomIsNotKept) {
  // A link whose text is a marker: the marker stops at the bottom of the window, and the link
  // ends there, before the walk notices it has passed the window.
  std::string html = "<body>";
  for (int line = 0; line < 300; ++line) html += "x<br>";
  html += "<a href=\"cut.htm\"><img alt=\"" + std::string(200, 'A') + "\" src=\"i.gif\"></a>";
  for (int line = 0; line < 300; ++line) html += "<br>y";
  html += "</body>";
  auto fresh_doc = LoadPage(html);
  auto resumed_doc = LoadPage(html);
  GridView fresh(20, 10);
  GridView resumed(20, 10);
  LayoutCheckpoints checkpoints;
  for (int top : {600, 295, 600}) {
    SCOPED_TRACE("top " + std::to_string(top));
    const Snapshot expected = Paint(fresh, *fresh_doc, top, {0, 10 * kLinePitch}, nullptr);
    const Snapshot actual = Paint(resumed, *resumed_doc, top, {0, 10 * kLinePitch}, &checkpoints);
    ExpectSame(actual, expected);
  }
}

// A page read into the same document after another: its tree may reuse the old one's
// storage, root and tables at the same addresses, and still no checkpoint of the old page may
// serve it. The cases differ in how the new page lies against the old one.
TEST(LayoutCheckpoints, ANewPageInTheSameDocumentStartsAfresh) {
  const std::string old_page = LongPage();
  const struct {
    const char* name;
    std::string page;
  } cases[] = {
      {"the same page read again", old_page},
      {"everything moved down", "<html><body><p>" + std::string(2000, 'x') + "</p>" +
                                    old_page.substr(old_page.find("<h2>"))},
      {"one word longer", [&old_page] {
         std::string page = old_page;
         page.replace(page.find("本文"), 6, "長い本文");
         return page;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = LoadPage(old_page);
    GridView view(50, 30);
    LayoutCheckpoints checkpoints;
    for (int top : {1500, 3000}) Paint(view, *doc, top, {0, 30 * kLinePitch}, &checkpoints);
    ASSERT_GT(CheckpointCount(checkpoints), 10u);

    const std::string sjis = SjisFromUtf8(c.page);
    auto buffer = std::make_unique<char[]>(sjis.size() + 1);
    std::memcpy(buffer.get(), sjis.data(), sjis.size());
    ReadTxtFromBuffer(*doc, std::move(buffer), sjis.size());
    auto fresh_doc = LoadPage(c.page);
    GridView fresh(50, 30);
    for (int top : {3000, 1500, 2990}) {
      SCOPED_TRACE("top " + std::to_string(top));
      const Snapshot expected = Paint(fresh, *fresh_doc, top, {0, 30 * kLinePitch}, nullptr);
      const Snapshot actual = Paint(view, *doc, top, {0, 30 * kLinePitch}, &checkpoints);
      ExpectSame(actual, expected);
    }
  }
}

// The line pitch reaches the layout only through the heights of form controls: a page
// without them keeps its checkpoints under a new pitch, one with them lays out afresh, and
// either way the paint is the one a walk from the top makes.
TEST(LayoutCheckpoints, ANewLinePitchPaintsAsAWalkFromTheTop) {
  std::string without_controls = LongPage();
  for (const char* tag : {"<input name=f", "<textarea rows=2></textarea>"}) {
    for (std::size_t at = without_controls.find(tag); at != std::string::npos;
         at = without_controls.find(tag)) {
      without_controls.replace(at, std::string_view(tag).size(), "<b>x</b");
    }
  }
  ASSERT_EQ(without_controls.find("<input"), std::string::npos);
  for (const bool controls : {false, true}) {
    SCOPED_TRACE(controls ? "with controls" : "without controls");
    const std::string page = controls ? LongPage() : without_controls;
    auto doc = LoadPage(page);
    auto fresh_doc = LoadPage(page);
    GridView view(50, 30);
    GridView fresh(50, 30);
    if (controls) {
      GiveControls(*doc, view);
      GiveControls(*fresh_doc, fresh);
    }
    LayoutCheckpoints checkpoints;
    Paint(view, *doc, 1400, view.Whole(), &checkpoints);
    ASSERT_GT(CheckpointCount(checkpoints), 5u);
    for (GridView* window : {&view, &fresh}) {
      constexpr int kWidePitch = 2 * kLinePitch;
      window->grid.linePitch = kWidePitch;
      window->paint.geometry.linePitch = kWidePitch;
      window->paint.geometry.viewHeight = 30 * kWidePitch;
    }
    for (int top : {1400, 700}) {
      SCOPED_TRACE("top " + std::to_string(top));
      const Snapshot expected = Paint(fresh, *fresh_doc, top, fresh.Whole(), nullptr);
      const Snapshot actual = Paint(view, *doc, top, view.Whole(), &checkpoints);
      ExpectSame(actual, expected);
    }
  }
}

// Laying out ahead between paints shows and changes nothing a paint leaves (rows, colours,
// tables, controls, caption, scroll state), goes down the page a step at a time until it
// reaches the end, and paints from its checkpoints are the ones a walk from the top makes.
TEST(LayoutCheckpoints, LayingOutAheadChangesNothingAndLaterPaintsEqualWalksFromTheTop) {
  // A text of 600 lines with no node inside: the walk can leave no checkpoint within it.
  std::string page = LongPage();
  std::string long_text;
  for (int line = 0; line < 600; ++line) long_text += "preformatted line\n";
  page.insert(page.find("<h2>節 50"), "<pre>" + long_text + "</pre>");
  auto doc = LoadPage(page);
  auto fresh_doc = LoadPage(page);
  GridView view(50, 30);
  GridView fresh(50, 30);
  GiveControls(*doc, view);
  GiveControls(*fresh_doc, fresh);
  LayoutCheckpoints checkpoints;
  const Snapshot painted = Paint(view, *doc, 40, view.Whole(), &checkpoints);
  const ScrollState scroll = view.scroll;

  int steps = 0;
  std::size_t previous = CheckpointCount(checkpoints);
  while (!LayOutAhead(view.paint, doc->Tree, checkpoints, 200)) {
    ++steps;
    ASSERT_LT(steps, 100) << "no end reached";
    EXPECT_GT(CheckpointCount(checkpoints), previous) << "step " << steps << " made no progress";
    previous = CheckpointCount(checkpoints);
  }
  EXPECT_GT(steps, 3);
  EXPECT_TRUE(LayOutAhead(view.paint, doc->Tree, checkpoints, 200));
  ExpectSame(Take(view, doc->Tree, painted.result), painted);
  EXPECT_EQ(view.scroll.Top, scroll.Top);
  EXPECT_EQ(view.scroll.VerticalMaximum, scroll.VerticalMaximum);

  for (int top : {3500, 900, 2200, 5}) {
    SCOPED_TRACE("top " + std::to_string(top));
    const Snapshot expected = Paint(fresh, *fresh_doc, top, fresh.Whole(), nullptr);
    const Snapshot actual = Paint(view, *doc, top, view.Whole(), &checkpoints);
    ExpectSame(actual, expected);
  }
}

TEST(LayoutCheckpoints, AChangedWindowStartsAfresh) {
  auto doc = LoadPage(LongPage());
  LayoutCheckpoints checkpoints;
  GridView wide(60, 30);
  Paint(wide, *doc, 1000, {0, 30 * kLinePitch}, &checkpoints);
  const std::size_t kept = CheckpointCount(checkpoints);
  ASSERT_GT(kept, 0u);

  GridView narrow(40, 30);
  GridView fresh(40, 30);
  const Snapshot actual = Paint(narrow, *doc, 1000, {0, 30 * kLinePitch}, &checkpoints);
  ExpectSame(actual, Paint(fresh, *doc, 1000, {0, 30 * kLinePitch}, nullptr));

  ForgetCheckpoints(checkpoints);
  EXPECT_EQ(CheckpointCount(checkpoints), 0u);
}

}  // namespace
}  // namespace kestrel
