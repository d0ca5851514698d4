// Scrolling the view: its scroll ranges, line and column scrolling, and the line-position
// display in the top band. The state lives in Shell().Scroll.
#pragma once

namespace kestrel {

// Works the ranges out again from the document, the view mode, wrapping and the view size
// (ComputeScrollRanges), keeps Top and Left within them, sets both scroll bars (range without
// redrawing, position with it) and repaints the view when Left had to move. Does nothing
// before the view window exists. Called after every load and every change of mode, wrapping,
// line pitch or view size.
void UpdateScrollRanges();

// Scrolls the view vertically by a scroll-bar request (ScrollCode; `position` for the thumb
// codes): moves the pixels already shown, sets the bar and paints the uncovered band at once,
// so a page may be painted from inside the caller. Then draws the line-position display,
// also when nothing moved.
void ScrollLines(int code, int position);

// Scrolls the view horizontally the same way: a column, eight for a page, the thumb, the
// edges. There is no display for columns.
void ScrollColumns(int code, int position);

// ScrollLines and ScrollColumns for a scroll message of the view's own bars: the message's
// position word holds only 16 bits, so for the thumb codes the bar's 32-bit tracking position
// gives the rest (FullThumbPosition).
void ScrollLinesByBar(int code, int message_position);
void ScrollColumnsByBar(int code, int message_position);

// Draws Shell().PositionDisplay into the top band of the main window (OEM fixed font,
// button colours), if there is one to draw.
void DrawPositionDisplay();

}  // namespace kestrel
