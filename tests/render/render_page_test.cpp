/*
 * Tests RenderPage, which lays a parsed page tree out in text cells for a chosen HTML mode. Each
 * case in the main table goes through PaintRows. The page is parsed with LoadPage, painted with
 * the case's mode and tab width into a window of the case's width and 40 lines, and its rows are
 * compared with the expected ones. The cases cover paragraph marks, headings, lists, table cells,
 * preformatted text, double-byte characters at the edge, and the markers for images, frames,
 * refreshes, area links, cites and summaries in each mode. A second test nests lists past sixteen
 * levels.
 */
#include "render/render_page.h"

#include <gtest/gtest.h>

#include "render/recorder_canvas.h"
#include "render_test_support.h"

namespace kestrel {
namespace {

using render_testing::GridView;
using render_testing::LoadPage;

// One layout case. width is the window width in cells, tab is the TabWidth that sets cell columns
// and tab stops, and rows are the expected window rows without the trailing blanks.
struct PageCase {
  const char* name;
  ViewMode mode;
  int width;
  int tab;
  const char* html;
  std::vector<std::string> rows;
};

// Parses and paints one case and returns the window's rows. The case fails if the grid recorded
// any LateCalls.
std::vector<std::string> PaintRows(const PageCase& test) {
  auto doc = LoadPage(test.html);
  PaintSettings settings;
  settings.Mode = test.mode;
  settings.TabWidth = test.tab;
  // 40 lines is taller than any expected listing, so the whole page lands in the grid.
  GridView view(test.width, 40, settings);
  RenderPage(view.paint, doc->Tree, view.Whole());
  EXPECT_EQ(view.grid.LateCalls, 0);
  return view.Rows();
}

TEST(RenderPage, LaysOutBlocksListsAndCells) {
  // A table cell starts one column past the first tab stop at or after the current column. At tab
  // 8, "abcde" fills columns 1 to 5, "x" goes to 9 = 8 + 1, "abcdefgh" to 17 and "y" to 33 = 32 +
  // 1, and at tab 3 the same cells land on 1, 7, 10 and 19. Wrapping breaks inside words: at width
  // 12, " ・ alpha be" uses all twelve cells, the full-width bullet taking two, and the rest
  // continues at the four-cell wrap indent.
  const PageCase cases[] = {
      {"p in body ends the line and starts with the mark", ViewMode::Html32, 80, 4,
       "<body>ab<p>cd</body>", {"ab", "▼cd"}},
      {"p at column 0 in body", ViewMode::Html32, 80, 4, "<body><p>cd</body>", {"▼cd"}},
      {"p in td writes the mark in place, no line after it on the row's line",
       ViewMode::Html32, 80, 4, "<table><tr><td>ab<p>cd</td><td>e</td></tr></table>", {" ab▼cd  e"}},
      {"p in td in HTML 2.0 ends its line", ViewMode::Html20, 80, 4,
       "<table><tr><td>ab<p>cd</td><td>e</td></tr></table>", {"ab▼cd", "e"}},
      {"p in div writes the mark in place", ViewMode::Html32, 80, 4,
       "<body><div>ab<p>cd</p>ef</div></body>", {"", "ab▼cd", "ef"}},
      {"heading at column 0 in body: one blank line", ViewMode::Html32, 80, 4,
       "<body><h2>Head</h2>after</body>", {"", "Head", "after"}},
      {"heading mid-line in body: the line ends, then one blank line", ViewMode::Html32, 80, 4,
       "<body>x<h2>Head</h2></body>", {"x", "", "Head"}},
      {"heading in div: no blank line", ViewMode::Html32, 80, 4,
       "<body><div>x<h3>H</h3>y</div></body>", {"", "xH", "y"}},
      {"ol start counts from it in HTML 3.2", ViewMode::Html32, 80, 4,
       "<ol start=5><li>a<li>b</ol>", {"", "( 5)a", "( 6)b"}},
      {"ol start is ignored in HTML 2.0", ViewMode::Html20, 80, 4,
       "<ol start=5><li>a<li>b</ol>", {"", "( 1)a", "( 2)b"}},
      {"ol start of a negative number", ViewMode::Html40, 80, 4,
       "<ol start=-1><li>a<li>b</ol>", {"", "(-1)a", "( 0)b"}},
      {"ul items, the wrap indent after the bullet", ViewMode::Html32, 12, 4,
       "<ul><li>alpha beta gamma</ul>", {"", " ・ alpha be", "    ta gamma"}},
      {"nested lists indent by four", ViewMode::Html32, 80, 4,
       "<ul><li>a<ol><li>b</ol><li>c</ul>", {"", " ・ a", "    ( 1)b", " ・ c"}},
      {"li outside a list has no marker", ViewMode::Html32, 80, 4,
       "<body>x<li>y</body>", {"x", "y"}},
      {"dt and dd", ViewMode::Html32, 80, 4, "<dl><dt>term<dd>text</dl>", {"term", "    text"}},
      {"dd past the tab width starts a new line", ViewMode::Html32, 80, 8,
       "<dl><dt>a long term<dd>text</dl>", {"a long term", "        text"}},
      {"td columns at tab width 8", ViewMode::Html32, 80, 8,
       "<table><tr><td>abcde<td>x<td>abcdefgh<td>y</table>", {" abcde   x       abcdefgh        y"}},
      {"td columns at tab width 1", ViewMode::Html32, 80, 1,
       "<table><tr><td>abc<td>x</table>", {" abc x"}},
      {"td columns at a tab width that is no power of two", ViewMode::Html32, 80, 3,
       "<table><tr><td>abcde<td>x<td>abcdefgh<td>y</table>", {" abcde x  abcdefgh y"}},
      {"td past the right edge starts a new line", ViewMode::Html32, 10, 4,
       "<table><tr><td>abcdefgh<td>x</table>", {" abcdefgh", "x"}},
      {"rows end their lines", ViewMode::Html32, 80, 4,
       "<table><tr><td>a<td>b<tr><td>c</table>", {" a   b", " c"}},
      {"whitespace between table parts draws nothing", ViewMode::Html32, 80, 4,
       "<table>\n<tr>\n<td>a</td>\n<td>b</td>\n</tr>\n</table>", {" a   b"}},
      {"whitespace between list items draws nothing", ViewMode::Html32, 80, 4,
       "<ul>\n<li>a\n<li>b\n</ul>", {"", " ・ a", " ・ b"}},
      {"in HTML 2.0 table parts are plain containers", ViewMode::Html20, 80, 4,
       "<table><tr><td>a<td>b</table>", {"ab"}},
      {"script text is drawn in HTML 2.0 only", ViewMode::Html20, 80, 4,
       "<body>a<script>var x;</script>b</body>", {"avar x;b"}},
      {"script text is not drawn from HTML 3.2", ViewMode::Html32, 80, 4,
       "<body>a<script>var x;</script>b</body>", {"ab"}},
      {"sup and sub marks", ViewMode::Html32, 80, 4,
       "<body>x<sup>2</sup>y<sub>3</sub></body>", {"x↑2y↓3"}},
      {"sup is plain in HTML 2.0", ViewMode::Html20, 80, 4, "<body>x<sup>2</sup></body>", {"x2"}},
      {"br ends the line", ViewMode::Html20, 80, 4, "<body>a<br>b</body>", {"a", "b"}},
      {"hr on its own line", ViewMode::Html20, 10, 4,
       "<body>a<hr>b</body>", {"a", "----------", "b"}},
      {"preformatted text keeps its lines and expands tabs", ViewMode::Html32, 80, 4,
       "<pre>a\tb\n\tc</pre>", {"", "a   b", "    c"}},
      {"preformatted text with tab width 1", ViewMode::Html32, 80, 1,
       "<pre>a\tb\n\tc</pre>", {"", "a b", " c"}},
      {"preformatted text ignores the wrap indent", ViewMode::Html32, 80, 4,
       "<ul><li>x<pre>ab\ncd</pre></ul>", {"", " ・ x", "ab", "cd"}},
      {"a double-byte character at the edge moves to the next line", ViewMode::Html32, 5, 4,
       "<body>abcdあい</body>", {"abcd", "あい"}},
      {"a run that fills the line exactly ends it", ViewMode::Html32, 10, 4,
       "<body><b>0123456789</b>x</body>", {"0123456789", "x"}},
      {"a window one cell wide still shows double-byte characters", ViewMode::Html32, 1, 4,
       "<body>aあb</body>", {"a", "あ", "b"}},
      {"a wrap indent wider than the window keeps two columns", ViewMode::Html32, 8, 4,
       "<ul><ul><ul><li>abcdef</ul></ul></ul>", {"", "", "", "", " ・   ab", "      cd", "      ef"}},
      {"img markers", ViewMode::Html32, 80, 4,
       "<body><img src=\"/a/b/pic.gif\"><img src=\"/a/b/\"><img alt=\"\" src=x.gif>"
       "<img alt=\"Logo\" src=y.gif><img></body>",
       {"[img:pic.gif][img:/a/b/][img:][img:Logo][img:]"}},
      {"frames in HTML 4.0", ViewMode::Html40, 80, 4,
       "<frameset><frame src=\"left.htm\" name=\"nav\"><frame src=\"main.htm\"></frameset>",
       {"Frame(src=left.htm n=nav)", "Frame(src=main.htm)"}},
      {"a frame beyond column 1 begins a new line at column 1", ViewMode::Html40, 80, 4,
       "<body>ab<iframe src=\"/f/in.htm\" title=\"T\">fallback</iframe>x</body>",
       {"ab", " Frame(src=in.htm t=T)", "fallbackx"}},
      {"frames draw nothing below HTML 4.0", ViewMode::Html32, 80, 4,
       "<frameset><frame src=\"left.htm\"></frameset>", {}},
      {"a refresh marker", ViewMode::Html32, 80, 4,
       "<head><meta http-equiv=\"Refresh\" content=\"5; URL=next.htm\"></head>",
       {"Refresh=5; URL=next.htm"}},
      {"area links", ViewMode::Html32, 80, 4,
       "<map><area href=\"/m/a.htm\" alt=\"A\"><area href=\"/m/b.htm\"></map>",
       {"( a=A)(b.htm)"}},
      {"a cite in HTML 4.0", ViewMode::Html40, 80, 4,
       "<body>x<q cite=\"/c/src.htm\">said</q><blockquote cite=\"http://h/q\">Q</blockquote></body>",
       {"x(src.htm)said", "(http://h/q)", "Q"}},
      {"table summary in HTML 4.0", ViewMode::Html40, 80, 4,
       "<table summary=\"Sum\"><tr><td>a</table>", {"Sum", " a"}},
  };
  // Ordered-list markers right-align the number in two cells inside parentheses, so start=-1 shows
  // "(-1)" and the next item "( 0)".
  for (const PageCase& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(PaintRows(test), test.rows);
  }
}

TEST(RenderPage, ListsDeeperThanSixteenShowBulletsForEveryItem) {
  std::string html;
  for (int depth = 0; depth < 18; ++depth) html += "<ol>";
  html += "<li>x";
  for (int depth = 0; depth < 18; ++depth) html += "</ol>";
  auto doc = LoadPage(html);
  GridView view(120, 40);
  RenderPage(view.paint, doc->Tree, view.Whole());
  const std::vector<std::string> rows = view.Rows();
  ASSERT_FALSE(rows.empty());
  // The item sits in the eighteenth list. The seventeen outer levels indent it by 4 cells each, 68
  // spaces, and it gets the bullet " ・ " instead of a numbered "( 1)" marker.
  EXPECT_EQ(rows.back(), std::string(17 * 4, ' ') + " ・ x");
}

}  // namespace
}  // namespace kestrel
