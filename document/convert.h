// Conversion of the raw lines into Shift_JIS: RawLines -> ConvLines.
#pragma once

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
// Utf8ToSjis ends the program ("convert error").
void ConvertPass(Document& doc);

// ConvertPass, then SgmlDel (which goes on to Parse), also after a failed pass. Run after
// every read and whenever the character-code choice changes; the file is not read again.
void Convert(Document& doc);

}  // namespace kestrel
