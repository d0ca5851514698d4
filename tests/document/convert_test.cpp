#include "document/convert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "document/decoders.h"
#include "document/detect_code.h"
#include "document/read_txt.h"
#include "feedback/feedback_recorder.h"
#include "pipeline_front_support.h"
#include "text/cp932.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

using testing_support::BufferOf;
using testing_support::LinesOf;
using testing_support::StagesOf;
using testing_support::Table;

std::unique_ptr<Document> LoadText(const std::string& text) {
  auto doc = MakeDocument();
  ReadTxtFromBuffer(*doc, BufferOf(text), text.size());
  return doc;
}

// Converts again by `choice`, as the character-code menu does.
void Reconvert(Document& doc, CharCode choice) {
  doc.CharCodeChoice = choice;
  Convert(doc);
}

struct DetectCase {
  const char* name;
  std::string line;
  std::int32_t result;
};

void PrintTo(const DetectCase& c, std::ostream* os) { *os << c.name; }

class DetectCodeTest : public ::testing::TestWithParam<DetectCase> {};

TEST_P(DetectCodeTest, Decides) {
  EXPECT_EQ(DetectCode(GetParam().line.c_str()), GetParam().result);
}

const DetectCase kDetectCases[] = {
    {"Ascii", "<p>plain text</p>", CodeAscii},
    {"Empty", "", CodeAscii},
    {"JisKanjiIn", "\x1B$B0!\x1B(B", CodeJis},
    {"JisRomanIn", "a\x1B(Jb", CodeJis},
    {"NecKanjiIn", "\x1BK", CodeJis},
    {"JisWinsOverEightBitBytes", "\x88\x9F\xE4\xBA\x9C\x1B$B", CodeJis},
    {"UnknownEscapeIsNotJis", "\x1Bx", CodeAscii},
    {"EscapeAtTheEnd", "a\x1B", CodeAscii},
    {"Utf8OneKanji", "<p>\xE4\xBA\x9C</p>", CodeUtf8},
    {"Utf8ByteOrderMark", "\xEF\xBB\xBF<html>", CodeUtf8},
    {"Utf8TwoByteOnlyIsNot", "caf\xC3\xA9", CodeEucOrSjis},
    {"Utf8AfterABreakingByteIsNot", "\x88\x9F\xE4\xBA\x9C", CodeSjis},
    {"Utf8CutOffSequenceIsNot", "\xE4\xBA", CodeEucOrSjis},
    {"SjisKanji", "\x88\x9F", CodeSjis},
    {"SjisHighLeadLowTrail", "\xE0\x40", CodeSjis},
    // Shift_JIS whose bytes happen to form one UTF-8 three-byte sequence is taken as UTF-8.
    {"SjisThatReadsAsUtf8", "\xE9\xB7\x82\xCC", CodeUtf8},
    {"SjisHalfWidthKanaThenAscii", "\xB1" "a", CodeSjis},
    {"SjisAfter8E", "\x8E\x41", CodeSjis},
    {"EucKanjiFitsBoth", "\xB0\xA1", CodeEucOrSjis},
    {"EucHiraganaFitsBoth", "\xA4\xA2\xA4\xA4", CodeEucOrSjis},
    {"EucNihonFitsBoth", "\xC6\xFC\xCB\xDC", CodeEucOrSjis},
    {"EucHalfWidthKanaFitsBoth", "\x8E\xB1", CodeEucOrSjis},
    {"EucRowFE", "\xFE\xA1", CodeEuc},
    {"EucSecondByteFD", "\xE0\xFD", CodeEuc},
    {"EucPairThenAscii", "\xB0\xE0!", CodeEuc},
    {"EucPairThenKana", "\xB0\xE0\x8E\xB1", CodeEucOrSjis},
    {"SjisPairThenAscii", "\xB0\xE0\x8E\x41", CodeSjis},
    {"NewPairAfterE0Lead", "\xB0\xE0\xA1\xE0\xFD", CodeEuc},
    {"CutOffPair", "\xB0", CodeEucOrSjis},
    {"Byte80", "a\x80", CodeInvalid},
    {"Pair80", "\xB0\x80", CodeInvalid},
    {"8EThenControl", "\x8E\x20", CodeInvalid},
    {"HighLeadThenSpace", "\xE0\x20", CodeInvalid},
};

