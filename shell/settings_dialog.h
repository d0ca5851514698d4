// The settings dialog "SETTING": home and search pages, favorites folder, editor, image
// viewer, monochrome links, size limit and wait time.
#pragma once

#include <windows.h>

#include "shell/settings.h"

namespace kestrel {

// Runs the modal dialog "SETTING" from the resources of `instance`, owned by `owner`, over
// `settings`. OK stores every field (texts cut to their capacities, the size and wait fields
// read with ParseAutoBase) and returns 1; Cancel or closing the dialog changes nothing and
// returns 0; -1 when the dialog cannot be created.
INT_PTR RunSettingsDialog(HINSTANCE instance, HWND owner, Settings& settings);

}  // namespace kestrel
