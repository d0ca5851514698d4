// What kestrel-dump prints on standard output for a loaded document.
#pragma once

#include <string>
#include <string_view>

#include "cli/dump_options.h"
#include "document/document.h"

namespace kestrel {

struct DumpSink {
  void* context;
  // Receives the output in order, in the output code, a number of whole lines at a time.
  void (*write)(void* context, std::string_view bytes);
};

// Paints the chosen view of `doc` into a grid window W cells wide and tall enough for the
// whole document, and writes its rows, one per line: the page (the tree listing with
// wrapping off), the tree listing, or the source or SGML-removed lines (a page without a tree
// shows its source lines, as the view window does). Page and plain views leave out the
// margin cell, so layout column 0 is the first character of a line; the tree listing starts
// at its first cell. Rows stream out as the painter moves past them, so memory stays that of
// the document. Then, with options.links, one line per link record ("N L1:C1-L2:C2 TARGET",
// numbered from 1, "(none)" for a region that cannot be followed), and with options.info the
// "name: value" lines of the document's counts. Painting the page refills the document's
// link and image tables.
void WriteDump(Document& doc, const DumpOptions& options, const DumpSink& sink);

// The same, gathered into one string.
std::string DumpText(Document& doc, const DumpOptions& options);

}  // namespace kestrel
