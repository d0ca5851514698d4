#include "shell/navigate.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "document/heap_check.h"
#include "document/read_txt.h"
#include "feedback/feedback.h"
#include "net/http_fetch.h"
#include "net/http_request.h"
#include "net/local_path.h"
#include "net/temp_dir.h"
#include "net/url.h"
#include "shell/commands.h"
#include "shell/header_echo_view.h"
#include "shell/history_ring.h"
#include "shell/open_image.h"
#include "shell/resource_ids.h"
#include "shell/scroll_ranges.h"
#include "shell/scrolling.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "shell/window_text.h"

namespace kestrel {

namespace {

constexpr char kTemporaryDocumentName[] = "TEMPFILE.HTM";

enum class LoadEntry { Fresh, FromBack };

const char* BaseHref() { return Shell().Doc->Tree.BaseHref; }

void AppendToHistoryLog(const std::string& address) {
  std::FILE* log = Shell().HistoryLog.get();
  if (log == nullptr) return;
  std::fputs(address.c_str(), log);
  std::fputc('\n', log);
  std::fflush(log);
}

// The settings the pipeline reads from the document record.
void HandSettingsToDocument() {
  ShellState& shell = Shell();
  shell.Doc->CommentMode = shell.UserSettings.CommentMode;
  shell.Doc->SizeLimitKB = shell.UserSettings.SizeLimitKB;
  shell.Doc->PlatformVersion = shell.PlatformVersion;
}

// Ends the process with status 1 from inside a load, after writing what must not be lost.
[[noreturn]] void EndDuringLoad() {
  SaveSettingsAndHistory();
  ExitProcess(1);
}

// Fetches the resolved http address into the temporary file; false when nothing arrived.
bool FetchToTemporaryFile(const ResolvedUrl& url, const std::string& address,
                          std::string& file_name) {
  ShellState& shell = Shell();
  file_name = FindTempDir(ReadTempDirSources(shell.StartDirectory)) + kTemporaryDocumentName;
  HttpSession& session = shell.Http;
  session.Location = &shell.Location;
  session.WaitTime = shell.UserSettings.WaitTime;
  session.Echo = ViewHeaderEcho();
  // The size limit bounds what is stored as well as what is read; without one, an endless
  // answer still stops short of filling the disk.
  session.BodyLimit = shell.UserSettings.SizeLimitKB > 0
                          ? std::int64_t{shell.UserSettings.SizeLimitKB} * 1024
                          : kMaxBodyBytes;
  const HistorySlot& previous =
      shell.History.Slots[HistorySlotBefore(shell.History.Current)];
  const int received = HttpFetch(session, address, url.host, url.port, url.path, file_name,
                                 KeysHeldNow(), previous.Address);
  // A quit met inside the fetch's message pumping ends the program here and now: the window
  // it belonged to is gone. The settings changed before the load are kept all the same.
  if (session.QuitRequested) EndDuringLoad();
  return received != 0;
}

// The page stays when a load brings no new one (a fetch that failed, a download, a file that
// cannot be read): paint it again over the header echo and the trace lines the load left in
// the view.
void RepaintKeptPage() {
  if (Shell().ViewWindow != nullptr) InvalidateRect(Shell().ViewWindow, nullptr, TRUE);
}

// Runs the messages already queued, so that the window is up to date before the save dialog.
void DrainMessageQueue() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) EndDuringLoad();
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void NavigateFrom(LoadEntry entry) {
  ShellState& shell = Shell();
  if (shell.Http.Running) return;
  LoadState& load = shell.Load;
  if (entry == LoadEntry::Fresh) {
    AdvanceHistory(shell.History, shell.Scroll.Top);
    load.FromBack = false;
    load.ScrollTarget = 0;
  }

  std::string text = WindowText(shell.AddressField);
  // A failed fetch leaves the location where the page shown put it.
  const UrlParts saved_location = shell.Location;
  ResolvedUrl url;
  std::string fragment;
  if (ParseUrl(text, shell.Location, BaseHref(), url, &fragment, KeepPath::No) == 0) {
    StepBack();
    HeapCheck("pserr");
    return;
  }

  const HCURSOR previous_cursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  TraceLine(20, "url   =" + text + "\n");
  TraceLine(40, "scheme=" + url.scheme + "\n");
  TraceLine(60, "host  =" + url.host + "\n");
  TraceLine(80, "path  =" + url.path + "\n");
  HeapCheck("pUrl");
  load.ResolvedPath = url.path;

  std::string address;
  ContentKind kind = ContentKind::Document;
  if (url.scheme != "http") {
    address = url.path;
    load.DocumentPath = std::string(CutToCharacters(url.path, kMaxPathBytes));
    load.DocumentName.clear();
  } else {
    address = CanonicalAddress(url);
    std::string file_name;
    if (!FetchToTemporaryFile(url, address, file_name)) {
      HeapCheck("path");
      RepaintKeptPage();
      StepBack();
      SetCursor(previous_cursor);
      // The whole location goes back: the page shown may be a local file, and an http scheme
      // left behind would resolve its relative links as addresses on the failed host.
      shell.Location = saved_location;
      return;
    }
    load.DocumentPath = file_name;
    kind = shell.Http.ResponseKind;
  }
  load.Kind = kind;
  load.Address = address;

  SetWindowTextA(shell.AddressField, address.c_str());
  AppendToHistoryLog(address);
  SetCursor(previous_cursor);

  if (kind != ContentKind::Document) {
    // Downloads that are not pages never enter the history.
    RepaintKeptPage();
    StepBack();
    HeapCheck("nottext");
    if (kind == ContentKind::Image) {
      StartImageViewer(load.DocumentPath);
    } else {
      DrainMessageQueue();
      RunCommand(CMD_SAVE_FILE);
    }
    return;
  }

  if (entry == LoadEntry::Fresh) {
    HeapCheck("text");
    if (HistorySlot* slot = CurrentSlot(shell.History)) slot->Address = address;
  }
  std::string directory;
  SplitDirFile(load.DocumentPath, directory, load.DocumentName);
  ShowDocumentFile();
  SetFocus(shell.ViewWindow);
}

}  // namespace

