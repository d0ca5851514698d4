// Form values on their way to a server: converted from Shift_JIS into the character code of
// the page they came from, so the server receives the code it used, and then percent-encoded
// for a query string or a form body.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/document.h"

namespace kestrel {

// The character code a form value is sent in.
enum class QueryCode { Sjis, Euc, Jis, Utf8 };

// The code for the character-code menu `choice` and, with the choice Auto, the DetectResult
// `detected` for the page: EUC, JIS and UTF-8 chosen or detected give that code; Shift_JIS
// chosen, and Auto with any other result (ASCII, Shift_JIS, undecided, none), give Sjis.
QueryCode ChooseQueryCode(CharCode choice, std::int32_t detected);

// The four-character tag shown for `code`: "SJIS", "EUC ", "JIS " or "UTF8".
std::string_view QueryCodeLabel(QueryCode code);

// `bytes` percent-encoded: ASCII letters and digits are copied, a space becomes "+", and every
// other byte, the unreserved punctuation "-", "_", ".", "~" and "*" included, becomes "%XX"
// with upper-case hexadecimal digits. At most three bytes per byte; throws std::bad_alloc
// when there is no room for them.
std::string PercentEncode(std::string_view bytes);

// The Shift_JIS form value `value` (a C string; null is the empty value) converted to `code`
// (text/sjis_encoders.h) and percent-encoded. Shows QueryCodeLabel(code) with ShowCodeLabel
// for every value. When the converted or the encoded text cannot be allocated, shows
// "encode error" and returns none, and the caller abandons the submission. (A UTF-8 value
// whose UTF-16 form cannot be allocated ends the program instead, as SjisToUtf8 does.)
std::optional<std::string> EncodeQuery(const char* value, QueryCode code);

}  // namespace kestrel
