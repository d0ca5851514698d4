/*
 * Checks the tree builder by parsing small documents and comparing a text listing of the resulting
 * tree, along with the status messages gathered in the feedback recorder. In a listing, elements
 * appear as name{attributes}(children) and text nodes as quoted strings. Table-driven tests pass
 * TreeCase entries through the fixture's Build, which parses each text into the same Document.
 * Other tests read the node arrays directly: the reserved control entry, the nesting limits, and
 * documents of a million tags, which ShapeOf walks without recursion.
 */
#include "document/tree_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document.h"
#include "document/html_node.h"
#include "document/page_tree.h"
#include "document/parse.h"
#include "feedback/feedback_recorder.h"
#include "parse_test_support.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

using parse_testing::ParseToListing;
using parse_testing::SetSgmlLines;
using parse_testing::StatusesOf;

// One table row: `what` labels a failing check, `document` is the parser input, and `tree` is the
// expected listing.
struct TreeCase {
  const char* what;
  const char* document;
  const char* tree;
};

class TreeBuilderTest : public ::testing::Test {
 protected:
  // Stage recording is off, so the status lists compared below hold only builder messages such as
  // nesting and end-tag reports. That lets tests expect an exact list, including an empty one.
  void SetUp() override { recorder_.set_record_stages(false); }
  // Every call parses into the one doc_, so a test that builds several documents only sees the
  // tree from its latest call.
  std::string Build(const std::string& text) { return ParseToListing(*doc_, text); }
  std::vector<std::string> Statuses() const { return StatusesOf(recorder_); }

  FeedbackRecorder recorder_;
  std::unique_ptr<Document> doc_ = MakeDocument();
};

TEST_F(TreeBuilderTest, ClosingRulesShapeTheTree) {
  // The number that starts a label groups cases by closing rule. For example, in
  // "<html><p>a<P>b</html>" the second P closes the first even though the case differs, so both
  // become children of html and each keeps its source spelling.
  const TreeCase cases[] = {
      {"1 heading closes heading", "<html><h1>a<H2>b</html>", "html(h1(\"a\") H2(\"b\"))"},
      {"2 p closes p", "<html><p>a<P>b</html>", "html(p(\"a\") P(\"b\"))"},
      {"2 p closes before div", "<html><p>a<div>b</div></html>", "html(p(\"a\") div(\"b\"))"},
      {"2 p closes before hr", "<html><p>a<hr>b</html>", "html(p(\"a\") hr \"b\")"},
      {"2 p closes before table", "<html><p>a<table>b</table></html>",
       "html(p(\"a\") table(\"b\"))"},
      {"2 p closes before dd", "<html><p>a<dd>b</html>", "html(p(\"a\") dd(\"b\"))"},
      {"p keeps inline children", "<html><p>a<b>c</b>d</html>", "html(p(\"a\" b(\"c\") \"d\"))"},
      {"3 li closes li", "<html><ul><li>a<li>b</ul></html>", "html(ul(li(\"a\") li(\"b\")))"},
      {"4 dt and dd close each other", "<html><dl><dt>a<dd>b<dt>c</dl></html>",
       "html(dl(dt(\"a\") dd(\"b\") dt(\"c\")))"},
      {"5 option closes option", "<html><select><option>a<option>b</select></html>",
       "html(select(option(\"a\") option(\"b\")))"},
      {"6 tr closes tr", "<html><table><tr>a<tr>b</table></html>",
       "html(table(tr(\"a\") tr(\"b\")))"},
      {"7 td closes td only", "<html><table><tr><td>a<td>b</table></html>",
       "html(table(tr(td(\"a\") td(\"b\"))))"},
      {"8 th closes th", "<html><table><tr><th>a<th>b</table></html>",
       "html(table(tr(th(\"a\") th(\"b\"))))"},
      {"9 tr closes the cell and the open row", "<html><table><tr><td>a<tr><td>b</table></html>",
       "html(table(tr(td(\"a\")) tr(td(\"b\"))))"},
      {"9 tr closes th and row", "<html><table><tr><th>a<tr><th>b</table></html>",
       "html(table(tr(th(\"a\")) tr(th(\"b\"))))"},
      {"9 tr without an open row closes the cell only", "<html><td>a<tr>b</html>",
       "html(td(\"a\") tr(\"b\"))"},
      {"10 li closes p and the open li", "<html><ul><li><p>a<li>b</ul></html>",
       "html(ul(li(p(\"a\")) li(\"b\")))"},
      {"10 li without an open li closes p only", "<html><p>a<li>b</html>",
       "html(p(\"a\") li(\"b\"))"},
      {"11 dt closes p and its parent", "<html><dl><dd><p>a<dt>b</dl></html>",
       "html(dl(dd(p(\"a\")) dt(\"b\")))"},
      {"12 a closes a", "<html><a href=1>x<a href=2>y</a></html>",
       "html(a{href=1}(\"x\") a{href=2}(\"y\"))"},
      {"12 a closes up to the open a", "<html><a>x<b>y<a>z</a></b></html>",
       "html(a(\"x\" b(\"y\")) a(\"z\"))"},
      {"13 anything else nests", "<html><div><span>x</span></div></html>",
       "html(div(span(\"x\")))"},
      {"empty elements take no content", "<html><br>a<img src=x>b<input>c</html>",
       "html(br \"a\" img{src=x} \"b\" input \"c\")"},
  };
  // EXPECT_EQ rather than ASSERT_EQ, so every case runs and each failure is tagged with its label.
  for (const TreeCase& test : cases) {
    EXPECT_EQ(Build(test.document), test.tree) << test.what;
  }
}

