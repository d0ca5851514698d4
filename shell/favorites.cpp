/*
 * Opens and saves shortcut files in the favorites folder. Both commands go through
 * RunFavoritesDialog, which moves the working directory into that folder for the dialog and back
 * again. Opening then reads the chosen file with ShortcutReader and sends the load command with
 * the address it holds. Saving writes ShortcutFileText of the address field's text to the chosen
 * path.
 */
#include "shell/favorites.h"

#include <windows.h>

#include <cstdio>
#include <new>
#include <optional>
#include <string>

#include "feedback/feedback.h"
#include "net/favorites.h"
#include "shell/file_dialog.h"
#include "shell/resource_ids.h"
#include "shell/shell_state.h"
#include "shell/window_text.h"
#include "text/utf8.h"

namespace kestrel {

namespace {

constexpr char kShortcutExtension[] = "URL";

// Empty when the directory cannot be read or does not fit in MAX_PATH; in that case
// RunFavoritesDialog leaves the directory wherever the dialog left it.
std::string CurrentDirectory() {
  char buffer[MAX_PATH] = {};
  const DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
  if (length == 0 || length >= sizeof buffer) return {};
  return std::string(buffer, length);
}

// Shows a favorites dialog from inside the favorites folder; the working directory is put
// back afterwards, whatever the dialog did.
std::optional<std::string> RunFavoritesDialog(FileDialogKind kind, const char* utf8_title,
                                              std::string initial_name) {
  const ShellState& shell = Shell();
  FileDialogRequest request;
  request.kind = kind;
  request.filter = FileFilter::Favorites;
  request.title = SjisFromUtf8(utf8_title);
  request.default_extension = kShortcutExtension;
  request.initial_name = std::move(initial_name);
  // Newer platforms open the dialog where it was last used unless told the folder.
  request.initial_folder = shell.UserSettings.FavoritesFolder;
  const std::string directory = CurrentDirectory();
  // The result is not checked: if the folder cannot be entered, the dialog starts from the old
  // directory.
  SetCurrentDirectoryA(shell.UserSettings.FavoritesFolder.c_str());
  std::optional<std::string> chosen = RunFileDialog(request);
  if (!directory.empty()) SetCurrentDirectoryA(directory.c_str());
  return chosen;
}

// The address in the shortcut file at `path`; none when it cannot be read or holds none.
std::optional<std::string> ReadShortcutFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  ShortcutReader reader;
  char buffer[4096];
  std::size_t read = 0;
  // Reading stops at the end of the file or as soon as FeedShortcut returns true; the address
  // comes from whatever was fed up to then.
  while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    if (FeedShortcut(reader, std::string_view(buffer, read))) break;
  }
  std::fclose(file);
  return ShortcutAddress(reader);
}

}  // namespace

void OpenFavorite() {
  const std::optional<std::string> chosen =
      RunFavoritesDialog(FileDialogKind::Open, "お気に入りを開く", {});
  if (!chosen) return;
  const ShellState& shell = Shell();
  ClearStatus();
  // The chosen path shows in the address field first, so a shortcut with no readable address
  // leaves that path there and loads nothing.
  SetWindowTextA(shell.AddressField, chosen->c_str());
  const std::optional<std::string> address = ReadShortcutFile(*chosen);
  if (!address) return;
  ShowStatus(*address);
  SetWindowTextA(shell.AddressField, address->c_str());
  // Goes through the main window's command handling as a menu choice would, and returns only once
  // that handling is done.
  SendMessageA(shell.MainWindow, WM_COMMAND, CMD_LOAD, 0);
}

void AddFavorite() {
  const ShellState& shell = Shell();
  const std::optional<std::string> chosen =
      RunFavoritesDialog(FileDialogKind::Save, "お気に入りを保存",
                         FavoriteFileName(WindowText(shell.MainWindow), shell.PlatformVersion));
  if (!chosen) return;
  std::string text;
  try {
    text = ShortcutFileText(WindowText(shell.AddressField));
  } catch (const std::bad_alloc&) {
    ShowMessageBox("mem error");
    return;
  }
  // Written in text mode; a file that cannot be opened is passed over silently, unlike the memory
  // failure above.
  std::FILE* file = std::fopen(chosen->c_str(), "w");
  if (file == nullptr) return;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

}  // namespace kestrel