INSTANTIATE_TEST_SUITE_P(Lines, DetectCodeTest, ::testing::ValuesIn(kDetectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IsWellFormedUtf8, TakesOnlyTheSequencesUtf8Allows) {
  const struct {
    std::string line;
    bool well_formed;
  } cases[] = {
      {"", true},
      {"plain", true},
      {"\xC2\xA9 2024 caf\xC3\xA9", true},     // ©, é
      {"\xE4\xBA\x9C\xF0\x9F\x98\x80", true},  // 亜, an emoji
      {"\xF4\x8F\xBF\xBF", true},              // U+10FFFF
      {"\xC0\xAF", false},                     // an overlong "/"
      {"\xE0\x9F\xBF", false},                 // an overlong three-byte form
      {"\xED\xA0\x80", false},                 // a surrogate
      {"\xF4\x90\x80\x80", false},             // above U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"\xA9", false},                         // a continuation byte alone
      {"\xC2", false},                         // cut off by the end of the line
      {"\xE4\xBA", false},
      {"\xB0\xA1", false},                     // EUC-JP 亜
      {"\x88\x9F", false},                     // Shift_JIS 亜
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsWellFormedUtf8(c.line.c_str()), c.well_formed) << ::testing::PrintToString(c.line);
  }
}

TEST(JisToSjisPair, MapsRowAndCell) {
  struct Case {
    unsigned char first, second, sjis_first, sjis_second;
  };
  const Case cases[] = {
      {0x30, 0x21, 0x88, 0x9F},  // 亜
      {0x24, 0x22, 0x82, 0xA0},  // あ
      {0x21, 0x21, 0x81, 0x40},  // ideographic space
      {0x21, 0x60, 0x81, 0x80},  // odd row, cell above 0x5F skips 0x7F
      {0x5F, 0x21, 0xE0, 0x40},  // first row of the upper lead range
      {0x7E, 0x7E, 0xEF, 0xFC},
      {0xFF, 0xFF, 0x30, 0x1F},  // taken modulo 256
  };
  for (const Case& c : cases) {
    unsigned char first = c.first;
    unsigned char second = c.second;
    JisToSjisPair(first, second);
    EXPECT_EQ(first, c.sjis_first) << std::hex << int(c.first) << " " << int(c.second);
    EXPECT_EQ(second, c.sjis_second) << std::hex << int(c.first) << " " << int(c.second);
  }
}

struct DecodeCase {
  std::string line;
  std::string sjis;
};

std::string DecodeWith(std::size_t (*decoder)(char*, const char*), const std::string& line) {
  std::vector<char> output(line.size() + 1, '\x7F');
  const std::size_t written = decoder(output.data(), line.c_str());
  EXPECT_EQ(output[written], '\0');
  return std::string(output.data(), written);
}

TEST(EucToSjis, DecodesPairsAndKana) {
  const DecodeCase cases[] = {
      {"\xB0\xA1", "\x88\x9F"},
      {"a\xA4\xA2z", "a\x82\xA0z"},
      {"\x8E\xB1", "\xB1"},
      {"a\xB0", "a"},                        // a lone first byte at the end is dropped
      {"\x8E", ""},
      {"\xB0\x41", "\xB0\x41"},              // a second byte below 0xA0 is copied
      {"plain", "plain"},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(DecodeWith(EucToSjis, c.line), c.sjis) << ::testing::PrintToString(c.line);
  }
}

TEST(EucToSjis, ThreeByteCharactersBecomeTheirCodePage932FormOrAQuestionMark) {
  const DecodeCase cases[] = {
      {"\x8F\xB0\xA1z", "?z"},                // 丂: not in code page 932
      {"\x8F\xA2\xED z", "? z"},              // ©: code page 932 has no exact form
      {"\x8F\xD4\xE3", "\xFA\x5C"},           // 纊, an IBM extension kanji, in the IBM rows
      {"\x8F\xB0\xA9", "\xFA\x68"},           // 丨
      {"\x8F\xA2\xF1", "\x87\x82"},           // №
      {"\x8F\xA2\xB7", "~"},
      {"\x8F\xA1\xA1\xB0\xA1", "?\x88\x9F"},  // an empty place; the next pair is whole
      {"\x8F\xFE\xFE\x8F\xA0\xFF", "??"},
      {"a\x8F", "a"},                         // cut off by the end of the line: dropped
      {"a\x8F\xB0", "a"},
      {"\x8F" "A", "\x8F" "A"},               // no pair after it: the byte is copied
      {"\x8F\xB0\x41", "\x8F\xB0\x41"},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(DecodeWith(EucToSjis, c.line), c.sjis) << ::testing::PrintToString(c.line);
  }
}

