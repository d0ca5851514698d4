// The keys of the document view, shared by the view and the main window: scrolling, back,
// tabbing through links and following the focused one.
#pragma once

#include <cstdint>

#include "shell/link_focus.h"

namespace kestrel {

// Handles virtual key `key`: Backspace goes back (command 123) and Tab moves through the
// links, both after dropping every keyboard message still queued; Enter loads the focused
// link (its address into the address field, then command 1); Page Up/Down, Home/End and
// Up/Down scroll by page, to an end or by line; Left and Right scroll eight columns. Tab and
// Enter act only on a rendered page (ShowsLaidOutPage). Other keys do nothing.
void HandleViewKey(int key);

// One Tab with `modifiers` held (Tab reads them from the keyboard): takes the highlight off
// the focused link, moves to NextLinkIndex, and either gives the address field the focus (no
// link) or scrolls the link's first line to the top, highlights it and shows its address in
// the status band. Does nothing outside a rendered page.
void TabThroughLinks(TabModifiers modifiers);

// Inverts the screen area of link `index` in the view (LinkHighlightArea); twice restores
// the picture. An index outside the page's painted links is ignored.
void ToggleLinkHighlight(std::int32_t index);

}  // namespace kestrel
