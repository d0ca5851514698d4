// The recorder canvas: one line of text per call, for tests that compare what was drawn.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/canvas.h"

namespace kestrel {

// Lines, with texts in double quotes as their bytes, colours as #RRGGBB and controls by
// their handle's number:
//   tabbed X,Y "TEXT" tabs=SPACING@ORIGIN     opaque X,Y "TEXT" clear=L,T,R,B
//   plain X,Y "TEXT"                           overstrike X,Y "TEXT"
//   line underline|strike|rule X1-X2,Y         text-colour #RRGGBB   background #RRGGBB
//   pen white                                  pen restore
//   caption "TEXT"                             size N   move N X,Y
//   vertical-range N   vertical-position N   scroll DY   update   focus
struct RecorderCanvas {
  std::vector<std::string> Calls;
  // What control_size answers for a handle; 0 x 0 for one not listed.
  std::unordered_map<void*, ControlSize> ControlSizes;
};

Canvas RecorderCanvasOf(RecorderCanvas& recorder);

// "#RRGGBB" for a colour.
std::string ColourName(Colour colour);

}  // namespace kestrel