// The same character must give the same Shift_JIS bytes whether a page is in EUC-JP or in
// UTF-8: every three-byte character that is not "?" is the form code page 932 itself gives
// for its one UTF-16 unit, on this platform.
TEST(EucToSjis, ThreeByteCharactersAgreeWithCodePage932) {
  int converted = 0;
  for (int row = 0xA1; row <= 0xFE; ++row) {
    for (int cell = 0xA1; cell <= 0xFE; ++cell) {
      const std::string line = {'\x8F', static_cast<char>(row), static_cast<char>(cell)};
      const std::string sjis = DecodeWith(EucToSjis, line);
      ASSERT_FALSE(sjis.empty());
      if (sjis == "?") continue;
      ++converted;
      const std::u16string units = Cp932ToUtf16(sjis);
      ASSERT_EQ(units.size(), 1u) << std::hex << row << " " << cell;
      EXPECT_NE(units[0], u'\u30FB') << std::hex << row << " " << cell;
      EXPECT_EQ(Utf16ToCp932(units), sjis) << std::hex << row << " " << cell;
    }
  }
  EXPECT_GT(converted, 0);
}

TEST(JisToSjis, FollowsEscapesWithinTheLine) {
  const DecodeCase cases[] = {
      {"\x1B$B\x30\x21\x1B(B", "\x88\x9F"},
      {"a\x1B$B\x30\x21\x1B(Bb", "a\x88\x9F" "b"},
      {"\x1B$@\x30\x21\x30\x21", "\x88\x9F\x88\x9F"},  // no closing escape
      {"\x1BK\x30\x21\x1BHx", "\x88\x9Fx"},
      {"\x1B$(D\x30\x21", "\x88\x9F"},                  // four-byte designation
      {"\x1B(I\x31", "1"},                              // half-width kana set: bytes as they are
      {"\x1Bxy", "\x1Bxy"},                             // not understood: copied
      {"\x1B$B\x30\x21\rab", "\x88\x9F\rab"},           // CR ends double-byte mode
      {"\x1B$B\x30", ""},                               // half a pair at the end
      {"a\x1B$", "a"},
      {"a\x1B", "a"},
      // Pairs outside JIS X 0208 that map to a 0 byte: "?" keeps the line whole.
      {"\x1B$B\xA0\x21\x1B(Bx", "?\x9Fx"},
      {"\x1B$B\x30\x82\x1B(Bx", "\x88?x"},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(DecodeWith(JisToSjis, c.line), c.sjis) << ::testing::PrintToString(c.line);
  }
}

TEST(Utf8ToUtf16, DecodesOneTwoAndThreeByteSequences) {
  char16_t units[8];
  EXPECT_EQ(Utf8ToUtf16(units, "a\xC3\xA9\xE4\xBA\x9C", sizeof units), 3u);
  EXPECT_EQ(std::u16string(units), u"a\u00E9\u4E9C");
  // A four-byte sequence is a three-byte one (taken modulo 65536) and a stray byte, which
  // then wants a second byte that is not there.
  EXPECT_EQ(Utf8ToUtf16(units, "\xF0\x9F\x98\x80", sizeof units), 1u);
  EXPECT_EQ(units[0], 0x07D8);
  EXPECT_EQ(units[1], 0);
  EXPECT_EQ(Utf8ToUtf16(units, "a\xE4\xBA", sizeof units), 1u);
  EXPECT_EQ(units[1], 0);
}

