// The plain line view: the document's lines as stored, for the source and SGML-removed views
// and for pages without a tree.
#pragma once

#include "document/line_store.h"
#include "render/paint_context.h"

namespace kestrel {

// Paints the lines of `lines` the view mode shows (ViewLines) on the window lines of `area`,
// each line with its own line feed, tabs expanded at every tab width cells from the first text
// cell (with a tab width of 1 each line clears its row to the right edge instead).
//
// Wrapping on: lines are cut into rows of WrapWidthOf bytes by the break rule of PutRun, a
// double-byte character never split; rows are counted from the first row of the document and
// paint.scroll->Top is the first visible row; the horizontal position is not used. Wrapping
// off: whole lines, paint.scroll->Top the first visible line, moved left by
// paint.scroll->Left cells, nothing cut at the right edge.
//
// Returns the row (or line) after the last one drawn, relative to the window top, and whether
// the paint stopped at the bottom of `area` before the end of the document. Throws
// std::invalid_argument for a canvas with an empty slot; draws nothing with a character width
// or line pitch below 1.
PaintResult DrawPlainView(const PaintContext& paint, const LineStore& lines,
                          const PaintRectangle& area);

}  // namespace kestrel
