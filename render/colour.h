// Colours of the painters: plain RGB values laid out like the platform's COLORREF.
#pragma once

#include <cstdint>

namespace kestrel {

// 0x00BBGGRR: red in the low byte, as the platform stores a colour.
using Colour = std::uint32_t;

constexpr Colour Rgb(int red, int green, int blue) {
  return static_cast<Colour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int RedOf(Colour colour) { return static_cast<int>(colour & 0xFF); }
constexpr int GreenOf(Colour colour) { return static_cast<int>((colour >> 8) & 0xFF); }
constexpr int BlueOf(Colour colour) { return static_cast<int>((colour >> 16) & 0xFF); }

// The fixed colours of links, quotations and table summaries.
inline constexpr Colour kNavy = Rgb(0, 0, 128);
inline constexpr Colour kAqua = Rgb(0, 255, 255);
inline constexpr Colour kBlue = Rgb(0, 0, 255);
inline constexpr Colour kMaroon = Rgb(128, 0, 0);
inline constexpr Colour kYellow = Rgb(255, 255, 0);
inline constexpr Colour kRed = Rgb(255, 0, 0);
inline constexpr Colour kFuchsia = Rgb(255, 0, 255);
inline constexpr Colour kSilver = Rgb(192, 192, 192);
inline constexpr Colour kGrey = Rgb(128, 128, 128);
inline constexpr Colour kBlack = Rgb(0, 0, 0);
inline constexpr Colour kWhite = Rgb(255, 255, 255);

// (299 red + 587 green + 114 blue) / 1000, integer division, channels 0-255.
int Brightness(Colour colour);

// True for a light-on-dark scheme: the window text is at least as bright as the window.
bool IsDarkScheme(Colour window_text, Colour window);

}  // namespace kestrel
