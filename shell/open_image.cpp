#include "shell/open_image.h"

#include <windows.h>

#include "document/heap_check.h"
#include "feedback/feedback.h"
#include "net/external_command.h"
#include "net/follow_link.h"
#include "net/http_fetch.h"
#include "net/http_request.h"
#include "net/local_path.h"
#include "net/temp_dir.h"
#include "net/url.h"
#include "shell/header_echo_view.h"
#include "shell/history_ring.h"
#include "shell/link_click.h"
#include "shell/navigate.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"

namespace kestrel {

namespace {

constexpr char kTemporaryImageName[] = "TEMPFILE.BIN";

// The page stays: paint it again over the trace lines and the header echo the fetch drew.
void RepaintKeptPage() {
  if (Shell().ViewWindow != nullptr) InvalidateRect(Shell().ViewWindow, nullptr, TRUE);
}

// Fetches the image into the temporary file; false when nothing arrived. The history has not
// moved on, so the entry before the current page is the Referer.
bool FetchImage(const ResolvedUrl& url, const std::string& address, const std::string& file) {
  ShellState& shell = Shell();
  HttpSession& session = shell.Http;
  session.Location = &shell.Location;
  session.WaitTime = shell.UserSettings.WaitTime;
  session.Echo = ViewHeaderEcho();
  session.PostBody.reset();
  // The document size limit cuts pages as they are read, not pictures; the fetch's own bound
  // still keeps an endless answer from filling the disk.
  session.BodyLimit = kMaxBodyBytes;
  const HistorySlot& previous = shell.History.Slots[HistorySlotBefore(shell.History.Current)];
  const int received = HttpFetch(session, address, url.host, url.port, url.path, file,
                                 KeysHeldNow(), previous.Address);
  // A quit met inside the fetch's message pumping ends the program here: its window is gone.
  if (session.QuitRequested) {
    SaveSettingsAndHistory();
    ExitProcess(1);
  }
  return received != 0;
}

// Shows a text answer (or a local file) as a page: it gets a history entry of its own under
// `address`, while the address field keeps the page's address.
void ShowAsPage(const std::string& address, const std::string& file) {
  ShellState& shell = Shell();
  AdvanceHistory(shell.History, shell.Scroll.Top);
  HistorySlot* slot = CurrentSlot(shell.History);
  *slot = HistorySlot{};
  HeapCheck("img fail");
  slot->Address = address;
  LoadState& load = shell.Load;
  load.DocumentPath = file;
  std::string directory;
  SplitDirFile(file, directory, load.DocumentName);
  load.ScrollTarget = 0;
  load.FromBack = false;
  load.Kind = ContentKind::Document;
  ShowDocumentFile();
}

}  // namespace

void OpenImage(int x, int y) {
  ShellState& shell = Shell();
  // One fetch at a time: a click from inside a running fetch's message pumping starts none.
  if (shell.Http.Running) return;
  const std::optional<LinkClick> click = ClickAt(x, y);
  if (!click) return;
  const auto source = ImageSourceAt(*shell.Doc, *click);
  if (!source) return;
  ShowStatus(*source);
  ClearStatus();

  // The page shown stays the page whose links are followed: the location it set is put back
  // whole once the image is fetched. Until then the image's own user name and password (or
  // none) are the ones its request carries, never the page's.
  const UrlParts page_location = shell.Location;
  std::string text = *source;
  ResolvedUrl url;
  if (ParseUrl(text, shell.Location, shell.Doc->Tree.BaseHref, url, nullptr,
               KeepPath::Yes) == 0) {
    shell.Location = page_location;
    HeapCheck("img parse");
    return;
  }

  const HCURSOR previous_cursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  TraceLine(40, "scheme=" + url.scheme + "\n");
  TraceLine(60, "host  =" + url.host + "\n");
  TraceLine(80, "path  =" + url.path + "\n");

  std::string address;
  std::string file;
  ContentKind kind = ContentKind::Document;
  if (url.scheme == "http") {
    HeapCheck("img purl");
    // The port belongs in the address: the history entry must lead back to the same server.
    address = CanonicalAddress(url);
    file = FindTempDir(ReadTempDirSources(shell.StartDirectory)) + kTemporaryImageName;
    const bool received = FetchImage(url, address, file);
    shell.Location = page_location;
    if (!received) {
      HeapCheck("img path");
      SetCursor(previous_cursor);
      RepaintKeptPage();
      return;
    }
    kind = shell.Http.ResponseKind;
  } else {
    shell.Location = page_location;
    // The resolved path, as a load records a local file: the source as written may be
    // relative to the page and would lead nowhere from the history.
    file = std::string(CutToCharacters(url.path, kMaxPathBytes));
    address = file;
  }
  HeapCheck("img");
  SetCursor(previous_cursor);

  if (kind == ContentKind::Document) {
    ShowAsPage(address, file);
    return;
  }
  HeapCheck("img succ");
  RepaintKeptPage();
  StartImageViewer(file);
}

void StartImageViewer(const std::string& file) {
  ShellState& shell = Shell();
  WinExec(ExternalCommandLine(shell.UserSettings.ImageViewer, file).c_str(), SW_SHOW);
  SetFocus(shell.ViewWindow);
}

}  // namespace kestrel
