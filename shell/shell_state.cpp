/*
 * Keeps the single ShellState as a function-local static, made on first use; ResetShell stops
 * sockets before replacing it.
 */
#include "shell/shell_state.h"

#include "net/connect_host.h"

namespace kestrel {

namespace {

ShellState& Instance() {
  static ShellState state;
  return state;
}

}  // namespace

ShellState& Shell() { return Instance(); }

void ResetShell() {
  StopSocketsIfStarted(Instance().Http.Connection);
  Instance() = ShellState{};
}

}  // namespace kestrel
