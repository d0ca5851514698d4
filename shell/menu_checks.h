// Which menu items carry a check mark for the current settings and options.
#pragma once

#include <cstdint>
#include <vector>

#include "document/document.h"
#include "shell/settings.h"
#include "shell/view_options.h"

namespace kestrel {

// The tab-width item for `width` (105 for 8, 106 for 4, 107 for 2, 108 for 1), or 0 when the
// width has no item of its own; such a width is used all the same.
int TabWidthCommand(std::int32_t width);

// The width a tab-width item sets (8, 4, 2, 1), or 0 for any other command.
std::int32_t TabWidthForCommand(int command);

// The line-pitch item (129-132) for an index; indexes outside 0-3 count as 3.
int LinePitchCommand(std::int32_t line_pitch_index);

// The view-mode item (118-122) for a mode, and the mode an item sets.
int ViewModeCommand(ViewMode mode);
ViewMode ViewModeForCommand(int command);

// Every item checked when the main window first shows its menu: the tab width's (if it has
// one), that of the document's character-code choice, the view mode's, 109 when wrapping, the line pitch's, then 137,
// 138, 139 and 136 when no-bold, no-quotation-colour, no-underline and comment mode are on.
std::vector<int> InitialMenuChecks(const Settings& settings, const ViewOptions& options,
                                   CharCode code_choice, std::int32_t line_pitch_index);

}  // namespace kestrel
