// Reading a document file into the line store and starting the pipeline on it.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "document/document.h"

namespace kestrel {

// Releases the ConvLines and SgmlLines entries below LineCount and sets them to null (the
// entries from LineCount on are null already).
void ReleaseDerivedLines(LineStore& lines);

// Takes `buffer`, which holds `size` bytes of text and room for one more, as the new
// RawBuffer (after a NUL at buffer[size]); the previous RawBuffer is released and every
// RawLines entry cleared. Shows the stage "Newline". When the text is not empty (its first
// byte is not NUL) the derived lines are released and the text is cut into lines in place:
// at LF, removing a CR before it (NewlineKind CrLf once that happens, else Lf), or at CR when
// the text has no LF before its first NUL (NewlineKind Cr). A line end at the very end gives
// no empty last line; a NUL byte ends the last line; at most kMaxLines lines are kept and the
// rest of the text belongs to none. Sets LineCount and MaxLineWidth (the longest line, the
// last unterminated one counted as all the bytes left after the line end before it) and
// returns true. An empty text leaves the derived lines, LineCount and MaxLineWidth of the
// previous document and returns false.
bool SplitLines(Document& doc, std::unique_ptr<char[]> buffer, std::size_t size);

// What ReadTxt does once the file's bytes are in memory: the whole pipeline (pipeline.h),
// keeping every stage's lines. For a non-empty text CharCodeChoice becomes Auto.
void ReadTxtFromBuffer(Document& doc, std::unique_ptr<char[]> buffer, std::size_t size);

// Reads the file at `path` (the platform's multi-byte code) with others' writing denied, into
// one buffer of the file's size, and runs ReadTxtFromBuffer on it. Shows the stage "ReadTxt".
// The read stops once the text kept holds kMaxLines line feeds or reaches the size limit:
// the store would keep nothing after them, so the lines, widths and messages are those of a
// whole read. doc.SizeLimitKB above 0 keeps only that many kilobytes, after the status
// message "%ld KB Over.  %ld " with the limit and the file's size (the bytes read when the
// read went to the end). Returns false when the caller must
// stop (no title, no repaint), after a message box:
//   "オープンできません %s" (the path): the file cannot be opened; nothing changes;
//   "ファイルが見つからない": its size cannot be looked up; RawBuffer is released;
//   "メモリ不足 %d" (the size): no buffer for it; the derived lines are released and
//   LineCount and MaxLineWidth are 0.
// Returns true otherwise, also when the read fails or the file is empty: then the previous
// document's lines and tree stay, to be titled and shown again.
bool ReadTxt(Document& doc, std::string_view path);

// The reading half of ReadTxt, for callers that go on in their own way: the stage, the file
// read into `buffer` (its `read` bytes followed by room for a NUL), the size limit, and the
// same messages and state changes. Returns false where ReadTxt stops.
bool ReadTxtBytes(Document& doc, std::string_view path, std::unique_ptr<char[]>& buffer,
                  std::size_t& read);

// The window title for the document: "Kestrel:NAME N行 M桁" (Shift_JIS) with the display name
// (the address or file name the user asked for, Shift_JIS), LineCount and MaxLineWidth, or
// "Kestrel" alone without a display name. ShowTitle in the shell puts it on the window.
std::string TitleText(const LineStore& lines, std::optional<std::string_view> display_name);

}  // namespace kestrel
