// What the platform's own code page 932 conversion makes of one UTF-16 unit, for the program
// that writes text/cp932_best_fit.inc (cp932_table_win32.cpp: Windows' WideCharToMultiByte with
// its best-fit mappings; cp932_table_posix.cpp: iconv's CP932 as it stands).
#pragma once

#include <string>

// The Shift_JIS bytes of `unit`, or "?" when the conversion has none.
std::string Cp932BytesOf(char16_t unit);