HeldKeys KeysHeldNow() {
  HeldKeys keys;
  keys.shift = GetKeyState(VK_SHIFT) < 0;
  keys.alt = GetKeyState(VK_MENU) < 0;
  keys.ctrl = GetKeyState(VK_CONTROL) < 0;
  return keys;
}

void ShowDocumentFile() {
  ShellState& shell = Shell();
  HandSettingsToDocument();
  if (ReadTxt(*shell.Doc, shell.Load.DocumentPath)) {
    SetWindowTextA(shell.MainWindow, TitleText(shell.Doc->Lines, shell.Load.DocumentName).c_str());
  }
  // A new text is painted whole, and so is the page kept when the file could not be read.
  RepaintKeptPage();
  // ReadTxt moves the character-code choice back to AUTO for every new text.
  ShowCharCodeCheck();
  UpdateScrollRanges();
  ScrollLines(ScrollThumbPosition, shell.Load.ScrollTarget);
}

void Navigate() { NavigateFrom(LoadEntry::Fresh); }

void StepBack() {
  ShellState& shell = Shell();
  if (const HistorySlot* slot = StepToPrevious(shell.History)) {
    SetWindowTextA(shell.AddressField, slot->Address.c_str());
    SplitUrl(slot->Address, shell.Location);
  }
  if (const char* base = BaseHref()) SplitUrl(base, shell.Location);
}

void GoBack() {
  ShellState& shell = Shell();
  if (shell.Http.Running) return;
  ClearStatus();
  const HistorySlot* slot = StepToPrevious(shell.History);
  if (slot == nullptr) return;
  SetWindowTextA(shell.AddressField, slot->Address.c_str());
  shell.Load.ScrollTarget = slot->SavedLine;
  SplitUrl(slot->Address, shell.Location);
  if (const char* base = BaseHref()) SplitUrl(base, shell.Location);
  shell.Load.FromBack = true;
  NavigateFrom(LoadEntry::FromBack);
}

void GoHome() {
  ClearStatus();
  SetWindowTextA(Shell().AddressField, Shell().UserSettings.HomePage.c_str());
  Navigate();
}

void GoSearch() {
  ClearStatus();
  SetWindowTextA(Shell().AddressField, Shell().UserSettings.SearchPage.c_str());
  Navigate();
}

void ReloadDocument() {
  ShellState& shell = Shell();
  if (shell.Load.DocumentPath.empty()) return;
  shell.Load.ScrollTarget = shell.Scroll.Top;
  ShowDocumentFile();
}

}  // namespace kestrel
