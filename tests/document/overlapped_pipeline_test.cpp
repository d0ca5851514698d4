// The conversion and SGML removal on a second thread, the parse following them line by line,
// must leave exactly what the passes one after another leave: every line table, the codes
// found, the tree and everything shown, in the same order.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>
#include <string>
#include <vector>

#include "document/pipeline.h"
#include "feedback/feedback_recorder.h"
#include "parse_test_support.h"
#include "pipeline_front_support.h"

namespace kestrel {
namespace {

using parse_testing::Listing;
using testing_support::BufferOf;
using testing_support::LinesOf;
using testing_support::Table;

// 日本 in each code.
constexpr const char* kSjis = "\x93\xFA\x96{";
constexpr const char* kEuc = "\xC6\xFC\xCB\xDC";
constexpr const char* kJis = "\x1B$BF|K\\\x1B(B";
constexpr const char* kUtf8 = "\xE6\x97\xA5\xE6\x9C\xAC";

// Enough lines that the parse catches up with the lines being made now and then: paragraphs
// with links, comments that run over three lines, and a word in `japanese`.
std::string PageOf(const std::string& start, const std::string& japanese, int lines) {
  std::string text = start + "<html><head><title>" + japanese + "</title></head><body>\n";
  for (int i = 0; i < lines; ++i) {
    text += "<p>" + std::to_string(i) + " " + japanese + "<a href=\"p" + std::to_string(i) +
            ".html\">" + japanese + "</a>";
    text += i % 7 == 0 ? " <!-- a note\n -- of -- \n three lines --> after\n" : "\n";
  }
  return text + "</body></html>\n";
}

struct Outcome {
  PipelineEnd end;
  std::vector<std::string> raw, converted, stripped, feedback;
  std::int32_t detected, leaning;
  std::string tree;
  std::int32_t links, images;
};

Outcome RunPipelineOf(const std::string& text, PipelineChoices choices, bool overlapped,
                      int comments) {
  FeedbackRecorder recorder;
  auto doc = MakeDocument();
  doc->CommentMode = comments;
  choices.overlap_from_bytes = overlapped ? 0 : std::numeric_limits<std::size_t>::max();
  Outcome outcome;
  outcome.end = RunPipeline(*doc, BufferOf(text), text.size(), choices);
  outcome.raw = LinesOf(*doc, Table::Raw);
  outcome.converted = LinesOf(*doc, Table::Conv);
  outcome.stripped = LinesOf(*doc, Table::Sgml);
  outcome.feedback = recorder.lines();
  outcome.detected = doc->DetectedCode;
  outcome.leaning = doc->SjisLeaning;
  outcome.tree = Listing(doc->Tree.TreeRoot);
  outcome.links = doc->Tree.LinkCount;
  outcome.images = doc->Tree.ImageCount;
  return outcome;
}

// Where two long texts first part, with a little of each from there: a page's tree and lines
// are too long to print whole.
std::string FirstDifference(const std::string& a, const std::string& b) {
  if (a == b) return "";
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  return "at " + std::to_string(at) + ": \"" + a.substr(at, 60) + "\" against \"" +
         b.substr(at, 60) + "\"";
}

std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a == b) return "";
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  if (at == a.size() || at == b.size()) {
    return "lengths " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  }
  return "entry " + std::to_string(at) + ": " + FirstDifference(a[at], b[at]);
}

void ExpectSame(const Outcome& overlapped, const Outcome& sequential) {
  EXPECT_EQ(overlapped.end, sequential.end);
  EXPECT_EQ(FirstDifference(overlapped.raw, sequential.raw), "");
  EXPECT_EQ(FirstDifference(overlapped.converted, sequential.converted), "");
  EXPECT_EQ(FirstDifference(overlapped.stripped, sequential.stripped), "");
  EXPECT_EQ(overlapped.detected, sequential.detected);
  EXPECT_EQ(overlapped.leaning, sequential.leaning);
  EXPECT_EQ(FirstDifference(overlapped.tree, sequential.tree), "");
  EXPECT_EQ(overlapped.links, sequential.links);
  EXPECT_EQ(overlapped.images, sequential.images);
  EXPECT_EQ(FirstDifference(overlapped.feedback, sequential.feedback), "");
}

PipelineChoices Choices(CharCode code, bool keep_raw, bool release) {
  PipelineChoices choices;
  choices.code = code;
  choices.keep_raw_lines = keep_raw;
  choices.release_page_lines = release;
  return choices;
}

