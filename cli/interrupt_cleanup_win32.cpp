#include <windows.h>

#include <cstring>

#include "cli/interrupt_cleanup.h"

namespace kestrel {

namespace {

char pending_path[MAX_PATH + 1];
volatile LONG registered = 0;

// Runs on a thread of its own when the console is told to stop; returning FALSE lets the
// default handler end the process.
BOOL WINAPI RemoveAndEnd(DWORD) {
  if (registered) DeleteFileA(pending_path);
  return FALSE;
}

}  // namespace

void RemoveOnInterrupt(const std::string& path) {
  static const bool installed = SetConsoleCtrlHandler(RemoveAndEnd, TRUE) != 0;
  (void)installed;
  registered = 0;
  if (path.size() >= sizeof pending_path) return;
  std::memcpy(pending_path, path.c_str(), path.size() + 1);
  registered = 1;
}

void ForgetOnInterrupt() { registered = 0; }

}  // namespace kestrel
