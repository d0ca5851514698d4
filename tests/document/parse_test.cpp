#include "document/parse.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "document/document.h"
#include "document/form_control_seam.h"
#include "document/heap_check.h"
#include "document/html_node.h"
#include "document/parse_abort.h"
#include "feedback/feedback.h"
#include "feedback/feedback_recorder.h"
#include "parse_test_support.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

using parse_testing::BoxesOf;
using parse_testing::Listing;
using parse_testing::ParseToListing;
using parse_testing::SetSgmlLines;
using parse_testing::StatusesOf;

// Members are destroyed in reverse order, so doc_ goes before recorder_ and the recorder outlives
// the document.
class ParseTest : public ::testing::Test {
 protected:
  // Stage lines are left out so that only boxes and statuses are recorded;
  // ShowsTheStageAndTheLineReached turns them back on.
  void SetUp() override { recorder_.set_record_stages(false); }
  std::string Build(const std::string& text) { return ParseToListing(*doc_, text); }

  FeedbackRecorder recorder_;
  std::unique_ptr<Document> doc_ = MakeDocument();
};

// A page full of over-long tag names shows one message box, not one per tag: the rest go to
// the status band with their count. The next parse may show the box again.
TEST_F(ParseTest, ARepeatedFaultShowsOneBoxAParse) {
  std::string page = "<html>";
  // Fifty tags, each with a 100-byte name: every one is a "tagsize over" fault.
  for (int i = 0; i < 50; ++i) page += "<" + std::string(100, 'x') + ">";
  page += "</html>";
  for (int parse = 0; parse < 2; ++parse) {
    // Cleared each round, so the second round proves that the one-box limit starts again with each
    // parse.
    recorder_.Clear();
    Build(page);
    EXPECT_EQ(BoxesOf(recorder_), std::vector<std::string>{"tagsize over"});
    const std::vector<std::string> statuses = StatusesOf(recorder_);
    // The count shown starts at 2, because the first fault went to the box, and reaches 50 at the
    // last tag.
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "tagsize over (2)"), statuses.end());
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "tagsize over (50)"), statuses.end());
  }
}

TEST_F(ParseTest, AByteOrderMarkIsSkippedOnlyInUtf8) {
  struct Case {
    CharCode choice;
    std::int32_t detected;
    const char* document;
    const char* tree;
  };
  // Each "?" stands where a UTF-8 byte-order mark was. It is passed over only when UTF-8 is
  // chosen, or when Auto is chosen and UTF-8 was detected. Read as Shift_JIS, it is text before
  // the first tag, so no tree is built.
  const Case cases[] = {
      {CharCode::Utf8, CodeNone, "?<html>x</html>\n", "html(\"x\")"},
      {CharCode::Auto, CodeUtf8, "?<html>x</html>\n", "html(\"x\")"},
      {CharCode::Utf8, CodeNone, "<html>x</html>\n", "html(\"x\")"},
      {CharCode::Auto, CodeSjis, "?<html>x</html>\n", "<none>"},
      {CharCode::Sjis, CodeNone, "?<html>x</html>\n", "<none>"},
  };
  for (const Case& test : cases) {
    doc_->CharCodeChoice = test.choice;
    doc_->DetectedCode = test.detected;
    // The choice is printed so that a failing case can be told apart.
    EXPECT_EQ(Build(test.document), test.tree) << static_cast<int>(test.choice);
  }
}

TEST_F(ParseTest, ProcessingInstructionsBeforeTheFirstTagAreDropped) {
  EXPECT_EQ(Build("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<html>x</html>\n"),
            "html(\"x\")");
  // An html root is supplied here, and the listing keeps no " text " node: only the paragraph is
  // shown.
  EXPECT_EQ(Build("  <?xml?><?other?> text <p>x</p>"), "html(p(\"x\"))");
  // Dropping these instructions shows no status.
  EXPECT_EQ(StatusesOf(recorder_), std::vector<std::string>{});
}

