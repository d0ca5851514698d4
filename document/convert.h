// Conversion of the raw lines into Shift_JIS: RawLines -> ConvLines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "document/decoders.h"
#include "document/document.h"

namespace kestrel {

// One conversion pass over lines 0 to LineCount - 1 of doc.Lines, by doc.CharCodeChoice:
// Sjis copies, Jis/Euc/Utf8 decode with JisToSjis/EucToSjis/Utf8ToSjis, and Auto detects each
// line by itself (DetectCode) and decodes it by what it found. The latest line decided EUC-JP,
// Shift_JIS or UTF-8 sets the leaning (doc.SjisLeaning): a line that fits both EUC-JP and
// Shift_JIS is taken as EUC-JP unless the leaning is Shift_JIS; while the leaning is UTF-8, a
// line with 8-bit bytes and no JIS escape that is well-formed UTF-8 is taken as UTF-8 even
// when it also fits EUC-JP or Shift_JIS, and moves neither the leaning nor doc.DetectedCode.
// Sets doc.DetectedCode (the last of CodeJis, CodeEuc, CodeSjis, CodeUtf8 seen; 0 outside
// Auto) and doc.SjisLeaning. Each ConvLines entry is the converted line followed by "\n" and
// NUL; a null RawLines entry converts as an empty line. Shows the stage "Convert".
// When an entry cannot be allocated the pass stops there: that entry stays null, the later
// ones keep what they held, and the message box "文字コード変換のメモリが%d行目で不足した"
// names the line (counted from 1). When the UTF-16 work area of a UTF-8 line cannot be had,
// the pass ends the program ("convert error").
void ConvertPass(Document& doc);

// ConvertPass a line at a time, for a caller that runs the pass on a thread of its own and so
// shows nothing itself: the stage and the message box are the caller's to show.
class LineConverter {
 public:
  // Starts a pass: doc.DetectedCode and doc.SjisLeaning start again from CodeNone.
  explicit LineConverter(Document& doc);

  // How the conversion of a line ended.
  enum class Result {
    Converted,
    // The entry or the scratch buffer could not be had: the entry is null, the
    // document-wide results are as before the line, and the pass stops there.
    OutOfMemory,
    // The UTF-16 work area of a UTF-8 line could not be had: the program must end, with the
    // message box "convert error" (ConvertPass ends it at once).
    NoWorkArea,
  };

  // Converts line `i` (below LineCount) into its ConvLines entry, showing nothing.
  Result Convert(std::int32_t i);

  // Converts lines 0 to `count` - 1 in order, as Convert, with no call per line; stops at a
  // line that runs out of memory and returns its index, or `count` when every line was
  // converted. A line without its work area ends the program here, as ConvertPass does.
  std::int32_t ConvertAll(std::int32_t count);

 private:
  Result ConvertLine(std::int32_t i);

  // Lines are decoded into one scratch buffer that grows to the longest line, then copied
  // into an entry of their exact size: one allocation per line and no shrinking afterwards.
  struct Scratch {
    std::unique_ptr<char[]> bytes;
    std::size_t capacity = 0;
    Utf16WorkArea utf16;

    bool Reserve(std::size_t wanted);
  };

  Document& doc_;
  Scratch scratch_;
};

// The message box of a line that could not be converted, counted from 1.
void ShowConvertMemoryError(std::int32_t line_number);

// ConvertPass, then SgmlDel (which goes on to Parse), also after a failed pass. Run after
// every read and whenever the character-code choice changes; the file is not read again.
void Convert(Document& doc);

}  // namespace kestrel
