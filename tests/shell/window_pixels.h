// Reading back what a window shows, for tests that check drawing: the pixels of a rectangle of
// a window's client area, how many of them differ from a background colour or are of one
// colour (the red of a found match), and the view made exactly so many lines high, so that
// what a scroll brings into it is known to the pixel.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "shell/shell_state.h"

namespace kestrel::testing {

// The red a found match is drawn in.
inline constexpr COLORREF kRed = RGB(255, 0, 0);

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

// How many pixels of the rectangle are `colour`.
inline int PixelsOfColour(HWND window, int left, int top, int right, int bottom,
                          COLORREF colour) {
  int count = 0;
  for (const COLORREF pixel : Pixels(window, left, top, right, bottom)) {
    if (pixel == colour) ++count;
  }
  return count;
}

// Makes the view's client area exactly `lines` line pitches high. The horizontal scroll bar
// comes and goes with the range the new size gives, so this may take a few steps.
inline void SetViewLines(int lines) {
  const HWND view = Shell().ViewWindow;
  const int wanted = lines * Shell().Metrics.linePitch;
  for (int attempt = 0; attempt < 4 && Shell().Metrics.viewHeight != wanted; ++attempt) {
    RECT frame{};
    GetWindowRect(view, &frame);
    const int height = (frame.bottom - frame.top) + wanted - Shell().Metrics.viewHeight;
    SetWindowPos(view, nullptr, 0, 0, frame.right - frame.left, height,
                 SWP_NOMOVE | SWP_NOZORDER);
  }
  ASSERT_EQ(Shell().Metrics.viewHeight, wanted);
  InvalidateRect(view, nullptr, TRUE);
  UpdateWindow(view);
}

}  // namespace kestrel::testing
