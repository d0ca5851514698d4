/*
 * Replaces HTML character references in Shift_JIS text. DecodeEntitiesInto finds each "&" with
 * memchr and copies the plain bytes before it. It then reads either a numeric reference, which
 * NumericText turns into at most four bytes, or a name, which is tried against kNamedReferences.
 * Anything that is neither is copied as written. The result may be written over the input, and
 * DecodeEntitiesLong does exactly that once it has seen an "&".
 */
#include "document/entities.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "document/char_class.h"
#include "text/cp932.h"

namespace kestrel {

namespace {

// IgnoreCase compares with both sides folded; Exact compares byte for byte.
enum class Match { IgnoreCase, Exact };

struct NamedReference {
  std::string_view name;
  Match match;
  std::string_view text;  // Shift_JIS, at most 4 bytes
};

// Tried in this order; the first match wins. Four names must match letter for letter, so
// that "rArr" and "rarr" differ while "RARR" still means rarr.
constexpr NamedReference kNamedReferences[] = {
    {"quot", Match::IgnoreCase, "\x22"},
    {"amp", Match::IgnoreCase, "\x26"},
    {"apos", Match::IgnoreCase, "\x27"},
    {"lt", Match::IgnoreCase, "\x3C"},
    {"gt", Match::IgnoreCase, "\x3E"},
    {"nbsp", Match::IgnoreCase, "\x20"},
    {"iexcl", Match::IgnoreCase, "\x21"},
    {"cent", Match::IgnoreCase, "\x81\x91"},
    {"pound", Match::IgnoreCase, "\x81\x92"},
    {"curren", Match::IgnoreCase, "\x81\x9B"},
    {"brvbar", Match::IgnoreCase, "\x7C"},
    {"sect", Match::IgnoreCase, "\x81\x98"},
    {"uml", Match::IgnoreCase, "\x81\x4E"},
    {"ordf", Match::IgnoreCase, "\x81\xAA" "a"},
    {"laquo", Match::IgnoreCase, "\x81\xE1"},
    {"not", Match::IgnoreCase, "\x81\x49"},
    {"shy", Match::IgnoreCase, "\x2D"},
    {"macr", Match::IgnoreCase, "\x81\x50"},
    {"deg", Match::IgnoreCase, "\x81\x8B"},
    {"plusmn", Match::IgnoreCase, "\x81\x7D"},
    {"sup2", Match::IgnoreCase, "\x81\xAA" "2"},
    {"sup3", Match::IgnoreCase, "\x81\xAA" "3"},
    {"acute", Match::IgnoreCase, "\x81\x4D"},
    {"micro", Match::IgnoreCase, "\x83\xCA"},
    {"para", Match::IgnoreCase, "\x81\xF7"},
    {"middot", Match::IgnoreCase, "\x81\x45"},
    {"cedil", Match::IgnoreCase, "\x2C"},
    {"sup1", Match::IgnoreCase, "\x81\xAA" "1"},
    {"ordm", Match::IgnoreCase, "\x81\xAA" "o"},
    {"raquo", Match::IgnoreCase, "\x81\xE2"},
    {"frac14", Match::IgnoreCase, "1/4"},
    {"frac12", Match::IgnoreCase, "1/2"},
    {"frac34", Match::IgnoreCase, "3/4"},
    {"iquest", Match::IgnoreCase, "\x3F"},
    {"AElig", Match::Exact, "AE"},
    {"times", Match::IgnoreCase, "\x81\x7E"},
    {"szlig", Match::IgnoreCase, "sz"},
    {"aelig", Match::Exact, "ae"},
    {"divide", Match::IgnoreCase, "\x81\x80"},
    {"yen", Match::IgnoreCase, "\x5C"},
    {"copy", Match::IgnoreCase, "(C)"},
    {"reg", Match::IgnoreCase, "(R)"},
    {"lsquo", Match::IgnoreCase, "\x81\x65"},
    {"rsquo", Match::IgnoreCase, "\x81\x66"},
    {"ldquo", Match::IgnoreCase, "\x81\x67"},
    {"rdquo", Match::IgnoreCase, "\x81\x68"},
    {"hellip", Match::IgnoreCase, "\x81\x63"},
    {"trade", Match::IgnoreCase, "(TM)"},
    {"larr", Match::IgnoreCase, "\x81\xA9"},
    {"uarr", Match::IgnoreCase, "\x81\xAA"},
    {"rArr", Match::Exact, "\x81\xCB"},
    {"rarr", Match::IgnoreCase, "\x81\xA8"},
    {"darr", Match::IgnoreCase, "\x81\xAB"},
    {"hArr", Match::Exact, "\x81\xCC"},
    {"harr", Match::IgnoreCase, "<->"},
};

struct NumericReference {
  std::uint16_t code_point;
  std::string_view text;
};

// Code points above 127 whose replacement is not their code page 932 form.
constexpr NumericReference kNumericReferences[] = {
    {160, " "},
    {164, "\x81\x9B"},
    {169, "(C)"},
    {170, "\x81\xAA" "a"},
    {174, "(R)"},
    {178, "\x81\xAA" "2"},
    {179, "\x81\xAA" "3"},
    {185, "\x81\xAA" "1"},
    {186, "\x81\xAA" "o"},
    {188, "1/4"},
    {189, "1/2"},
    {190, "3/4"},
    {198, "AE"},
    {223, "sz"},
    {230, "ae"},
    {12316, "\x81\x60"},
};

// Longest reference name looked at; longer names are copied as written.
constexpr std::size_t kLongestReferenceName = 71;

// Sizes are compared first, so "lt" never matches a prefix of a longer name. Example: "RARR" fails
// the Exact "rArr" and later matches the IgnoreCase "rarr".
bool NameMatches(std::string_view written, const NamedReference& reference) {
  if (written.size() != reference.name.size()) return false;
  if (reference.match == Match::Exact) return written == reference.name;
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (FoldCase(static_cast<unsigned char>(written[i])) !=
        FoldCase(static_cast<unsigned char>(reference.name[i]))) {
      return false;
    }
  }
  return true;
}

// A null result makes the caller copy the reference as written.
const NamedReference* FindNamedReference(std::string_view written) {
  for (const NamedReference& reference : kNamedReferences) {
    if (NameMatches(written, reference)) return &reference;
  }
  return nullptr;
}

// Writes the replacement of a numeric reference (at most 4 bytes) and returns its length.
std::size_t NumericText(std::uint16_t code_point, char* text) {
  // Tried in order: below 128 the byte itself (0 writes nothing), then kNumericReferences, then
  // code page 932. `text` needs room for 4 bytes. Example: 65 gives "A" and 169 gives "(C)".
  if (code_point < 128) {
    if (code_point == 0) return 0;
    text[0] = static_cast<char>(code_point);
    return 1;
  }
  for (const NumericReference& reference : kNumericReferences) {
    if (reference.code_point == code_point) {
      std::memcpy(text, reference.text.data(), reference.text.size());
      return reference.text.size();
    }
  }
  // Any other code point goes to the converter as a single unit, with room for 2 bytes.
  const char16_t unit = code_point;
  const std::size_t written = Utf16ToCp932(std::u16string_view(&unit, 1), text, 2);
  // A result of 0 is taken as no code page 932 form.
  if (written == 0) {
    text[0] = '?';
    return 1;
  }
  return written;
}

// Called only on bytes already checked with IsDigit or IsHexDigit; a letter is folded, so 'A' and
// 'a' both give 10.
int DigitValue(unsigned char byte) {
  if (byte >= '0' && byte <= '9') return byte - '0';
  return FoldCase(byte) - 'a' + 10;
}

}  // namespace

