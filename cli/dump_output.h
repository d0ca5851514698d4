// What kestrel-dump prints on standard output for a loaded document.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
  // Receives the output in order, in the output code, in pieces of at most a few hundred
  // kilobytes: whole lines, or parts of a line too long for one piece (in UTF-8 never half a
  // character).
  void (*write)(void* context, std::string_view bytes);
};

// How much of a view the dump can hold. The painters place text at 32-bit pixel positions, so
// the window is as tall as they reach. The tree listing leaves out, without drawing it, what
// would start 2^27 cells or further right and never leaves more than four blank cells between
// two things it draws on a line: rows kept a few cells shorter than that see every line that
// reaches so far, and so every cut is known.
inline constexpr int kDumpMostRows = INT_MAX / kDumpLinePitch - 2;
inline constexpr int kDumpMostColumns = (1 << 27) - 8;

struct DumpLimits {
  int rows = kDumpMostRows;        // window lines; at most kDumpMostRows
  int columns = kDumpMostColumns;  // cells of a row from the view's first cell; at least 2
};

// What a dump left out because the view could not hold it.
struct DumpCut {
  bool rows = false;                 // the view stopped at the bottom of the window
  std::int64_t rows_printed = 0;     // the rows printed before it
  bool columns = false;              // a row went on past the last column kept
  std::int64_t columns_printed = 0;  // the cells a row of the output holds at most
};

// The lines that tell a cut on stderr, without "kestrel-dump: " and line end: "output cut at
// ROWS rows", "output cut at COLUMNS columns". None when nothing was cut.
std::vector<std::string> CutMessages(const DumpCut& cut);

// Paints the chosen view of `doc` into a grid window options.width cells wide and
// `limits.rows` lines tall, whose rows keep `limits.columns` cells, and writes its rows, one per line: the page
// (the tree listing with wrapping off), the tree listing, or the source or SGML-removed lines
// (a page without a tree shows its source lines, as the view window does). Page and plain
// views leave out the margin cell, so layout column 0 is the first character of a line; the
// tree listing starts at its first cell. Rows stream out as the painter moves past them, and a long row in
// pieces, so memory stays that of the document and one row of cells. Then, with
// options.links, one line per link record ("N L1:C1-L2:C2 TARGET", numbered from 1, "(none)"
// for a region that cannot be followed), and with options.info the "name: value" lines of the
// document's counts. Control bytes of link targets and fields (the caption, the base address)
// are blanks, as the view shows them. Painting the page refills the document's link and image
// tables. Returns what did not fit in the window: what was printed is the view as far as it
// goes, and the links and fields are printed all the same.
// `controls` holds the records the page's form controls were made as (DumpControls): the
// page view asks them for each control's size and draws each one as text in its cells. Null
// for a page parsed without them, whose controls then take no room.
DumpCut WriteDump(Document& doc, const DumpOptions& options, const MemoryControls* controls,
                  const DumpSink& sink, const DumpLimits& limits = {});

// The same, gathered into one string.
std::string DumpText(Document& doc, const DumpOptions& options, const MemoryControls* controls,
                     const DumpLimits& limits = {});

}  // namespace kestrel
