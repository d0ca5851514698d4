// What kestrel-dump prints on standard output for a loaded document.
#pragma once

#include <string>

#include "cli/dump_options.h"
#include "document/document.h"

namespace kestrel {

// The lines of the chosen view, one per output line (a line's own newline is not doubled), in
// Shift_JIS; then, with options.info, the "name: value" lines of the document's counts.
std::string DumpText(const Document& doc, const DumpOptions& options);

}  // namespace kestrel