TEST_F(ParseTest, TextThatDoesNotStartWithATagIsNotHtml) {
  // An earlier page fills the tables first, so the next expectations show what a not-HTML parse
  // leaves behind.
  Build("<html>old</html>");
  EXPECT_EQ(Build("\n  plain text <b>x</b>\n"), "<none>");
  EXPECT_EQ(StatusesOf(recorder_), std::vector<std::string>{SjisFromUtf8("htmlファイルではない")});
  // With no links counted the link table still has 10 entries, as after the form-code abort below;
  // six links give 16.
  EXPECT_EQ(doc_->Tree.LinkTable.size(), 10u);
  EXPECT_TRUE(doc_->Tree.ImageTable.empty());
  EXPECT_TRUE(doc_->Tree.ControlTable.empty());
}

TEST_F(ParseTest, ContentAfterTheRootIsReported) {
  struct Case {
    const char* what;
    std::string document;
    std::vector<std::string> statuses;
  };
  // Each status is the line index, counted from 0, then this text, then the start of the content
  // that stopped the parse.
  const std::string stopped = SjisFromUtf8(" で解析中断:");
  const std::string long_line = std::string(600, 'y') + "\n";
  // A two-byte character starts at byte 399. A cut at 400 would halve it, so the status keeps only
  // the 399 "y" bytes.
  const std::string split_line = std::string(399, 'y') + "\x82\xA0tail\n";
  const Case cases[] = {
      {"text after the end tag", "<html>x</html>\nmore text\nand more\n",
       {"1" + stopped + "more text\n"}},
      {"on the same line", "<html>x</html> tail\n", {"0" + stopped + "<html>x</html> tail\n"}},
      {"whitespace alone is not", "<html>x</html>\n  \n\t\n", {}},
      {"a dt closing the root", "<html><p>a<dt>b\n", {"0" + stopped + "<html><p>a<dt>b\n"}},
      {"at most 400 bytes", "<html></html>\n" + long_line, {"1" + stopped + std::string(400, 'y')}},
      {"never half a character", "<html></html>\n" + split_line,
       {"1" + stopped + std::string(399, 'y')}},
  };
  for (const Case& test : cases) {
    recorder_.Clear();
    Build(test.document);
    EXPECT_EQ(StatusesOf(recorder_), test.statuses) << test.what;
  }
  // The dt ends the root, so the tree keeps only the paragraph before it.
  EXPECT_EQ(Build("<html><p>a<dt>b\n"), "html(p(\"a\"))");
}

TEST_F(ParseTest, AKeptCommentBecomesAnEmptyNamedElement) {
  // With comments kept, SGML removal leaves them as text.
  EXPECT_EQ(Build("<!-- note -->\n<p>x\n"), "html({}(\"!-- note -->\\n\" p(\"x\\n\")))");
  EXPECT_EQ(StatusesOf(recorder_), std::vector<std::string>{"attribute parse error 0"});
}

TEST_F(ParseTest, CountsSizeTheTables) {
  Build("<html><a href=1>a</a><a href=2>b</a><area><frame><meta><q cite=c>q</q>"
        "<img src=1><img src=2><form><input><input type=hidden><select><option>o</select>"
        "<textarea>t</textarea></form></html>");
  // The two a elements, area, frame, meta and q are counted as links (six); the two img elements
  // as images.
  EXPECT_EQ(doc_->Tree.LinkCount, 6);
  EXPECT_EQ(doc_->Tree.ImageCount, 2);
  EXPECT_EQ(doc_->Tree.LinkTable.size(), 16u);
  EXPECT_EQ(doc_->Tree.ImageTable.size(), 2u);
  // Both inputs, including the hidden one, the select and the textarea each take a slot.
  EXPECT_EQ(doc_->Tree.ControlTable.size(), 4u);
  // The form code counts the controls again as it fills the table; without it none are.
  EXPECT_EQ(doc_->Tree.ControlCount, 0);
  // The parse leaves every link record without a target.
  for (const LinkRecord& record : doc_->Tree.LinkTable) EXPECT_EQ(record.Target, nullptr);
}