// In "a < 3 <= 4", each "<" that does not start a tag ends the text before it and opens a new text
// node. The space after the first "<" is dropped, which gives "a ", "<3 " and "<= 4".
TEST_F(TreeBuilderTest, EndTags) {
  const TreeCase cases[] = {
      {"a bare end tag closes the current element", "<html><div><b>x</>y</div></html>",
       "html(div(b(\"x\") \"y\"))"},
      {"an end tag closes every element up to its own", "<html><div><b><i>x</div>y</html>",
       "html(div(b(i(\"x\"))) \"y\")"},
      {"end tags match without regard to case", "<HTML><Div>x</dIV>y</html>",
       "HTML(Div(\"x\") \"y\")"},
      {"an end tag with nothing open to close is ignored", "<html><b>x</i>y</b></html>",
       "html(b(\"x\" \"y\"))"},
      {"space after the < is skipped", "<html><b>x< /b>y</html>", "html(b(\"x\") \"y\")"},
      {"a < before a non-letter is text", "<html>a < 3 <= 4</html>",
       "html(\"a \" \"<3 \" \"<= 4\")"},
  };
  for (const TreeCase& test : cases) {
    EXPECT_EQ(Build(test.document), test.tree) << test.what;
  }
}

// The expected status is the end tag followed by the builder's message. SjisFromUtf8 converts the
// literal so it can be compared with the recorder's text.
TEST_F(TreeBuilderTest, AnUnmatchedEndTagIsReported) {
  Build("<html><b>x</i>y</b></html>");
  EXPECT_EQ(Statuses(), std::vector<std::string>{SjisFromUtf8("</i>に対応する開始タグが無い")});
}

// An 80-character name gives first "endtag over" and then the unmatched message showing only 72
// characters. The remaining 80 - 72 = 8 z's become text together with ">y", which is why the
// listing shows "zzzzzzzz>y".
TEST_F(TreeBuilderTest, AnOverlongEndTagKeepsSeventyTwoCharacters) {
  const std::string long_name(80, 'z');
  EXPECT_EQ(Build("<html><div>x</" + long_name + ">y</div></html>"),
            "html(div(\"x\" \"zzzzzzzz>y\"))");
  EXPECT_EQ(Statuses(),
            (std::vector<std::string>{
                "endtag over",
                "</" + std::string(72, 'z') + ">" + SjisFromUtf8("に対応する開始タグが無い")}));
}

