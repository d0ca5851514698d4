// Putting characters on the page: runs of text with their breaks and attributes, and the
// colours of quotations, links and table summaries.
#pragma once

#include <cstddef>

#include "render/layout_state.h"
#include "render/paint_context.h"

namespace kestrel {

// The break rule: how many of the `left` bytes at `rest` (which begins at a character
// boundary) go on a line with `room` cells free. All of them when they fit; otherwise `room`
// bytes, or `room` - 1 when the byte at `room` - 1 is the first byte of a double-byte
// character, so that the character moves to the next line. Never negative; 0 when room is 0
// or less, or 1 and the character there is double-byte.
int BreakLength(const char* rest, int left, int room);

// Lays out `length` bytes of Shift_JIS `text` from the cursor of `state`, breaking at the
// right edge (WrapWidth) and drawing the pieces that fall on lines
// FirstPaintLine..LastPaintLine with the current attributes. `preformatted` text also breaks
// after each line feed, ignores the wrap indent and takes no bold, underline or strike. Moves
// the cursor; returns true when text was left over because the cursor passed the bottom of
// the window (Line > WindowLines).
//
// A piece always holds at least one whole character when the cursor stands where a line's
// text begins (the wrap indent, or column 0 for preformatted text), so a window narrower than
// one double-byte character still makes progress; the wrap indent counts for at most
// WrapWidth - 2 columns for the same reason.
bool PutRun(const PaintContext& paint, LayoutState& state, const char* text, int length,
            bool preformatted);

// The colours a piece of page text is drawn in; the background changes only where said.
struct TextColours {
  Colour text = 0;
  bool has_background = false;
  Colour background = 0;
};

// The colours for a quotation depth: the window text at depth 0 or less and whenever the
// quotation colour is kept; navy (aqua under DarkScheme) at 1; blue at 2 or more. In
// monochrome mode the background goes back to the window colour too. This is how every
// special colouring ends.
TextColours QuoteColours(const PaintSettings& settings, int depth);

enum class LinkKind { Link, Cite };

// The colours of a link region: inverse video in monochrome mode; otherwise the text colour
// maroon (yellow under DarkScheme) for links and red (fuchsia) for cite links.
TextColours LinkColours(const PaintSettings& settings, LinkKind kind);

// The text colour of a table summary: silver under DarkScheme, grey otherwise.
TextColours SummaryColours(const PaintSettings& settings);

// Sets the colours on the canvas.
void ApplyColours(const PaintContext& paint, const TextColours& colours);

// ApplyColours of QuoteColours, LinkColours and SummaryColours.
void SetQuoteColour(const PaintContext& paint, int depth);
void SetLinkColours(const PaintContext& paint, LinkKind kind);
void SetSummaryColour(const PaintContext& paint);

}  // namespace kestrel
