// The commands that open, save and edit the document file.
#pragma once

namespace kestrel {

// Command 101: the open dialog with the document filters, starting empty. A chosen file is
// loaded: the status band's message is cleared, the path goes into the address field and
// Navigate runs. Cancelled: nothing changes.
void OpenDocumentFile();

// Command 133, and what a load does with a download that is neither a page nor a picture: the
// save dialog with the document filters, proposing ProposedSaveName of the last load's
// resolved path (or the current location's path before any load). A chosen name gets a copy of the
// document file (its full path): "copy SOURCE TARGET" goes to the status band, and when the
// target exists the program asks once more, in a box captioned "よろしいですか？" with that
// line and Yes and No; No keeps the old file. A failed copy is not reported. Without a
// document file there is nothing to save: the status band says so and no dialog opens.
void SaveDocumentFile();

// Command 103: starts the text editor (the editor setting) on the document file, quoted
// (ExternalCommandLine), shown and not waited for; command 104 reads the file again
// afterwards. Without a document file the editor gets "TEMPFILE.HTM" in the folder
// FindTempDir picks, which then becomes the document file. A failed start is not reported.
void EditDocumentFile();

}  // namespace kestrel
