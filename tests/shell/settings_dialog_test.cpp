// Runs the real settings dialog in this process and drives it as a user would: the dialog is
// modal, so a timer acts on it from inside its own message loop.
#include "shell/settings_dialog.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/resource_ids.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

// Handoff between RunDialog and the timer callback. It holds the action only until the dialog is
// first found, and is emptied then so that a later tick cannot run the action again.
std::function<void(HWND)> pending_action;

// EnumThreadWindows callback. "#32770" is the standard dialog class. Returning FALSE stops the
// enumeration at the first visible dialog, after its handle has been written through `found`.
// Returning TRUE passes over every other window.
BOOL CALLBACK FindDialogOfThread(HWND window, LPARAM found) {
  // Sixteen bytes hold "#32770"; longer class names are cut and cannot match.
  char class_name[16] = {};
  GetClassNameA(window, class_name, sizeof class_name);
  if (std::string(class_name) != "#32770" || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// A thread timer with no window is dispatched by whatever loop is pumping messages, so this
// callback runs inside the modal dialog's own loop.
void CALLBACK ActOnDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindDialogOfThread, reinterpret_cast<LPARAM>(&dialog));
  if (dialog == nullptr) return;  // not up yet: the timer fires again
  // The timer is killed before the action runs, so the 20 ms ticks stop once the dialog has been
  // found.
  KillTimer(nullptr, timer);
  // The action is moved out first, so the global is already empty when the action posts the
  // message that ends the dialog.
  auto action = std::move(pending_action);
  pending_action = nullptr;
  action(dialog);
}

// Runs the dialog over `settings`; once it shows, `action` gets the dialog window and must
// end it (through Press).
INT_PTR RunDialog(Settings& settings, std::function<void(HWND)> action) {
  // The action must be in place before the timer and the dialog start, because the first tick
  // reads it.
  pending_action = std::move(action);
  // A null window and id 0 create a thread timer with an id chosen by the system.
  // RunSettingsDialog blocks until the dialog ends and meanwhile dispatches this timer.
  SetTimer(nullptr, 0, 20, ActOnDialog);
  return RunSettingsDialog(GetModuleHandleA(nullptr), nullptr, settings);
}

// GetDlgItemTextA returns the copied length without the terminator, so the string has exactly that
// length. Texts over 1023 bytes are cut.
std::string FieldText(HWND dialog, int control) {
  char buffer[1024] = {};
  const UINT length = GetDlgItemTextA(dialog, control, buffer, sizeof buffer);
  return std::string(buffer, length);
}

// Posted rather than sent, so the click is handled by the dialog's loop after the action returns.
// The control's handle goes in lParam, as it would for a real button click.
void Press(HWND dialog, int button) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

// These are the values the dialog should show on opening and keep after a cancel. TabWidth and
// SearchString have no field read in these tests and must come through every run unchanged.
Settings SampleSettings() {
  Settings settings;
  settings.HomePage = "http://home.example/";
  settings.SearchPage = "http://search.example/";
  settings.FavoritesFolder = SjisFromUtf8("C:\\お気に入り");
  settings.Editor = "notepad";
  settings.ImageViewer = "viewer /v";
  settings.Monochrome = 1;
  settings.SizeLimitKB = 64;
  settings.WaitTime = 2;
  settings.TabWidth = 3;
  settings.SearchString = "needle";
  return settings;
}

// The two numbers are typed with a base prefix so the OK test can check that "0x10" is read as 16
// and "010" as 8.
void TypeIntoEveryField(HWND dialog) {
  SetDlgItemTextA(dialog, IDC_SETTING_HOME, "http://typed.example/");
  SetDlgItemTextA(dialog, IDC_SETTING_SEARCH, "http://typed-search.example/");
  SetDlgItemTextA(dialog, IDC_SETTING_FAVORITES, "D:\\typed");
  SetDlgItemTextA(dialog, IDC_SETTING_EDITOR, SjisFromUtf8("表示エディタ").c_str());
  SetDlgItemTextA(dialog, IDC_SETTING_IMAGE_VIEWER, "typed /v");
  CheckDlgButton(dialog, IDC_SETTING_MONOCHROME, BST_UNCHECKED);
  SetDlgItemTextA(dialog, IDC_SETTING_SIZE, "0x10");
  SetDlgItemTextA(dialog, IDC_SETTING_WAIT, "010");
}

// Only these ten fields are compared.
void ExpectSame(const Settings& actual, const Settings& expected) {
  EXPECT_EQ(actual.HomePage, expected.HomePage);
  EXPECT_EQ(actual.SearchPage, expected.SearchPage);
  EXPECT_EQ(actual.FavoritesFolder, expected.FavoritesFolder);
  EXPECT_EQ(actual.Editor, expected.Editor);
  EXPECT_EQ(actual.ImageViewer, expected.ImageViewer);
  EXPECT_EQ(actual.Monochrome, expected.Monochrome);
  EXPECT_EQ(actual.SizeLimitKB, expected.SizeLimitKB);
  EXPECT_EQ(actual.WaitTime, expected.WaitTime);
  EXPECT_EQ(actual.TabWidth, expected.TabWidth);
  EXPECT_EQ(actual.SearchString, expected.SearchString);
}

