// Where the children of the main window go, for a client area of a given size.
//
// The formulas are applied without clamping: a window narrower than the fixed parts gives the
// address field a width of zero or less, which the platform shows as nothing.
#pragma once

#include "shell/view_metrics.h"

namespace kestrel {

struct ChildRectangle {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ChildRectangle&) const = default;
};

// The top band holds, from the left: the label "A&dd" (3 character cells), the address field,
// the load button (barH square) and 16 character cells for the encoding tag and the position
// display. The view fills the space between the top and the bottom band.
ChildRectangle AddressFieldRectangle(const ViewMetrics& metrics, int client_width);
ChildRectangle LoadButtonRectangle(const ViewMetrics& metrics, int client_width);
ChildRectangle ViewWindowRectangle(const ViewMetrics& metrics, int client_width,
                                   int client_height);

}  // namespace kestrel
