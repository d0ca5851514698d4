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
//
// Where the walk stands: how each code reads the byte it takes next.
enum class EucSjisStep {
  // Both codes start a character.
  CharacterStart,
  // After 0x8E: EUC-JP's single shift, a half-width katakana byte follows; a first byte to
  // Shift_JIS.
  AfterSingleShift,
  // After 0xA0-0xDF: the first of two bytes to EUC-JP; a half-width katakana to Shift_JIS,
  // after which a character starts.
  AfterKanaOrFirst,
  // After 0xE0-0xFC: the first of two bytes to both.
  AfterFirst,
  // Out of step: EUC-JP starts a character where Shift_JIS takes the second byte of one.
  OutOfStep,
  // Out of step, after 0x8E: EUC-JP's single shift; Shift_JIS starts a character next.
  OutOfStepAfterSingleShift,
  // Out of step, after 0xA0-0xFC: the first of two bytes to EUC-JP; Shift_JIS starts a
  // character next.
  OutOfStepAfterFirst,
};

std::int32_t EucOrSjis(const unsigned char* bytes) {
  std::int32_t result = CodeAscii;
  EucSjisStep step = EucSjisStep::CharacterStart;
  // The line's end ends the walk with the result so far, in whatever step.
  for (const unsigned char* at = bytes; *at != 0; ++at) {
    const unsigned char byte = *at;
    switch (step) {
      case EucSjisStep::CharacterStart:
        if (byte < 0x80) break;
        if (byte == 0x80) return CodeInvalid;
        if (byte >= 0xFD) return CodeEuc;
        result = CodeEucOrSjis;
        if (byte == 0x8E) {
          step = EucSjisStep::AfterSingleShift;
        } else if (byte <= 0x9F) {
          return CodeSjis;
        } else if (byte <= 0xDF) {
          step = EucSjisStep::AfterKanaOrFirst;
        } else {
          step = EucSjisStep::AfterFirst;
        }
        break;
      case EucSjisStep::AfterSingleShift:
        if (InRange(byte, 0xA1, 0xDF)) {
          step = EucSjisStep::CharacterStart;
          break;
        }
        if (InRange(byte, 0x40, 0x7E) || InRange(byte, 0x80, 0xA0) ||
            InRange(byte, 0xE0, 0xFC)) {
          return CodeSjis;
        }
        return CodeInvalid;
      case EucSjisStep::AfterKanaOrFirst:
        if (byte <= 0x7F) return CodeSjis;
        if (byte == 0x80) return CodeInvalid;
        if (byte <= 0x9F) return CodeSjis;
        if (byte >= 0xFD) return CodeEuc;
        // 0xA0-0xDF is a pair to EUC-JP and two katakana to Shift_JIS; 0xE0-0xFC the end of a
        // pair to EUC-JP but a first byte to Shift_JIS.
        step = byte <= 0xDF ? EucSjisStep::CharacterStart : EucSjisStep::OutOfStep;
        break;
      case EucSjisStep::AfterFirst:
        if (InRange(byte, 0x40, 0x7E) || InRange(byte, 0x80, 0xA0)) return CodeSjis;
        if (InRange(byte, 0xA1, 0xFC)) {
          step = EucSjisStep::CharacterStart;
          break;
        }
        if (byte >= 0xFD) return CodeEuc;
        return CodeInvalid;
      case EucSjisStep::OutOfStep:
        if (byte <= 0x3F || byte == 0x7F) return CodeEuc;
        if (byte == 0x8E) {
          step = EucSjisStep::OutOfStepAfterSingleShift;
          break;
        }
        if (InRange(byte, 0x80, 0x9F)) return CodeSjis;
        if (byte >= 0xFD) return CodeEuc;
        // 0x40-0x7E is a character of its own to EUC-JP: the two are in step again.
        step = byte <= 0x7E ? EucSjisStep::CharacterStart : EucSjisStep::OutOfStepAfterFirst;
        break;
      case EucSjisStep::OutOfStepAfterSingleShift:
        if (InRange(byte, 0xA0, 0xDF)) {
          step = EucSjisStep::CharacterStart;
          break;
        }
        return CodeSjis;
      case EucSjisStep::OutOfStepAfterFirst:
        if (byte <= 0x9F) return CodeSjis;
        if (byte >= 0xFD) return CodeEuc;
        // 0xA0-0xDF ends the pair to EUC-JP and is a katakana to Shift_JIS: in step again.
        // 0xE0-0xFC ends the pair to EUC-JP but is a first byte to Shift_JIS.
        step = byte <= 0xDF ? EucSjisStep::CharacterStart : EucSjisStep::OutOfStep;
        break;
    }
  }
  return result;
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
