// Speed of the view window's paint in kestrel's own windows, on the real GDI canvas: a page of
// 65535 lines, text-heavy or table-heavy, loaded through the address field as a user loads it,
// painted at the top, the middle and the end, and after every change that lays the page out
// anew (a load, a resize that changes the width, the mode, the tab width, the line pitch),
// and at the end a moment after a load or a change, when the window has spent the pause
// laying the page out ahead.
//
// Every WM_PAINT the view receives is timed (the view's procedure is wrapped), so what is
// measured is the whole paint as the user waits for it: erasing, laying out and drawing.
// Prints, for each step, the median of the first paint after each action, the median of every
// paint and the slowest one, in milliseconds.
//
//   window_paint_bench [--from-top] [rounds]
//
// --from-top forgets the checkpoints before every paint, so that each one lays the page out
// from its top as the window did before it kept them.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench_pages.h"
#include "document/line_store.h"
#include "render/layout_checkpoints.h"
#include "shell/resource_ids.h"
#include "shell/scroll_ranges.h"
#include "shell/scrolling.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "text/utf8.h"

namespace {

using namespace kestrel;

// The paints of the view since the last Take(), in milliseconds.
std::vector<double> g_paints;
WNDPROC g_view_procedure = nullptr;
bool g_from_top = false;
LARGE_INTEGER g_frequency;

double Now() {
  LARGE_INTEGER count;
  QueryPerformanceCounter(&count);
  return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(g_frequency.QuadPart);
}

LRESULT CALLBACK TimedViewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != WM_PAINT) return CallWindowProcA(g_view_procedure, window, message, wparam, lparam);
  if (g_from_top) ForgetCheckpoints(Shell().Checkpoints);
  const double start = Now();
  const LRESULT result = CallWindowProcA(g_view_procedure, window, message, wparam, lparam);
  GdiFlush();
  g_paints.push_back(Now() - start);
  return result;
}

void Pump() {
  MSG message;
  for (int round = 0; round < 3; ++round) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  UpdateWindow(Shell().ViewWindow);
}

std::vector<double> Take() {
  std::vector<double> paints;
  paints.swap(g_paints);
  return paints;
}

struct Step {
  std::string name;
  std::vector<double> first;  // the first paint after each action
  std::vector<double> all;    // every paint
};

void Record(Step& step, const std::vector<double>& paints) {
  if (paints.empty()) return;
  step.first.push_back(paints.front());
  step.all.insert(step.all.end(), paints.begin(), paints.end());
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void Print(const char* page, const Step& step) {
  const double slowest =
      step.all.empty() ? 0 : *std::max_element(step.all.begin(), step.all.end());
  std::printf("%-6s %-34s first paint median %7.2f ms  all paints median %7.2f ms  slowest "
              "%7.2f ms  (%zu actions, %zu paints)\n",
              page, step.name.c_str(), Median(step.first), Median(step.all), slowest,
              step.first.size(), step.all.size());
  std::fflush(stdout);
}

void Command(int command) { SendMessageA(Shell().MainWindow, WM_COMMAND, command, 0); }

void Load(const std::string& path) {
  SetWindowTextA(Shell().AddressField, path.c_str());
  Command(CMD_LOAD);
}

void ScrollTo(std::int32_t line) { ScrollLines(ScrollThumbPosition, line); }

// Lets the window have the pause a user's reading gives it: messages, timers included, run
// for `milliseconds`.
void Pause(int milliseconds) {
  const double until = Now() + milliseconds;
  for (double now = Now(); now < until; now = Now()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(until - now) + 1,
                              QS_ALLINPUT);
    Pump();
  }
}

void PaintAgain() {
  InvalidateRect(Shell().ViewWindow, nullptr, TRUE);
  UpdateWindow(Shell().ViewWindow);
}

void SetMainWidth(int width) {
  RECT frame{};
  GetWindowRect(Shell().MainWindow, &frame);
  SetWindowPos(Shell().MainWindow, nullptr, 0, 0, width, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER);
}

void SetMainHeight(int height) {
  RECT frame{};
  GetWindowRect(Shell().MainWindow, &frame);
  SetWindowPos(Shell().MainWindow, nullptr, 0, 0, frame.right - frame.left, height,
               SWP_NOMOVE | SWP_NOZORDER);
}

