// The Feedback seam: every way the portable core reaches the user.
//
// The shell draws these into the status band and message boxes, kestrel-dump prints them to
// stderr, and tests record them. All texts are Shift_JIS. One Feedback table is installed for
// the process; InstallFeedback refuses a table with a missing slot.
#pragma once

#include <string_view>

namespace kestrel {

// Buttons of a message box and the answers it can give (the Win32 values).
enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class BoxAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// What happens after a message pump.
enum class PumpResult { Continue, Quit };

struct Feedback {
  void* context;
  // Shows a stage tag of at most seven characters in the status band ("ReadTxt", "%5d  ").
  void (*show_stage)(void* context, std::string_view tag);
  // Shows a message in the status band's message field.
  void (*show_status)(void* context, std::string_view text);
  // Clears the status band's message field.
  void (*clear_status)(void* context);
  // Shows the four-character tag of the character code form values are sent in ("SJIS",
  // "EUC ", "JIS ", "UTF8") at the right end of the top band, beside the address field.
  void (*show_code_label)(void* context, std::string_view label);
  // Shows a modal message box and returns the button the user chose.
  BoxAnswer (*message_box)(void* context, std::string_view caption, std::string_view text,
                           BoxButtons buttons);
  // Lets the user interface handle waiting messages during a long operation; returns Quit
  // when the user asked the program to end.
  PumpResult (*pump_messages)(void* context);
  // Paints a diagnostic trace line at x = 0, y pixels over the top of the view, where it
  // stays until the next repaint; the text is drawn byte for byte.
  void (*trace_line)(void* context, int y, std::string_view text);
  // Ends the program at once with the exit code, after a failure it cannot go on from. Must
  // not return.
  void (*fatal_exit)(void* context, int exit_code);
};

// Installs the table every call below goes through and returns the one it replaces. A table
// with a null slot is refused with std::invalid_argument. Passing nullptr restores the quiet
// default (nothing shown, message boxes answer Ok, fatal exits end the process).
const Feedback* InstallFeedback(const Feedback* feedback);

// The product name, used as the caption of message boxes.
inline constexpr std::string_view kProductName = "Kestrel";

void ShowStage(std::string_view tag);
void ShowStatus(std::string_view text);
void ClearStatus();
void ShowCodeLabel(std::string_view label);
BoxAnswer ShowMessageBox(std::string_view text, std::string_view caption = kProductName,
                         BoxButtons buttons = BoxButtons::Ok);
PumpResult PumpMessages();
void TraceLine(int y, std::string_view text);
[[noreturn]] void FatalExit(int exit_code);

}  // namespace kestrel