TEST(Utf8ToUtf16, StaysInsideASmallOutputAndEndsIt) {
  char16_t units[4] = {u'x', u'x', u'x', u'x'};
  EXPECT_EQ(Utf8ToUtf16(units, "abc", 2 * sizeof(char16_t)), 1u);
  EXPECT_EQ(units[0], u'a');
  EXPECT_EQ(units[1], 0);
  EXPECT_EQ(units[2], u'x');
  EXPECT_EQ(Utf8ToUtf16(units, "abc", 1), 0u);
  EXPECT_EQ(units[0], u'a');
}

TEST(Utf8ToSjis, ConvertsThroughCodePage932) {
  FeedbackRecorder recorder;
  Utf16WorkArea work;
  char output[16];
  EXPECT_EQ(Utf8ToSjis(output, "\xE4\xBA\x9C", 4, work), 2u);
  EXPECT_STREQ(output, "\x88\x9F");
  EXPECT_EQ(Utf8ToSjis(output, "\xEF\xBB\xBF<", 5, work), 2u);
  EXPECT_STREQ(output, "?<");
  // An overlong NUL ends the text like the terminator.
  EXPECT_EQ(Utf8ToSjis(output, "a\xC0\x80" "b", 5, work), 1u);
  EXPECT_STREQ(output, "a");
  // Three bytes of room besides the NUL hold one double-byte character, not one and a half.
  std::memset(output, 'x', sizeof output);
  EXPECT_EQ(Utf8ToSjis(output, "\xE4\xBA\x9C\xE4\xBA\x9C", 4, work), 2u);
  EXPECT_STREQ(output, "\x88\x9F");
  EXPECT_EQ(output[3], 'x');
  EXPECT_TRUE(recorder.lines().empty());
}

// The decoders look pairs up in tables made from the arithmetic of JisToSjisPair: every pair
// must come out as the arithmetic gives it.
TEST(EucToSjis, EveryPairIsTheArithmeticMapping) {
  for (int first = 0xA0; first <= 0xFF; ++first) {
    for (int second = 0xA0; second <= 0xFF; ++second) {
      unsigned char sjis_first = static_cast<unsigned char>(first - 0x80);
      unsigned char sjis_second = static_cast<unsigned char>(second - 0x80);
      JisToSjisPair(sjis_first, sjis_second);
      const std::string line = {'a', static_cast<char>(first), static_cast<char>(second), 'z'};
      const std::string expected = {'a', static_cast<char>(sjis_first),
                                    static_cast<char>(sjis_second), 'z'};
      ASSERT_EQ(DecodeWith(EucToSjis, line), expected) << std::hex << first << " " << second;
    }
  }
}

TEST(JisToSjis, EveryPairInDoubleByteModeIsTheArithmeticMapping) {
  for (int first = 1; first <= 0xFF; ++first) {
    // These are not the first byte of a pair: the escape, the line ends.
    if (first == 0x1B || first == '\n' || first == '\r') continue;
    for (int second = 1; second <= 0xFF; ++second) {
      unsigned char sjis_first = static_cast<unsigned char>(first);
      unsigned char sjis_second = static_cast<unsigned char>(second);
      JisToSjisPair(sjis_first, sjis_second);
      if (sjis_first == 0) sjis_first = '?';
      if (sjis_second == 0) sjis_second = '?';
      const std::string line = {'\x1B', '$', 'B', static_cast<char>(first),
                                static_cast<char>(second), '\x1B', '(', 'B', 'z'};
      const std::string expected = {static_cast<char>(sjis_first), static_cast<char>(sjis_second),
                                    'z'};
      ASSERT_EQ(DecodeWith(JisToSjis, line), expected) << std::hex << first << " " << second;
    }
  }
}

// What Utf8ToSjis gave before it learned unit forms: the line through UTF-16 and
// Utf16ToCp932 in one call.
std::string Utf8ToSjisTheLongWay(const std::string& line, std::size_t capacity) {
  std::vector<char16_t> units(line.size() + 1);
  const std::size_t count = Utf8ToUtf16(units.data(), line.c_str(), units.size() * sizeof(char16_t));
  std::u16string_view text(units.data(), count);
  text = text.substr(0, text.find(u'\0'));
  std::string output(capacity, '\0');
  output.resize(Utf16ToCp932(text, output.data(), capacity - 1));
  return output;
}

