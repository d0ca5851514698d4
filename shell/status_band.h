// The status band at the bottom of the main window: a message on the left and a stage tag
// near the right end, drawn straight into the window the moment they are called, so they show
// while a long operation runs without any message being handled. Nothing is stored: the band
// shows whatever was drawn last, and a repaint of the main window does not bring it back.
#pragma once

#include <string_view>

#include "shell/view_metrics.h"

namespace kestrel {

// Where the band's texts go, in main-window client pixels.
struct StatusBandGeometry {
  int TextTop = 0;           // mainHeight - barH + (barH - charH) / 2
  int MessageEraseRight = 0; // mainWidth - 8 * charW: ShowStatus erases from 0 up to here
  int StageLeft = 0;         // mainWidth - (15 * charW) / 2
  int Bottom = 0;            // mainHeight
  int Right = 0;             // mainWidth
};

// The band's places for the main window's client size in `metrics`.
StatusBandGeometry StatusBandGeometryOf(const ViewMetrics& metrics);

// Erases the message area (up to the stage tag) with the button-face colour and draws `text`
// (Shift_JIS) from the left edge in the system font, button text on button face. A text
// longer than the area runs on over the stage tag. Nothing happens without a main window.
void DrawStatusText(std::string_view text);

// Erases the whole band, the stage tag with it.
void ClearStatusBand();

// Draws `tag` (normally seven characters) at the stage position in the OEM fixed font and the
// device context's default colours, without erasing first: a tag as long as the last one
// covers it, a shorter one leaves its tail.
void DrawStageTag(std::string_view tag);

}  // namespace kestrel