// `output` needs length + 1 bytes, because a NUL follows the result; `input` needs no NUL, since
// every read is checked against `end`. Returns the bytes before that NUL.
std::size_t DecodeEntitiesInto(const char* input, std::size_t length, char* output) {
  const char* const end = input + length;
  const char* cur = input;
  char* out = output;
  // Every reference is read whole before its replacement is written, and no replacement is
  // longer than the reference it stands for, so `out` never passes `cur`: decoding in place
  // is safe.
  while (const char* amp =
             static_cast<const char*>(std::memchr(cur, '&', static_cast<std::size_t>(end - cur)))) {
    const auto plain = static_cast<std::size_t>(amp - cur);
    // memmove, not memcpy, because output and input may be the same buffer.
    std::memmove(out, cur, plain);
    out += plain;
    const char* after = amp + 1;

    // A numeric reference needs '#' followed by a decimal digit, or by 'x' or 'X' and a hex digit.
    // Otherwise base stays 0 and the named branch below writes the "&" alone, so "&#x;" comes out
    // unchanged.
    if (after < end && *after == '#') {
      const char* digit = after + 1;
      int base = 0;
      if (digit < end && IsDigit(static_cast<unsigned char>(*digit))) {
        base = 10;
      } else if (digit + 1 < end && (*digit == 'x' || *digit == 'X') &&
                 IsHexDigit(static_cast<unsigned char>(digit[1]))) {
        base = 16;
        ++digit;
      }
      if (base != 0) {
        std::uint32_t code_point = 0;
        for (; digit < end; ++digit) {
          const auto byte = static_cast<unsigned char>(*digit);
          if (base == 10 ? !IsDigit(byte) : !IsHexDigit(byte)) break;
          // Kept modulo 65536 at each step, so no run of digits overflows: "&#65601;" gives 65601
          // - 65536 = 65, which is "A".
          code_point = (code_point * static_cast<std::uint32_t>(base) +
                        static_cast<std::uint32_t>(DigitValue(byte))) & 0xFFFF;
        }
        // Every digit is consumed, then one ';' if present: "&#38x" becomes "&" followed by "x".
        cur = digit;
        if (cur < end && *cur == ';') ++cur;
        char text[4];
        const std::size_t text_length = NumericText(static_cast<std::uint16_t>(code_point), text);
        std::memcpy(out, text, text_length);
        out += text_length;
        continue;
      }
    }

    // A space, a digit, the end, or a '#' that started no number: the "&" is written alone and the
    // next byte is read as plain text.
    if (after >= end || !IsLetter(static_cast<unsigned char>(*after))) {
      *out++ = '&';
      cur = after;
      continue;
    }

    // The name is a letter, then letters and digits, up to kLongestReferenceName bytes; any bytes
    // after a cut name stay plain text. "&lt5" reads as "lt5", matches nothing, and is copied.
    const char* name_end = after + 1;
    while (name_end < end && static_cast<std::size_t>(name_end - after) < kLongestReferenceName &&
           (IsLetter(static_cast<unsigned char>(*name_end)) ||
            IsDigit(static_cast<unsigned char>(*name_end)))) {
      ++name_end;
    }
    const std::string_view name(after, static_cast<std::size_t>(name_end - after));
    cur = name_end;
    // The ';' is consumed whether or not the name matches: "&lt;" gives "<", "&LT" gives "<", and
    // "&foo;" stays "&foo;".
    const bool semicolon = cur < end && *cur == ';';
    if (const NamedReference* reference = FindNamedReference(name)) {
      std::memcpy(out, reference->text.data(), reference->text.size());
      out += reference->text.size();
    } else {
      // Copied as written: "&", the name and its ";".
      const std::size_t written = 1 + name.size() + (semicolon ? 1 : 0);
      std::memmove(out, amp, written);
      out += written;
    }
    if (semicolon) ++cur;
  }
  // Copies the text after the last reference, or the whole input when it has no "&".
  const auto rest = static_cast<std::size_t>(end - cur);
  std::memmove(out, cur, rest);
  out += rest;
  *out = '\0';
  return static_cast<std::size_t>(out - output);
}

// Decodes in place, so `text` needs length + 1 bytes. Without any "&" the text is left as it is,
// no NUL is written, and `length` is returned.
std::size_t DecodeEntitiesLong(char* text, std::size_t length) {
  if (std::memchr(text, '&', length) == nullptr) return length;
  return DecodeEntitiesInto(text, length, text);
}

}  // namespace kestrel
