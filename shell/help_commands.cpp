/*
 * Loads the help page or the documentation, each found from the program's own path, as if its path
 * were typed into the address field.
 */
#include "shell/help_commands.h"

#include <windows.h>

#include <string>

#include "net/program_files.h"
#include "net/temp_dir.h"
#include "shell/navigate.h"
#include "shell/shell_state.h"

namespace kestrel {

namespace {

void LoadBesideTheProgram(const std::string& path) {
  SetWindowTextA(Shell().AddressField, path.c_str());
  Navigate();
}

}  // namespace

void ShowHelpPage() { LoadBesideTheProgram(HelpPagePath(ProgramPath())); }

void ShowDocumentation() { LoadBesideTheProgram(DocumentationPath(ProgramPath())); }

}  // namespace kestrel
