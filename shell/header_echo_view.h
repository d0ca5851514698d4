// The echo of a response header in the view window while a fetch receives it.
#pragma once

#include "net/header_echo.h"

namespace kestrel {

// An echo that draws each piece into the program's view window with the fixed font, at
// x = column x charW, y = row x charH, over whatever the view shows until the page is painted.
HeaderEcho ViewHeaderEcho();

}  // namespace kestrel
