// Reading back what a window shows, for tests that check drawing: the pixels of a rectangle of
// a window's client area, and how many of them differ from a background colour.
#pragma once

#include <windows.h>

#include <vector>

namespace kestrel::testing {

// The pixels of a rectangle of a window's client area, row by row.
inline std::vector<COLORREF> Pixels(HWND window, int left, int top, int right, int bottom) {
  std::vector<COLORREF> pixels;
  HDC device = GetDC(window);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) pixels.push_back(GetPixel(device, x, y));
  }
  ReleaseDC(window, device);
  return pixels;
}

// How many pixels of the rectangle differ from `background`: the ink drawn there.
inline int InkIn(HWND window, int left, int top, int right, int bottom, COLORREF background) {
  int ink = 0;
  for (const COLORREF pixel : Pixels(window, left, top, right, bottom)) {
    if (pixel != background) ++ink;
  }
  return ink;
}

}  // namespace kestrel::testing
