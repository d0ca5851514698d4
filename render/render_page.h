// The page renderer: lays the element tree out as rows of fixed-pitch text on every paint.
#pragma once

#include "document/page_tree.h"
#include "render/layout_checkpoints.h"
#include "render/paint_context.h"

namespace kestrel {

// Paints tree.TreeRoot for the view scrolled to paint.scroll->Top: walks the tree from the
// root with a fresh layout cursor, draws what falls on the window lines of `area`, moves every
// form control it reaches to its cell, sets the caption from the page title, and refills
// LinkTable and ImageTable (LinkCount and ImageCount count the filled records; a table that is
// full takes no more, the items are still drawn). Stops at the first node that starts below
// the window and cuts the last run there; after a walk that reached the end it shrinks the
// vertical scroll range (FitScrollRange). Under DarkScheme lines are drawn with the white pen.
// A tab width below 1 is taken as 1 and one above 256 as 256.
//
// With `checkpoints`, the walk starts from the nearest checkpoint above the first line of
// `area` that earlier paints of this tree left there, and leaves new ones as it goes; the
// result is the same as without.
//
// Throws std::invalid_argument for a canvas with an empty slot, before drawing. Nothing
// happens without a tree or with a character width or line pitch below 1.
PaintResult RenderPage(const PaintContext& paint, PageTree& tree, const PaintRectangle& area,
                       LayoutCheckpoints* checkpoints = nullptr);

// Lays the page out about `lines` document lines past the last checkpoint that paints under
// `paint`'s window and settings left (from the top when there is none), leaving checkpoints
// as a paint does, so that a later paint anywhere down there starts close above its window.
// It draws nothing and changes nothing a paint shows: the canvas is only asked for control
// sizes, and the link and image tables, their counts and *paint.scroll stay as they were.
// True once the checkpoints reach the end of the page (then it does nothing); true without a
// tree, as RenderPage paints nothing then.
bool LayOutAhead(const PaintContext& paint, PageTree& tree, LayoutCheckpoints& checkpoints,
                 std::int32_t lines);

}  // namespace kestrel
