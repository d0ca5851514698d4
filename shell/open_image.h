// A right click in the view: the image under the pointer is fetched and handed to the external
// image viewer, or shown as a page when the server answers with text.
#pragma once

#include <string>

namespace kestrel {

// Opens the image at view client pixel (`x`, `y`): the cell is column x / charW and line
// y / linePitch + the scroll top, and ImageSourceAt finds its source for the view shown. The
// source is resolved against the page (ParseUrl, keeping the page's path); an http image is
// fetched into "TEMPFILE.BIN" in the folder FindTempDir picks, with the history entry before
// the current page as its Referer. A picture or other download goes to the image viewer; a
// text answer, and any local file, is read and shown as a page with a history entry of its
// own, while the address field keeps the page's address. The shell's Location stays the page's
// whatever the image's host, port or scheme. Does nothing while no document is loaded, while
// a fetch runs, or when no image is under the pointer. The view window calls it for
// WM_RBUTTONDOWN.
void OpenImage(int x, int y);

// Starts the external image viewer on `file` without waiting for it: the imageviewer setting,
// a space and the file's path in double quotes, so that a path with spaces reaches the viewer
// as one argument. Whether the viewer starts is not looked at.
void StartImageViewer(const std::string& file);

}  // namespace kestrel
