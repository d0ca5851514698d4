/*
 * Luma-weighted brightness of a colour and the dark-scheme test built on it.
 */
#include "render/colour.h"

namespace kestrel {

int Brightness(Colour colour) {
  return (299 * RedOf(colour) + 587 * GreenOf(colour) + 114 * BlueOf(colour)) / 1000;
}

bool IsDarkScheme(Colour window_text, Colour window) {
  return Brightness(window_text) >= Brightness(window);
}

}  // namespace kestrel
