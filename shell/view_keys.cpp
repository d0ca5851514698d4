/*
 * Turns view key presses into scroll messages to the view, commands to the main window, and moves
 * of a link focus. The focus is kept in the shared shell state as an index into the link table
 * that the last paint filled. Every read of a link goes through PaintedLink, which bounds the
 * index by both LinkCount and the table size, because a paint can refill the table between calls.
 * A highlight is an inversion, so the focus code must take the old highlight off before moving and
 * put the new one on after scrolling.
 */
#include "shell/view_keys.h"

#include <windows.h>

#include <algorithm>

#include "feedback/feedback.h"
#include "shell/resource_ids.h"
#include "shell/scroll_ranges.h"
#include "shell/scrolling.h"
#include "shell/shell_state.h"

namespace kestrel {

namespace {

// The links the last paint recorded; the count never reaches past the table.
std::int32_t PaintedLinkCount(const PageTree& tree) {
  // Caps the table size to what an int32 holds before clamping, so a huge table cannot turn into a
  // negative bound.
  const auto table_size = static_cast<std::int32_t>(
      std::min<std::size_t>(tree.LinkTable.size(), INT32_MAX));
  // A negative LinkCount gives 0 links, and a count of 5 with a 3-entry table gives 3.
  return std::clamp(tree.LinkCount, 0, table_size);
}

const LinkRecord* PaintedLink(const ShellState& shell, std::int32_t index) {
  const PageTree& tree = shell.Doc->Tree;
  // Rejects -1, the no-focus index, along with anything past the painted links.
  if (index < 0 || index >= PaintedLinkCount(tree)) return nullptr;
  return &tree.LinkTable[static_cast<std::size_t>(index)];
}

// Keys typed ahead while a page loads or the view scrolls would repeat the move; they go.
void DropQueuedKeys() {
  MSG message;
  // PM_REMOVE takes each keyboard message off the queue, and the loop ends when none is left.
  while (PeekMessageA(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
}

void SendCommand(int command) {
  SendMessageA(Shell().MainWindow, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

void SendScroll(UINT message, int code) {
  SendMessageA(Shell().ViewWindow, message, static_cast<WPARAM>(code), 0);
}

// The high-order bit of GetKeyState is set while the key is down.
bool KeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

void FollowFocusedLink() {
  const ShellState& shell = Shell();
  if (!ShowsLaidOutPage(shell.Options.Mode, shell.Doc->Tree.TreeRoot)) return;
  const LinkRecord* link = PaintedLink(shell, shell.FocusedLink);
  // A link without an address has nowhere to go.
  if (link == nullptr || link->Target == nullptr) return;
  ShowStatus(link->Target);
  SetWindowTextA(shell.AddressField, link->Target);
  SendCommand(CMD_LOAD);
}

}  // namespace

void ToggleLinkHighlight(std::int32_t index) {
  const ShellState& shell = Shell();
  const LinkRecord* link = PaintedLink(shell, index);
  if (link == nullptr || shell.ViewWindow == nullptr) return;
  const LinkArea area = LinkHighlightArea(*link, shell.Scroll.Top, shell.Metrics.charW,
                                          shell.Metrics.linePitch, shell.Scroll.WrapWidth);
  HDC device = GetDC(shell.ViewWindow);
  for (int i = 0; i < area.Count; ++i) {
    const PixelBox& box = area.Boxes[static_cast<std::size_t>(i)];
    PatBlt(device, box.x, box.y, box.width, box.height, DSTINVERT);
  }
  ReleaseDC(shell.ViewWindow, device);
}

void TabThroughLinks(TabModifiers modifiers) {
  ShellState& shell = Shell();
  if (!ShowsLaidOutPage(shell.Options.Mode, shell.Doc->Tree.TreeRoot)) return;
  // Inverting twice restores the picture, so the old highlight must come off before the index
  // changes.
  if (PaintedLink(shell, shell.FocusedLink) != nullptr) ToggleLinkHighlight(shell.FocusedLink);
  shell.FocusedLink =
      NextLinkIndex(shell.FocusedLink, PaintedLinkCount(shell.Doc->Tree), modifiers);
  // An index of -1 means no link is focused, and the keyboard focus goes to the address field
  // instead.
  if (shell.FocusedLink == -1) {
    SetFocus(shell.AddressField);
    return;
  }
  const std::int32_t start_line = shell.Doc->Tree.LinkTable[shell.FocusedLink].StartLine;
  ScrollLines(ScrollThumbPosition, start_line);
  // Scrolling repaints, and the paint fills the link table afresh: read the link again.
  const LinkRecord* link = PaintedLink(shell, shell.FocusedLink);
  if (link == nullptr) return;
  ToggleLinkHighlight(shell.FocusedLink);
  ShowStatus(link->Target != nullptr ? link->Target : "");
}

void HandleViewKey(int key) {
  switch (key) {
    case VK_BACK:
      DropQueuedKeys();
      SendCommand(CMD_BACK);
      break;
    case VK_TAB:
      DropQueuedKeys();
      TabThroughLinks({KeyHeld(VK_CONTROL), KeyHeld(VK_SHIFT)});
      break;
    case VK_RETURN:
      FollowFocusedLink();
      break;
    case VK_PRIOR:
      SendScroll(WM_VSCROLL, ScrollPageBack);
      break;
    case VK_NEXT:
      SendScroll(WM_VSCROLL, ScrollPageOn);
      break;
    case VK_END:
      SendScroll(WM_VSCROLL, ScrollToEnd);
      break;
    case VK_HOME:
      SendScroll(WM_VSCROLL, ScrollToStart);
      break;
    case VK_UP:
      SendScroll(WM_VSCROLL, ScrollLineBack);
      break;
    case VK_DOWN:
      SendScroll(WM_VSCROLL, ScrollLineOn);
      break;
    case VK_LEFT:
      SendScroll(WM_HSCROLL, ScrollPageBack);
      break;
    case VK_RIGHT:
      SendScroll(WM_HSCROLL, ScrollPageOn);
      break;
    default:
      break;
  }
}

}  // namespace kestrel
