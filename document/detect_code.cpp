#include "document/detect_code.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace kestrel {

namespace {

// Whether the escape at `at` (inside a line of `length` bytes) starts an ISO-2022-JP escape.
bool IsJisEscapeAt(const char* line, std::size_t at, std::size_t length) {
  if (at + 1 >= length) return false;
  const char next = line[at + 1];
  return next == '$' || next == 'K' || next == '(';
}

// Where the first byte from 0x80 up is among the `length` bytes of `line`, or `length`. Looks
// at sixteen bytes at a time, as two words of eight.
std::size_t FindFirstEightBit(const char* line, std::size_t length) {
  using Word = std::uint64_t;
  constexpr Word kHighBits = 0x8080808080808080u;
  std::size_t at = 0;
  for (; at + 2 * sizeof(Word) <= length; at += 2 * sizeof(Word)) {
    Word words[2];
    std::memcpy(words, line + at, sizeof words);
    if (((words[0] | words[1]) & kHighBits) != 0) break;
  }
  for (; at < length; ++at) {
    if (static_cast<unsigned char>(line[at]) >= 0x80) return at;
  }
  return length;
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

constexpr bool InRange(unsigned char byte, unsigned char low, unsigned char high) {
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

// The walk's verdicts, after the steps, in one numbering: a step below kFirstVerdict goes on,
// one from it on has decided.
constexpr int kStepCount = 7;
constexpr int kFirstVerdict = kStepCount;
constexpr int kVerdictEuc = kFirstVerdict;
constexpr int kVerdictSjis = kFirstVerdict + 1;
constexpr int kVerdictInvalid = kFirstVerdict + 2;
constexpr int kStates = kFirstVerdict + 3;

constexpr int StepNumber(EucSjisStep step) { return static_cast<int>(step); }

// Where the walk goes from `step` on `byte` (never NUL): the next step, or a verdict.
constexpr int NextStep(EucSjisStep step, unsigned char byte) {
  switch (step) {
    case EucSjisStep::CharacterStart:
      if (byte < 0x80) return StepNumber(EucSjisStep::CharacterStart);
      if (byte == 0x80) return kVerdictInvalid;
      if (byte >= 0xFD) return kVerdictEuc;
      if (byte == 0x8E) return StepNumber(EucSjisStep::AfterSingleShift);
      if (byte <= 0x9F) return kVerdictSjis;
      if (byte <= 0xDF) return StepNumber(EucSjisStep::AfterKanaOrFirst);
      return StepNumber(EucSjisStep::AfterFirst);
    case EucSjisStep::AfterSingleShift:
      if (InRange(byte, 0xA1, 0xDF)) return StepNumber(EucSjisStep::CharacterStart);
      if (InRange(byte, 0x40, 0x7E) || InRange(byte, 0x80, 0xA0) || InRange(byte, 0xE0, 0xFC)) {
        return kVerdictSjis;
      }
      return kVerdictInvalid;
    case EucSjisStep::AfterKanaOrFirst:
      if (byte <= 0x7F) return kVerdictSjis;
      if (byte == 0x80) return kVerdictInvalid;
      if (byte <= 0x9F) return kVerdictSjis;
      if (byte >= 0xFD) return kVerdictEuc;
      // 0xA0-0xDF is a pair to EUC-JP and two katakana to Shift_JIS; 0xE0-0xFC the end of a
      // pair to EUC-JP but a first byte to Shift_JIS.
      return StepNumber(byte <= 0xDF ? EucSjisStep::CharacterStart : EucSjisStep::OutOfStep);
    case EucSjisStep::AfterFirst:
      if (InRange(byte, 0x40, 0x7E) || InRange(byte, 0x80, 0xA0)) return kVerdictSjis;
      if (InRange(byte, 0xA1, 0xFC)) return StepNumber(EucSjisStep::CharacterStart);
      if (byte >= 0xFD) return kVerdictEuc;
      return kVerdictInvalid;
    case EucSjisStep::OutOfStep:
      if (byte <= 0x3F || byte == 0x7F) return kVerdictEuc;
      if (byte == 0x8E) return StepNumber(EucSjisStep::OutOfStepAfterSingleShift);
      if (InRange(byte, 0x80, 0x9F)) return kVerdictSjis;
      if (byte >= 0xFD) return kVerdictEuc;
      // 0x40-0x7E is a character of its own to EUC-JP: the two are in step again.
      return StepNumber(byte <= 0x7E ? EucSjisStep::CharacterStart
                                     : EucSjisStep::OutOfStepAfterFirst);
    case EucSjisStep::OutOfStepAfterSingleShift:
      if (InRange(byte, 0xA0, 0xDF)) return StepNumber(EucSjisStep::CharacterStart);
      return kVerdictSjis;
    case EucSjisStep::OutOfStepAfterFirst:
      if (byte <= 0x9F) return kVerdictSjis;
      if (byte >= 0xFD) return kVerdictEuc;
      // 0xA0-0xDF ends the pair to EUC-JP and is a katakana to Shift_JIS: in step again.
      // 0xE0-0xFC ends the pair to EUC-JP but is a first byte to Shift_JIS.
      return StepNumber(byte <= 0xDF ? EucSjisStep::CharacterStart : EucSjisStep::OutOfStep);
  }
  return kVerdictInvalid;
}

// NextStep for every step and byte, so the walk takes one look-up a byte. An entry is the next
// state times 256, the start of that state's row, so a look-up is one addition. A verdict's row
// leads back to itself: the walk may look at a few more bytes before it asks.
constexpr auto kEucSjisWalk = [] {
  std::array<std::uint16_t, kStates * 256> table{};
  for (int state = 0; state < kStates; ++state) {
    for (int byte = 0; byte < 256; ++byte) {
      const int next =
          state < kFirstVerdict
              ? NextStep(static_cast<EucSjisStep>(state), static_cast<unsigned char>(byte))
              : state;
      table[state * 256 + byte] = static_cast<std::uint16_t>(next * 256);
    }
  }
  return table;
}();

std::int32_t VerdictCode(int state) {
  if (state == kVerdictEuc) return CodeEuc;
  if (state == kVerdictSjis) return CodeSjis;
  return CodeInvalid;
}

// The walk over a line goes at the speed of one look-up after another, each waiting for the
// last. To halve that chain it takes two bytes a step: bytes that every step treats alike share
// a class, and a second table gives the state after a pair of classes.
struct ByteClasses {
  std::array<std::uint8_t, 256> of_byte{};
  int count = 0;
  std::array<std::uint8_t, 16> example{};  // a byte of each class
};

constexpr int kMaxClasses = 16;

constexpr ByteClasses MakeByteClasses() {
  ByteClasses classes;
  for (int byte = 0; byte < 256; ++byte) {
    int found = -1;
    for (int known = 0; known < classes.count && found < 0; ++known) {
      bool alike = true;
      for (int state = 0; state < kStates && alike; ++state) {
        alike = kEucSjisWalk[state * 256 + byte] ==
                kEucSjisWalk[state * 256 + classes.example[known]];
      }
      if (alike) found = known;
    }
    if (found < 0) {
      // More classes than the pair table has room for would not compile: the array ends.
      found = classes.count++;
      classes.example[found] = static_cast<std::uint8_t>(byte);
    }
    classes.of_byte[byte] = static_cast<std::uint8_t>(found);
  }
  return classes;
}

constexpr ByteClasses kByteClasses = MakeByteClasses();
static_assert(kByteClasses.count <= kMaxClasses);

// The state (times 256) after a pair of bytes of classes first and second: the entry at
// state * 256 + first * 16 + second.
constexpr auto kEucSjisPairWalk = [] {
  std::array<std::uint16_t, kStates * 256> table{};
  for (int state = 0; state < kStates; ++state) {
    for (int first = 0; first < kByteClasses.count; ++first) {
      for (int second = 0; second < kByteClasses.count; ++second) {
        const unsigned middle = kEucSjisWalk[state * 256 + kByteClasses.example[first]];
        table[state * 256 + first * kMaxClasses + second] =
            kEucSjisWalk[middle + kByteClasses.example[second]];
      }
    }
  }
  return table;
}();

// The walk over bytes..end (no NUL among them), which start with a byte from 0x80 up: the
// bytes before it, all below 0x80, leave the walk where it started. The line's end ends the
// walk with the result so far, in whatever step: some byte had the high bit set, so the line
// fits both codes.
std::int32_t EucOrSjis(const unsigned char* bytes, const unsigned char* end) {
  constexpr unsigned kVerdictRows = kFirstVerdict * 256;
  unsigned row = StepNumber(EucSjisStep::CharacterStart) * 256;
  const unsigned char* at = bytes;
  // A Shift_JIS line is mostly decided by its first pair: look at the verdict often.
  constexpr std::ptrdiff_t kStride = 4;
  const auto pair = [](const unsigned char* two) {
    return kByteClasses.of_byte[two[0]] * unsigned{kMaxClasses} + kByteClasses.of_byte[two[1]];
  };
  while (end - at >= kStride) {
    for (int i = 0; i < kStride; i += 2) row = kEucSjisPairWalk[row + pair(at + i)];
    if (row >= kVerdictRows) return VerdictCode(static_cast<int>(row / 256));
    at += kStride;
  }
  for (; at < end; ++at) row = kEucSjisWalk[row + *at];
  return row >= kVerdictRows ? VerdictCode(static_cast<int>(row / 256)) : CodeEucOrSjis;
}

// IsWellFormedUtf8 from `at` on.
bool IsWellFormedUtf8From(const unsigned char* at) {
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

}  // namespace

bool IsWellFormedUtf8(const char* line) {
  return IsWellFormedUtf8From(reinterpret_cast<const unsigned char*>(line));
}

bool IsWellFormedUtf8(const char* line, const LineSurvey& survey) {
  return IsWellFormedUtf8From(reinterpret_cast<const unsigned char*>(line) +
                              survey.first_eight_bit);
}

LineSurvey SurveyLine(const char* line) {
  LineSurvey survey;
  const std::size_t length = std::strlen(line);
  survey.length = length;
  const void* escape = std::memchr(line, '\x1B', length);
  if (escape != nullptr) {
    survey.escape = true;
    for (const char* at = static_cast<const char*>(escape); at != nullptr;
         at = static_cast<const char*>(std::memchr(at + 1, '\x1B', line + length - at - 1))) {
      if (IsJisEscapeAt(line, static_cast<std::size_t>(at - line), length)) {
        survey.jis_escape = true;
        return survey;
      }
    }
  }
  survey.first_eight_bit = FindFirstEightBit(line, length);
  return survey;
}

std::int32_t DetectCode(const char* line, const LineSurvey& survey) {
  if (survey.jis_escape) return CodeJis;
  if (survey.first_eight_bit >= survey.length) return CodeAscii;
  // Both later looks pass over bytes below 0x80 without a change: they start at the first
  // byte from 0x80 up.
  const auto* bytes = reinterpret_cast<const unsigned char*>(line) + survey.first_eight_bit;
  if (LooksLikeUtf8(bytes)) return CodeUtf8;
  return EucOrSjis(bytes, reinterpret_cast<const unsigned char*>(line) + survey.length);
}

std::int32_t DetectCode(const char* line) { return DetectCode(line, SurveyLine(line)); }

}  // namespace kestrel