TEST_F(TreeBuilderTest, RawTextKeepsMarkupAsText) {
  // Every "<" ends a text node, so raw text comes in pieces that start at each "<".
  const TreeCase cases[] = {
      {"tags and foreign end tags are text",
       "<html><script>if (a<b && c>d) x</b>;</script></html>",
       "html(script(\"if (a\" \"<b && c>d) x\" \"</b>;\"))"},
      {"whitespace after < is lost", "<html><xmp>a < b</xmp></html>",
       "html(xmp(\"a \" \"<b\"))"},
      {"a bare end tag ends raw text", "<html><listing>a<b></>c</html>",
       "html(listing(\"a\" \"<b>\") \"c\")"},
      // Giving these end tags back as text must never rewind to their "<", or the reader
      // would meet the same tag forever.
      {"an end tag cut short by <", "<html><script>a</b<c</script></html>",
       "html(script(\"a\" \"</b\" \"<c\"))"},
  };
  for (const TreeCase& test : cases) {
    EXPECT_EQ(Build(test.document), test.tree) << test.what;
  }
  // Inside raw text, the same overlong end tag stays whole as text, with all 80 characters, and
  // produces no 72-character cut.
  const std::string long_name(80, 'q');
  EXPECT_EQ(Build("<html><script>x</" + long_name + ">y</script></html>"),
            "html(script(\"x\" \"</" + long_name + ">y\"))");
}

TEST_F(TreeBuilderTest, LineEndsAndWhitespace) {
  // Whitespace runs outside pre and textarea shrink to their first byte. For example, "a \t\n b"
  // becomes "a b" and "\n\n  c" becomes "\nc".
  const TreeCase cases[] = {
      {"one html line with its end tag", "<html>x</html>\n", "html(\"x\")"},
      {"without the end tag the line end stays", "<html>x\n", "html(\"x\\n\")"},
      {"the LF after a start tag and before an end tag go",
       "<html>\n<p>\nsome\ntext\n</p>\n</html>\n", "html(p(\"some\\ntext\"))"},
      {"runs collapse to their first byte", "<html><p>a \t\n b\n\n  c</p></html>",
       "html(p(\"a b\\nc\"))"},
      {"pre keeps whitespace", "<html>\n<pre>\nline 1\n  line  2\n</pre>\n</html>\n",
       "html(pre(\"line 1\\n  line  2\"))"},
      {"pre keeps it in child elements", "<html><pre><b>a  b</b>  c</pre>d  e</html>",
       "html(pre(b(\"a  b\") \"  c\") \"d e\")"},
      {"textarea keeps whitespace", "<html><textarea>  a\n\n b\n</textarea></html>",
       "html(textarea(\"  a\\n\\n b\"))"},
      {"an LF before a start tag stays", "<html><p>a\n<b>b</b></p></html>",
       "html(p(\"a\\n\" b(\"b\")))"},
      // Looking past a "<" at the very end finds nothing to give back.
      {"a < that ends the input", "<html>abc\n<", "html(\"abc\\n\")"},
  };
  for (const TreeCase& test : cases) {
    EXPECT_EQ(Build(test.document), test.tree) << test.what;
  }
}

