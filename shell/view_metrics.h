// The measures every painter and layout rule of the shell works in.
#pragma once

#include <cstdint>

namespace kestrel {

// The platform version word (major * 256 + minor) from which the top and bottom bands are
// 24/20 of the character height instead of 26/20.
inline constexpr std::uint16_t kVersionNewBands = 0x35F;

struct ViewMetrics {
  int charW = 0;      // average character width of the main window's default font, pixels
  int charH = 0;      // that font's height plus its external leading
  int barH = 25;      // height of the top and bottom bands; 25 until the font is measured
  int linePitch = 0;  // vertical distance between text lines, pixels
  int mainWidth = 0;  // client size of the main window
  int mainHeight = 0;
  int viewWidth = 0;  // client size of the view window
  int viewHeight = 0;
};

// The band height for `charH` on platform version `version`: charH * 24 / 20 from version
// 0x35F on, charH * 26 / 20 before (integer arithmetic).
int BarHeight(int charH, std::uint16_t version);

// The line pitch in pixels for the INI index: 0 -> charH, 1 -> charH * 24 / 20,
// 2 -> charH * 28 / 20, any other index -> charH * 32 / 20.
int LinePitchPixels(std::int32_t index, int charH);

// The INI index for a pitch in pixels: charH -> 0; below charH * 52 / 40 -> 1; below
// charH * 60 / 40 -> 2; otherwise 3.
std::int32_t LinePitchIndex(int pitch, int charH);

}  // namespace kestrel
