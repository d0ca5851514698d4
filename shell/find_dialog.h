// The find dialog "SEARCHDLG": the search string, the fold-case check box, a run button that
// finds the next match and a close button. It is modeless, so the page can be read and
// scrolled while it stays open; the message loop hands it its keys.
#pragma once

namespace kestrel {

// Command 110: brings the find dialog to the front when it is open; otherwise creates it from
// the resources of Shell().Instance, owned by the main window, showing the searchstr setting
// and the fold-case option. Its run button stores both (the text cut to 255 bytes) and sends
// command 111 to the main window; its close button and the close request destroy it.
// Shell().FindDialog holds its handle while it is open.
void OpenFindDialog();

}  // namespace kestrel