std::string Utf8ToSjisOf(const std::string& line, std::size_t capacity, Utf16WorkArea& work) {
  std::vector<char> output(capacity + 1, '#');
  const std::size_t written = Utf8ToSjis(output.data(), line.c_str(), capacity, work);
  EXPECT_EQ(output[written], '\0');
  EXPECT_EQ(output[capacity], '#');  // nothing past the capacity
  return std::string(output.data(), written);
}

TEST(Utf8ToSjis, EveryUnitGivesWhatTheLongWayGives) {
  Utf16WorkArea work;
  for (char32_t unit = 1; unit < 0x10000; ++unit) {
    // Surrogates too, as the three bytes a careless encoder writes for them.
    char bytes[kMaxUtf8Bytes];
    const std::string line =
        "a" + std::string(bytes, EncodeUtf8(unit, bytes)) + "\xE3\x81\x82" + "z";
    ASSERT_EQ(Utf8ToSjisOf(line, line.size() + 1, work), Utf8ToSjisTheLongWay(line, line.size() + 1))
        << std::hex << static_cast<std::uint32_t>(unit);
  }
}

TEST(Utf8ToSjis, OddLinesAndSmallOutputsGiveWhatTheLongWayGives) {
  const std::string lines[] = {
      "",
      "plain ascii",
      "\xE4\xBA\x9C\xE3\x81\x82z",
      "a\xED\xA0\x80\xED\xB0\x80" "b",   // a surrogate pair, each half written alone
      "\xE4\xBA\x9C\xED\xB0\x80\xE4\xBA\x9C",  // a lone low surrogate between kanji
      "\xF0\x9F\x98\x80x",                  // four bytes: a unit and a stray byte
      "a\xC0\x80" "b\xE4\xBA\x9C",           // an overlong NUL ends the text
      "\xE0\x80\x80\xE4\xBA\x9C",            // so does a three-byte one
      "\xE4\xBA",                              // cut off by the end
      "\xC3",
      "\x80\x41\xA0\x41\x42\xBF",              // continuation bytes as leads
      "\xC3\xA9t\xC3\xA9 \xC2\xA9 \xEF\xBB\xBF",  // best fits and a byte-order mark
      "\xEF\xBD\xB1\xEF\xBE\x9F\xE4\xBA\x9C",   // half-width katakana between
  };
  Utf16WorkArea work;
  for (const std::string& line : lines) {
    for (std::size_t capacity = 1; capacity <= line.size() + 2; ++capacity) {
      EXPECT_EQ(Utf8ToSjisOf(line, capacity, work), Utf8ToSjisTheLongWay(line, capacity))
          << ::testing::PrintToString(line) << " capacity " << capacity;
    }
  }
}

// The looks of DetectCode start at the line's first byte from 0x80 up and walk several bytes a
// step: a deciding byte must decide wherever it stands.
TEST(DetectCode, DecidesWhereverTheDecidingBytesStand) {
  for (int ascii = 0; ascii < 20; ++ascii) {
    for (int pairs = 0; pairs < 20; ++pairs) {
      std::string prefix(ascii, 'a');
      for (int i = 0; i < pairs; ++i) prefix += "\xA4\xA2";
      const struct {
        std::string line;
        std::int32_t result;
      } cases[] = {
          {prefix, pairs > 0 ? CodeEucOrSjis : CodeAscii},
          {prefix + "\xFD" + "tail", CodeEuc},
          {prefix + "\x82\xA0" + "tail", CodeSjis},
          {prefix + "\x80" + "tail", CodeInvalid},
          {prefix + "\xB0\xE0!" + "tail", CodeEuc},
          {prefix + "\xB0\xE0\x8E\x41", CodeSjis},
          {prefix + "\xB0", CodeEucOrSjis},  // a pair cut off by the end
          {prefix + "x\x1B" "x\x1B$B", CodeJis},
          {prefix + "\x1B" "x", pairs > 0 ? CodeEucOrSjis : CodeAscii},
      };
      for (const auto& c : cases) {
        ASSERT_EQ(DetectCode(c.line.c_str()), c.result) << ::testing::PrintToString(c.line);
      }
    }
  }
}