// A word that runs up to the next "<" within its line is stored from the line itself; every
// other text is collected first. Both must give the same nodes.
TEST_F(TreeBuilderTest, TextBetweenTags) {
  // Collapsing also applies to collected words. In "a&amp;  b\t c", the "  " run keeps its space
  // and the "\t " run keeps its tab, which gives "a& b\tc".
  const TreeCase cases[] = {
      {"words before start and end tags", "<html><i>x</i><b>yz</b>w<p>v</html>",
       "html(i(\"x\") b(\"yz\") \"w\" p(\"v\"))"},
      {"a character reference is replaced", "<html><b>a&amp;b</b>&lt;<i>c</i></html>",
       "html(b(\"a&b\") \"<\" i(\"c\"))"},
      {"a word after whitespace", "<html><b> a</b><i>b c</i></html>",
       "html(b(\" a\") i(\"b c\"))"},
      {"a word that ends the line", "<html><b>ab\ncd</b>ef\n<i>g</i></html>",
       "html(b(\"ab\\ncd\") \"ef\\n\" i(\"g\"))"},
      {"a word whose < starts the next line", "<html><b>ab\n</b>cd", "html(b(\"ab\") \"cd\")"},
      {"a word after a < that starts no tag", "<html>a<1b<i>c</i> d<=e<b>f</b></html>",
       "html(\"a\" \"<1b\" i(\"c\") \" d\" \"<=e\" b(\"f\"))"},
      {"a word after an end tag kept as raw text", "<html><script>a</b>c</script></html>",
       "html(script(\"a\" \"</b>c\"))"},
      {"a word before a bare <", "<html>ab<", "html(\"ab\")"},
      // A word with a "&" in it is collected, whatever follows the "&".
      {"a reference that starts the word", "<html><b>&lt;x</b></html>", "html(b(\"<x\"))"},
      {"a & that no reference follows", "<html><b>a&b</b>c&</html>", "html(b(\"a&b\") \"c&\")"},
      {"whitespace after the reference", "<html><b>a&amp;  b\t c</b></html>",
       "html(b(\"a& b\tc\"))"},
      {"a & that ends the line", "<html><b>a&\nb</b></html>", "html(b(\"a&\\nb\"))"},
      {"a reference in a word that ends the input", "<html>x<b>a&gt;b", "html(\"x\" b(\"a>b\"))"},
      {"two references", "<html><i>&lt;&gt;</i>&amp;&amp;<b>c</b></html>",
       "html(i(\"<>\") \"&&\" b(\"c\"))"},
  };
  for (const TreeCase& test : cases) {
    EXPECT_EQ(Build(test.document), test.tree) << test.what;
  }
}

// Only an a whose start tag ends directly in "/>" is closed at once. An unquoted value absorbs the
// "/", and other elements ignore it.
TEST_F(TreeBuilderTest, AnAnchorClosedInItsStartTagTakesNoContent) {
  const TreeCase cases[] = {
      {"an a ending in />", "<html><a id=\"x\"/>t</html>", "html(a{id=x} \"t\")"},
      {"with a space before />", "<html><a name=x />t</html>", "html(a{name=x} \"t\")"},
      {"with no attribute", "<html><A/>t</html>", "html(A \"t\")"},
      {"a / inside an unquoted value is the value's", "<html><a href=x/>t</a></html>",
       "html(a{href=x/}(\"t\"))"},
      {"a / not directly before > leaves it open", "<html><a x=1 / y>t</a></html>",
       "html(a{x=1}(\"t\"))"},
      {"other elements stay open", "<html><b/>t</b></html>", "html(b(\"t\"))"},
      // Left open, the anchor would be closed again by the link in the cell, and the table
      // with it: the second row would land outside the table.
      {"the link in the next table stays in its cell",
       "<html><a id=\"s1\"/><table><tr><td><a href=x>l</a></td></tr>"
       "<tr><td>b</td></tr></table></html>",
       "html(a{id=s1} table(tr(td(a{href=x}(\"l\"))) tr(td(\"b\"))))"},
  };
  for (const TreeCase& test : cases) {
    EXPECT_EQ(Build(test.document), test.tree) << test.what;
  }
  // No case here reports an unmatched end tag. The end tags that follow an a or b left open match
  // those elements.
  EXPECT_EQ(Statuses(), std::vector<std::string>{});
}

// Without an html element, the builder adds an html root with no attributes. A document that has
// its own root keeps that root's spelling and attributes.
TEST_F(TreeBuilderTest, ADocumentWithoutHtmlGetsAnHtmlRoot) {
  EXPECT_EQ(Build("<p>a<p>b</p>"), "html(p(\"a\") p(\"b\"))");
  EXPECT_EQ(AttributeCountOf(*doc_->Tree.TreeRoot), 0);
  EXPECT_EQ(Build("<HTML lang=ja>x</HTML>"), "HTML{lang=ja}(\"x\")");
}

