/*
 * Prepares Shift_JIS form values for a query string or form body. ChooseQueryCode picks the code
 * from the menu choice, falling back to the detected code under Auto. EncodeQuery shows that
 * code's label, converts the value through the Shift_JIS encoders and percent-encodes the result.
 * An allocation failure in either step becomes the "encode error" message and an empty result.
 */
#include "net/encode_query.h"

#include <new>

#include "feedback/feedback.h"
#include "text/sjis_encoders.h"

namespace kestrel {

namespace {

bool IsAsciiAlphanumeric(unsigned char byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 'a' && byte <= 'z');
}

// Converts first and percent-encodes second; a std::bad_alloc from either step reaches the catch
// in EncodeQuery.
std::string Encoded(std::string_view sjis, QueryCode code) {
  switch (code) {
    case QueryCode::Euc:
      return PercentEncode(SjisToEuc(sjis));
    case QueryCode::Jis:
      return PercentEncode(SjisToJis(sjis));
    case QueryCode::Utf8:
      return PercentEncode(SjisToUtf8(sjis));
    case QueryCode::Sjis:
      break;
  }
  // The controls already hold Shift_JIS: no intermediate copy.
  return PercentEncode(sjis);
}

}  // namespace

QueryCode ChooseQueryCode(CharCode choice, std::int32_t detected) {
  switch (choice) {
    case CharCode::Euc:
      return QueryCode::Euc;
    case CharCode::Jis:
      return QueryCode::Jis;
    case CharCode::Utf8:
      return QueryCode::Utf8;
    case CharCode::Auto:
      // Under Auto only an EUC, JIS or UTF-8 detection changes the code; every other detected
      // value falls through to Sjis.
      if (detected == CodeEuc) return QueryCode::Euc;
      if (detected == CodeJis) return QueryCode::Jis;
      if (detected == CodeUtf8) return QueryCode::Utf8;
      return QueryCode::Sjis;
    case CharCode::Sjis:
      break;
  }
  return QueryCode::Sjis;
}

std::string_view QueryCodeLabel(QueryCode code) {
  switch (code) {
    case QueryCode::Euc:
      return "EUC ";
    case QueryCode::Jis:
      return "JIS ";
    case QueryCode::Utf8:
      return "UTF8";
    case QueryCode::Sjis:
      break;
  }
  return "SJIS";
}

std::string PercentEncode(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Three output bytes per input byte is the worst case; the reservation can throw std::bad_alloc,
  // which EncodeQuery catches.
  out.reserve(bytes.size() * 3);
  for (const char character : bytes) {
    const auto byte = static_cast<unsigned char>(character);
    if (IsAsciiAlphanumeric(byte)) {
      out.push_back(character);
    } else if (byte == ' ') {
      out.push_back('+');
    } else {
      out.push_back('%');
      // The high nibble comes first, then the low one: byte 0x82 becomes "%82" and '-' (0x2D)
      // becomes "%2D".
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0F]);
    }
  }
  return out;
}

std::optional<std::string> EncodeQuery(const char* value, QueryCode code) {
  ShowCodeLabel(QueryCodeLabel(code));
  // A null value encodes as the empty string rather than failing.
  const std::string_view sjis = value == nullptr ? std::string_view() : std::string_view(value);
  try {
    return Encoded(sjis, code);
  } catch (const std::bad_alloc&) {
    ShowMessageBox("encode error");
    return std::nullopt;
  }
}

}  // namespace kestrel