TEST(SurveyLine, FindsTheLengthTheFirstEightBitByteAndTheEscapes) {
  constexpr std::size_t kLength = 40;
  for (std::size_t at = 0; at < kLength; ++at) {
    std::string line(kLength, 'a');
    line[at] = '\xA4';
    if (at + 5 < kLength) line[at + 5] = '\xFF';
    LineSurvey survey = SurveyLine(line.c_str());
    EXPECT_EQ(survey.length, kLength);
    EXPECT_EQ(survey.first_eight_bit, at);
    EXPECT_FALSE(survey.escape);
    EXPECT_FALSE(survey.jis_escape);

    line.assign(kLength, 'a');
    line[at] = '\x1B';
    survey = SurveyLine(line.c_str());
    EXPECT_EQ(survey.first_eight_bit, kLength) << at;
    EXPECT_TRUE(survey.escape) << at;
    EXPECT_FALSE(survey.jis_escape) << at;

    if (at + 1 < kLength) {
      line[at + 1] = '$';
      survey = SurveyLine(line.c_str());
      EXPECT_TRUE(survey.jis_escape) << at;
    }
  }
  const LineSurvey empty = SurveyLine("");
  EXPECT_EQ(empty.length, 0u);
  EXPECT_EQ(empty.first_eight_bit, 0u);
  EXPECT_FALSE(empty.escape);
}

struct ChoiceCase {
  const char* name;
  CharCode choice;
  std::string raw;
  std::string converted;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ConvertChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ConvertChoiceTest, ConvertsTheLine) {
  const ChoiceCase& wanted = GetParam();
  FeedbackRecorder recorder;
  auto doc = LoadText(wanted.raw + "\n");
  Reconvert(*doc, wanted.choice);
  EXPECT_EQ(LinesOf(*doc, Table::Conv), std::vector<std::string>{wanted.converted + "\n"});
}

const std::string kAscii = "<p class=x>plain &amp; text</p>";

const ChoiceCase kChoiceCases[] = {
    {"AsciiAuto", CharCode::Auto, kAscii, kAscii},
    {"AsciiSjis", CharCode::Sjis, kAscii, kAscii},
    {"AsciiJis", CharCode::Jis, kAscii, kAscii},
    {"AsciiEuc", CharCode::Euc, kAscii, kAscii},
    {"AsciiUtf8", CharCode::Utf8, kAscii, kAscii},
    {"JisChosen", CharCode::Jis, "\x1B$B\x30\x21\x1B(B", "\x88\x9F"},
    {"JisDetected", CharCode::Auto, "\x1B$B\x30\x21\x1B(B", "\x88\x9F"},
    {"EucChosen", CharCode::Euc, "\xB0\xA1", "\x88\x9F"},
    {"EucAmbiguousFirstLineIsEuc", CharCode::Auto, "\xB0\xA1", "\x88\x9F"},
    {"EucKanaChosen", CharCode::Euc, "\x8E\xB1", "\xB1"},
    {"Utf8Chosen", CharCode::Utf8, "\xE4\xBA\x9C", "\x88\x9F"},
    {"Utf8Detected", CharCode::Auto, "\xE4\xBA\x9C", "\x88\x9F"},
    {"SjisDetected", CharCode::Auto, "\x88\x9F\x82\xA0", "\x88\x9F\x82\xA0"},
    {"InvalidIsCopied", CharCode::Auto, "a\x80\xB0\xA1", "a\x80\xB0\xA1"},
    {"JisWithEightBitBytes", CharCode::Auto, "\x88\x9F\x1B$B\x30\x21", "\x88\x9F\x88\x9F"},
    // 製作 © z: the line is EUC-JP by its first pair and the space after it.
    {"EucThreeByteDetected", CharCode::Auto, "\xC0\xBD\xBA\xEE \x8F\xA2\xED z",
     "\x90\xBB\x8D\xEC ? z"},
};

