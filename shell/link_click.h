// A left click in the view: following the link under the pointer.
#pragma once

namespace kestrel {

// Follows the link at view client pixel (`x`, `y`): the cell is column x / charW and line
// y / linePitch + the scroll top; LinkTargetAt finds its address for the view shown. The
// address goes to the status band and the address field, and command 1 loads it before this
// returns. Does nothing while no document is loaded or when nothing is under the pointer.
// The view window calls it for WM_LBUTTONDOWN.
void FollowLinkAt(int x, int y);

}  // namespace kestrel
