// Telling a page from plain text. The parse builds a tree only when the SGML-removed text
// starts as markup: past the "?" that a UTF-8 byte-order mark becomes in the conversion and
// past white space, its first byte is "<". Anything else is shown as its lines.
#pragma once

#include "document/char_reader.h"
#include "document/document.h"

namespace kestrel {

// Whether `doc` is read as UTF-8: chosen so, or chosen automatically and detected so. Only
// then is a "?" at the very start taken for the byte-order mark.
bool ReadsAsUtf8(const Document& doc);

// Reads the start of a text from line 0, column 0 of `reader` (a CharReader, or another reader
// with its Reset and Next) and returns whether it starts as markup; the "?" of a byte-order
// mark is passed over only when `utf8`. The reader is left after the byte that decided, the
// "<" when it does.
template <typename Reader>
bool ReadMarkupStart(Reader& reader, bool utf8) {
  reader.Reset();
  if (utf8 && reader.Next() != '?') reader.Reset();
  return SkipWhitespace(reader.Next(), reader) == '<';
}

// Whether Parse will take `doc` for markup, asked of its converted lines before the SGML
// removal has made the lines the parse reads: the removal is followed through them only as far
// as the byte that decides. For a caller that lets the lines go once they are parsed, and must
// know beforehand whether they will be shown instead.
bool StartsAsMarkup(const Document& doc);

}  // namespace kestrel
