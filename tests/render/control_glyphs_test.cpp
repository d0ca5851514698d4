// Form controls drawn as text: each in exactly the cells and rows the layout gives it.
#include "render/control_glyphs.h"

#include <gtest/gtest.h>

#include "document/form_controls.h"
#include "render/render_page.h"
#include "render_test_support.h"

namespace kestrel {
namespace {

using render_testing::GridView;
using render_testing::LoadPage;

std::vector<std::string> Utf8Rows(const std::vector<std::string>& rows) {
  std::vector<std::string> converted;
  for (const std::string& row : rows) converted.push_back(Utf8FromSjis(row));
  return converted;
}

TEST(ControlGlyphs, EachKindFillsExactlyItsCells) {
  struct Case {
    const char* name;
    MemoryControl control;
    int cells;
    int rows;
    std::vector<std::string> expected;  // UTF-8
  };
  auto make = [](ControlKind kind, const char* text) {
    MemoryControl control;
    control.kind = kind;
    control.text = SjisFromUtf8(text);
    return control;
  };
  MemoryControl checked = make(ControlKind::CheckBox, "yes");
  checked.checked = true;
  MemoryControl radio = make(ControlKind::RadioButton, " ");
  MemoryControl drop = make(ControlKind::DropDownList, "");
  drop.items = {SjisFromUtf8("日本"), "b"};
  drop.current = 0;
  MemoryControl empty_drop = drop;
  empty_drop.current = -1;
  MemoryControl list = make(ControlKind::ListBox, "");
  list.items = {"a", "b"};
  list.selected = {false, true};

  const std::vector<Case> cases = {
      {"text", make(ControlKind::TextField, "abc"), 11, 1, {"[abc______]"}},
      {"text cut", make(ControlKind::TextField, "abcdefgh"), 6, 1, {"[abcd]"}},
      // A double-byte character that would be cut in half is left out whole.
      {"kanji cut", make(ControlKind::TextField, "日本語"), 5, 1, {"[日_]"}},
      {"control bytes", make(ControlKind::TextField, "a\x1b[2Jb"), 8, 1, {"[a [2Jb]"}},
      {"password", make(ControlKind::PasswordField, "p日w"), 6, 1, {"[***_]"}},
      {"check box", checked, 7, 1, {"[x] yes"}},
      {"radio", radio, 5, 1, {"( )  "}},
      {"button", make(ControlKind::SubmitButton, "送信"), 6, 1, {"[送信]"}},
      {"drop-down", drop, 9, 1, {"[日本  v]"}},
      {"drop-down, nothing shown", empty_drop, 5, 1, {"[  v]"}},
      {"list", list, 6, 3, {"| a  |", "|*b  |", "|    |"}},
      {"text area", make(ControlKind::TextArea, "one\r\ntwo\nthree"), 6, 2, {"|one |", "|two |"}},
      {"too narrow", make(ControlKind::TextField, "abc"), 1, 1, {"["}},
      {"no cells", make(ControlKind::SubmitButton, "x"), 0, 1, {""}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const std::vector<std::string> rows = ControlGlyphs(test.control, test.cells, test.rows);
    EXPECT_EQ(Utf8Rows(rows), test.expected);
    for (const std::string& row : rows) EXPECT_EQ(row.size(), static_cast<std::size_t>(test.cells));
  }
}

// The renderer places the controls; the grid draws them where it placed them, and the text
// after a control starts right after its cells.
TEST(ControlGlyphs, TheGridDrawsMemoryControlsWhereThePageLaysThemOut) {
  MemoryControls memory;
  const FormControls controls = MemoryControlsOf(memory);
  const FormControlSeam seam = FormControlSeamOf(controls);
  const FormControlSeam* previous = InstallFormControlSeam(&seam);
  {
    auto doc = LoadPage(
        "<html><body>Find <input name=q value=word size=6> now<br>"
        "<input type=checkbox value=c checked>tail<br>"
        "<textarea rows=2 cols=4>x\ny</textarea>after"
        "<select multiple><option>m</select>end</body></html>");
    GridView view(40, 12);
    view.grid.Memory = &memory;
    RenderPage(view.paint, doc->Tree, view.Whole());
    // The field is 6 cells wide and takes one more; the check box's 30 pixels and caption
    // take 5; the text area its 2 lines; the list, started mid-line, 80 / 22 + 1 lines.
    EXPECT_EQ(view.Rows(), (std::vector<std::string>{
                               "Find [word_] now",
                               "[x] ctail",
                               "|x     |",
                               "|y     |",
                               "after| m   |",
                               "     |     |",
                               "     |     |",
                               "     |     |",
                               "end",
                           }));
  }
  InstallFormControlSeam(previous);
}

}  // namespace
}  // namespace kestrel
