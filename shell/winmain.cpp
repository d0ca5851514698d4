// kestrel.exe: start-up, the message loop and shutdown.
#include <windows.h>

#include "shell/message_loop.h"
#include "shell/start_up.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show_command) {
  if (!kestrel::StartUp(instance, show_command, GetCommandLineA())) return 0;
  const int exit_code = kestrel::RunMessageLoop();
  kestrel::ShutDown();
  return exit_code;
}
