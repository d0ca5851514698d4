/*
 * Moves each listed form control to x 30000, y 0, right of the view.
 */
#include "render/park_controls.h"

#include <algorithm>

#include "document/html_node.h"

namespace kestrel {

void ParkControls(const Canvas& canvas, const PageTree& tree) {
  // A negative ControlCount walks nothing, and a count above the table's size stops at its end.
  const std::size_t count =
      std::min(tree.ControlTable.size(), static_cast<std::size_t>(std::max(tree.ControlCount, 0)));
  for (std::size_t i = 0; i < count; ++i) {
    const HtmlNode* node = tree.ControlTable[i];
    if (node == nullptr) continue;
    // Null nodes and nodes without a control handle are passed over.
    if (void* control = ControlHandleOf(*node)) {
      canvas.move_control(canvas.context, control, kParkedControlX, 0);
    }
  }
}

}  // namespace kestrel
