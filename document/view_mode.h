// What the view shows of a document: its lines as read, its lines after SGML removal, or the
// page laid out at one of three levels of HTML.
#pragma once

#include <array>
#include <cstdint>

#include "document/line_store.h"

namespace kestrel {

// Numbered as the View menu orders its items (commands 118-122); the numbers pass between
// the window, kestrel-dump and the layers below unchanged, so they stay as they are.
enum class ViewMode : std::int32_t {
  Source = 1,       // the converted lines
  SgmlRemoved = 2,  // the converted lines after SGML removal
  Html20 = 3,       // the page laid out as HTML 2.0
  Html32 = 4,       // ... as HTML 3.2
  Html40 = 5,       // ... as HTML 4.0
};

// True for the three modes that lay out the element tree; the others show lines.
constexpr bool IsHtmlMode(ViewMode mode) {
  return mode >= ViewMode::Html20 && mode <= ViewMode::Html40;
}

struct HtmlNode;

// True when a view of `mode` lays out the tree under `tree_root`: an HTML mode with a tree
// built. Without a tree the HTML modes show the converted lines as the source view does.
constexpr bool ShowsLaidOutPage(ViewMode mode, const HtmlNode* tree_root) {
  return IsHtmlMode(mode) && tree_root != nullptr;
}

// The line table a view of `mode` shows as plain lines, searches and takes plain links from:
// the SGML-removed lines in the SGML-removed mode, the converted lines in every other (the
// HTML modes too, which fall back to them when there is no tree).
inline const std::array<LineText, kMaxLines>& ViewLines(const LineStore& lines, ViewMode mode) {
  return mode == ViewMode::SgmlRemoved ? lines.SgmlLines : lines.ConvLines;
}

}  // namespace kestrel
