// kestrel-post-command ID [ID ...]: sends numbered commands to a running kestrel.exe, the way
// its menu does. For scripts that show the program without a mouse (scripts/screenshots).
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  HWND window = nullptr;
  for (int tries = 0; tries < 100 && window == nullptr; ++tries) {
    window = FindWindowA("Kestrel", nullptr);
    if (window == nullptr) Sleep(100);
  }
  if (window == nullptr) {
    std::fprintf(stderr, "kestrel-post-command: no Kestrel window\n");
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    const int command = std::atoi(argv[i]);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  }
  return 0;
}
