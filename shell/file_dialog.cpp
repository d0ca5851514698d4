#include "shell/file_dialog.h"

#include <windows.h>
#include <commdlg.h>

#include "net/url.h"
#include "shell/shell_state.h"
#include "text/utf8.h"

namespace kestrel {

namespace {

// The version word from which the dialogs are Explorer-style and take a hook.
constexpr std::uint16_t kVersionExplorerDialogs = 0x400;
// The dialog's file buffer: a path of at most 259 bytes and its terminator.
constexpr std::size_t kFileBufferBytes = MAX_PATH;
// The gap between the main window's left edge (and the address band's bottom) and the dialog.
constexpr int kDialogOffset = 10;

// Filter lists: pairs of a label and a pattern, each ended by a NUL, the list by another.
std::string FilterList(FileFilter filter) {
  using namespace std::string_literals;
  const std::string all_files = SjisFromUtf8("全ファイル") + "\0*.*\0\0"s;
  if (filter == FileFilter::Favorites) return "URL\0*.URL\0"s + all_files;
  return "html\0*.htm;*.html;*.sji;*.jis;*.euc\0text\0*.txt;*.log\0"s + all_files;
}

std::string CurrentDirectory() {
  char buffer[MAX_PATH] = {};
  const DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
  if (length == 0 || length >= sizeof buffer) return {};
  return std::string(buffer, length);
}

// The Explorer-style dialog is the parent of the (empty) child dialog the hook belongs to.
UINT_PTR CALLBACK PlaceBelowAddressBand(HWND hook, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return 0;
  const ShellState& shell = Shell();
  RECT main{};
  if (shell.MainWindow == nullptr || !GetWindowRect(shell.MainWindow, &main)) return 0;
  const int x = main.left + kDialogOffset;
  const int y = main.top + GetSystemMetrics(SM_CYCAPTION) + shell.Metrics.barH +
                GetSystemMetrics(SM_CYMENU) + kDialogOffset;
  SetWindowPos(GetParent(hook), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return 0;
}

}  // namespace

std::optional<std::string> RunFileDialog(const FileDialogRequest& request) {
  const ShellState& shell = Shell();
  char file[kFileBufferBytes] = {};
  const std::string_view initial = CutToCharacters(request.initial_name, kFileBufferBytes - 1);
  initial.copy(file, initial.size());
  const std::string filters = FilterList(request.filter);

  OPENFILENAMEA dialog{};
  // The size of the structure as version 4.0 knew it: every version since takes it.
  dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  dialog.hwndOwner = shell.ViewWindow;
  dialog.lpstrFilter = filters.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file;
  dialog.nMaxFile = sizeof file;
  dialog.lpstrInitialDir = request.initial_folder.empty() ? nullptr : request.initial_folder.c_str();
  dialog.lpstrTitle = request.title.empty() ? nullptr : request.title.c_str();
  dialog.lpstrDefExt =
      request.default_extension.empty() ? nullptr : request.default_extension.c_str();
  dialog.Flags = request.kind == FileDialogKind::Open ? OFN_FILEMUSTEXIST | OFN_HIDEREADONLY
                                                      : OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
  if (shell.PlatformVersion >= kVersionExplorerDialogs) {
    dialog.Flags |= OFN_EXPLORER | OFN_ENABLEHOOK;
    dialog.lpfnHook = PlaceBelowAddressBand;
  }

  // The dialogs move the working directory to the folder chosen; the program's relative
  // paths must not move with it.
  const std::string directory = CurrentDirectory();
  const BOOL chosen = request.kind == FileDialogKind::Open ? GetOpenFileNameA(&dialog)
                                                           : GetSaveFileNameA(&dialog);
  if (!directory.empty()) SetCurrentDirectoryA(directory.c_str());
  if (!chosen) return std::nullopt;
  return std::string(file);
}

}  // namespace kestrel
