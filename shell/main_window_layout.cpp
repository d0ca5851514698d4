/*
 * Turns the character cell and band height into child rectangles; the address field's right edge
 * always equals the load button's x.
 */
#include "shell/main_window_layout.h"

namespace kestrel {

ChildRectangle AddressFieldRectangle(const ViewMetrics& metrics, int client_width) {
  const int x = 3 * metrics.charW + 2;
  // With charW 8, barH 24 and a width of 640: x is 26 and the width 462, so the field ends at 488,
  // where the button starts.
  return {x, 0, client_width - x - metrics.barH - 16 * metrics.charW, metrics.barH};
}

ChildRectangle LoadButtonRectangle(const ViewMetrics& metrics, int client_width) {
  return {client_width - metrics.barH - 16 * metrics.charW, 0, metrics.barH, metrics.barH};
}

ChildRectangle ViewWindowRectangle(const ViewMetrics& metrics, int client_width,
                                   int client_height) {
  return {0, metrics.barH, client_width, client_height - 2 * metrics.barH};
}

}  // namespace kestrel
