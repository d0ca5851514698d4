/*
 * Runs the modal settings dialog over a caller's Settings record. RunSettingsDialog passes the
 * record's address as the creation parameter. WM_INITDIALOG stores that address in the dialog's
 * DWLP_USER slot and fills the controls, and IDOK takes it back from there to store every field
 * before ending with 1. The five text fields are described by one table of control ids, member
 * pointers and capacities, so filling and storing walk the same list. Cancel ends with 0 and
 * leaves the record untouched.
 */
#include "shell/settings_dialog.h"

#include <string>
#include <vector>

#include "shell/resource_ids.h"
#include "shell/setting_values.h"

namespace kestrel {

namespace {

// The number fields are read through a buffer of this many characters.
constexpr std::size_t kNumberFieldCapacity = 100;

// The text fields of the dialog and the settings they edit.
struct TextField {
  int control;
  // A pointer to a Settings member, so one loop can both fill and store each text setting.
  std::string Settings::*field;
  std::size_t capacity;
};

constexpr TextField kTextFields[] = {
    {IDC_SETTING_HOME, &Settings::HomePage, kAddressSettingCapacity},
    {IDC_SETTING_SEARCH, &Settings::SearchPage, kAddressSettingCapacity},
    {IDC_SETTING_FAVORITES, &Settings::FavoritesFolder, kPathSettingCapacity},
    {IDC_SETTING_EDITOR, &Settings::Editor, kPathSettingCapacity},
    {IDC_SETTING_IMAGE_VIEWER, &Settings::ImageViewer, kPathSettingCapacity},
};

// The buffer has capacity bytes, and GetDlgItemTextA returns the count it copied. CutToCapacity
// then drops anything from a NUL on and keeps the result within capacity - 1 bytes.
std::string ReadField(HWND dialog, int control, std::size_t capacity) {
  std::vector<char> buffer(capacity, '\0');
  const UINT length =
      GetDlgItemTextA(dialog, control, buffer.data(), static_cast<int>(buffer.size()));
  return CutToCapacity(std::string_view(buffer.data(), length), capacity);
}

void FillDialog(HWND dialog, const Settings& settings) {
  // Any nonzero Monochrome value shows as checked.
  CheckDlgButton(dialog, IDC_SETTING_MONOCHROME,
                 settings.Monochrome ? BST_CHECKED : BST_UNCHECKED);
  for (const auto& text_field : kTextFields) {
    SetDlgItemTextA(dialog, text_field.control, (settings.*text_field.field).c_str());
  }
  // The size is shown in decimal, but reading back uses ParseAutoBase, so a typed "010" is stored
  // as 8 and "0x10" as 16.
  SetDlgItemTextA(dialog, IDC_SETTING_SIZE, std::to_string(settings.SizeLimitKB).c_str());
  SetDlgItemTextA(dialog, IDC_SETTING_WAIT, std::to_string(settings.WaitTime).c_str());
}

void StoreDialog(HWND dialog, Settings& settings) {
  // Stores 1 or 0, so a file value such as 5 becomes 1 once OK is pressed.
  settings.Monochrome = IsDlgButtonChecked(dialog, IDC_SETTING_MONOCHROME) == BST_CHECKED;
  for (const auto& text_field : kTextFields) {
    settings.*text_field.field = ReadField(dialog, text_field.control, text_field.capacity);
  }
  settings.SizeLimitKB =
      ParseAutoBase(ReadField(dialog, IDC_SETTING_SIZE, kNumberFieldCapacity));
  settings.WaitTime = ParseAutoBase(ReadField(dialog, IDC_SETTING_WAIT, kNumberFieldCapacity));
}

INT_PTR OnInitDialog(HWND dialog, LPARAM parameter) {
  // Keeps the record's address for the later WM_COMMAND, which reads it back from DWLP_USER. It
  // must be set before any command arrives.
  SetWindowLongPtrA(dialog, DWLP_USER, parameter);
  FillDialog(dialog, *reinterpret_cast<Settings*>(parameter));
  return TRUE;  // let the platform focus the first field
}

INT_PTR OnCommand(HWND dialog, WPARAM parameter) {
  switch (LOWORD(parameter)) {
    case IDOK:
      StoreDialog(dialog, *reinterpret_cast<Settings*>(GetWindowLongPtrA(dialog, DWLP_USER)));
      EndDialog(dialog, 1);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return TRUE;
    default:
      // FALSE hands every other command to the dialog manager's default handling.
      return FALSE;
  }
}

INT_PTR CALLBACK SettingsDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(dialog, lparam);
    case WM_COMMAND:
      return OnCommand(dialog, wparam);
    default:
      return FALSE;
  }
}

}  // namespace

INT_PTR RunSettingsDialog(HINSTANCE instance, HWND owner, Settings& settings) {
  // DialogBoxParamA returns only after EndDialog, so the referenced settings are in use only
  // during this call.
  return DialogBoxParamA(instance, "SETTING", owner, SettingsDialogProc,
                         reinterpret_cast<LPARAM>(&settings));
}

}  // namespace kestrel
