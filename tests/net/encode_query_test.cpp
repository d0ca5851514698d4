// Form values as they go out: the code chosen for the page, the conversion and the
// percent-encoding, and the code label shown for each value.
#include "net/encode_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feedback/feedback_recorder.h"

namespace kestrel {
namespace {

constexpr QueryCode kAllCodes[] = {QueryCode::Sjis, QueryCode::Euc, QueryCode::Jis,
                                   QueryCode::Utf8};

struct ChoiceCase {
  CharCode choice;
  std::int32_t detected;
  QueryCode expected;
};

TEST(ChooseQueryCode, AutoFollowsTheDetectedCodeAndAChoiceWins) {
  const ChoiceCase cases[] = {
      {CharCode::Auto, CodeEuc, QueryCode::Euc},
      {CharCode::Auto, CodeJis, QueryCode::Jis},
      {CharCode::Auto, CodeUtf8, QueryCode::Utf8},
      {CharCode::Auto, CodeSjis, QueryCode::Sjis},
      {CharCode::Auto, CodeAscii, QueryCode::Sjis},
      {CharCode::Auto, CodeEucOrSjis, QueryCode::Sjis},
      {CharCode::Auto, CodeNone, QueryCode::Sjis},
      {CharCode::Auto, CodeInvalid, QueryCode::Sjis},
      {CharCode::Sjis, CodeEuc, QueryCode::Sjis},
      {CharCode::Sjis, CodeUtf8, QueryCode::Sjis},
      {CharCode::Euc, CodeSjis, QueryCode::Euc},
      {CharCode::Euc, CodeNone, QueryCode::Euc},
      {CharCode::Jis, CodeUtf8, QueryCode::Jis},
      {CharCode::Utf8, CodeJis, QueryCode::Utf8},
      {CharCode::Utf8, CodeAscii, QueryCode::Utf8},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(::testing::Message() << "choice " << static_cast<int>(test.choice)
                                      << ", detected " << test.detected);
    EXPECT_EQ(ChooseQueryCode(test.choice, test.detected), test.expected);
  }
}

struct EncodeCase {
  const char* name;
  const char* value;
  // What each code sends, in the order of kAllCodes; null where the platforms' code page 932
  // facilities are not held to the same answer.
  const char* expected[4];
};

// 日本 is 93 FA 96 7B in Shift_JIS; ｱ is the half-width katakana B1.
const EncodeCase kEncodeCases[] = {
    {"kanji",
     "\x93\xFA\x96\x7B",
     {"%93%FA%96%7B", "%C6%FC%CB%DC", "%1B%24BF%7CK%5C%1B%28B", "%E6%97%A5%E6%9C%AC"}},
    {"half-width katakana", "\xB1", {"%B1", "%8E%B1", "%1B%28I1%1B%28B", "%EF%BD%B1"}},
    {"letters and digits are copied", "azAZ09", {"azAZ09", "azAZ09", "azAZ09", "azAZ09"}},
    {"space and plus", "a b+c", {"a+b%2Bc", "a+b%2Bc", "a+b%2Bc", "a+b%2Bc"}},
    {"unreserved punctuation is encoded too",
     "-_.~*",
     {"%2D%5F%2E%7E%2A", "%2D%5F%2E%7E%2A", "%2D%5F%2E%7E%2A", "%2D%5F%2E%7E%2A"}},
    {"delimiters", "&=%?/#", {"%26%3D%25%3F%2F%23", "%26%3D%25%3F%2F%23",
                              "%26%3D%25%3F%2F%23", "%26%3D%25%3F%2F%23"}},
    {"line breaks", "a\r\nb", {"a%0D%0Ab", "a%0D%0Ab", "a%0D%0Ab", "a%0D%0Ab"}},
    {"lone lead byte at the end", "a\x93", {"a%93", "a", "a", nullptr}},
    // Every line of a text area starts in ASCII.
    {"line feed between kanji",
     "\x93\xFA\n\x96\x7B",
     {"%93%FA%0A%96%7B", "%C6%FC%0A%CB%DC", "%1B%24BF%7C%1B%28B%0A%1B%24BK%5C%1B%28B",
      "%E6%97%A5%0A%E6%9C%AC"}},
    {"empty", "", {"", "", "", ""}},
    {"no value at all", nullptr, {"", "", "", ""}},
};

TEST(EncodeQuery, ConvertsAndPercentEncodesInEachCode) {
  FeedbackRecorder recorder;
  for (const auto& test : kEncodeCases) {
    for (std::size_t code = 0; code < std::size(kAllCodes); ++code) {
      if (test.expected[code] == nullptr) continue;
      SCOPED_TRACE(::testing::Message() << test.name << " in " << QueryCodeLabel(kAllCodes[code]));
      EXPECT_EQ(EncodeQuery(test.value, kAllCodes[code]), std::string(test.expected[code]));
    }
  }
  // Nothing went wrong, so nothing but labels was shown.
  for (const std::string& line : recorder.lines()) {
    EXPECT_EQ(line.rfind("code label: ", 0), 0u) << line;
  }
}

TEST(EncodeQuery, ShowsTheLabelOfItsCodeForEveryValue) {
  const struct {
    QueryCode code;
    const char* line;
  } cases[] = {
      {QueryCode::Sjis, "code label: SJIS"},
      {QueryCode::Euc, "code label: EUC "},
      {QueryCode::Jis, "code label: JIS "},
      {QueryCode::Utf8, "code label: UTF8"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.line);
    FeedbackRecorder recorder;
    EncodeQuery("name", test.code);
    EncodeQuery(nullptr, test.code);
    EXPECT_EQ(recorder.lines(), (std::vector<std::string>{test.line, test.line}));
  }
}

TEST(PercentEncode, EncodesEveryByteButLettersDigitsAndSpace) {
  const struct {
    std::string bytes;
    const char* expected;
  } cases[] = {
      {"", ""},
      {"Kestrel 2", "Kestrel+2"},
      {"  ", "++"},
      {std::string("\0\x01\x7F", 3), "%00%01%7F"},
      {"\x80\xAB\xCD\xFF", "%80%AB%CD%FF"},  // upper-case digits
      {"@[`{", "%40%5B%60%7B"},              // the neighbours of the letter and digit ranges
      {"/:", "%2F%3A"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(PercentEncode(test.bytes), test.expected) << test.expected;
  }
}

}  // namespace
}  // namespace kestrel
