// The tree listing: the element tree itself, one node per line, indented by depth. It is the
// HTML view when wrapping is off.
#pragma once

#include "document/page_tree.h"
#include "render/paint_context.h"

namespace kestrel {

// Parks the form controls, then lists tree.TreeRoot from document line paint.scroll->Top:
// each node one tab width right of its parent and paint.scroll->Left cells to the left, with
// no margin cell; an element as its name and its attributes ("name = value", single blanks
// between), a text as its length in bytes and, five cells further, the text itself. Stops
// below the window; after a complete listing shrinks the vertical scroll range
// (FitScrollRange). Returns the last listed line relative to the window top. Walks without
// recursion. Throws std::invalid_argument for a canvas with an empty slot; lists nothing
// without a tree or with a character width or line pitch below 1.
PaintResult DrawTreeView(const PaintContext& paint, const PageTree& tree);

}  // namespace kestrel
