/*
 * Turns a view click into a cell plus the view mode and wrap state, and on a left click shows the
 * link's address and loads it by sending CMD_LOAD to the main window.
 */
#include "shell/link_click.h"

#include <windows.h>

#include "feedback/feedback.h"
#include "shell/resource_ids.h"
#include "shell/shell_state.h"

namespace kestrel {

std::optional<LinkClick> ClickAt(int x, int y) {
  const ShellState& shell = Shell();
  // Unmeasured metrics would mean a division by zero below.
  if (shell.Metrics.charW <= 0 || shell.Metrics.linePitch <= 0) return std::nullopt;
  LinkClick click;
  click.column = x / shell.Metrics.charW;
  click.line = y / shell.Metrics.linePitch + shell.Scroll.Top;
  click.view_mode = shell.Options.Mode;
  click.wrap = shell.Options.Wrap != 0 ? WrapMode::On : WrapMode::Off;
  click.wrap_width = shell.Scroll.WrapWidth;
  return click;
}

void FollowLinkAt(int x, int y) {
  ShellState& shell = Shell();
  const std::optional<LinkClick> click = ClickAt(x, y);
  if (!click) return;
  const auto target = LinkTargetAt(*shell.Doc, *click);
  if (!target) return;
  // The address is copied out before the load replaces the tree it may point into.
  const std::string address = target->address;
  ShowStatus(address);
  SetWindowTextA(shell.AddressField, address.c_str());
  SendMessageA(shell.MainWindow, WM_COMMAND, CMD_LOAD, 0);
}

}  // namespace kestrel
