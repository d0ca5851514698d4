// Shift_JIS to UTF-8 for kestrel-dump's output, fast enough for pages of many megabytes.
#pragma once

#include <string>
#include <string_view>

namespace kestrel {

// Appends `sjis` to `out` as UTF-8, character by character, with the same results as
// Utf8FromSjis: every character is looked up in a table that the platform's code page 932
// conversion (text/cp932.h) fills the first time, so both give the same characters. A byte
// that does not start a valid character becomes one replacement character and the next byte
// starts afresh.
void AppendUtf8FromSjis(std::string_view sjis, std::string& out);

}  // namespace kestrel
