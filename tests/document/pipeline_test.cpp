#include "document/pipeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feedback/feedback_recorder.h"
#include "pipeline_front_support.h"

namespace kestrel {
namespace {

using testing_support::BufferOf;
using testing_support::LinesOf;
using testing_support::Table;

const std::string kPage = "<html><!-- note --><p>x</p>\n</html>\n";
const std::vector<std::string> kPageLines = {"<html><!-- note --><p>x</p>\n", "</html>\n"};
const std::vector<std::string> kStripped = {"<html><p>x</p>\n", "</html>\n"};
const std::vector<std::string> kGone = {"<null>", "<null>"};

PipelineChoices Choices(bool keep_raw, bool parse, bool release) {
  PipelineChoices choices;
  choices.keep_raw_lines = keep_raw;
  choices.parse = parse;
  choices.release_page_lines = release;
  return choices;
}

// The lines after SGML removal are made in every case; a short page is read by the parse
// before any of them could be let go.
TEST(Pipeline, KeepsOrLetsGoWhatEachCallerShows) {
  const struct {
    const char* name;
    std::string text;
    PipelineChoices choices;
    std::vector<std::string> raw;
    std::vector<std::string> converted;
    std::vector<std::string> stripped;
    bool tree;
  } cases[] = {
      {"the browser keeps every stage", kPage, PipelineChoices{},
       {"<html><!-- note --><p>x</p>", "</html>"}, kPageLines, kStripped, true},
      {"the bytes go once converted", kPage, Choices(false, true, false), kGone, kPageLines,
       kStripped, true},
      {"a view of lines builds no tree", kPage, Choices(false, false, false), kGone, kPageLines,
       kStripped, false},
      {"a page lets its converted lines go", kPage, Choices(false, true, true), kGone, kGone,
       kStripped, true},
      {"plain text keeps them all the same", "just text\n", Choices(false, true, true),
       {"<null>"}, {"just text\n"}, {"just text\n"}, false},
      {"nothing to let go without a parse", kPage, Choices(false, false, true), kGone,
       kPageLines, kStripped, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    FeedbackRecorder recorder;
    auto doc = MakeDocument();
    EXPECT_EQ(RunPipeline(*doc, BufferOf(test.text), test.text.size(), test.choices),
              PipelineEnd::Done);
    EXPECT_EQ(LinesOf(*doc, Table::Raw), test.raw);
    EXPECT_EQ(LinesOf(*doc, Table::Conv), test.converted);
    EXPECT_EQ(LinesOf(*doc, Table::Sgml), test.stripped);
    EXPECT_EQ(doc->Tree.TreeRoot != nullptr, test.tree);
  }
}

TEST(Pipeline, AnEmptyTextLeavesThePreviousDocument) {
  FeedbackRecorder recorder;
  auto doc = MakeDocument();
  ASSERT_EQ(RunPipeline(*doc, BufferOf(kPage), kPage.size(), PipelineChoices{}),
            PipelineEnd::Done);
  EXPECT_EQ(RunPipeline(*doc, BufferOf(""), 0, PipelineChoices{}), PipelineEnd::Empty);
  EXPECT_EQ(LinesOf(*doc, Table::Conv), kPageLines);
  EXPECT_NE(doc->Tree.TreeRoot, nullptr);
}

// A chosen code converts the lines again after the automatic pass, as the menu does.
TEST(Pipeline, AChosenCodeConvertsAgain) {
  FeedbackRecorder recorder;
  auto doc = MakeDocument();
  const std::string euc = "<p>\xC6\xFC\xCB\xDC</p>\n";  // 日本 in EUC-JP
  PipelineChoices choices;
  choices.code = CharCode::Euc;
  ASSERT_EQ(RunPipeline(*doc, BufferOf(euc), euc.size(), choices), PipelineEnd::Done);
  EXPECT_EQ(doc->CharCodeChoice, CharCode::Euc);
  EXPECT_EQ(LinesOf(*doc, Table::Conv), std::vector<std::string>{"<p>\x93\xFA\x96{</p>\n"});
}

// A parse that fails after the lines were let go builds no tree: the caller must read the
// file again to show its lines.
TEST(Pipeline, APageWhoseParseFailsSaysItsLinesAreLost) {
  FeedbackRecorder recorder;
  auto doc = MakeDocument();
  doc->Tree.Storage.AllocationsBeforeFailure = 1;  // the root only
  EXPECT_EQ(RunPipeline(*doc, BufferOf(kPage), kPage.size(), Choices(false, true, true)),
            PipelineEnd::LinesLostWithoutTree);
  EXPECT_EQ(doc->Tree.TreeRoot, nullptr);
}

}  // namespace
}  // namespace kestrel
