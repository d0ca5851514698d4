/*
 * Checks that a Canvas has every function slot filled before a painter draws with it.
 */
#include "render/canvas.h"

#include <stdexcept>
#include <string>

namespace kestrel {

void RequireCompleteCanvas(const Canvas& canvas) {
  // Pairs each slot's presence with its name so that one loop checks them all in declaration
  // order; `context` is not among them, so a null context passes.
  const struct {
    bool present;
    const char* name;
  } slots[] = {
      {canvas.tabbed_text != nullptr, "tabbed_text"},
      {canvas.opaque_text != nullptr, "opaque_text"},
      {canvas.plain_text != nullptr, "plain_text"},
      {canvas.overstrike_text != nullptr, "overstrike_text"},
      {canvas.draw_line != nullptr, "draw_line"},
      {canvas.set_text_colour != nullptr, "set_text_colour"},
      {canvas.set_background_colour != nullptr, "set_background_colour"},
      {canvas.select_white_pen != nullptr, "select_white_pen"},
      {canvas.restore_pen != nullptr, "restore_pen"},
      {canvas.set_caption != nullptr, "set_caption"},
      {canvas.control_size != nullptr, "control_size"},
      {canvas.move_control != nullptr, "move_control"},
      {canvas.set_vertical_range != nullptr, "set_vertical_range"},
      {canvas.set_vertical_position != nullptr, "set_vertical_position"},
      {canvas.scroll_view != nullptr, "scroll_view"},
      {canvas.update_view != nullptr, "update_view"},
      {canvas.focus_view != nullptr, "focus_view"},
  };
  for (const auto& slot : slots) {
    // Only the first empty slot is reported; any later empty ones show up only once that one is
    // filled.
    if (!slot.present) throw std::invalid_argument(std::string("Canvas without ") + slot.name);
  }
}

}  // namespace kestrel
