#include "shell/commands.h"

#include <windows.h>

#include "document/convert.h"
#include "document/sgml_del.h"
#include "render/gdi_canvas.h"
#include "render/park_controls.h"
#include "shell/about_box.h"
#include "shell/edit_commands.h"
#include "shell/favorites.h"
#include "shell/file_commands.h"
#include "shell/find_dialog.h"
#include "shell/find_next.h"
#include "shell/help_commands.h"
#include "shell/menu_checks.h"
#include "shell/native_controls.h"
#include "shell/navigate.h"
#include "shell/resource_ids.h"
#include "shell/scroll_ranges.h"
#include "shell/scrolling.h"
#include "shell/settings_dialog.h"
#include "shell/shell_state.h"
#include "shell/view_metrics.h"

namespace kestrel {

namespace {

void SetCheck(int item, bool checked) {
  HMENU menu = Shell().Menu;
  if (menu == nullptr) return;
  CheckMenuItem(menu, static_cast<UINT>(item),
                MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void RepaintView() {
  if (Shell().ViewWindow != nullptr) InvalidateRect(Shell().ViewWindow, nullptr, TRUE);
}

// Command 102: the main window's default close processing destroys it and ends the loop.
void ExitProgram() { SendMessageA(Shell().MainWindow, WM_CLOSE, 0, 0); }

// Command 140: the settings dialog; only the monochrome choice changes what the view shows at
// once, everything else takes effect at its next use.
void OpenSettings() {
  ShellState& shell = Shell();
  const auto monochrome = shell.UserSettings.Monochrome;
  RunSettingsDialog(shell.Instance, shell.MainWindow, shell.UserSettings);
  if (shell.UserSettings.Monochrome != monochrome) RepaintView();
}

// Command 142 (Alt+D).
void FocusAddressField() { SetFocus(Shell().AddressField); }

// Moves the page's form controls out of sight. Only the canvas's window operations are used,
// so it needs no device context.
void ParkPageControls() {
  ShellState& shell = Shell();
  GdiCanvas gdi{nullptr, shell.MainWindow, shell.ViewWindow};
  ParkControls(GdiCanvasOf(gdi), shell.Doc->Tree);
}

// Commands 118-122. The plain views place no form controls, so the source and SGML-removed
// views put them away; the painter of the HTML views moves them back to their cells.
void SetViewMode(int command) {
  ShellState& shell = Shell();
  SetCheck(ViewModeCommand(shell.Options.Mode), false);
  shell.Options.Mode = ViewModeForCommand(command);
  UpdateScrollRanges();
  if (command == CMD_VIEW_SOURCE || command == CMD_VIEW_SGML_REMOVED) ParkPageControls();
  RepaintView();
  SetCheck(command, true);
}

// Commands 105-108.
void SetTabWidth(int command) {
  ShellState& shell = Shell();
  if (const int item = TabWidthCommand(shell.UserSettings.TabWidth); item != 0) {
    SetCheck(item, false);
  }
  shell.UserSettings.TabWidth = TabWidthForCommand(command);
  RepaintView();
  SetCheck(command, true);
}

// Commands 129-132: charH, then 24, 28 and 32 twentieths of it.
void SetLinePitch(int command) {
  ShellState& shell = Shell();
  const int index = command - CMD_LINE_PITCH_NARROW;
  shell.Metrics.linePitch = LinePitchPixels(index, shell.Metrics.charH);
  // Text fields are one line high: they take the new pitch before the page is laid out again.
  ParkAndResizePageControls();
  for (int item = CMD_LINE_PITCH_NARROW; item <= CMD_LINE_PITCH_WIDER; ++item) {
    SetCheck(item, item == command);
  }
  UpdateScrollRanges();
  RepaintView();
  // The view shows another number of lines now: the position display says which.
  ScrollLines(ScrollThumbPosition, shell.Scroll.Top);
}

// Commands 113-117: the lines read are converted again; the file is not read.
void SetCharCode(int command) {
  ShellState& shell = Shell();
  shell.Doc->CharCodeChoice = static_cast<CharCode>(command);
  ShowCharCodeCheck();
  Convert(*shell.Doc);
  UpdateScrollRanges();
  RepaintView();
}

// Command 136: SGML removal runs again on the converted lines.
void ToggleCommentMode() {
  ShellState& shell = Shell();
  shell.UserSettings.CommentMode = shell.UserSettings.CommentMode != 0 ? 0 : 1;
  SetCheck(CMD_KEEP_COMMENTS, shell.UserSettings.CommentMode != 0);
  shell.Doc->CommentMode = shell.UserSettings.CommentMode;
  SgmlDel(*shell.Doc);
  UpdateScrollRanges();
  RepaintView();
}

// Commands 137-139: the painters read the option at the next paint.
void ToggleOption(std::int32_t& option, int command) {
  option = option != 0 ? 0 : 1;
  RepaintView();
  SetCheck(command, option != 0);
}

// Command 109.
void ToggleWrap() {
  ShellState& shell = Shell();
  shell.Options.Wrap = shell.Options.Wrap != 0 ? 0 : 1;
  SetCheck(CMD_WRAP, shell.Options.Wrap != 0);
  UpdateScrollRanges();
  RepaintView();
}

}  // namespace

void ShowCharCodeCheck() {
  const auto choice = static_cast<int>(Shell().Doc->CharCodeChoice);
  for (int item = CMD_CODE_AUTO; item <= CMD_CODE_UTF8; ++item) SetCheck(item, item == choice);
}

void RunCommand(int command) {
  ShellState& shell = Shell();
  switch (command) {
    case CMD_LOAD:
      Navigate();
      break;
    case CMD_BACK:
      GoBack();
      break;
    case CMD_HOME:
      GoHome();
      break;
    case CMD_WEB_SEARCH:
      GoSearch();
      break;
    case CMD_RELOAD:
      ReloadDocument();
      break;
    case CMD_EXIT:
      ExitProgram();
      break;
    case CMD_SETTINGS:
      OpenSettings();
      break;
    case CMD_FOCUS_ADDRESS:
      FocusAddressField();
      break;
    case CMD_VIEW_SOURCE:
    case CMD_VIEW_SGML_REMOVED:
    case CMD_VIEW_HTML20:
    case CMD_VIEW_HTML32:
    case CMD_VIEW_HTML40:
      SetViewMode(command);
      break;
    case CMD_TAB_WIDTH_8:
    case CMD_TAB_WIDTH_4:
    case CMD_TAB_WIDTH_2:
    case CMD_TAB_WIDTH_1:
      SetTabWidth(command);
      break;
    case CMD_LINE_PITCH_NARROW:
    case CMD_LINE_PITCH_STANDARD:
    case CMD_LINE_PITCH_WIDE:
    case CMD_LINE_PITCH_WIDER:
      SetLinePitch(command);
      break;
    case CMD_CODE_AUTO:
    case CMD_CODE_SJIS:
    case CMD_CODE_JIS:
    case CMD_CODE_EUC:
    case CMD_CODE_UTF8:
      SetCharCode(command);
      break;
    case CMD_KEEP_COMMENTS:
      ToggleCommentMode();
      break;
    case CMD_NO_BOLD:
      ToggleOption(shell.Options.NoBold, command);
      break;
    case CMD_NO_QUOTATION_COLOUR:
      ToggleOption(shell.Options.NoQuotationColour, command);
      break;
    case CMD_NO_UNDERLINE:
      ToggleOption(shell.Options.NoUnderline, command);
      break;
    case CMD_WRAP:
      ToggleWrap();
      break;
    case CMD_FIND:
      OpenFindDialog();
      break;
    case CMD_FIND_NEXT:
      FindNextMatch();
      break;
    case CMD_OPEN_FILE:
      OpenDocumentFile();
      break;
    case CMD_SAVE_FILE:
      SaveDocumentFile();
      break;
    case CMD_EDIT_PAGE:
      EditDocumentFile();
      break;
    case CMD_CUT:
      CutSelection();
      break;
    case CMD_COPY:
      CopySelection();
      break;
    case CMD_PASTE:
      PasteClipboard();
      break;
    case CMD_DELETE:
      DeleteSelection();
      break;
    case CMD_SELECT_ALL:
      SelectAll();
      break;
    case CMD_OPEN_FAVORITE:
      OpenFavorite();
      break;
    case CMD_ADD_FAVORITE:
      AddFavorite();
      break;
    case CMD_HELP:
      ShowHelpPage();
      break;
    case CMD_DOCUMENTATION:
      ShowDocumentation();
      break;
    case CMD_ABOUT:
      ShowAbout();
      break;
    default:
      break;
  }
}

}  // namespace kestrel
