#include "shell/header_echo_view.h"

#include <windows.h>

#include <string>

#include "shell/oem_font_drawing.h"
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
  DrawInOemFont(shell.ViewWindow, [&](HDC device) {
    TextOutA(device, column * shell.Metrics.charW, row * shell.Metrics.charH, shown.data(),
             static_cast<int>(shown.size()));
  });
}

}  // namespace

HeaderEcho ViewHeaderEcho() { return {nullptr, DrawEchoPiece}; }

}  // namespace kestrel
