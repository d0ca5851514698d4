#include "shell/shell_state.h"

namespace kestrel {

namespace {

ShellState& Instance() {
  static ShellState state;
  return state;
}

}  // namespace

ShellState& Shell() { return Instance(); }

void ResetShell() { Instance() = ShellState{}; }

}  // namespace kestrel
