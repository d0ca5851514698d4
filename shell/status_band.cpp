/*
 * Draws the main window's status band straight onto a window DC. StatusBandGeometryOf turns the
 * shared ViewMetrics into pixel positions, and each drawing function recomputes them on every
 * call, so a resize shows with the next text drawn. Each function returns at once when the main
 * window is gone; the message and clear paths erase first, while the stage tag paints over what is
 * there.
 */
#include "shell/status_band.h"

#include <windows.h>

#include "shell/oem_font_drawing.h"
#include "shell/shell_state.h"
#include "text/text_length.h"

namespace kestrel {

namespace {

void FillWithButtonFace(HDC device, int left, int top, int right, int bottom) {
  const RECT area{left, top, right, bottom};
  // A new brush is made for each fill and deleted right after, so no GDI object is held between
  // calls.
  HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(device, &area, brush);
  DeleteObject(brush);
}

// The band belongs to the main window; before it exists and after it is gone there is nowhere
// to draw.
bool HasMainWindow(const ShellState& shell) {
  return shell.MainWindow != nullptr && IsWindow(shell.MainWindow);
}

}  // namespace

StatusBandGeometry StatusBandGeometryOf(const ViewMetrics& metrics) {
  StatusBandGeometry band;
  // Centres the text row in the bottom band: with mainHeight 400, barH 25 and charH 16 it is 400 -
  // 25 + 4 = 379.
  band.TextTop = metrics.mainHeight - metrics.barH + (metrics.barH - metrics.charH) / 2;
  // With mainWidth 640 and charW 8 the message erase stops at 576, and the stage tag starts at 640
  // - 60 = 580, seven and a half characters from the edge.
  band.MessageEraseRight = metrics.mainWidth - 8 * metrics.charW;
  band.StageLeft = metrics.mainWidth - (15 * metrics.charW) / 2;
  band.Bottom = metrics.mainHeight;
  band.Right = metrics.mainWidth;
  return band;
}

void DrawStatusText(std::string_view text) {
  const ShellState& shell = Shell();
  if (!HasMainWindow(shell)) return;
  const StatusBandGeometry band = StatusBandGeometryOf(shell.Metrics);
  HDC device = GetDC(shell.MainWindow);
  FillWithButtonFace(device, 0, band.TextTop, band.MessageEraseRight, band.Bottom);
  SetTextColor(device, GetSysColor(COLOR_BTNTEXT));
  SetBkColor(device, GetSysColor(COLOR_BTNFACE));
  SetBkMode(device, OPAQUE);
  TextOutA(device, 0, band.TextTop, text.data(), LengthOf(text));
  ReleaseDC(shell.MainWindow, device);
}

void ClearStatusBand() {
  const ShellState& shell = Shell();
  if (!HasMainWindow(shell)) return;
  const StatusBandGeometry band = StatusBandGeometryOf(shell.Metrics);
  HDC device = GetDC(shell.MainWindow);
  FillWithButtonFace(device, 0, band.TextTop, band.Right, band.Bottom);
  ReleaseDC(shell.MainWindow, device);
}

void DrawStageTag(std::string_view tag) {
  const ShellState& shell = Shell();
  if (!HasMainWindow(shell)) return;
  const StatusBandGeometry band = StatusBandGeometryOf(shell.Metrics);
  DrawInOemFont(shell.MainWindow, [&](HDC device) {
    TextOutA(device, band.StageLeft, band.TextTop, tag.data(), LengthOf(tag));
  });
}

}  // namespace kestrel