INSTANTIATE_TEST_SUITE_P(Choices, ConvertChoiceTest, ::testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Convert, AmbiguousLinesFollowTheLatestDecidedLine) {
  FeedbackRecorder recorder;
  const std::string ambiguous = "\xB0\xA1";          // EUC 亜, or two half-width kana
  const std::string sjis = "\x88\x9F\x82\xA0";       // 亜あ in Shift_JIS
  const std::string utf8 = "\xE4\xBA\x9C";           // 亜 in UTF-8
  auto doc = LoadText(ambiguous + "\n" + sjis + "\n" + ambiguous + "\n" + "ascii\n" + ambiguous +
                      "\n" + utf8 + "\n" + ambiguous + "\n");
  EXPECT_EQ(LinesOf(*doc, Table::Conv),
            (std::vector<std::string>{"\x88\x9F\n", sjis + "\n", ambiguous + "\n", "ascii\n",
                                      ambiguous + "\n", "\x88\x9F\n", "\x88\x9F\n"}));
  EXPECT_EQ(doc->DetectedCode, CodeUtf8);
  EXPECT_EQ(doc->SjisLeaning, CodeUtf8);
}

struct LeaningCase {
  const char* name;
  std::vector<std::string> raw;        // the document's lines
  std::vector<std::string> converted;  // what they become, without their line ends
  std::int32_t detected;
  std::int32_t leaning;
};

void PrintTo(const LeaningCase& c, std::ostream* os) { *os << c.name; }

class ConvertLeaningTest : public ::testing::TestWithParam<LeaningCase> {};

TEST_P(ConvertLeaningTest, DecidesTheLinesThatFitSeveralCodes) {
  const LeaningCase& wanted = GetParam();
  FeedbackRecorder recorder;
  std::string text;
  for (const std::string& line : wanted.raw) text += line + "\n";
  auto doc = LoadText(text);
  std::vector<std::string> converted;
  for (const std::string& line : wanted.converted) converted.push_back(line + "\n");
  EXPECT_EQ(LinesOf(*doc, Table::Conv), converted);
  EXPECT_EQ(doc->DetectedCode, wanted.detected);
  EXPECT_EQ(doc->SjisLeaning, wanted.leaning);
}

const std::string kUtf8Heading = "<h1>\xE4\xBA\x9C</h1>";  // 亜 in UTF-8
const std::string kSjisHeading = "<h1>\x88\x9F</h1>";

const LeaningCase kLeaningCases[] = {
    // Two-byte sequences of a UTF-8 page also read as EUC-JP pairs, or as Shift_JIS.
    {"Utf8PageKeepsItsTwoByteLetters",
     {kUtf8Heading,
      "\xC2\xA9 2024",                    // © (best fit: c)
      "\xC2\xB1" "5\xC2\xB0",             // ±5°
      "\xC2\xAB\xC3\xAB\xC2\xBB",         // «ë»
      "a\xC2\xA0" "b",                    // a no-break space
      "Stra\xC3\x9F" "e",                 // ß: also definite Shift_JIS
      "\xC3\x80"},                        // À: no EUC-JP or Shift_JIS at all
     {kSjisHeading, "c 2024", "\x81\x7D" "5\x81\x8B", "\x81\xE1" "e\x81\xE2", "a?b", "Strase",
      "A"},
     CodeUtf8,
     CodeUtf8},
    {"ShiftJisLookalikeDoesNotTurnTheLeaning",
     {kUtf8Heading, "Stra\xC3\x9F" "e", "\xB0\xA1"},
     {kSjisHeading, "Strase", "\x88\x9F"},
     CodeUtf8,
     CodeUtf8},
    // What is not well-formed UTF-8 is read as before: the overlong "/" as EUC-JP.
    {"OverlongFormIsNotUtf8", {kUtf8Heading, "\xC0\xAF"}, {kSjisHeading, "\x90\xAD"},
     CodeUtf8, CodeUtf8},
    // The other leanings, and none, keep their rules for the same line.
    {"NoLeaningGivesEucJp", {"\xC2\xB1" "5"}, {"\x91\xAF" "5"}, CodeNone, CodeNone},
    {"ShiftJisLeaningCopies", {kSjisHeading, "\xC2\xB1" "5"}, {kSjisHeading, "\xC2\xB1" "5"},
     CodeSjis, CodeSjis},
    {"EucJpLeaningGivesEucJp", {"\xFE\xA1", "\xC2\xB1" "5"}, {"\xEF\x9F", "\x91\xAF" "5"},
     CodeEuc, CodeEuc},
};