TEST(OverlappedPipeline, LeavesWhatThePassesOneAfterAnotherLeave) {
  const struct {
    const char* name;
    std::string text;
  } texts[] = {
      {"Shift_JIS", PageOf("", kSjis, 3000)},
      {"EUC-JP", PageOf("", kEuc, 3000)},
      {"ISO-2022-JP", PageOf("", kJis, 3000)},
      {"UTF-8", PageOf("", kUtf8, 3000)},
      // The "?" a byte-order mark becomes is skipped only when the text reads as UTF-8, which
      // its later lines decide.
      {"UTF-8 with a byte-order mark", PageOf("\xEF\xBB\xBF", kUtf8, 3000)},
      {"Shift_JIS after a question mark", PageOf("?", kSjis, 3000)},
      {"an empty first line", PageOf("\n", kEuc, 3000)},
      {"a comment before the markup", PageOf("<!-- first\n\n -->\n", kSjis, 3000)},
      {"plain text", std::string(3000, 'x') + "\n" + kSjis + "\n", },
      {"text after the end of the root", PageOf("", kSjis, 500) + "more\n" + kSjis + "\n"},
      {"codes mixed line by line",
       PageOf("", kSjis, 500) + PageOf("", kEuc, 500) + PageOf("", kUtf8, 500)},
  };
  const struct {
    const char* name;
    PipelineChoices choices;
  } choice_sets[] = {
      {"the browser", PipelineChoices{}},
      // A caller that lets the lines go never takes the second thread.
      {"kestrel-dump's page", Choices(CharCode::Auto, false, true)},
      {"EUC-JP chosen", Choices(CharCode::Euc, true, false)},
      {"UTF-8 chosen", Choices(CharCode::Utf8, true, false)},
      {"ISO-2022-JP chosen, the bytes let go", Choices(CharCode::Jis, false, false)},
  };
  for (const auto& text : texts) {
    for (const auto& choice : choice_sets) {
      for (const int comments : {0, 1}) {
        SCOPED_TRACE(std::string(text.name) + ", " + choice.name +
                     (comments != 0 ? ", comments kept" : ""));
        ExpectSame(RunPipelineOf(text.text, choice.choices, true, comments),
                   RunPipelineOf(text.text, choice.choices, false, comments));
      }
    }
  }
}

// A message box runs a message loop of its own, in which the window may paint the lines: one
// that the parse shows while the lines are still being made waits for the last of them.
TEST(OverlappedPipeline, AMessageBoxWaitsForEveryLine) {
  const std::string page = PageOf("", kEuc, 20000);
  auto doc = MakeDocument();
  struct Seen {
    const Document* doc;
    int boxes = 0;
    int lines_missing = 0;
  } seen{doc.get()};
  Feedback table = SilentFeedback(&seen);
  table.message_box = [](void* context, std::string_view, std::string_view, BoxButtons) {
    auto& seen = *static_cast<Seen*>(context);
    ++seen.boxes;
    for (int i = 0; i < seen.doc->Lines.LineCount; ++i) {
      if (seen.doc->Lines.SgmlLines[i] == nullptr) ++seen.lines_missing;
    }
    return BoxAnswer::Ok;
  };
  const Feedback* previous = InstallFeedback(&table);
  doc->Tree.Storage.AllocationsBeforeFailure = 1;  // the root only: the parse fails at once
  PipelineChoices choices;
  choices.overlap_from_bytes = 0;
  RunPipeline(*doc, BufferOf(page), page.size(), choices);
  InstallFeedback(previous);
  EXPECT_EQ(seen.boxes, 1);
  EXPECT_EQ(seen.lines_missing, 0);
  EXPECT_EQ(doc->Tree.TreeRoot, nullptr);
}

// Only a parse can follow the lines as they are made: a view of lines runs the passes and
// builds nothing, whatever the size.
TEST(OverlappedPipeline, AViewOfLinesBuildsNoTreeWhateverTheSize) {
  const std::string page = PageOf("", kSjis, 3);
  PipelineChoices no_tree;
  no_tree.parse = false;
  no_tree.overlap_from_bytes = 0;
  FeedbackRecorder recorder;
  auto doc = MakeDocument();
  EXPECT_EQ(RunPipeline(*doc, BufferOf(page), page.size(), no_tree), PipelineEnd::Done);
  EXPECT_EQ(doc->Tree.TreeRoot, nullptr);
  EXPECT_EQ(LinesOf(*doc, Table::Sgml).size(), 7u);
  EXPECT_EQ(testing_support::StagesOf(recorder.lines()),
            (std::vector<std::string>{"Newline", "Convert", "SgmlDel"}));
}

}  // namespace
}  // namespace kestrel
