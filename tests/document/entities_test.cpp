/*
 * Tests of character-reference decoding in text that is already in code page 932. DecodeEntities
 * rewrites a buffer in place and returns the new length, and DecodeEntitiesInto writes the same
 * result to a separate buffer. A reference that is not recognised is copied unchanged. The last
 * test parses a page and checks that decoding reaches text and attribute values without the
 * decoded characters becoming markup.
 */
#include "document/entities.h"

#include <gtest/gtest.h>

#include <string>

#include "document/document.h"
#include "feedback/feedback_recorder.h"
#include "parse_test_support.h"

namespace kestrel {
namespace {

// Decodes in place over the string's own bytes, then cuts the string to the returned length. This
// works because none of the cases produces a result longer than its input.
std::string Decoded(std::string text) {
  text.resize(DecodeEntities(text.data(), text.size()));
  return text;
}

struct EntityCase {
  std::string input;
  std::string expected;
};

// Most names match without regard to case, so "&AMP;" works. "&RARR;" and "&Rarr;" fall back to
// the same bytes as "&rarr;", while "&rArr;" alone gives its own bytes.
TEST(DecodeEntities, NamedReferences) {
  const EntityCase cases[] = {
      {"a&lt;b&gt;c", "a<b>c"},
      {"&quot;&amp;&apos;&nbsp;&iexcl;", "\"&' !"},
      {"&AMP;&Lt;&QUOT;", "&<\""},
      {"&cent;&pound;&curren;&sect;&uml;", "\x81\x91\x81\x92\x81\x9B\x81\x98\x81\x4E"},
      {"&ordf;&sup1;&sup2;&sup3;&ordm;", "\x81\xAA" "a\x81\xAA" "1\x81\xAA" "2\x81\xAA" "3\x81\xAA" "o"},
      {"&not;&acute;&shy;&macr;&deg;&plusmn;", "\x81\x49\x81\x4D-\x81\x50\x81\x8B\x81\x7D"},
      {"&micro;&para;&middot;&cedil;&brvbar;", "\x83\xCA\x81\xF7\x81\x45,|"},
      {"&laquo;&raquo;&iquest;&times;&divide;", "\x81\xE1\x81\xE2?\x81\x7E\x81\x80"},
      {"&frac14;&frac12;&frac34;&szlig;&yen;", "1/41/23/4sz\\"},
      {"&copy;&reg;&trade;", "(C)(R)(TM)"},
      {"&lsquo;&rsquo;&ldquo;&rdquo;&hellip;", "\x81\x65\x81\x66\x81\x67\x81\x68\x81\x63"},
      {"&larr;&uarr;&darr;", "\x81\xA9\x81\xAA\x81\xAB"},
      // Four names must match letter for letter.
      {"&AElig;&aelig;&AELIG;", "AEae&AELIG;"},
      {"&rArr;&rarr;&RARR;&Rarr;", "\x81\xCB\x81\xA8\x81\xA8\x81\xA8"},
      {"&hArr;&harr;&HARR;", "\x81\xCC<-><->"},
  };
  for (const EntityCase& test : cases) EXPECT_EQ(Decoded(test.input), test.expected) << test.input;
}

// The cases kept as written are: a bare "&", "&" followed by a digit without "#", "#" or "#x"
// without digits, unknown names, a known name with a letter more, a 72-letter name, and "&" at the
// very end. In "&&lt;" the first "&" stays, and the second one starts the reference.
TEST(DecodeEntities, ReferencesThatStayAsWritten) {
  const EntityCase cases[] = {
      {"a & b", "a & b"},
      {"&1;", "&1;"},
      {"&#;&#x;&#xg1;", "&#;&#x;&#xg1;"},
      {"&unknown;&unknown", "&unknown;&unknown"},
      {"&ampx;", "&ampx;"},
      {"&" + std::string(72, 'a') + ";", "&" + std::string(72, 'a') + ";"},
      {"&&lt;", "&<"},
      {"trailing &", "trailing &"},
  };
  for (const EntityCase& test : cases) EXPECT_EQ(Decoded(test.input), test.expected) << test.input;
}

// A reference ends at the first character that cannot continue it. At most one semicolon is
// consumed, so "&#x41;;" keeps the second one.
TEST(DecodeEntities, TheSemicolonIsOptional) {
  EXPECT_EQ(Decoded("&amp x"), "& x");
  EXPECT_EQ(Decoded("&lt&gt"), "<>");
  EXPECT_EQ(Decoded("&#65B"), "AB");
  EXPECT_EQ(Decoded("&#x41;;"), "A;");
}

// A reference to code 0 produces no bytes at all. A lone surrogate such as 0xD800 becomes "?".
TEST(DecodeEntities, NumericReferences) {
  const EntityCase cases[] = {
      {"&#65;&#x41;&#X41;", "AAA"},
      {"&#0;x&#x0;", "x"},
      {"&#160;&#164;&#169;&#xA9;&#170;&#174;", " \x81\x9B(C)(C)\x81\xAA" "a(R)"},
      {"&#178;&#179;&#185;&#186;", "\x81\xAA" "2\x81\xAA" "3\x81\xAA" "1\x81\xAA" "o"},
      {"&#188;&#189;&#190;&#198;&#223;&#230;", "1/41/23/4AEszae"},
      {"&#12316;", "\x81\x60"},
      // Any other unit goes through code page 932.
      {"&#x2192;&#12354;&#x4E9C;", "\x81\xA8\x82\xA0\x88\x9F"},
      {"&#xD800;", "?"},
      // Modulo 65536 as the digits are read: 65601 = 65536 + 65.
      {"&#65601;&#x10041;", "AA"},
  };
  for (const EntityCase& test : cases) EXPECT_EQ(Decoded(test.input), test.expected) << test.input;
}

TEST(DecodeEntities, AnyNumberOfDigitsIsSafe) {
  // 10^k modulo 65536 is 0 for k >= 16, so "1" followed by many zeros and then 65 is "A".
  EXPECT_EQ(Decoded("&#1" + std::string(5000, '0') + "65;!"), "A!");
  // In hexadecimal, 16^4 = 65536, so every digit more than four places from the end drops out.
  // Only 0x0041 is left, which gives "A".
  EXPECT_EQ(Decoded("&#x" + std::string(5000, 'f') + "0041;"), "A");
}

TEST(DecodeEntities, TextWithoutAmpersandIsUntouched) {
  // Short texts are looked through byte by byte, longer ones with memchr.
  for (std::string text : {"plain \x82\xA0 text", "a longer plain \x82\xA0 text of many bytes"}) {
    const std::string before = text;
    // The returned length equals the input size, and the bytes are compared with the copy taken
    // before the call.
    EXPECT_EQ(DecodeEntities(text.data(), text.size()), before.size());
    EXPECT_EQ(text, before);
  }
}

TEST(DecodeEntities, IntoASeparateBufferOfTheInputsSize) {
  const std::string input = "x&copy;&unknown;&#12354;&";
  // The buffer is one byte longer than the input and filled with 0xFF. The check then shows that a
  // terminating NUL is written just after the decoded length.
  std::string output(input.size() + 1, '\xFF');
  const std::size_t length = DecodeEntitiesInto(input.data(), input.size(), output.data());
  EXPECT_EQ(output.substr(0, length + 1), std::string("x(C)&unknown;\x82\xA0&") + '\0');
}

TEST(ParseDecodes, TextAndValuesButCreatesNoMarkup) {
  FeedbackRecorder recorder;
  recorder.set_record_stages(false);
  auto doc = MakeDocument();
  EXPECT_EQ(parse_testing::ParseToListing(
                *doc, "<html><a href=\"?a=1&amp;b=2\" title=&copy;>&lt;b&gt;x&lt;/b&gt;</a>"
                      "<select><option value=&lt;>&amp;</select></html>"),
            "html(a{href=?a=1&b=2 title=(C)}(\"<b>x</b>\") select(option{value=<}(\"&\")))");
  const HtmlNode& a = *ChildrenOf(*doc->Tree.TreeRoot)[0];
  const HtmlNode& text = *ChildrenOf(a)[0];
  // "&lt;b&gt;x&lt;/b&gt;" decodes to the 8 bytes "<b>x</b>". These stay one text node and do not
  // become a b element.
  EXPECT_EQ(TextLengthOf(text), 8);  // the decoded length
}

}  // namespace
}  // namespace kestrel