TEST_F(ParseTest, BaseHrefFollowsTheLastBaseWithAnHrefDecoded) {
  // The second base has two hrefs and gives the first, with "&amp;" decoded. A base without an
  // href changes nothing.
  Build("<html><base href=\"http://a/\"><base href=\"http://b/?x=1&amp;y=2\" href=c>"
        "<base target=t><p>x</p></html>");
  ASSERT_NE(doc_->Tree.BaseHref, nullptr);
  EXPECT_STREQ(doc_->Tree.BaseHref, "http://b/?x=1&y=2");
  // It is the attribute value itself, inside the tree.
  HtmlNode** children = ChildrenOf(*doc_->Tree.TreeRoot);
  // BaseHref points at the second base element's first attribute value, so it lasts only as long
  // as the tree.
  EXPECT_EQ(doc_->Tree.BaseHref, children[1]->AttrValues[0]);
  Build("<html><p>x</p></html>");
  // A page without a base leaves BaseHref null, so the last page's value is not kept.
  EXPECT_EQ(doc_->Tree.BaseHref, nullptr);
}

TEST_F(ParseTest, ManyControlsRaiseAWarning) {
  struct Case {
    std::int32_t version;
    int inputs;
    bool warned;
  };
  // At version 0x30A the warning comes above 600 controls; at 0x400 and 0x501 it comes above 1000.
  const Case cases[] = {{0x30A, 600, false}, {0x30A, 601, true}, {0x400, 1000, false},
                        {0x400, 1001, true}, {0x501, 1001, true}};
  const std::string warning = SjisFromUtf8("コントロールが多すぎるかもしれません");
  for (const Case& test : cases) {
    recorder_.Clear();
    doc_->PlatformVersion = test.version;
    std::string text = "<html>";
    for (int i = 0; i < test.inputs; ++i) text += "<input>\n";
    Build(text);
    EXPECT_EQ(BoxesOf(recorder_), test.warned ? std::vector<std::string>{warning}
                                              : std::vector<std::string>{})
        << test.version << " " << test.inputs;
    // The warning only informs: every input still gets a table slot.
    EXPECT_EQ(doc_->Tree.ControlTable.size(), static_cast<std::size_t>(test.inputs));
  }
}

TEST_F(ParseTest, ShowsTheStageAndTheLineReached) {
  recorder_.set_record_stages(true);
  Build("<html>\nx\n</html>\n");
  std::vector<std::string> stages;
  for (const std::string& line : recorder_.lines()) {
    if (line.rfind("stage: ", 0) == 0) stages.push_back(line);
  }
  // "Parse" comes first, then one padded counter for each of the three sgml lines reached.
  EXPECT_EQ(stages, (std::vector<std::string>{"stage: Parse  ", "stage:     1  ",
                                              "stage:     2  ", "stage:     3  "}));
}

TEST_F(ParseTest, ASmallPageAfterALargeOneKeepsOnlyWhatItNeeds) {
  std::string large = "<html>";
  for (int i = 0; i < 20000; ++i) large += "<p class=c>paragraph <b>bold</b> text\n";
  Build(large);
  // The large page reserves more than a megabyte of tree storage, the baseline for the shrink
  // checked next.
  const std::size_t large_bytes = doc_->Tree.Storage.BytesReserved;
  EXPECT_GT(large_bytes, 1000000u);
  EXPECT_EQ(Build("<html><p>small</p></html>"), "html(p(\"small\"))");
  EXPECT_LT(doc_->Tree.Storage.BytesReserved, 64u * 1024);
  // The small page's storage drops below 64 KiB and holds no spare blocks from the large one.
  EXPECT_EQ(doc_->Tree.Storage.SpareBlocks, nullptr);
}

// HeapCheckFunction takes only a label and no context, so the labels are collected through this
// global.
std::vector<std::string>* heap_labels = nullptr;
void RecordHeapCheck(std::string_view label) { heap_labels->emplace_back(label); }

