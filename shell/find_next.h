// Command 111 (F3, the menu and the find dialog's run button): the next match of the search
// string in the document's lines, scrolled into view and drawn in red.
#pragma once

namespace kestrel {

// Looks for the searchstr setting from Shell().FindPosition on with FindNext, in the lines the
// view shows (an HTML view is switched to the source view first, with command 118). An empty
// search string posts command 110 instead. A match is scrolled to (its wrapped row, or its
// line and column) and drawn over in red where the view shows it; the red stays until that
// part of the view is painted again. No match up to the end: the message box
// "見つかりません" with the caption "KST", and the next search starts at the top.
void FindNextMatch();

}  // namespace kestrel