// The child arrays of select and textarea keep index 0 empty for a control handle. Children start
// at index 1 and a null entry ends the array, so three options occupy indexes 1 to 3 and index 4
// is null.
TEST_F(TreeBuilderTest, SelectAndTextareaReserveTheControlEntry) {
  Build("<html><select name=s><option>a<option>b<option>c</select><textarea>t</textarea></html>");
  const HtmlNode& root = *doc_->Tree.TreeRoot;
  HtmlNode** root_children = ChildrenOf(root);
  const HtmlNode& select = *root_children[0];
  HtmlNode** entries = ChildrenOf(select);
  EXPECT_EQ(entries[0], nullptr);  // the control handle, empty until the form code runs
  for (int i = 1; i <= 3; ++i) {
    ASSERT_NE(entries[i], nullptr);
    EXPECT_STREQ(entries[i]->NodeName, "option");
  }
  EXPECT_EQ(entries[4], nullptr);
  const HtmlNode& textarea = *root_children[1];
  HtmlNode** text_entries = ChildrenOf(textarea);
  EXPECT_EQ(text_entries[0], nullptr);
  ASSERT_NE(text_entries[1], nullptr);
  EXPECT_STREQ(TextOf(*text_entries[1]), "t");
  EXPECT_EQ(text_entries[2], nullptr);
  // The table gets one entry per control, here the select and the textarea.
  EXPECT_EQ(doc_->Tree.ControlTable.size(), 2u);
}

// Wraps `depth` copies of `open`, then `inner`, then `depth` copies of `close` in an html element.
// For example, Nested(2, "<b>", "", "x") gives "<html><b><b>x</html>".
std::string Nested(int depth, const char* open, const char* close, const char* inner) {
  std::string text = "<html>";
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text + "</html>";
}

// 99 nested divs report nothing, 100 report the first message, and 250 report both messages, each
// one once. The recorder is cleared between builds so that each list belongs to a single document.
TEST_F(TreeBuilderTest, NestingMessagesAtOneHundredAndTwoHundred) {
  Build(Nested(99, "<div>", "</div>", "x"));
  EXPECT_EQ(Statuses(), std::vector<std::string>{});
  recorder_.Clear();
  Build(Nested(100, "<div>", "</div>", "x"));
  EXPECT_EQ(Statuses(), std::vector<std::string>{"tag nest over 100"});
  recorder_.Clear();
  Build(Nested(250, "<div>", "</div>", "x"));
  EXPECT_EQ(Statuses(), (std::vector<std::string>{"tag nest over 100", "tag nest over 200"}));
}

TEST_F(TreeBuilderTest, EndTagsCannotFindElementsPastTheOpenStack) {
  // The i sits at depth 101, beyond the hundred entries end tags can see.
  Build(Nested(100, "<div>", "</div>", "<i><b>x</i>y</b>"));
  // The first status is the nesting message from the hundred divs. The second shows that </i>
  // found no match even though the i is still open.
  const std::vector<std::string> statuses = Statuses();
  ASSERT_EQ(statuses.size(), 2u);
  EXPECT_EQ(statuses[1], SjisFromUtf8("</i>に対応する開始タグが無い"));
}

// Depth of the deepest node and the number of elements named `name`, without recursion.
struct TreeShape {
  int depth = 0;
  long long named = 0;
};

// Uses an explicit stack of (node, depth) frames, with the root at depth 0 and each child one
// deeper. Because there is no recursion, a deep tree uses no call stack.
TreeShape ShapeOf(const HtmlNode* root, const char* name) {
  TreeShape shape;
  struct Frame {
    const HtmlNode* node;
    int depth;
  };
  std::vector<Frame> stack{{root, 0}};
  while (!stack.empty()) {
    const Frame frame = stack.back();
    stack.pop_back();
    shape.depth = std::max(shape.depth, frame.depth);
    // Nodes without a NodeName, such as text, are skipped for counting but still count toward
    // depth.
    if (frame.node->NodeName != nullptr && std::string(frame.node->NodeName) == name) {
      ++shape.named;
    }
    // FirstChildIndex skips the reserved control entry. Starting at 0 would meet that null slot
    // and stop before the options of a select.
    if (HtmlNode** children = ChildrenOf(*frame.node)) {
      for (int i = FirstChildIndex(*frame.node); children[i] != nullptr; ++i) {
        stack.push_back({children[i], frame.depth + 1});
      }
    }
  }
  return shape;
}

