#include <windows.h>

#include "tools/cp932_table.h"

std::string Cp932BytesOf(char16_t unit) {
  const wchar_t wide = static_cast<wchar_t>(unit);
  char bytes[4] = {};
  // Flags 0: the best-fit mappings the program's own conversion gets on Windows.
  const int length = WideCharToMultiByte(932, 0, &wide, 1, bytes, sizeof bytes, nullptr, nullptr);
  return length > 0 ? std::string(bytes, static_cast<std::size_t>(length)) : std::string("?");
}
