// Moving the page's form controls out of sight.
#pragma once

#include "document/page_tree.h"
#include "render/canvas.h"

namespace kestrel {

// The x at which parked controls wait, far right of any view.
inline constexpr int kParkedControlX = 30000;

// Moves every control of tree.ControlTable (the first ControlCount entries that have one) to
// (30000, 0), keeping its size and z-order.
void ParkControls(const Canvas& canvas, const PageTree& tree);

}  // namespace kestrel