// Cancel must make the dialog return 0. The caption, each field's text and the check box are
// captured while the dialog is up.
TEST(SettingsDialog, OpensWithTheCurrentValues) {
  Settings settings = SampleSettings();
  std::vector<std::string> shown;
  std::string caption;
  bool monochrome_checked = false;
  const INT_PTR result = RunDialog(settings, [&](HWND dialog) {
    char text[64] = {};
    GetWindowTextA(dialog, text, sizeof text);
    caption = text;
    // SizeLimitKB and WaitTime are shown as decimal text, so 64 and 2 appear as "64" and "2".
    for (const int control : {IDC_SETTING_HOME, IDC_SETTING_SEARCH, IDC_SETTING_FAVORITES,
                              IDC_SETTING_EDITOR, IDC_SETTING_IMAGE_VIEWER, IDC_SETTING_SIZE,
                              IDC_SETTING_WAIT}) {
      shown.push_back(FieldText(dialog, control));
    }
    monochrome_checked = IsDlgButtonChecked(dialog, IDC_SETTING_MONOCHROME) == BST_CHECKED;
    Press(dialog, IDCANCEL);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(caption, SjisFromUtf8("設定"));
  EXPECT_EQ(shown, (std::vector<std::string>{"http://home.example/", "http://search.example/",
                                             SjisFromUtf8("C:\\お気に入り"), "notepad",
                                             "viewer /v", "64", "2"}));
  EXPECT_TRUE(monochrome_checked);
}

// Walks the child windows in z-order and skips edit controls, so the labels, the check box and the
// two buttons are recorded in the dialog's order.
TEST(SettingsDialog, LabelsTheFieldsWithTheirMnemonics) {
  Settings settings = SampleSettings();
  std::vector<std::string> labels;
  RunDialog(settings, [&](HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      char class_name[16] = {};
      GetClassNameA(child, class_name, sizeof class_name);
      // lstrcmpiA is used because class names are compared without regard to case.
      if (lstrcmpiA(class_name, "Edit") == 0) continue;
      char text[64] = {};
      GetWindowTextA(child, text, sizeof text);
      labels.push_back(text);
    }
    Press(dialog, IDCANCEL);
  });
  EXPECT_EQ(labels,
            (std::vector<std::string>{"&HOME", SjisFromUtf8("検索(&S)"),
                                      SjisFromUtf8("お気に入り(&F)"),
                                      SjisFromUtf8("ﾃｷｽﾄｴﾃﾞｨﾀ(&E)"),
                                      SjisFromUtf8("画像ﾋﾞｭｱｰ(&V)"), SjisFromUtf8("ﾓﾉｸﾛ(&M)"),
                                      "si&ze", "&Wait", "OK", "Cancel"}));
}

// Every field is edited and then Cancel is pressed; the settings must still equal a fresh
// SampleSettings().
TEST(SettingsDialog, CancelAfterEditingChangesNothing) {
  Settings settings = SampleSettings();
  const INT_PTR result = RunDialog(settings, [](HWND dialog) {
    TypeIntoEveryField(dialog);
    Press(dialog, IDCANCEL);
  });
  EXPECT_EQ(result, 0);
  ExpectSame(settings, SampleSettings());
}

// The default dialog handling turns WM_CLOSE into an IDCANCEL command, so this case must behave
// like Cancel.
TEST(SettingsDialog, ClosingTheWindowIsCancel) {
  Settings settings = SampleSettings();
  const INT_PTR result = RunDialog(settings, [](HWND dialog) {
    TypeIntoEveryField(dialog);
    PostMessageA(dialog, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(result, 0);
  ExpectSame(settings, SampleSettings());
}

// OK must make the dialog return 1 and store every field, reading each number with the base given
// by its prefix.
TEST(SettingsDialog, OkStoresEveryFieldAndReadsNumbersWithTheirBase) {
  Settings settings = SampleSettings();
  const INT_PTR result = RunDialog(settings, [](HWND dialog) {
    TypeIntoEveryField(dialog);
    Press(dialog, IDOK);
  });
  EXPECT_EQ(result, 1);
  Settings expected = SampleSettings();
  expected.HomePage = "http://typed.example/";
  expected.SearchPage = "http://typed-search.example/";
  expected.FavoritesFolder = "D:\\typed";
  expected.Editor = SjisFromUtf8("表示エディタ");
  expected.ImageViewer = "typed /v";
  expected.Monochrome = 0;
  expected.SizeLimitKB = 16;  // "0x10"
  expected.WaitTime = 8;      // "010"
  ExpectSame(settings, expected);
}

// HomePage keeps 299 of 500 bytes and Editor keeps 259, one less than each field's room because of
// the terminator. "big" reads as 0, "99999999999" saturates to 2147483647, and the check box set
// here turns Monochrome from 0 to 1.
TEST(SettingsDialog, OkCutsLongTextsAndTakesNonNumbersAsZero) {
  Settings settings = SampleSettings();
  settings.Monochrome = 0;
  RunDialog(settings, [](HWND dialog) {
    SetDlgItemTextA(dialog, IDC_SETTING_HOME, std::string(500, 'h').c_str());
    SetDlgItemTextA(dialog, IDC_SETTING_EDITOR, std::string(500, 'e').c_str());
    SetDlgItemTextA(dialog, IDC_SETTING_SIZE, "big");
    SetDlgItemTextA(dialog, IDC_SETTING_WAIT, "99999999999");
    CheckDlgButton(dialog, IDC_SETTING_MONOCHROME, BST_CHECKED);
    Press(dialog, IDOK);
  });
  EXPECT_EQ(settings.HomePage, std::string(299, 'h'));
  EXPECT_EQ(settings.Editor, std::string(259, 'e'));
  EXPECT_EQ(settings.SizeLimitKB, 0);
  EXPECT_EQ(settings.WaitTime, 2147483647);
  EXPECT_EQ(settings.Monochrome, 1);
}

}  // namespace
}  // namespace kestrel
