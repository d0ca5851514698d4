// Guessing the character code of one line of a document.
#pragma once

#include <cstddef>
#include <cstdint>

#include "document/document.h"

namespace kestrel {

// Decides what code the NUL-terminated `line` is written in and returns one of the
// DetectResult values CodeJis ... CodeInvalid. Three looks, the first to decide wins:
//   1. an ISO-2022-JP escape (ESC followed by "$", "K" or "(") anywhere gives CodeJis;
//   2. a well-formed UTF-8 three-byte sequence before the first byte that breaks the UTF-8
//      pattern gives CodeUtf8 (two-byte sequences alone never do);
//   3. a walk that tells EUC-JP from Shift_JIS by the byte pairs allowed in only one of them:
//      CodeEuc, CodeSjis, CodeEucOrSjis when every pair fits both, CodeAscii when no byte has
//      the high bit set, CodeInvalid for a pattern neither code has.
// Reads no byte past the terminating NUL; never fails.
std::int32_t DetectCode(const char* line);

// What one pass over a line's bytes tells before any code is guessed: enough to pass over a
// line of ASCII without a second look, and for the looks of DetectCode to start where the
// first byte from 0x80 up is.
struct LineSurvey {
  std::size_t length = 0;  // strlen(line)
  // The line has an ISO-2022-JP escape (ESC followed by "$", "K" or "("), which decides the
  // line: then first_eight_bit is not looked for and stays 0.
  bool jis_escape = false;
  // The line has an ESC byte.
  bool escape = false;
  // Where the first byte from 0x80 up is; `length` when there is none.
  std::size_t first_eight_bit = 0;
};

// Surveys the NUL-terminated `line`. Reads no byte past the terminating NUL.
LineSurvey SurveyLine(const char* line);

// DetectCode for a line already surveyed: the same result as DetectCode(line).
std::int32_t DetectCode(const char* line, const LineSurvey& survey);

// True when the NUL-terminated `line` is well-formed UTF-8 throughout: every byte from 0x80
// up belongs to a two-, three- or four-byte sequence with the lead and continuation bytes
// UTF-8 allows (no overlong forms, no surrogates, nothing above U+10FFFF). A line of ASCII
// bytes, or an empty one, is well-formed. Reads no byte past the terminating NUL.
bool IsWellFormedUtf8(const char* line);

// IsWellFormedUtf8 for a line already surveyed (and found without an ISO-2022-JP escape).
bool IsWellFormedUtf8(const char* line, const LineSurvey& survey);

}  // namespace kestrel
