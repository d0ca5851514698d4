// What kestrel-dump prints on standard output for a loaded document.
#pragma once

#include <string>
#include <string_view>

#include "cli/dump_options.h"
#include "document/document.h"
#include "document/memory_controls.h"

namespace kestrel {

// The cell the dump lays pages out with: the proportions of the OEM fixed font at the "wide"
// line pitch. Only their ratios matter to the text; the grid maps every pixel back to cells.
inline constexpr int kDumpCharWidth = 8;
inline constexpr int kDumpCharHeight = 16;
inline constexpr int kDumpLinePitch = kDumpCharHeight * 28 / 20;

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
// `controls` holds the records the page's form controls were made as (DumpControls): the
// page view asks them for each control's size and draws each one as text in its cells. Null
// for a page parsed without them, whose controls then take no room.
void WriteDump(Document& doc, const DumpOptions& options, const MemoryControls* controls,
               const DumpSink& sink);

// The same, gathered into one string.
std::string DumpText(Document& doc, const DumpOptions& options, const MemoryControls* controls);

}  // namespace kestrel
