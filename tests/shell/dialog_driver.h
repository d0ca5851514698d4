// Drives the modal dialogs a command of this thread shows, as a user would, from inside their
// own message loops: a timer looks for each new dialog in turn and hands it to the next step.
// Keys go through the system's input queue (TypeInto), as the keyboard would send them.
#pragma once

#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kestrel_process.h"

namespace kestrel::testing {

// One step: gets a visible dialog ("#32770") of this thread that no earlier step had.
using DialogStep = std::function<void(HWND dialog)>;

class DialogDriver {
 public:
  // Patience for each dialog to come up, and for the last one to close, in milliseconds. A
  // driver that runs out cancels every dialog still open, so that a failing test ends instead
  // of waiting for a click.
  static constexpr DWORD kPatience = 15000;

  explicit DialogDriver(std::vector<DialogStep> steps) : steps_(std::move(steps)) {
    active_ = this;
    step_started_ = GetTickCount();
    timer_ = SetTimer(nullptr, 0, 50, Tick);
  }
  ~DialogDriver() {
    KillTimer(nullptr, timer_);
    active_ = nullptr;
  }
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

  // Every step ran.
  bool Done() const { return next_ == steps_.size(); }
  bool TimedOut() const { return timed_out_; }

 private:
  struct Search {
    const std::set<HWND>* seen;
    HWND found;
  };

  static BOOL CALLBACK FindNewDialog(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<Search*>(parameter);
    char class_name[16] = {};
    GetClassNameA(window, class_name, sizeof class_name);
    if (std::string(class_name) != "#32770" || !IsWindowVisible(window) ||
        search.seen->count(window) != 0) {
      return TRUE;
    }
    search.found = window;
    return FALSE;
  }

  static BOOL CALLBACK CancelDialog(HWND window, LPARAM) {
    char class_name[16] = {};
    GetClassNameA(window, class_name, sizeof class_name);
    if (std::string(class_name) == "#32770" && IsWindowVisible(window)) {
      // A Yes/No question has no Cancel: No is its way out.
      PostMessageA(window, WM_COMMAND, GetDlgItem(window, IDNO) != nullptr ? IDNO : IDCANCEL, 0);
    }
    return TRUE;
  }

  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    DialogDriver* driver = active_;
    if (driver == nullptr || driver->busy_) return;
    const bool overdue = GetTickCount() - driver->step_started_ > kPatience;
    if (driver->Done()) {
      // Keys that went to another program leave a dialog open after the last step.
      if (overdue) {
        std::set<HWND> none;
        Search search{&none, nullptr};
        EnumThreadWindows(GetCurrentThreadId(), FindNewDialog, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) driver->CancelAll();
      }
      return;
    }
    Search search{&driver->seen_, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), FindNewDialog, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) {
      if (overdue) driver->CancelAll();
      return;
    }
    driver->seen_.insert(search.found);
    // A step may pump messages (bringing its dialog to the front): no second tick meanwhile.
    driver->busy_ = true;
    driver->steps_[driver->next_++](search.found);
    driver->busy_ = false;
    driver->step_started_ = GetTickCount();
  }

  void CancelAll() {
    timed_out_ = true;
    step_started_ = GetTickCount();
    EnumThreadWindows(GetCurrentThreadId(), CancelDialog, 0);
  }

  static inline DialogDriver* active_ = nullptr;
  std::vector<DialogStep> steps_;
  std::size_t next_ = 0;
  std::set<HWND> seen_;
  UINT_PTR timer_ = 0;
  DWORD step_started_ = 0;
  bool busy_ = false;
  bool timed_out_ = false;
};

// The keyboard events of typing `text` (ASCII) as characters.
inline std::vector<INPUT> TextInputs(const std::string& text) {
  std::vector<INPUT> inputs;
  for (const char byte : text) {
    for (const DWORD flags : {DWORD{KEYEVENTF_UNICODE}, DWORD{KEYEVENTF_UNICODE | KEYEVENTF_KEYUP}}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = static_cast<WORD>(static_cast<unsigned char>(byte));
      input.ki.dwFlags = flags;
      inputs.push_back(input);
    }
  }
  return inputs;
}

// Replaces the text of the focused field of `dialog` by `text` and presses Enter, all with
// the keyboard: Home, Shift+End to select what is there, the characters, Enter.
inline bool TypeAndEnter(HWND dialog, const std::string& text) {
  std::vector<INPUT> inputs = ChordInputs({VK_HOME});
  for (const INPUT& input : ChordInputs({VK_SHIFT, VK_END})) inputs.push_back(input);
  for (const INPUT& input : TextInputs(text)) inputs.push_back(input);
  for (const INPUT& input : ChordInputs({VK_RETURN})) inputs.push_back(input);
  return TypeInto(dialog, inputs);
}

// The text of the control that has the keyboard focus in this thread.
inline std::string FocusedText() {
  char buffer[1024] = {};
  const int length = GetWindowTextA(GetFocus(), buffer, sizeof buffer);
  return std::string(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

}  // namespace kestrel::testing
