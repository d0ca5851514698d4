// Page loading: the load command, the back history's commands and what the view shows.
#pragma once

#include <cstdint>
#include <string>

#include "net/http_request.h"
#include "net/http_response.h"

namespace kestrel {

// What the view shows and the load under way. One per program, in ShellState.
struct LoadState {
  // The local file the view shows: the file itself, or the temporary file a fetch wrote.
  std::string DocumentPath;
  // Its file-name part, the title's display name.
  std::string DocumentName;
  // The canonical address of the last load that got as far as an answer.
  std::string Address;
  // The resolved path of the last load: the save dialog proposes a name from it.
  std::string ResolvedPath;
  // The line to scroll to once the page is read: 0 for a new page, the saved line going back.
  std::int32_t ScrollTarget = 0;
  bool FromBack = false;
  // How the last answer was classified; a local file is always a Document.
  ContentKind Kind = ContentKind::Document;
};

// Command 1: loads the address in the address field. The history moves on; the text is
// resolved against the shell's Location (or the page's base address); an http address is fetched
// into "TEMPFILE.HTM" in the folder FindTempDir picks, anything else is read as a local file.
// The canonical address goes into the address field and the history log. A picture goes to
// the image viewer (StartImageViewer), any other download to the save command; neither enters
// the history. A document is read with ReadTxt, titled, shown
// and scrolled to its target line. A failed resolution or fetch steps back (StepBack): the
// previous page stays, its address returns to the field and the Location is put back.
// A load asked for while a fetch runs (from inside its message pumping) is ignored.
// Heap checkpoints (HeapCheck): "pserr" after a failed resolution, "pUrl" once the address is
// resolved and traced, "path" after a failed fetch, "nottext" for a download that is not a
// page, "text" before a page's address goes into the history.
void Navigate();

// Command 123: shows the page before the current one in the history at the line where it was
// left, without storing anything in the history. Does nothing when that slot is empty.
void GoBack();

// After a failed load or a download that is not a page: the history returns to the page
// shown, whose address goes back into the address field and into the Location (then the
// page's base address, if it has one). Nothing is loaded.
void StepBack();

// Commands 124 and 125: load the home page or the search page setting.
void GoHome();
void GoSearch();

// Command 104: reads the file the view shows again (no network access).
void ReloadDocument();

// Reads Shell().Load.DocumentPath into the line store with ReadTxt (handing it the settings
// the pipeline reads), titles the main window with Load.DocumentName and the text's size, and
// shows it from line Load.ScrollTarget.
void ShowDocumentFile();

// The keys held now, which choose how a fetch asks (HttpFetch): Shift, Alt and Ctrl.
HeldKeys KeysHeldNow();

}  // namespace kestrel
