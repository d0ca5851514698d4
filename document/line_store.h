// The one document store: the raw file buffer and three line tables.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace kestrel {

// Every line table has exactly this many entries; longer documents keep their first lines.
inline constexpr int kMaxLines = 65535;

// How the lines of the document ended.
enum class LineEndKind : std::int32_t {
  CrLf = 0,  // at least one line ended in CR LF
  Lf = 10,   // lines end in LF
  Cr = 13,   // the file has no LF and was split at CR
};

// Owned NUL-terminated line text; null means "no line here".
using LineText = std::unique_ptr<char[]>;

struct LineStore {
  // The file's bytes as read (after the size limit), followed by one NUL. Line ends inside it
  // are overwritten with NUL.
  std::unique_ptr<char[]> RawBuffer;
  // Entry i points into RawBuffer at line i; null at and beyond LineCount.
  std::array<char*, kMaxLines> RawLines{};
  // Line i converted to Shift_JIS, followed by "\n" and NUL.
  std::array<LineText, kMaxLines> ConvLines;
  // ConvLines[i] after SGML removal: the parser's input.
  std::array<LineText, kMaxLines> SgmlLines;
  std::int32_t LineCount = 0;
  // Length in bytes of the longest raw line, without its line end.
  std::int32_t MaxLineWidth = 0;
  LineEndKind NewlineKind = LineEndKind::Lf;
};

}  // namespace kestrel