void RunPage(const char* name, const std::string& path, int rounds) {
  Step load{"first paint after a load (top)", {}, {}};
  Step end_after_load{"end, first paint after a load", {}, {}};
  Step end_after_pause{"end, a moment after a load", {}, {}};
  Step end_after_top_change{"end, a moment after a width change", {}, {}};
  Step middle_jump{"middle, jumped to from the end", {}, {}};
  Step top{"top, painted again", {}, {}};
  Step middle{"middle, painted again", {}, {}};
  Step end{"end, painted again", {}, {}};
  Step line_down{"line down near the end", {}, {}};
  Step page_up{"page up from the end", {}, {}};
  Step width{"end, after a width change", {}, {}};
  Step height{"end, after a height change", {}, {}};
  Step mode{"end, after a mode change", {}, {}};
  Step tab{"end, after a tab width change", {}, {}};
  Step pitch{"end, after a line pitch change", {}, {}};

  for (int round = 0; round < rounds; ++round) {
    Command(CMD_VIEW_HTML40);
    Command(CMD_TAB_WIDTH_8);
    Command(CMD_LINE_PITCH_STANDARD);
    SetMainWidth(800);
    SetMainHeight(700);
    Pump();
    Take();

    Load(path);
    Pump();
    Record(load, Take());
    if (Shell().Doc->Lines.LineCount < kMaxLines - 2) {
      std::fprintf(stderr, "the page has %d lines\n", Shell().Doc->Lines.LineCount);
      std::exit(1);
    }

    ScrollLines(ScrollToEnd, 0);
    Pump();
    Record(end_after_load, Take());
    const std::int32_t last = Shell().Scroll.Top;

    // The same jump after the pause a reader gives: the page was laid out meanwhile.
    auto end_after_a_pause = [](Step& step) {
      Pump();
      Take();
      Pause(1000);
      Take();
      ScrollLines(ScrollToEnd, 0);
      Pump();
      Record(step, Take());
    };
    Load(path);
    end_after_a_pause(end_after_pause);
    ScrollTo(0);
    Pump();
    SetMainWidth(792);
    end_after_a_pause(end_after_top_change);
    SetMainWidth(800);
    Pump();
    Take();

    ScrollTo(last / 2);
    Pump();
    Record(middle_jump, Take());

    for (const std::int32_t at : {0, last / 2, last}) {
      Step& step = at == 0 ? top : at == last ? end : middle;
      ScrollTo(at);
      Pump();
      Take();
      for (int again = 0; again < 5; ++again) {
        PaintAgain();
        Record(step, Take());
      }
    }

    ScrollTo(last - 200);
    Pump();
    Take();
    for (int step = 0; step < 5; ++step) {
      ScrollLines(ScrollLineOn, 0);
      Pump();
      Record(line_down, Take());
    }
    ScrollLines(ScrollToEnd, 0);
    Pump();
    Take();
    for (int step = 0; step < 5; ++step) {
      ScrollLines(ScrollPageBack, 0);
      Pump();
      Record(page_up, Take());
    }

    // Each change is made at the end of the page, where a walk from the top is longest.
    struct Change {
      Step* step;
      void (*make)(int);
    };
    const Change changes[] = {
        {&width, [](int n) { SetMainWidth(n % 2 == 0 ? 792 : 800); }},
        {&height, [](int n) { SetMainHeight(n % 2 == 0 ? 680 : 700); }},
        {&mode, [](int n) { Command(n % 2 == 0 ? CMD_VIEW_HTML32 : CMD_VIEW_HTML40); }},
        {&tab, [](int n) { Command(n % 2 == 0 ? CMD_TAB_WIDTH_4 : CMD_TAB_WIDTH_8); }},
        {&pitch, [](int n) {
           Command(n % 2 == 0 ? CMD_LINE_PITCH_WIDE : CMD_LINE_PITCH_STANDARD);
         }},
    };
    for (const Change& change : changes) {
      for (int n = 0; n < 2; ++n) {
        ScrollLines(ScrollToEnd, 0);
        Pump();
        Take();
        change.make(n);
        Pump();
        Record(*change.step, Take());
      }
    }
  }
  for (const Step* step : {&load, &end_after_load, &end_after_pause, &end_after_top_change, &middle_jump, &top, &middle, &end, &line_down,
                           &page_up, &width, &height, &mode, &tab, &pitch}) {
    Print(name, *step);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 3;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--from-top") == 0) {
      g_from_top = true;
    } else {
      rounds = std::max(1, std::atoi(argv[i]));
    }
  }
  QueryPerformanceFrequency(&g_frequency);

  // A folder of its own as the working directory and the profile (KST.INI, history.log), the
  // two pages written there as Shift_JIS.
  char temp[MAX_PATH] = {};
  GetTempPathA(sizeof temp, temp);
  const std::string folder =
      std::string(temp) + "kestrel_paint_bench_" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(folder.c_str(), nullptr);
  SetCurrentDirectoryA(folder.c_str());
  SetEnvironmentVariableA("USERPROFILE", folder.c_str());
  std::ofstream(folder + "\\KST.INI", std::ios::binary) << "[KST]\r\nwaittime=0\r\n";
  const std::string text_path = folder + "\\text.htm";
  const std::string table_path = folder + "\\table.htm";
  std::ofstream(text_path, std::ios::binary) << SjisFromUtf8(bench::MakeTextPage(kMaxLines));
  std::ofstream(table_path, std::ios::binary) << SjisFromUtf8(bench::MakeTablePage(kMaxLines));

  if (!StartUp(GetModuleHandleA(nullptr), SW_SHOWNORMAL, "kestrel.exe")) return 1;
  g_view_procedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
      Shell().ViewWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TimedViewProcedure)));
  Pump();

  std::printf("view paints of a %d-line page, %s, %d rounds\n", kMaxLines,
              g_from_top ? "every paint from the top" : "with checkpoints", rounds);
  RunPage("text", text_path, rounds);
  RunPage("table", table_path, rounds);

  DestroyWindow(Shell().MainWindow);
  for (const std::string& path : {text_path, table_path, folder + "\\KST.INI",
                                  folder + "\\history.log"}) {
    DeleteFileA(path.c_str());
  }
  SetCurrentDirectoryA(temp);
  RemoveDirectoryA(folder.c_str());
  return 0;
}