TEST_F(ParseTest, HeapCheckpointsAreNamed) {
  std::vector<std::string> labels;
  heap_labels = &labels;
  const HeapCheckFunction previous = InstallHeapCheck(RecordHeapCheck);
  Build("<html>x</html>");
  // The previous check is restored, so later tests are not recorded here.
  InstallHeapCheck(previous);
  EXPECT_EQ(labels, (std::vector<std::string>{SjisFromUtf8("FREE前"), "FREE", "html_start",
                                              "html_end"}));
}

// A stand-in for the form code: every input, select and textarea gets a made-up handle, and
// destroyed handles are remembered.
struct FakeFormCode {
  // Handles that Create made and Destroy has not yet taken.
  std::set<void*> live;
  std::vector<void*> destroyed;
  bool give_up = false;  // show "too many forms" after making the controls
  std::string first_text;
  // Counting starts at 0x1000, so no handle is null and ControlHandleOf can tell a set handle from
  // none.
  std::uintptr_t next_handle = 0x1000;

  // Walks the tree depth-first with its own stack. A node with a null NodeName is text, and the
  // first text found shows whether entities were decoded first. Each control is written at
  // ControlCount, which relies on the parse having sized ControlTable for every control.
  static void Create(void* context, Document& doc) {
    auto& self = *static_cast<FakeFormCode*>(context);
    PageTree& tree = doc.Tree;
    std::vector<HtmlNode*> stack{tree.TreeRoot};
    while (!stack.empty()) {
      HtmlNode* node = stack.back();
      stack.pop_back();
      if (node->NodeName == nullptr) {
        if (self.first_text.empty()) self.first_text = TextOf(*node);
        continue;
      }
      const std::string name = node->NodeName;
      if (name == "input" || name == "select" || name == "textarea") {
        void* handle = reinterpret_cast<void*>(self.next_handle++);
        SetControlHandle(*node, handle);
        self.live.insert(handle);
        tree.ControlTable[static_cast<std::size_t>(tree.ControlCount++)] = node;
      }
      if (HtmlNode** children = ChildrenOf(*node)) {
        // Pushed last to first, so that they are visited in document order.
        int count = FirstChildIndex(*node);
        while (children[count] != nullptr) ++count;
        for (int i = count - 1; i >= FirstChildIndex(*node); --i) stack.push_back(children[i]);
      }
    }
    // Aborting after the handles exist means the parse must destroy them while it releases the
    // tree.
    if (self.give_up) AbortParse(SjisFromUtf8("フォームが多すぎる"));
  }
  static void Destroy(void* context, void* handle) {
    auto& self = *static_cast<FakeFormCode*>(context);
    self.destroyed.push_back(handle);
    self.live.erase(handle);
  }
};

class FormSeamTest : public ParseTest {
 protected:
  void SetUp() override {
    ParseTest::SetUp();
    // The previous seam is kept so TearDown can put it back for the next test.
    previous_ = InstallFormControlSeam(&seam_);
  }
  void TearDown() override { InstallFormControlSeam(previous_); }

  FakeFormCode forms_;
  // forms_ is declared before seam_, so its address is valid when seam_ is built.
  FormControlSeam seam_{&forms_, FakeFormCode::Create, FakeFormCode::Destroy};
  const FormControlSeam* previous_ = nullptr;
};

TEST_F(FormSeamTest, TheFormCodeGetsTheDecodedTreeAndItsControlsGoWithIt) {
  Build("<html>&lt;form&gt;<form><input name=a><select><option>x</select>"
        "<textarea>t</textarea></form></html>");
  // "&lt;form&gt;" reaches the form code already decoded into the text "<form>".
  EXPECT_EQ(forms_.first_text, "<form>");
  EXPECT_EQ(forms_.live.size(), 3u);
  EXPECT_EQ(doc_->Tree.ControlCount, 3);
  for (HtmlNode* node : doc_->Tree.ControlTable) EXPECT_NE(ControlHandleOf(*node), nullptr);

  // The next parse releases the old page's controls before it builds the new tree.
  Build("<html><input></html>");
  // The input, select and textarea of the first page are destroyed; the new page's input stays
  // live.
  EXPECT_EQ(forms_.destroyed.size(), 3u);
  EXPECT_EQ(forms_.live.size(), 1u);

  // So does the end of the document.
  doc_.reset();
  EXPECT_TRUE(forms_.live.empty());
  // Destroying the document releases the fourth, last, handle.
  EXPECT_EQ(forms_.destroyed.size(), 4u);
}

