// Clicks in the view: the cell under the pointer (a right click opens the image there,
// open_image.h), and following the link under it on a left click.
#pragma once

#include <optional>

#include "net/follow_link.h"

namespace kestrel {

// The cell under view client pixel (`x`, `y`) in the view shown, as LinkTargetAt and
// ImageSourceAt take it: column x / charW, line y / linePitch + the scroll top. None while the
// view was never measured: it has no cells to click.
std::optional<LinkClick> ClickAt(int x, int y);

// Follows the link at view client pixel (`x`, `y`): the cell is column x / charW and line
// y / linePitch + the scroll top; LinkTargetAt finds its address for the view shown. The
// address goes to the status band and the address field, and command 1 loads it before this
// returns. Does nothing while no document is loaded or when nothing is under the pointer.
// The view window calls it for WM_LBUTTONDOWN.
void FollowLinkAt(int x, int y);

}  // namespace kestrel
