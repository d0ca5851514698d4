// The common open and save dialogs, as the file and favorites commands show them.
#pragma once

#include <optional>
#include <string>

namespace kestrel {

enum class FileDialogKind { Open, Save };

// Which list of file types the dialog offers.
enum class FileFilter {
  Documents,  // "html" (*.htm;*.html;*.sji;*.jis;*.euc), "text" (*.txt;*.log), "全ファイル" (*.*)
  Favorites,  // "URL" (*.URL), "全ファイル" (*.*)
};

struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  FileFilter filter = FileFilter::Documents;
  // The file name the dialog starts with (Shift_JIS); cut at a character to 259 bytes.
  std::string initial_name;
  // Empty for the platform's own title, its folder and no default extension.
  std::string title;
  std::string initial_folder;
  std::string default_extension;
};

// Shows the dialog, owned by the view window, with the first filter chosen. Open dialogs want
// a file that exists and hide the read-only box; save dialogs ask before overwriting and hide
// it. From platform version 4.0 on the dialog is Explorer-style with a hook that moves it, at
// its creation and without resizing, to 10 pixels right of the main window's left edge and 10
// pixels below the address band (the main window's top, the caption, the band and the menu).
// Returns the full path chosen (Shift_JIS), or none when the user cancelled or the dialog
// failed. The working directory is the same after the dialog as before it.
std::optional<std::string> RunFileDialog(const FileDialogRequest& request);

}  // namespace kestrel