TEST_F(FormSeamTest, AFormCodeAbortLeavesNoTreeAndNoControls) {
  forms_.give_up = true;
  Build("<html><form><input><input></form></html>");
  EXPECT_EQ(BoxesOf(recorder_), std::vector<std::string>{SjisFromUtf8("フォームが多すぎる")});
  EXPECT_EQ(doc_->Tree.TreeRoot, nullptr);
  EXPECT_TRUE(forms_.live.empty());
  // Both inputs had handles before the abort, and both are destroyed.
  EXPECT_EQ(forms_.destroyed.size(), 2u);
  // The tables stay, but point at nothing of the released tree.
  EXPECT_EQ(doc_->Tree.ControlTable.size(), 2u);
  EXPECT_EQ(doc_->Tree.ControlCount, 0);
  for (HtmlNode* node : doc_->Tree.ControlTable) EXPECT_EQ(node, nullptr);
  EXPECT_EQ(doc_->Tree.LinkTable.size(), 10u);
}

// Every allocation of a small page fails in turn: each failure is shown with its own message
// and abandons the parse with nothing left behind (LeakSanitizer checks the memory), and the
// next parse works.
TEST_F(ParseTest, AnAllocationFailureAbandonsTheParseCleanly) {
  const std::string page =
      "<html><head><title>t</title><base href=b></head>\n"
      "<body><p class=c id=i lang=l title=t dir=d>text &amp; more<a href=x>link</a>\n"
      "<select name=s><option selected>o</select><textarea>t</textarea><br></body></html>\n";
  const std::set<std::string> messages = {"mem error 3", "mem error 4", "mem error 6",
                                          "mem error 7", "mem error 9", "attrib error", "error"};
  std::set<std::string> seen;
  // The number of allowed allocations grows by one each round until a parse shows no box. The 1000
  // limit stops the loop if that never happens.
  for (int allowed = 0;; ++allowed) {
    ASSERT_LT(allowed, 1000) << "the page never parsed";
    recorder_.Clear();
    doc_->Tree.Storage.AllocationsBeforeFailure = allowed;
    if (allowed == 0) {
      // Not even the root: the program cannot go on.
      SetSgmlLines(*doc_, page);
      EXPECT_THROW(Parse(*doc_), FatalExitCalled);
      EXPECT_EQ(BoxesOf(recorder_), std::vector<std::string>{SjisFromUtf8("メモリ不足")});
      continue;
    }
    Build(page);
    const std::vector<std::string> boxes = BoxesOf(recorder_);
    if (boxes.empty()) {
      ASSERT_NE(doc_->Tree.TreeRoot, nullptr);
      break;
    }
    ASSERT_EQ(boxes.size(), 1u) << allowed;
    EXPECT_TRUE(messages.count(boxes[0])) << boxes[0];
    seen.insert(boxes[0]);
    // Each failure releases the tree, clears BaseHref and empties the link and control tables.
    EXPECT_EQ(doc_->Tree.TreeRoot, nullptr) << allowed;
    EXPECT_EQ(doc_->Tree.BaseHref, nullptr) << allowed;
    EXPECT_TRUE(doc_->Tree.LinkTable.empty()) << allowed;
    EXPECT_TRUE(doc_->Tree.ControlTable.empty()) << allowed;
  }
  // Every one of the seven messages must have been seen across the rounds.
  EXPECT_EQ(seen, (std::set<std::string>{"mem error 3", "mem error 4", "mem error 6",
                                         "mem error 7", "mem error 9", "attrib error", "error"}));
  // With -1 the final parse builds its tree, showing the document is usable again.
  doc_->Tree.Storage.AllocationsBeforeFailure = -1;
  EXPECT_EQ(Build("<html>again</html>"), "html(\"again\")");
}

}  // namespace
}  // namespace kestrel
