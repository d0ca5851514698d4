/*
 * Turns a form control's state into rows of text, each exactly max(cells, 0) bytes. ControlGlyphs
 * picks the marks for each control kind and hands them to Framed, which fits the body between the
 * marks and then fits the whole row again. Fit does the cutting, padding and blanking, never
 * splitting a double-byte character.
 */
#include "render/control_glyphs.h"

#include <algorithm>
#include <string_view>

#include "text/sjis.h"

namespace kestrel {

namespace {

// `text` in exactly `cells` cells: cut before the character that would not fit whole, filled
// up with `pad`. Control bytes become blanks, so a value never moves the terminal's cursor.
std::string Fit(std::string_view text, int cells, char pad) {
  std::string fitted;
  const auto width = static_cast<std::size_t>(std::max(cells, 0));
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // A lead byte at the very end has no trail byte, so it counts as one byte and is kept
    // unblanked.
    const std::size_t length = InLeadRange(byte) && i + 1 < text.size() ? 2 : 1;
    // Stops at the first character that does not fit whole: with width 5 and 4 bytes kept, a
    // double-byte character needs 6, so it is dropped and one pad byte fills the row.
    if (fitted.size() + length > width) break;
    if (length == 1) {
      fitted.push_back(byte < 0x20 || byte == 0x7F ? ' ' : static_cast<char>(byte));
    } else {
      fitted.append(text.substr(i, 2));
    }
    i += length;
  }
  fitted.append(width - fitted.size(), pad);
  return fitted;
}

// `body` between `open` and `close`, all in `cells` cells.
std::string Framed(std::string_view open, std::string_view body, std::string_view close,
                   int cells, char pad) {
  // `inside` goes negative when the marks are wider than `cells`; Fit treats that as 0 and the
  // outer Fit cuts the marks themselves: with cells 3, "[" and "v]" give "[v]"; with cells 2, they
  // give "[v".
  const int inside = cells - static_cast<int>(open.size() + close.size());
  std::string row(open);
  row += Fit(body, inside, pad);
  row += close;
  return Fit(row, cells, ' ');
}

// A password field shows one asterisk a character.
std::string Hidden(std::string_view text) {
  std::string stars;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A lead byte followed by a trail byte is one character, so the trail is skipped.
    if (InLeadRange(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ++i;
    stars.push_back('*');
  }
  return stars;
}

// The lines of an edit control's text, broken at CR LF or at a lone LF.
std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      std::size_t end = i;
      // Drops the CR of a CR LF pair; the step at i == size adds the last line, so empty text
      // gives one empty line.
      if (end > start && text[end - 1] == '\r') --end;
      lines.push_back(text.substr(start, end - start));
      start = i + 1;
    }
  }
  return lines;
}

}  // namespace

std::vector<std::string> ControlGlyphs(const MemoryControl& control, int cells, int rows) {
  rows = std::max(rows, 1);
  std::vector<std::string> shown;
  switch (control.kind) {
    case ControlKind::TextField:
      shown.push_back(Framed("[", control.text, "]", cells, '_'));
      break;
    case ControlKind::PasswordField:
      shown.push_back(Framed("[", Hidden(control.text), "]", cells, '_'));
      break;
    case ControlKind::CheckBox:
      shown.push_back(Framed(control.checked ? "[x] " : "[ ] ", control.text, "", cells, ' '));
      break;
    case ControlKind::RadioButton:
      shown.push_back(Framed(control.checked ? "(*) " : "( ) ", control.text, "", cells, ' '));
      break;
    case ControlKind::DropDownList: {
      // A current index outside the items, such as -1, shows an empty choice.
      const bool chosen =
          control.current >= 0 && static_cast<std::size_t>(control.current) < control.items.size();
      shown.push_back(Framed(
          "[", chosen ? std::string_view(control.items[static_cast<std::size_t>(control.current)])
                      : std::string_view(),
          "v]", cells, ' '));
      break;
    }
    case ControlKind::ListBox:
      // Items are shown from the first, one per row; items past `rows` are not shown.
      for (int row = 0; row < rows; ++row) {
        const auto item = static_cast<std::size_t>(row);
        if (item < control.items.size()) {
          // A `selected` list shorter than `items` leaves the missing entries unselected.
          const bool selected = item < control.selected.size() && control.selected[item];
          shown.push_back(Framed(selected ? "|*" : "| ", control.items[item], "|", cells, ' '));
        } else {
          shown.push_back(Framed("|", "", "|", cells, ' '));
        }
      }
      break;
    case ControlKind::TextArea: {
      const std::vector<std::string_view> lines = LinesOf(control.text);
      for (int row = 0; row < rows; ++row) {
        const auto line = static_cast<std::size_t>(row);
        shown.push_back(
            Framed("|", line < lines.size() ? lines[line] : std::string_view(), "|", cells, ' '));
      }
      break;
    }
    default:  // the buttons
      shown.push_back(Framed("[", control.text, "]", cells, ' '));
      break;
  }
  while (static_cast<int>(shown.size()) < rows) shown.push_back(Fit("", cells, ' '));
  return shown;
}

}  // namespace kestrel
