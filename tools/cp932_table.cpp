// kestrel-cp932-table: prints what this platform's code page 932 conversion makes of every
// UTF-16 unit from U+0080 up (surrogates left out), one "UNIT BYTES" line each in hexadecimal.
// scripts/make-cp932-best-fit runs it natively and under Wine and writes the units where the
// two differ into text/cp932_best_fit.inc.
#include <cstdio>
#include <string>

#include "tools/cp932_table.h"

int main() {
  for (unsigned unit = 0x80; unit <= 0xFFFF; ++unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) continue;
    const std::string bytes = Cp932BytesOf(static_cast<char16_t>(unit));
    std::printf("%04X", unit);
    std::putchar(' ');
    for (const char byte : bytes) std::printf("%02X", static_cast<unsigned char>(byte));
    std::putchar('\n');
  }
  return 0;
}