// With kMaxNestDepth + 100 unclosed b elements, every b stays in the tree. Those past the limit
// become siblings at the deepest level, so the text below them sits at depth kMaxNestDepth + 1.
TEST_F(TreeBuilderTest, DeeperNestingBecomesSiblingsAtTheDepthLimit) {
  Build(Nested(kMaxNestDepth + 100, "<b>", "", "x"));
  const TreeShape shape = ShapeOf(doc_->Tree.TreeRoot, "b");
  EXPECT_EQ(shape.named, kMaxNestDepth + 100);  // no element is lost
  EXPECT_EQ(shape.depth, kMaxNestDepth + 1);    // the text below the deepest b
  // Empty elements still fit below the deepest level.
  Build(Nested(kMaxNestDepth, "<b>", "", "<br>x"));
  EXPECT_EQ(ShapeOf(doc_->Tree.TreeRoot, "br").named, 1);
  EXPECT_EQ(ShapeOf(doc_->Tree.TreeRoot, "b").depth, kMaxNestDepth + 1);
}

// A million levels of markup, as lines of a thousand tags each.
void SetMillionTagDocument(Document& doc, const std::string& open, const std::string& close) {
  // Builds 1000 lines of 1000 opening tags, a line "deep", and, when `close` is not empty, 1000
  // lines of closing tags.
  constexpr int kTags = 1000000;
  constexpr int kPerLine = 1000;
  std::string text = "<html>\n";
  std::string open_line, close_line;
  for (int i = 0; i < kPerLine; ++i) {
    open_line += open;
    close_line += close;
  }
  // Each repeated line adds its own "\n", hence the + 2 per pair of lines. The 64 bytes cover the
  // html lines and "deep".
  text.reserve((open_line.size() + close_line.size() + 2) * (kTags / kPerLine) + 64);
  for (int i = 0; i < kTags / kPerLine; ++i) text += open_line + "\n";
  text += "deep\n";
  if (!close.empty()) {
    for (int i = 0; i < kTags / kPerLine; ++i) text += close_line + "\n";
  }
  text += "</html>\n";
  // The text is stored as the document's lines, ready for Parse.
  SetSgmlLines(doc, text);
}

// Calls Parse directly, outside the fixture. The depth bound shows that a million divs are
// flattened at the limit, and ReleaseTree must leave TreeRoot null.
TEST(DeepDocuments, AMillionNestedDivsBuildDecodeAndFree) {
  auto doc = MakeDocument();
  SetMillionTagDocument(*doc, "<div>", "</div>");
  Parse(*doc);
  ASSERT_NE(doc->Tree.TreeRoot, nullptr);
  const TreeShape shape = ShapeOf(doc->Tree.TreeRoot, "div");
  EXPECT_EQ(shape.named, 1000000);
  EXPECT_LE(shape.depth, kMaxNestDepth + 1);
  ReleaseTree(doc->Tree);
  EXPECT_EQ(doc->Tree.TreeRoot, nullptr);
}

// No b is ever closed, so all million stay open to the end of the input. Those beyond
// kMaxNestDepth become siblings, which keeps the depth within the bound.
TEST(DeepDocuments, AMillionUnclosedBoldTagsBuildDecodeAndFree) {
  auto doc = MakeDocument();
  SetMillionTagDocument(*doc, "<b>", "");
  Parse(*doc);
  ASSERT_NE(doc->Tree.TreeRoot, nullptr);
  const TreeShape shape = ShapeOf(doc->Tree.TreeRoot, "b");
  EXPECT_EQ(shape.named, 1000000);
  EXPECT_LE(shape.depth, kMaxNestDepth + 1);
  // The document is released with its record.
}

}  // namespace
}  // namespace kestrel
