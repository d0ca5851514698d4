// Arbitrary bytes through the front of the document pipeline. Every decoder runs on the bytes
// as one line into an output of exactly the line's length plus the NUL, followed by a guard
// that must stay untouched; no decoder may write more than the line's length. Then the bytes
// are read as a document, converted by every character-code choice and stripped in both
// comment modes, and the line tables are checked after each step.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "document/convert.h"
#include "document/decoders.h"
#include "document/detect_code.h"
#include "document/document.h"
#include "document/read_txt.h"
#include "document/sgml_del.h"

namespace {

using kestrel::CharCode;
using kestrel::Document;

constexpr std::size_t kGuard = 16;
constexpr char kGuardByte = '\xA5';

void Require(bool condition) {
  if (!condition) std::abort();
}

// An output of `size` bytes followed by the guard.
std::unique_ptr<char[]> GuardedOutput(std::size_t size) {
  auto output = std::make_unique<char[]>(size + kGuard);
  std::memset(output.get(), kGuardByte, size + kGuard);
  return output;
}

void RequireGuard(const char* output, std::size_t size) {
  for (std::size_t i = 0; i < kGuard; ++i) Require(output[size + i] == kGuardByte);
}

void CheckDecoder(std::size_t (*decoder)(char*, const char*), const char* line,
                  std::size_t length) {
  auto output = GuardedOutput(length + 1);
  const std::size_t written = decoder(output.get(), line);
  Require(written <= length);
  Require(output[written] == '\0');
  RequireGuard(output.get(), length + 1);
}

void CheckUtf8Decoders(const char* line, std::size_t length, kestrel::Utf16WorkArea& work) {
  // Full room, and an odd byte count that holds fewer units than the line may need.
  for (const std::size_t capacity : {(length + 1) * 2, length | 1}) {
    const std::size_t units = capacity / 2;
    auto storage = std::make_unique<char16_t[]>(units + kGuard);
    for (std::size_t i = 0; i < units + kGuard; ++i) storage[i] = 0xA5A5;
    const std::size_t written = kestrel::Utf8ToUtf16(storage.get(), line, capacity);
    if (units > 0) {
      Require(written < units);
      Require(storage[written] == 0);
    } else {
      Require(written == 0);
    }
    for (std::size_t i = units; i < units + kGuard; ++i) Require(storage[i] == 0xA5A5);
  }
  for (const std::size_t capacity : {length + 1, length / 2 + 1}) {
    auto output = GuardedOutput(capacity);
    const std::size_t written = kestrel::Utf8ToSjis(output.get(), line, capacity, work);
    Require(written < capacity && written <= length);
    Require(output[written] == '\0');
    RequireGuard(output.get(), capacity);
  }
}

// How far the pipeline has come, and so which tables must be filled.
enum class Reached { Split, Converted, Stripped };

void CheckLineTables(const Document& doc, Reached reached) {
  const kestrel::LineStore& lines = doc.Lines;
  Require(lines.LineCount >= 0 && lines.LineCount <= kestrel::kMaxLines);
  if (lines.LineCount < kestrel::kMaxLines) Require(lines.RawLines[lines.LineCount] == nullptr);
  for (int i = 0; i < lines.LineCount; ++i) {
    const char* raw = lines.RawLines[i];
    Require(raw != nullptr);
    const std::size_t raw_length = std::strlen(raw);
    Require(raw_length <= static_cast<std::size_t>(lines.MaxLineWidth));
    if (reached == Reached::Split) continue;
    const char* conv = lines.ConvLines[i].get();
    Require(conv != nullptr);
    const std::size_t conv_length = std::strlen(conv);
    Require(conv_length >= 1 && conv_length <= raw_length + 1 && conv[conv_length - 1] == '\n');
    if (doc.CharCodeChoice == CharCode::Sjis) {
      Require(std::memcmp(conv, raw, raw_length) == 0);
    }
    if (reached == Reached::Converted) continue;
    const char* sgml = lines.SgmlLines[i].get();
    Require(sgml != nullptr && std::strlen(sgml) <= conv_length);
  }
  for (int i = lines.LineCount; i < kestrel::kMaxLines && i < lines.LineCount + 2; ++i) {
    Require(lines.ConvLines[i] == nullptr && lines.SgmlLines[i] == nullptr);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 18)) return 0;

  // The bytes as one line, in a buffer of their exact size plus the NUL, so that reading
  // past the NUL is caught too.
  auto line = std::make_unique<char[]>(size + 1);
  std::memcpy(line.get(), data, size);
  line[size] = '\0';
  const std::size_t length = std::strlen(line.get());
  const std::int32_t detected = kestrel::DetectCode(line.get());
  Require(detected >= kestrel::CodeJis && detected <= kestrel::CodeInvalid);
  CheckDecoder(kestrel::EucToSjis, line.get(), length);
  CheckDecoder(kestrel::JisToSjis, line.get(), length);
  kestrel::Utf16WorkArea work;
  CheckUtf8Decoders(line.get(), length, work);

  // One document for the whole run, so each input also meets what the one before it left.
  static std::unique_ptr<Document> doc = kestrel::MakeDocument();
  auto buffer = std::make_unique<char[]>(size + 1);
  std::memcpy(buffer.get(), data, size);
  const bool split = kestrel::SplitLines(*doc, std::move(buffer), size);
  if (!split) return 0;  // empty text: the previous document's derived lines stay
  CheckLineTables(*doc, Reached::Split);
  for (const CharCode choice : {CharCode::Sjis, CharCode::Jis, CharCode::Euc, CharCode::Utf8,
                                CharCode::Auto}) {
    doc->CharCodeChoice = choice;
    kestrel::ConvertPass(*doc);
    CheckLineTables(*doc, Reached::Converted);
  }
  for (const std::int32_t mode : {1, 0}) {
    doc->CommentMode = mode;
    kestrel::SgmlDelPass(*doc);
    CheckLineTables(*doc, Reached::Stripped);
  }
  return 0;
}