INSTANTIATE_TEST_SUITE_P(Leanings, ConvertLeaningTest, ::testing::ValuesIn(kLeaningCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Convert, DetectedCodeIsTheLastDefiniteResultAndZeroOutsideAuto) {
  FeedbackRecorder recorder;
  auto doc = LoadText("\x1B$B\x30\x21\x1B(B\n\xB0\xA1\nascii\n");
  EXPECT_EQ(doc->DetectedCode, CodeJis);  // the ambiguous and ASCII lines do not count
  EXPECT_EQ(doc->SjisLeaning, CodeNone);
  Reconvert(*doc, CharCode::Jis);
  EXPECT_EQ(doc->DetectedCode, CodeNone);
}

TEST(Convert, ByteOrderMarkBecomesAQuestionMark) {
  FeedbackRecorder recorder;
  auto doc = LoadText("\xEF\xBB\xBF<html>\n<p>\xE4\xBA\x9C\xE3\x81\x82</p>\n");
  EXPECT_EQ(LinesOf(*doc, Table::Conv),
            (std::vector<std::string>{"?<html>\n", "<p>\x88\x9F\x82\xA0</p>\n"}));
  EXPECT_EQ(doc->DetectedCode, CodeUtf8);
}

TEST(Convert, ReconversionStartsFromTheRawLines) {
  FeedbackRecorder recorder;
  const std::string euc = "<p>\xC6\xFC\xCB\xDC\xB8\xEC</p>";  // 日本語
  auto doc = LoadText(euc + "\n");
  const std::vector<std::string> automatic = LinesOf(*doc, Table::Conv);
  EXPECT_EQ(automatic, std::vector<std::string>{"<p>" + SjisFromUtf8("日本語") + "</p>\n"});
  Reconvert(*doc, CharCode::Sjis);
  EXPECT_EQ(LinesOf(*doc, Table::Conv), std::vector<std::string>{euc + "\n"});
  EXPECT_EQ(LinesOf(*doc, Table::Sgml), std::vector<std::string>{euc + "\n"});
  Reconvert(*doc, CharCode::Auto);
  EXPECT_EQ(LinesOf(*doc, Table::Conv), automatic);
}

TEST(Convert, LinesWithoutRawTextConvertAsEmpty) {
  FeedbackRecorder recorder;
  auto doc = LoadText("<p>one\n<p>two\n");
  ReadTxtFromBuffer(*doc, BufferOf(""), 0);  // an empty file: the raw lines are gone
  recorder.Clear();
  Reconvert(*doc, CharCode::Euc);
  EXPECT_EQ(LinesOf(*doc, Table::Conv), (std::vector<std::string>{"\n", "\n"}));
  const std::vector<std::string> stages = StagesOf(recorder.lines());
  ASSERT_GE(stages.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(stages.begin(), stages.begin() + 2),
            (std::vector<std::string>{"Convert", "SgmlDel"}));
}

std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(KESTREL_FIXTURES) + "/documents/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Convert, TheSamePageInFourCodesGivesTheSameShiftJisLines) {
  FeedbackRecorder recorder;
  const std::string sjis = ReadFixture("page-sjis.html");
  ASSERT_FALSE(sjis.empty()) << "fixture not found under " << KESTREL_FIXTURES;
  auto reference = LoadText(sjis);
  const std::vector<std::string> lines = LinesOf(*reference, Table::Conv);
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[3], "<title>" + SjisFromUtf8("鷹の見る町") + "</title>\n");
  EXPECT_EQ(reference->DetectedCode, CodeSjis);

  const struct {
    const char* file;
    std::int32_t detected;
  } others[] = {{"page-euc-jp.html", CodeEuc},
                {"page-iso-2022-jp.html", CodeJis},
                {"page-utf8.html", CodeUtf8}};
  for (const auto& other : others) {
    auto doc = LoadText(ReadFixture(other.file));
    EXPECT_EQ(LinesOf(*doc, Table::Conv), lines) << other.file;
    if (other.detected != CodeEuc) {
      EXPECT_EQ(doc->DetectedCode, other.detected) << other.file;
    }
  }
}

}  // namespace
}  // namespace kestrel
