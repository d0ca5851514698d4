#include "shell/file_commands.h"

#include <windows.h>

#include <string>

#include "feedback/feedback.h"
#include "net/external_command.h"
#include "net/save_name.h"
#include "net/temp_dir.h"
#include "net/url.h"
#include "shell/file_dialog.h"
#include "shell/navigate.h"
#include "shell/shell_state.h"
#include "text/utf8.h"

namespace kestrel {

namespace {

constexpr char kTemporaryDocumentName[] = "TEMPFILE.HTM";

// The full path of `path`, or empty when it cannot be resolved or lies on a drive the
// platform does not know.
std::string FullPath(const std::string& path) {
  if (path.empty()) return {};
  char full[MAX_PATH] = {};
  char* name = nullptr;
  const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, &name);
  if (length == 0 || length >= sizeof full) return {};
  const std::string resolved(full, length);
  // A path on a drive letter asks that drive's root ("C:\"); a network path has no drive.
  if (resolved.size() >= 3 && resolved[1] == ':' &&
      GetDriveTypeA(resolved.substr(0, 3).c_str()) == DRIVE_UNKNOWN) {
    return {};
  }
  return resolved;
}

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

void OpenDocumentFile() {
  FileDialogRequest request;
  request.kind = FileDialogKind::Open;
  request.filter = FileFilter::Documents;
  const std::optional<std::string> chosen = RunFileDialog(request);
  if (!chosen) return;
  ClearStatus();
  SetWindowTextA(Shell().AddressField, chosen->c_str());
  Navigate();
}

void SaveDocumentFile() {
  ShellState& shell = Shell();
  const std::string source = FullPath(shell.Load.DocumentPath);
  if (source.empty()) {
    ShowStatus(SjisFromUtf8("保存する文書がない"));
    return;
  }
  FileDialogRequest request;
  request.kind = FileDialogKind::Save;
  request.filter = FileFilter::Documents;
  request.initial_name = ProposedSaveName(
      !shell.Load.ResolvedPath.empty() ? shell.Load.ResolvedPath : shell.Location.path);
  const std::optional<std::string> chosen = RunFileDialog(request);
  if (!chosen) return;

  const std::string copy_line = "copy " + source + " " + *chosen;
  ShowStatus(copy_line);
  // The dialog has asked already; the program asks again, with what it is about to do.
  if (FileExists(*chosen) &&
      ShowMessageBox(copy_line, SjisFromUtf8("よろしいですか？"), BoxButtons::YesNo) !=
          BoxAnswer::Yes) {
    return;
  }
  CopyFileA(source.c_str(), chosen->c_str(), FALSE);
}

void EditDocumentFile() {
  ShellState& shell = Shell();
  LoadState& load = shell.Load;
  if (load.DocumentPath.empty()) {
    load.DocumentPath =
        FindTempDir(ReadTempDirSources(shell.StartDirectory)) + kTemporaryDocumentName;
    load.DocumentName = kTemporaryDocumentName;
  }
  WinExec(ExternalCommandLine(shell.UserSettings.Editor, load.DocumentPath).c_str(), SW_SHOW);
}

}  // namespace kestrel
