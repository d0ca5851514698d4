// Telling a page from plain text before the SGML removal: StartsAsMarkup must answer what the
// parse then decides, for every way a document can start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/markup_start.h"
#include "document/parse.h"
#include "document/sgml_del.h"
#include "feedback/feedback_recorder.h"
#include "pipeline_front_support.h"

namespace kestrel {
namespace {

using testing_support::SetConvLines;

TEST(MarkupStart, AnswersWhatTheParseDecides) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;  // ConvLines without their "\n"
    CharCode choice;
    std::int32_t detected;
    std::int32_t comment_mode;
    bool markup;
  };
  const Case cases[] = {
      {"a tag first", {"<html><body>x</body></html>"}, CharCode::Auto, CodeAscii, 0, true},
      {"white space of every kind first", {" \t\v\f\r", "<p>x"}, CharCode::Auto, CodeAscii, 0,
       true},
      {"text first", {"plain <b>text</b>"}, CharCode::Auto, CodeAscii, 0, false},
      {"no lines with a byte", {"", "  "}, CharCode::Auto, CodeAscii, 0, false},
      // The "?" that a UTF-8 byte-order mark becomes is passed over only when the document is
      // read as UTF-8, and only as its very first byte.
      {"a mark, detected UTF-8", {"?<html>x"}, CharCode::Auto, CodeUtf8, 0, true},
      {"a mark, chosen UTF-8", {"? <html>x"}, CharCode::Utf8, CodeSjis, 0, true},
      {"a mark, then text", {"?hello"}, CharCode::Auto, CodeUtf8, 0, false},
      {"a \"?\", read as Shift_JIS", {"?<html>x"}, CharCode::Auto, CodeSjis, 0, false},
      {"a \"?\", UTF-8 detected but Shift_JIS chosen", {"?<html>x"}, CharCode::Sjis, CodeUtf8,
       0, false},
      {"a \"?\" after white space", {" ?<html>x"}, CharCode::Utf8, CodeUtf8, 0, false},
      // What the removal drops does not count, across lines too.
      {"a declaration first", {"<!DOCTYPE html>", "<html>x"}, CharCode::Auto, CodeAscii, 0,
       true},
      {"a comment over lines, then text", {"<!-- a", "b -->text <p>"}, CharCode::Auto,
       CodeAscii, 0, false},
      {"a comment kept as text", {"<!-- a -->", "<html>x"}, CharCode::Auto, CodeAscii, 1, true},
      {"a mark behind a declaration the removal drops", {"<!DOCTYPE html>?<html>"},
       CharCode::Utf8, CodeUtf8, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FeedbackRecorder recorder;
    auto doc = MakeDocument();
    SetConvLines(*doc, c.lines);
    doc->CharCodeChoice = c.choice;
    doc->DetectedCode = c.detected;
    doc->CommentMode = c.comment_mode;
    EXPECT_EQ(StartsAsMarkup(*doc), c.markup);
    SgmlDelPass(*doc);
    Parse(*doc);
    EXPECT_EQ(doc->Tree.TreeRoot != nullptr, c.markup);
  }
}

}  // namespace
}  // namespace kestrel
