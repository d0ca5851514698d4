// The Edit menu's clipboard commands, and the copy of the view's visible text.
#pragma once

namespace kestrel {

// Commands 143 (cut), 145 (paste), 146 (delete: the selection replaced by nothing, not
// undoable) and 147 (select all) go as the edit control's own messages to the window with the
// keyboard focus: the address field or a form control. The view, and any window that is not
// an edit control, ignores them.
void CutSelection();
void PasteClipboard();
void DeleteSelection();
void SelectAll();

// Command 144: an edit control with the focus (the address field, or a form's text field)
// copies its selection; anywhere else the view's visible text is copied (CopyVisibleText).
void CopySelection();

// Draws the converted lines visible in the view again in red on the window colour, in the
// fixed font with tab stops every 8 cells, and puts them on the clipboard as plain text
// (CF_TEXT), each line with its own line feed (SelectVisibleText). The red stays until the
// view is painted again. Nothing goes onto the clipboard when no line is visible.
void CopyVisibleText();

}  // namespace kestrel
