/*
 * On SIGINT, SIGTERM, SIGHUP or SIGQUIT, unlinks the registered path from a fixed buffer, then
 * restores the default action and raises the signal again, so the process ends as the signal would
 * have ended it.
 */
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "cli/interrupt_cleanup.h"

namespace kestrel {

namespace {

// The handler may only use what is safe inside a signal: a fixed buffer and unlink.
char pending_path[4096];
volatile sig_atomic_t registered = 0;

void RemoveAndEnd(int signal_number) {
  if (registered) ::unlink(pending_path);
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

void InstallOnce() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = RemoveAndEnd;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    ::sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace

void RemoveOnInterrupt(const std::string& path) {
  InstallOnce();
  // Cleared first, so a signal during the copy never unlinks a half-written path; a path too long
  // for the buffer stays unregistered.
  registered = 0;
  if (path.size() >= sizeof pending_path) return;
  std::memcpy(pending_path, path.c_str(), path.size() + 1);
  registered = 1;
}

void ForgetOnInterrupt() { registered = 0; }

}  // namespace kestrel
