/*
 * Derives the painters' line measures and tab width from the view geometry and settings, answering
 * 0 instead of dividing by a non-positive size.
 */
#include "render/paint_context.h"

namespace kestrel {

int WrapWidthOf(const ViewGeometry& geometry) {
  // For example, viewWidth 800 at charW 8 gives 100 - 2 = 98 columns.
  return geometry.charW > 0 ? geometry.viewWidth / geometry.charW - 2 : 0;
}

int WindowLinesOf(const ViewGeometry& geometry) {
  return geometry.linePitch > 0 ? geometry.viewHeight / geometry.linePitch : 0;
}

std::int32_t UsableTabWidth(std::int32_t tab_width) {
  if (tab_width < 1) return 1;
  return tab_width > kMaxTabWidth ? kMaxTabWidth : tab_width;
}

}  // namespace kestrel
