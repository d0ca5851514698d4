/*
 * Tests SGML declaration removal, which reads ConvLines and writes SgmlLines. SgmlDelPass copies
 * by default; with SgmlSource::TakeConverted it takes the converted buffers and leaves ConvLines
 * null. CommentMode 0 removes comments with the other declarations, while the nonzero modes used
 * here keep comments and remove only the document type. The state of a declaration runs across
 * line ends. A line whose LF falls inside a declaration loses it, so only a line where text
 * resumes keeps "\n". RemoveDeclarations does the work for one line against an SgmlState.
 */
#include "document/sgml_del.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feedback/feedback_recorder.h"
#include "pipeline_front_support.h"

namespace kestrel {
namespace {

using testing_support::LinesOf;
using testing_support::SetConvLines;
using testing_support::StagesOf;
using testing_support::Table;

// comment_mode is stored in CommentMode before the pass.
struct SgmlCase {
  const char* name;
  std::int32_t comment_mode;
  std::vector<std::string> lines;  // ConvLines without their "\n"
  std::vector<std::string> kept;   // the SgmlLines expected
};

void PrintTo(const SgmlCase& c, std::ostream* os) { *os << c.name; }

class SgmlDelTest : public ::testing::TestWithParam<SgmlCase> {};

// Every case runs twice: once copying the converted lines, once taking them.
TEST_P(SgmlDelTest, RemovesDeclarations) {
  const SgmlCase& wanted = GetParam();
  FeedbackRecorder recorder;
  auto doc = MakeDocument();
  doc->CommentMode = wanted.comment_mode;
  SetConvLines(*doc, wanted.lines);
  SgmlDelPass(*doc);
  EXPECT_EQ(LinesOf(*doc, Table::Sgml), wanted.kept);
  EXPECT_EQ(StagesOf(recorder.lines()), std::vector<std::string>{"SgmlDel"});
}

// Stripping the converted lines in their own buffers gives the same lines and leaves no
// converted line behind.
TEST_P(SgmlDelTest, RemovesDeclarationsInTheConvertedLines) {
  const SgmlCase& wanted = GetParam();
  FeedbackRecorder recorder;
  auto doc = MakeDocument();
  doc->CommentMode = wanted.comment_mode;
  SetConvLines(*doc, wanted.lines);
  SgmlDelPass(*doc, SgmlSource::TakeConverted);
  EXPECT_EQ(LinesOf(*doc, Table::Sgml), wanted.kept);
  // Taking must leave every ConvLines entry null.
  for (std::int32_t i = 0; i < doc->Lines.LineCount; ++i) {
    EXPECT_EQ(doc->Lines.ConvLines[static_cast<std::size_t>(i)], nullptr) << "line " << i;
  }
  EXPECT_EQ(StagesOf(recorder.lines()), std::vector<std::string>{"SgmlDel"});
}

// In DashPairsCountAsInSgml, the second "--" closes the comment and " b " lies in the declaration.
// The next "--" opens another comment, in which ">" does not close. On the next line, "--" closes
// it and ">" ends the declaration, leaving "d".
const SgmlCase kSgmlCases[] = {
    // Comments removed with the other declarations.
    {"CommentInsideALineJoinsItsSides", 0, {"a<!-- note -->b"}, {"ab\n"}},
    {"CommentOverThreeLines", 0, {"x<!-- one", "two", "three -->y"}, {"x", "", "y\n"}},
    {"DashPairsCountAsInSgml", 0, {"<!-- a -- b -->", "c -->d"}, {"", "d\n"}},
    {"FourHyphens", 0, {"<!---->x"}, {"x\n"}},
    {"EmptyDeclaration", 0, {"a<!>b"}, {"ab\n"}},
    {"DocumentType", 0, {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">", "<html>"},
     {"\n", "<html>\n"}},
    {"GreaterThanInsideACommentDoesNotClose", 0, {"<!-- a > b -->c"}, {"c\n"}},
    {"UnclosedRemovesTheRest", 0, {"a<!-- open", "<p>b", "c"}, {"a", "", ""}},
    {"MarkupSplitByTheLineEndIsText", 0, {"a<", "!b"}, {"a<\n", "!b\n"}},
    {"NoDeclaration", 0, {"<p>a -- b > c</p>"}, {"<p>a -- b > c</p>\n"}},
    {"BangsOutsideADeclarationAreText", 0, {"!a! <b>!<!x>c! <<!-- d -->e!"}, {"!a! <b>!c! <e!\n"}},
    // Comments kept; only the document type goes.
    {"KeptCommentStaysText", 1, {"a<!-- note -->b"}, {"a<!-- note -->b\n"}},
    {"DocumentTypeStillGoes", 1, {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\"><html>"},
     {"<html>\n"}},
    {"LowerCaseDocumentType", 7, {"<!doctype html>x"}, {"x\n"}},
    {"DocumentTypeOverLines", 1, {"<!DOCTYPE HTML PUBLIC", "\"-//W3C//DTD\">", "<html>"},
     {"", "\n", "<html>\n"}},
    {"FirstGreaterThanCloses", 1, {"<!DOCTYPE -- > -->x"}, {" -->x\n"}},
    {"OtherDeclarationsStay", 1, {"<!ENTITY a>"}, {"<!ENTITY a>\n"}},
};

INSTANTIATE_TEST_SUITE_P(Modes, SgmlDelTest, ::testing::ValuesIn(kSgmlCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SgmlDel, AMissingConvertedLineIsEmptyAndTheStateGoesOn) {
  FeedbackRecorder recorder;
  auto doc = MakeDocument();
  SetConvLines(*doc, {"a<!--", "lost", "-->b"});
  doc->Lines.ConvLines[1].reset();  // as a failed conversion leaves it
  SgmlDelPass(*doc);
  EXPECT_EQ(LinesOf(*doc, Table::Sgml), (std::vector<std::string>{"a", "", "b\n"}));
}

TEST(SgmlDel, AMissingConvertedLineIsEmptyWhenTakenToo) {
  FeedbackRecorder recorder;
  auto doc = MakeDocument();
  SetConvLines(*doc, {"a<!--", "lost", "-->b"});
  doc->Lines.ConvLines[1].reset();
  SgmlDelPass(*doc, SgmlSource::TakeConverted);
  EXPECT_EQ(LinesOf(*doc, Table::Sgml), (std::vector<std::string>{"a", "", "b\n"}));
}

// The first pass ends inside a comment. SgmlDel runs the pass again from ConvLines, which the
// default copy left in place, and it starts in text.
TEST(SgmlDel, EachPassStartsOutsideDeclarations) {
  FeedbackRecorder recorder;
  auto doc = MakeDocument();
  SetConvLines(*doc, {"a<!-- open", "b"});
  SgmlDelPass(*doc);
  EXPECT_EQ(LinesOf(*doc, Table::Sgml), (std::vector<std::string>{"a", ""}));
  // The comment mode command runs the pass again on the same lines.
  doc->CommentMode = 1;
  SgmlDel(*doc);
  EXPECT_EQ(LinesOf(*doc, Table::Sgml), (std::vector<std::string>{"a<!-- open\n", "b\n"}));
}

// A null output only counts: 2 is the length of "ab". After "<!-- c -- d" the comment is closed
// but the declaration is not. "-- e" then opens a comment and adds nothing.
TEST(RemoveDeclarations, FollowsTheStateWithoutOutput) {
  SgmlState state = SgmlState::Text;
  EXPECT_EQ(RemoveDeclarations("ab<!-- c -- d", nullptr, state, 0), 2u);
  EXPECT_EQ(state, SgmlState::Declaration) << SgmlStateName(state);
  EXPECT_EQ(RemoveDeclarations("-- e", nullptr, state, 0), 0u);
  EXPECT_EQ(state, SgmlState::Comment) << SgmlStateName(state);
}

}  // namespace
}  // namespace kestrel
