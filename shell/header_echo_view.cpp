#include "shell/header_echo_view.h"

#include <windows.h>

#include <string>

#include "shell/shell_state.h"

namespace kestrel {

namespace {

void DrawEchoPiece(void*, int column, int row, std::string_view text) {
  const ShellState& shell = Shell();
  if (shell.ViewWindow == nullptr || text.empty()) return;
  // Control bytes, such as the carriage return before each line feed, take a blank cell:
  // drawn as they are, some systems show a box wider than a cell that shifts the rest.
  std::string shown(text);
  for (char& byte : shown) {
    if (static_cast<unsigned char>(byte) < 0x20) byte = ' ';
  }
  HDC device = GetDC(shell.ViewWindow);
  HGDIOBJ previous_font = SelectObject(device, GetStockObject(OEM_FIXED_FONT));
  TextOutA(device, column * shell.Metrics.charW, row * shell.Metrics.charH, shown.data(),
           static_cast<int>(shown.size()));
  SelectObject(device, previous_font);
  ReleaseDC(shell.ViewWindow, device);
}

}  // namespace

HeaderEcho ViewHeaderEcho() { return {nullptr, DrawEchoPiece}; }

}  // namespace kestrel
