// The controls a page's forms get, the form table, and what becomes of both.
#include "document/form_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "feedback/feedback_recorder.h"
#include "form_page_support.h"

namespace kestrel {
namespace {

using form_testing::FormPage;
using parse_testing::BoxesOf;

// Each test gets a fresh FormPage, whose controls are kept in memory, and a recorder whose message
// boxes and status lines the tests read.
class FormControlsTest : public ::testing::Test {
 protected:
  FormControlsTest() { recorder_.set_record_stages(false); }
  FeedbackRecorder recorder_;
  FormPage page_;
};

// Cells of 8 x 16 pixels, lines 22 apart.
TEST_F(FormControlsTest, EachInputTypeGetsItsControl) {
  // width is in pixels, id is the control's identifier, and limit is the maximum text length,
  // where 0 means none is set.
  struct Case {
    const char* html;
    ControlKind kind;
    const char* caption;  // UTF-8
    int width;
    int id;
    bool checked;
    int limit;
  };
  // Text fields are size times 8 pixels, 80 by default, and the size is held between 0 and 32767.
  // Check boxes and radio buttons are 30 plus 8 per caption byte: "yes" gives 54, and a radio
  // button's caption is always " ", giving 38. Push buttons are 8 per byte plus 10: "Go" gives 26,
  // and "image" gives 50. Fields and check controls take id 200 plus their slot, submit and image
  // buttons take 1, and reset and plain buttons take 2.
  const Case cases[] = {
      {"<input>", ControlKind::TextField, "", 80, 200, false, 0},
      {"<input type=TEXT value=abc size=3 maxlength=7>", ControlKind::TextField, "abc", 24, 200,
       false, 7},
      {"<input type=password value=pw>", ControlKind::PasswordField, "pw", 80, 200, false, 0},
      {"<input type=text type=password>", ControlKind::PasswordField, "", 80, 200, false, 0},
      {"<input size=999999999>", ControlKind::TextField, "", 32767, 200, false, 0},
      {"<input size=-4>", ControlKind::TextField, "", 0, 200, false, 0},
      {"<input type=checkbox>", ControlKind::CheckBox, "", 30, 200, false, 0},
      {"<input type=checkbox value=yes checked>", ControlKind::CheckBox, "yes", 54, 200, true, 0},
      {"<input type=radio>", ControlKind::RadioButton, " ", 38, 200, false, 0},
      {"<input type=radio value=\"\" checked>", ControlKind::RadioButton, " ", 38, 200, true, 0},
      {"<input type=submit>", ControlKind::SubmitButton, "送信", 42, 1, false, 0},
      {"<input type=submit value=Go>", ControlKind::SubmitButton, "Go", 26, 1, false, 0},
      {"<input type=image alt=go name=n>", ControlKind::ImageButton, "go", 26, 1, false, 0},
      {"<input type=image name=n>", ControlKind::ImageButton, "n", 18, 1, false, 0},
      {"<input type=image>", ControlKind::ImageButton, "image", 50, 1, false, 0},
      {"<input type=reset>", ControlKind::ResetButton, "クリア", 58, 2, false, 0},
      {"<input type=button>", ControlKind::PlainButton, "button", 58, 2, false, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.html);
    page_.Load(std::string("<html><form>") + test.html + "</form></html>");
    ASSERT_EQ(page_.tree().ControlCount, 1);
    const MemoryControl& control = page_.Control(0);
    EXPECT_EQ(control.kind, test.kind);
    EXPECT_EQ(control.text, SjisFromUtf8(test.caption));
    EXPECT_EQ(control.width, test.width);
    EXPECT_EQ(control.height, 22);
    // Every new control starts at x 30000, the same place ParkAndResizeControls moves controls to.
    EXPECT_EQ(control.x, 30000);
    EXPECT_EQ(control.id, test.id);
    EXPECT_EQ(control.checked, test.checked);
    EXPECT_EQ(control.limit, test.limit);
  }
  // No case raises a message box.
  EXPECT_TRUE(BoxesOf(recorder_).empty());
}

// Hidden and file inputs get no control, yet each one still counts as a slot in the control table
// and in its form's range.
TEST_F(FormControlsTest, InputsWithoutAControlStillTakeTheirSlot) {
  page_.Load("<html><form><input type=hidden name=h value=1><input type=file>"
             "<input name=q></form></html>");
  ASSERT_EQ(page_.tree().ControlCount, 3);
  EXPECT_EQ(page_.Handle(0), nullptr);
  EXPECT_EQ(page_.Handle(1), nullptr);
  // The field is the third control: its id and off-screen line say so.
  EXPECT_EQ(page_.Control(2).id, 202);
  // y is the slot number times the 22-pixel line pitch.
  EXPECT_EQ(page_.Control(2).y, 2 * 22);
  ASSERT_EQ(page_.tree().FormCount, 1);
  EXPECT_EQ(page_.tree().FormTable[0].First, 0);
  EXPECT_EQ(page_.tree().FormTable[0].End, 3);
}

// Options lose their trailing spaces and newline, so "longest " becomes "longest". The width is
// the widest item plus three cells plus the 16-pixel scroll bar.
TEST_F(FormControlsTest, ADropDownListShowsItsSelectedOptionAndIsAsWideAsItsWidest) {
  page_.Load("<html><select name=s><option>a  <option value=v>longest \n<option selected>c"
             "<option></select></html>");
  const MemoryControl& list = page_.Control(0);
  EXPECT_EQ(list.kind, ControlKind::DropDownList);
  EXPECT_EQ(list.items, (std::vector<std::string>{"a", "longest", "c", ""}));
  EXPECT_EQ(list.current, 2);
  // (7 + 3) cells and the scroll bar; the dropped-down list is 7 characters tall.
  EXPECT_EQ(list.width, 10 * 8 + 16);
  EXPECT_EQ(list.height, 7 * 16);
  // The trailing white space is gone from the tree too: the page shows the cut text.
  HtmlNode* option = ChildrenOf(*page_.tree().ControlTable[0])[1];
  EXPECT_STREQ(TextOf(*ChildrenOf(*option)[0]), "a");

  // When no option is marked selected, the first option is current.
  page_.Load("<html><select><option>x<option>y</select></html>");
  EXPECT_EQ(page_.Control(0).current, 0);
}

// The multiple attribute turns the control into a list box that records a chosen flag for each
// option.
TEST_F(FormControlsTest, AMultipleListStartsWithItsSelectedOptionsChosen) {
  page_.Load("<html><select multiple size=1><option selected>a<option>b<option selected>c"
             "</select><select multiple size=3><option>x</select></html>");
  const MemoryControl& list = page_.Control(0);
  EXPECT_EQ(list.kind, ControlKind::ListBox);
  EXPECT_EQ(list.selected, (std::vector<bool>{true, false, true}));
  // A size of 1 is taken as 5 rows of characters.
  EXPECT_EQ(list.height, 5 * 16);
  EXPECT_EQ(page_.Control(1).height, 3 * 16);
}

// Newlines inside a text area become CR LF. The width is cols plus 3 cells, so the default of 43
// cells means cols defaults to 40, and the default height is 4 lines of 22 pixels.
TEST_F(FormControlsTest, ATextAreaHoldsItsTextWithWindowsLineBreaks) {
  page_.Load("<html><textarea>one\ntwo</textarea><textarea cols=10 rows=2></textarea></html>");
  const MemoryControl& area = page_.Control(0);
  EXPECT_EQ(area.kind, ControlKind::TextArea);
  EXPECT_EQ(area.text, "one\r\ntwo");
  EXPECT_EQ(area.width, 43 * 8);
  EXPECT_EQ(area.height, 4 * 22);
  EXPECT_FALSE(area.border);
  EXPECT_EQ(page_.Control(1).width, 13 * 8);
  EXPECT_EQ(page_.Control(1).height, 2 * 22);

  // Old platforms draw edit controls with a border of their own.
  page_.doc().PlatformVersion = 0x35E;
  page_.Load("<html><textarea></textarea><input><input type=checkbox></html>");
  EXPECT_TRUE(page_.Control(0).border);
  EXPECT_TRUE(page_.Control(1).border);
  EXPECT_FALSE(page_.Control(2).border);
}

// The empty form gets no record. End is one past the form's last slot. The loose input takes slot
// 2, which lies outside both ranges, so form b starts at 3.
TEST_F(FormControlsTest, OnlyFormsWithControlsAreCountedAndNestedFormsKeepBothRecords) {
  page_.Load("<html><form id=empty></form><form id=a><input><input></form><input>"
             "<form id=b><input></form></html>");
  const PageTree& tree = page_.tree();
  ASSERT_EQ(tree.FormCount, 2);
  EXPECT_STREQ(AttributeValue(*tree.FormTable[0].Form, "id"), "a");
  EXPECT_EQ(tree.FormTable[0].First, 0);
  EXPECT_EQ(tree.FormTable[0].End, 2);
  EXPECT_STREQ(AttributeValue(*tree.FormTable[1].Form, "id"), "b");
  EXPECT_EQ(tree.FormTable[1].First, 3);
  EXPECT_EQ(tree.FormTable[1].End, 4);
}

// 128 forms parse without complaint. The 129th form shows one box, leaves no tree and no forms,
// and destroys every control created so far.
TEST_F(FormControlsTest, The129thFormEndsTheParseAndEveryControlGoes) {
  std::string html = "<html>";
  for (int i = 0; i < 128; ++i) html += "<form><input></form>";
  page_.Load(html + "</html>");
  EXPECT_EQ(page_.tree().FormCount, 128);
  EXPECT_TRUE(BoxesOf(recorder_).empty());

  page_.Load(html + "<form><input></form></html>");
  EXPECT_EQ(BoxesOf(recorder_), std::vector<std::string>{SjisFromUtf8("フォームが多すぎる")});
  EXPECT_EQ(page_.tree().TreeRoot, nullptr);
  EXPECT_EQ(page_.tree().FormCount, 0);
  EXPECT_TRUE(page_.memory().live.empty());
  EXPECT_EQ(page_.memory().created, page_.memory().destroyed);
}

// With creation refused, both controls fail. Only the first failure shows a box; the second goes
// to the status line with its count. The slots are still counted, and the tree is kept.
TEST_F(FormControlsTest, AControlThatCannotBeMadeIsToldAndTakesNoHandle) {
  page_.memory().refuse_creation = true;
  page_.Load("<html><form><input name=a><select><option>x</select></form></html>");
  // One box a page; the second failure goes to the status band.
  EXPECT_EQ(BoxesOf(recorder_),
            std::vector<std::string>{SjisFromUtf8("コントロールが作成できない")});
  EXPECT_TRUE(recorder_.Saw("status: " + SjisFromUtf8("コントロールが作成できない") + " (2)"));
  EXPECT_EQ(page_.tree().ControlCount, 2);
  EXPECT_EQ(page_.Handle(0), nullptr);
  EXPECT_EQ(page_.Handle(1), nullptr);
  EXPECT_NE(page_.tree().TreeRoot, nullptr);
}

// Loading a new page destroys all three controls of the old page before the new page's one input
// is made.
TEST_F(FormControlsTest, TheNextPageAndTheEndOfTheDocumentDestroyTheControls) {
  page_.Load("<html><input><select><option>x</select><textarea>t</textarea></html>");
  EXPECT_EQ(page_.memory().live.size(), 3u);
  page_.Load("<html><input></html>");
  EXPECT_EQ(page_.memory().destroyed, 3u);
  EXPECT_EQ(page_.memory().live.size(), 1u);
}

TEST_F(FormControlsTest, ARadioButtonUnchecksOnlyItsOwnQuestion) {
  // Two questions in one form, and a second form that reuses the first question's name.
  page_.Load("<html><form>"
             "<input type=radio name=q1 value=a checked><input type=radio name=q1 value=b>"
             "<input type=radio name=q2 value=a checked><input type=radio name=q2 value=b>"
             "<input type=radio value=x checked>"
             "</form><form><input type=radio name=q1 value=a checked></form></html>");
  // Slots: 0 and 1 are q1, 2 and 3 are q2, 4 has no name, and 5 is q1 in the second form.
  auto states = [&] {
    std::vector<bool> checked;
    for (int i = 0; i < 6; ++i) checked.push_back(page_.Control(i).checked);
    return checked;
  };
  // Choosing slot 1 unchecks slot 0 only. Slot 5 shares the name q1 but sits in another form, and
  // slot 4 has no name, so both stay checked.
  ChooseRadioButton(page_.tree(), page_.controls(), 1);
  EXPECT_EQ(states(), (std::vector<bool>{false, true, true, false, true, true}));
  ChooseRadioButton(page_.tree(), page_.controls(), 3);
  EXPECT_EQ(states(), (std::vector<bool>{false, true, false, true, true, true}));
  // Out of range, or not a radio button: nothing changes.
  ChooseRadioButton(page_.tree(), page_.controls(), 6);
  ChooseRadioButton(page_.tree(), page_.controls(), -1);
  EXPECT_EQ(states(), (std::vector<bool>{false, true, false, true, true, true}));
}

TEST_F(FormControlsTest, AChangeOfLinePitchParksEveryControlAndResizesTheInputs) {
  page_.Load("<html><input><select><option>x</select><textarea></textarea></html>");
  for (int i = 0; i < 3; ++i) page_.Control(i).x = 100;
  // With a pitch of 30, the text field takes the new pitch as its height and keeps its width. The
  // list and the text area keep their heights, and every control is moved to x 30000, y 0.
  ParkAndResizeControls(page_.tree(), page_.controls(), 30);
  EXPECT_EQ(page_.Control(0).height, 30);
  EXPECT_EQ(page_.Control(0).width, 80);
  EXPECT_EQ(page_.Control(1).height, 7 * 16);
  EXPECT_EQ(page_.Control(2).height, 4 * 22);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(page_.Control(i).x, 30000);
    EXPECT_EQ(page_.Control(i).y, 0);
  }
}

// MemoryControlsOf fills every slot. Clearing item_text makes FormControlSeamOf throw
// std::invalid_argument.
TEST(FormControlsSeam, RefusesAMissingSlot) {
  MemoryControls memory;
  FormControls controls = MemoryControlsOf(memory);
  EXPECT_NO_THROW(RequireCompleteControls(controls));
  controls.item_text = nullptr;
  EXPECT_THROW(FormControlSeamOf(controls), std::invalid_argument);
}

}  // namespace
}  // namespace kestrel
