// The view modes: which are HTML modes, when the page is laid out and which lines the plain
// views show.
#include "document/view_mode.h"

#include <gtest/gtest.h>

#include <memory>

#include "document/html_node.h"

namespace kestrel {
namespace {

struct ModeCase {
  ViewMode mode;
  bool html;
  bool sgml_lines;  // the plain views show the SGML-removed lines, not the converted ones
};

constexpr ModeCase kModes[] = {
    {ViewMode::Source, false, false}, {ViewMode::SgmlRemoved, false, true},
    {ViewMode::Html20, true, false},  {ViewMode::Html32, true, false},
    {ViewMode::Html40, true, false},
};

TEST(ViewMode, KeepsTheNumbersOfTheViewMenu) {
  EXPECT_EQ(static_cast<int>(ViewMode::Source), 1);
  EXPECT_EQ(static_cast<int>(ViewMode::SgmlRemoved), 2);
  EXPECT_EQ(static_cast<int>(ViewMode::Html20), 3);
  EXPECT_EQ(static_cast<int>(ViewMode::Html32), 4);
  EXPECT_EQ(static_cast<int>(ViewMode::Html40), 5);
}

TEST(ViewMode, OnlyTheHtmlModesLayOutATreeAndOnlyWithOne) {
  HtmlNode root{};
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    EXPECT_EQ(IsHtmlMode(c.mode), c.html);
    EXPECT_EQ(ShowsLaidOutPage(c.mode, &root), c.html);
    EXPECT_FALSE(ShowsLaidOutPage(c.mode, nullptr));
  }
  // Numbers outside the menu's are no HTML mode.
  for (const int number : {0, 6, -3}) EXPECT_FALSE(IsHtmlMode(static_cast<ViewMode>(number)));
}

TEST(ViewMode, TheSgmlViewShowsItsOwnLines) {
  auto store = std::make_unique<LineStore>();
  for (const ModeCase& c : kModes) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    EXPECT_EQ(&ViewLines(*store, c.mode), c.sgml_lines ? &store->SgmlLines : &store->ConvLines);
  }
}

}  // namespace
}  // namespace kestrel
