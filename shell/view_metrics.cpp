/*
 * Derives the band height and the line pitch from the character height, and maps a pitch back to
 * its INI index.
 */
#include "shell/view_metrics.h"

namespace kestrel {

int BarHeight(int charH, std::uint16_t version) {
  return version >= kVersionNewBands ? charH * 24 / 20 : charH * 26 / 20;
}

int LinePitchPixels(std::int32_t index, int charH) {
  switch (index) {
    case 0:
      return charH;
    case 1:
      return charH * 24 / 20;
    case 2:
      return charH * 28 / 20;
    default:
      return charH * 32 / 20;
  }
}

std::int32_t LinePitchIndex(int pitch, int charH) {
  if (pitch == charH) return 0;
  // For charH 20 the pitches 20, 24, 28 and 32 map back to 0, 1, 2 and 3.
  if (pitch < charH * 52 / 40) return 1;
  if (pitch < charH * 60 / 40) return 2;
  return 3;
}

}  // namespace kestrel
