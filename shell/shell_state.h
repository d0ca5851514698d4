// Everything the running shell keeps between messages, in one record.
//
// The program has one ShellState, reached through Shell(); window procedures and command
// handlers read and write it there. It is the one root of the program's records, the current
// location and the HTTP client's among them, so that a test gets a fresh set with ResetShell().
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "document/document.h"
#include "document/find_text.h"
#include "document/open_file.h"
#include "net/http_fetch.h"
#include "net/url.h"
#include "render/layout_checkpoints.h"
#include "render/scroll_state.h"
#include "shell/history_ring.h"
#include "shell/navigate.h"
#include "shell/settings.h"
#include "shell/view_metrics.h"
#include "shell/view_options.h"

namespace kestrel {

inline constexpr char kMainWindowClass[] = "Kestrel";
inline constexpr char kMainWindowCaption[] = "Kestrel";
inline constexpr char kViewWindowClass[] = "kst_childWClass";
inline constexpr char kHistoryLogName[] = "history.log";
// The vertical scroll bar's width until the main window asks the platform.
inline constexpr int kDefaultScrollBarWidth = 17;

struct ShellState {
  HINSTANCE Instance = nullptr;
  HWND MainWindow = nullptr;
  HWND ViewWindow = nullptr;
  HWND AddressField = nullptr;
  HWND LoadButton = nullptr;
  HWND FindDialog = nullptr;  // the modeless find dialog while it is open
  HMENU Menu = nullptr;
  HACCEL Accelerators = nullptr;
  HICON MainIcon = nullptr;

  // Major version * 256 + minor version of the platform.
  std::uint16_t PlatformVersion = 0;
  int ScrollBarWidth = kDefaultScrollBarWidth;
  // The working directory at start-up; temporary files may go there.
  std::string StartDirectory;
  // "history.log" in the start-up directory: the addresses loaded in this run. Null when it
  // could not be opened.
  OpenFile HistoryLog;

  ViewMetrics Metrics;
  Settings UserSettings;
  ViewOptions Options;

  // The loaded document: line store, character codes and element tree.
  std::unique_ptr<Document> Doc = MakeDocument();

  // Where the program navigates from: addresses are resolved against it and a fetch sends its
  // user name and password. Empty until the first load.
  UrlParts Location;
  // Page loading: the back history, what the view shows, and the HTTP client's records.
  HistoryRing History;
  LoadState Load;
  HttpSession Http;

  // Where the view is scrolled to, and how far it can go.
  ScrollState Scroll;
  // Where earlier paints of the laid-out page stood, so that a paint far down a long page
  // starts close above its window. They notice a new tree and a change of the layout by
  // themselves.
  LayoutCheckpoints Checkpoints;
  // The part of a mouse-wheel turn too small to scroll a line yet (WheelLines).
  int WheelPending = 0;
  // The link Tab last moved to, an index into Doc->Tree.LinkTable; -1 for none. A new page
  // keeps it, so Tab goes on from where it was.
  std::int32_t FocusedLink = -1;
  // Where the next find (F3) begins. Loads keep it, so a search goes on in the next page of a
  // long text; it goes back to the top after the last match and when it lies beyond the
  // document.
  SearchPosition FindPosition;
  // The line-position display of the top band as last drawn ("%4d -%5d"), so the main
  // window's paint can draw it again after it was covered. Empty until the first scroll.
  std::string PositionDisplay;
};

// The program's one ShellState.
ShellState& Shell();

// Replaces the ShellState with a fresh one (closing the history log and giving back the
// socket library if a fetch started it), for tests.
void ResetShell();

}  // namespace kestrel
