/*
 * Turns runs of Shift_JIS text into pieces drawn on a grid of fixed-width cells, and picks the
 * colours page text is drawn in. PutRun moves the LayoutState cursor (Line, Column) across a run
 * and cuts it at WrapWidth with BreakLength. Each piece that lands on a painted line goes to
 * DrawOrdinary or DrawPreformatted; on other lines the cursor only moves. The colour functions
 * build a TextColours value from the settings, and ApplyColours puts it on the canvas, changing
 * the background only when the value carries one.
 */
#include "render/text_run.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "render/line_offsets.h"
#include "text/sjis.h"

namespace kestrel {

namespace {

// The length of the character at `rest`: two bytes for a lead byte with a byte after it.
int CharacterLength(const char* rest, int left) {
  return (left >= 2 && InLeadRange(static_cast<unsigned char>(rest[0]))) ? 2 : 1;
}

// The column continuation lines start at. Lists nested deeper than the window is wide would
// leave no room at all, so the indent stops two columns short of the edge: a double-byte
// character still fits.
int EffectiveIndent(const LayoutState& state) {
  // Example: WrapWidth 10 and WrapIndent 12 give 8; a WrapWidth of 1 gives 0, so continuation
  // lines start at the left edge.
  const int limit = std::max(state.WrapWidth - 2, 0);
  return std::clamp(state.WrapIndent, 0, limit);
}

void DrawOrdinary(const PaintContext& paint, const LayoutState& state, std::string_view piece) {
  const Canvas& canvas = paint.canvas;
  const ViewGeometry& geometry = paint.geometry;
  const PaintSettings& settings = paint.settings;
  const int cw = geometry.charW;
  const int lh = geometry.linePitch;
  // Column 0 is drawn one cell in from the left edge; bold is an overstrike one pixel to the
  // right, and both rule lines span exactly the piece's cells.
  const int x = (state.Column + 1) * cw;
  const int y = state.Line * lh + TextTopOffset(lh);
  canvas.tabbed_text(canvas.context, x, y, piece, cw, cw);
  const int x_end = x + static_cast<int>(piece.size()) * cw;
  if (state.BoldDepth > 0 && !settings.NoBold) {
    canvas.overstrike_text(canvas.context, x + 1, y, piece);
  }
  const bool underline = state.UnderlineDepth > 0 ||
                         (state.UDepth > 0 && settings.Mode >= ViewMode::Html32);
  if (underline && !settings.NoUnderline) {
    canvas.draw_line(canvas.context, LineKind::Underline, x, x_end,
                     state.Line * lh + LineOffset(LineKind::Underline, geometry.charH, lh));
  }
  if (state.StrikeDepth > 0) {
    canvas.draw_line(canvas.context, LineKind::Strike, x, x_end,
                     state.Line * lh + LineOffset(LineKind::Strike, geometry.charH, lh));
  }
}

void DrawPreformatted(const PaintContext& paint, const LayoutState& state,
                      std::string_view piece) {
  const Canvas& canvas = paint.canvas;
  const ViewGeometry& geometry = paint.geometry;
  const int cw = geometry.charW;
  const int lh = geometry.linePitch;
  const int x = (state.Column + 1) * cw;
  const int y = state.Line * lh + TextTopOffset(lh);
  if (paint.settings.TabWidth == 1) {
    // With one-cell tabs the line is cleared to the right edge, so nothing of an earlier
    // picture stays beside the text.
    canvas.opaque_text(canvas.context, x, y, piece, {x, y, geometry.viewWidth, y + lh});
  } else if (!piece.empty()) {
    canvas.tabbed_text(canvas.context, x, y, piece, paint.settings.TabWidth * cw, cw);
  }
}

}  // namespace

int BreakLength(const char* rest, int left, int room) {
  if (left <= room) return std::max(left, 0);
  if (room <= 0) return 0;
  // Example: with room 5 and byte 4 a lead byte, this gives 4, and the double-byte character moves
  // whole to the next line.
  if (IsLeadByte(std::string_view(rest, static_cast<std::size_t>(room)),
                 static_cast<std::size_t>(room - 1))) {
    return room - 1;
  }
  return room;
}

bool PutRun(const PaintContext& paint, LayoutState& state, const char* text, int length,
            bool preformatted) {
  const int line_start = preformatted ? 0 : EffectiveIndent(state);
  if (!preformatted && state.Column < line_start) state.Column = line_start;
  const char* rest = text;
  int left = text != nullptr ? std::max(length, 0) : 0;
  // Most runs of a long page are ordinary text on a line nobody sees that ends before the
  // edge: the cursor only moves on.
  if (!preformatted && left > 0 && left < state.WrapWidth - state.Column &&
      (state.Line < state.FirstPaintLine || state.Line > state.LastPaintLine)) {
    // The strict less-than keeps a run that exactly fills the line off this path. With WrapWidth
    // 80 at column 70, 9 bytes leave the cursor at 79, while 10 go through the loop, which moves
    // the cursor to the next line.
    state.Column += left;
    return false;
  }
  // An empty run still passes once through the loop. As preformatted text with one-cell tabs it
  // clears its painted line, and with no room left it moves the cursor to the next line.
  do {
    const int room = state.WrapWidth - state.Column;
    int piece = BreakLength(rest, left, room);
    if (piece == 0 && left > 0 && state.Column <= line_start) {
      // Example: WrapWidth 1 at column 0 with a double-byte character gives a BreakLength of 0, so
      // both bytes are taken and overhang the edge.
      piece = CharacterLength(rest, left);
    }
    bool ends_at_feed = false;
    if (preformatted && piece > 0) {
      if (const void* feed = std::memchr(rest, '\n', static_cast<std::size_t>(piece))) {
        // The feed ends the piece and is part of it, so the next piece starts after it.
        piece = static_cast<int>(static_cast<const char*>(feed) - rest) + 1;
        ends_at_feed = true;
      }
    }
    if (state.Line >= state.FirstPaintLine && state.Line <= state.LastPaintLine) {
      const std::string_view drawn(rest, static_cast<std::size_t>(piece));
      if (preformatted) {
        DrawPreformatted(paint, state, drawn);
      } else if (piece > 0) {
        DrawOrdinary(paint, state, drawn);
      }
    }
    // A piece that was cut, or that exactly filled the room, ends the line; the next line starts
    // at the indent, or at column 0 for preformatted text.
    if (ends_at_feed || left >= room) {
      ++state.Line;
      state.Column = line_start;
    } else {
      state.Column += piece;
    }
    rest += piece;
    left -= piece;
  } while (left > 0 && state.Line <= state.WindowLines);
  return left > 0;
}

TextColours QuoteColours(const PaintSettings& settings, int depth) {
  TextColours colours;
  colours.text = settings.WindowText;
  if (!settings.NoQuotationColour) {
    if (depth == 1) {
      colours.text = settings.DarkScheme ? kAqua : kNavy;
    } else if (depth >= 2) {
      colours.text = kBlue;
    }
  }
  if (settings.Monochrome) {
    colours.has_background = true;
    colours.background = settings.Window;
  }
  return colours;
}

TextColours LinkColours(const PaintSettings& settings, LinkKind kind) {
  // Inverse video: the window colour becomes the text colour and the text colour the background.
  if (settings.Monochrome) return TextColours{settings.Window, true, settings.WindowText};
  TextColours colours;
  if (kind == LinkKind::Link) {
    colours.text = settings.DarkScheme ? kYellow : kMaroon;
  } else {
    colours.text = settings.DarkScheme ? kFuchsia : kRed;
  }
  return colours;
}

TextColours SummaryColours(const PaintSettings& settings) {
  return TextColours{settings.DarkScheme ? kSilver : kGrey, false, 0};
}

void ApplyColours(const PaintContext& paint, const TextColours& colours) {
  paint.canvas.set_text_colour(paint.canvas.context, colours.text);
  if (colours.has_background) {
    paint.canvas.set_background_colour(paint.canvas.context, colours.background);
  }
}

void SetQuoteColour(const PaintContext& paint, int depth) {
  ApplyColours(paint, QuoteColours(paint.settings, depth));
}

void SetLinkColours(const PaintContext& paint, LinkKind kind) {
  ApplyColours(paint, LinkColours(paint.settings, kind));
}

void SetSummaryColour(const PaintContext& paint) {
  ApplyColours(paint, SummaryColours(paint.settings));
}

}  // namespace kestrel
