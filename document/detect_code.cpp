#include "document/detect_code.h"

#include <cstring>

namespace kestrel {

namespace {

bool HasJisEscape(const char* line) {
  for (const char* escape = std::strchr(line, '\x1B'); escape != nullptr;
       escape = std::strchr(escape + 1, '\x1B')) {
    if (escape[1] == '$' || escape[1] == 'K' || escape[1] == '(') return true;
  }
  return false;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Japanese in UTF-8 is three-byte sequences; accented Latin letters (two-byte sequences) are
// too often also valid EUC-JP or Shift_JIS to count as evidence.
bool LooksLikeUtf8(const unsigned char* bytes) {
  int three_byte_sequences = 0;
  const unsigned char* at = bytes;
  while (*at != 0) {
    const unsigned char byte = *at;
    if (byte < 0x80) {
      ++at;
    } else if ((byte & 0xF0) == 0xE0 && IsContinuation(at[1]) && IsContinuation(at[2])) {
      at += 3;
      if (++three_byte_sequences > 1) return true;
    } else if ((byte & 0xE0) == 0xC0 && IsContinuation(at[1])) {
      at += 2;
    } else {
      break;
    }
  }
  return three_byte_sequences == 1;
}

bool InRange(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

// EUC-JP puts both bytes of a double-byte character in 0xA1-0xFE; Shift_JIS puts the first
// in 0x81-0x9F or 0xE0-0xFC and the second in 0x40-0x7E or 0x80-0xFC. The walk looks for a
// byte that only one of the two allows; until then the line fits both.
std::int32_t EucOrSjis(const unsigned char* bytes) {
  std::int32_t result = CodeAscii;
  const unsigned char* at = bytes;
  // Each "take the next byte" below ends the walk with the result so far at the line's end.
  while (true) {
    const unsigned char c = *at++;
    if (c == 0) return result;
    if (c == 0x80) return CodeInvalid;
    if (c == 0x8E) {
      result = CodeEucOrSjis;
      const unsigned char d = *at++;
      if (d == 0) return result;
      if (InRange(d, 0xA1, 0xDF)) continue;
      if (InRange(d, 0x40, 0x7E) || InRange(d, 0x80, 0xA0) || InRange(d, 0xE0, 0xFC)) {
        return CodeSjis;
      }
      return CodeInvalid;
    }
    if (InRange(c, 0x81, 0x9F)) return CodeSjis;
    if (InRange(c, 0xA0, 0xDF)) {
      result = CodeEucOrSjis;
      const unsigned char d = *at++;
      if (d == 0) return result;
      if (d <= 0x7F) return CodeSjis;
      if (d == 0x80) return CodeInvalid;
      if (d <= 0x9F) return CodeSjis;
      if (d <= 0xDF) continue;
      if (d >= 0xFD) return CodeEuc;
      // d is 0xE0-0xFC: the pair fits both codes; what follows decides.
      unsigned char e = *at++;
      while (true) {
        if (e == 0) return result;
        if (e <= 0x3F || e == 0x7F) return CodeEuc;
        if (e == 0x8E) {
          const unsigned char f = *at++;
          if (f == 0) return result;
          if (InRange(f, 0xA0, 0xDF)) break;
          return CodeSjis;
        }
        if (InRange(e, 0x80, 0x9F)) return CodeSjis;
        if (InRange(e, 0x40, 0x7E)) break;
        if (e >= 0xFD) return CodeEuc;
        // e is 0xA0-0xFC.
        const unsigned char f = *at++;
        if (f == 0) return result;
        if (f <= 0x9F) return CodeSjis;
        if (f >= 0xFD) return CodeEuc;
        if (f <= 0xDF) break;
        // f is 0xE0-0xFC: the byte after it is looked at as a new e.
        e = *at++;
      }
      continue;
    }
    if (InRange(c, 0xE0, 0xFC)) {
      result = CodeEucOrSjis;
      const unsigned char d = *at++;
      if (d == 0) return result;
      if (InRange(d, 0x40, 0x7E) || InRange(d, 0x80, 0xA0)) return CodeSjis;
      if (InRange(d, 0xA1, 0xFC)) continue;
      if (d >= 0xFD) return CodeEuc;
      return CodeInvalid;
    }
    if (c >= 0xFD) return CodeEuc;
  }
}

}  // namespace

bool IsWellFormedUtf8(const char* line) {
  const auto* at = reinterpret_cast<const unsigned char*>(line);
  while (*at != 0) {
    const unsigned char lead = *at;
    if (lead < 0x80) {
      ++at;
      continue;
    }
    // The continuation bytes that may follow: the second byte's range depends on the lead
    // (it rules out overlong forms, surrogates and code points above U+10FFFF), the later
    // ones are always 0x80-0xBF. A NUL fails every range, so the walk stops at the end.
    int continuations = 0;
    unsigned char second_low = 0x80;
    unsigned char second_high = 0xBF;
    if (InRange(lead, 0xC2, 0xDF)) {
      continuations = 1;
    } else if (InRange(lead, 0xE0, 0xEF)) {
      continuations = 2;
      if (lead == 0xE0) second_low = 0xA0;
      if (lead == 0xED) second_high = 0x9F;
    } else if (InRange(lead, 0xF0, 0xF4)) {
      continuations = 3;
      if (lead == 0xF0) second_low = 0x90;
      if (lead == 0xF4) second_high = 0x8F;
    } else {
      return false;
    }
    if (!InRange(at[1], second_low, second_high)) return false;
    for (int i = 2; i <= continuations; ++i) {
      if (!IsContinuation(at[i])) return false;
    }
    at += 1 + continuations;
  }
  return true;
}

std::int32_t DetectCode(const char* line) {
  if (HasJisEscape(line)) return CodeJis;
  const auto* bytes = reinterpret_cast<const unsigned char*>(line);
  if (LooksLikeUtf8(bytes)) return CodeUtf8;
  return EucOrSjis(bytes);
}

}  // namespace kestrel
