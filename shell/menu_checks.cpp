/*
 * Maps settings to menu item ids and back: tab widths through a table searched both ways, line
 * pitch and view mode as offsets from their first item, and InitialMenuChecks gathers the checked
 * ids.
 */
#include "shell/menu_checks.h"

#include "shell/resource_ids.h"

namespace kestrel {

namespace {

struct TabWidthItem {
  int command;
  std::int32_t width;
};

constexpr TabWidthItem kTabWidthItems[] = {
    {CMD_TAB_WIDTH_8, 8}, {CMD_TAB_WIDTH_4, 4}, {CMD_TAB_WIDTH_2, 2}, {CMD_TAB_WIDTH_1, 1}};

}  // namespace

int TabWidthCommand(std::int32_t width) {
  for (const auto& item : kTabWidthItems) {
    if (item.width == width) return item.command;
  }
  return 0;
}

std::int32_t TabWidthForCommand(int command) {
  for (const auto& item : kTabWidthItems) {
    if (item.command == command) return item.width;
  }
  return 0;
}

int LinePitchCommand(std::int32_t line_pitch_index) {
  // An index of 7 or -1 becomes 3, so the last pitch item is checked.
  if (line_pitch_index < 0 || line_pitch_index > 3) line_pitch_index = 3;
  return CMD_LINE_PITCH_NARROW + line_pitch_index;
}

int ViewModeCommand(ViewMode mode) {
  // The mode's offset from ViewMode::Source is added to CMD_VIEW_SOURCE, so the mode items must
  // follow the enum's order; ViewModeForCommand undoes the same sum.
  return CMD_VIEW_SOURCE + static_cast<int>(mode) - static_cast<int>(ViewMode::Source);
}

ViewMode ViewModeForCommand(int command) {
  return static_cast<ViewMode>(command - CMD_VIEW_SOURCE + static_cast<int>(ViewMode::Source));
}

std::vector<int> InitialMenuChecks(const Settings& settings, const ViewOptions& options,
                                   CharCode code_choice, std::int32_t line_pitch_index) {
  std::vector<int> checked;
  // A width such as 3 finds no item, TabWidthCommand gives 0, and nothing is pushed.
  if (const int tab_item = TabWidthCommand(settings.TabWidth)) checked.push_back(tab_item);
  // The character-code choice's value is used directly as its menu item id.
  checked.push_back(static_cast<int>(code_choice));
  checked.push_back(ViewModeCommand(options.Mode));
  if (options.Wrap) checked.push_back(CMD_WRAP);
  checked.push_back(LinePitchCommand(line_pitch_index));
  if (options.NoBold) checked.push_back(CMD_NO_BOLD);
  if (options.NoQuotationColour) checked.push_back(CMD_NO_QUOTATION_COLOUR);
  if (options.NoUnderline) checked.push_back(CMD_NO_UNDERLINE);
  if (settings.CommentMode) checked.push_back(CMD_KEEP_COMMENTS);
  return checked;
}

}  // namespace kestrel
