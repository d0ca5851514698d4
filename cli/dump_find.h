// kestrel-dump --find: the matches the window's F3 would find, one after the other, from the
// top of the document to the end.
#pragma once

#include <string>

#include "cli/dump_options.h"
#include "document/document.h"

namespace kestrel {

// One line per match, "LINE:OFFSET ROW:COLUMN\n": the 0-based line and byte offset in the lines
// the view searches (the SGML-removed lines for --view sgml, the converted lines otherwise),
// and where the match is shown: WrapPosition's row and column at options.width, or with
// --no-wrap the line and the offset. options.find is UTF-8 and searched as Shift_JIS.
std::string FindLines(const Document& doc, const DumpOptions& options);

}  // namespace kestrel
