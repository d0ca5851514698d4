// The file, favorites, edit, About and diagnostic commands, in this process on the real
// windows: the common dialogs driven with the keyboard, files written and kept, a download
// offered for saving, shortcut files, the editor's command line, the clipboard, the About box's
// lines and the history trace, the heap checkpoints and trace lines of a load, and the
// history log.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "document/heap_check.h"
#include "feedback/feedback.h"
#include "feedback/feedback_recorder.h"
#include "net/temp_dir.h"
#include "net/url.h"
#include "page_server.h"
#include "shell/resource_ids.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "stand_ins.h"
#include "dialog_driver.h"
#include "shell_workspace.h"
#include "temp_folder.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

using testing::DialogDriver;
using testing::FocusedText;
using testing::TypeAndEnter;
using testing_net::PageServer;

// Reads a window's text, up to 1023 bytes; a failed or zero-length read gives an empty string
// instead of a negative length.
std::string TextOf(HWND window) {
  char buffer[1024] = {};
  const int length = GetWindowTextA(window, buffer, sizeof buffer);
  return std::string(buffer, length > 0 ? length : 0);
}

// Converted line `index` of the current document; a null entry reads as "<null>", so the
// comparison fails with a message instead of building a string from a null pointer.
std::string Line(int index) {
  const char* text = Shell().Doc->Lines.ConvLines[static_cast<std::size_t>(index)].get();
  return text != nullptr ? text : "<null>";
}

// Called before and after a dialog to check that the command leaves the process's working
// directory where it was.
std::string CurrentDirectory() {
  char buffer[MAX_PATH] = {};
  const DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
  return std::string(buffer, length);
}

// The two markers separate a clipboard that could not be opened from one holding no CF_TEXT data,
// so a failing comparison shows which.
std::string ClipboardText() {
  if (!OpenClipboard(nullptr)) return "<no clipboard>";
  std::string text = "<no text>";
  if (HANDLE data = GetClipboardData(CF_TEXT); data != nullptr) {
    if (const char* bytes = static_cast<const char*>(GlobalLock(data)); bytes != nullptr) {
      text = bytes;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// Seeds the clipboard, terminating NUL included, so a command that copies nothing leaves this text
// visibly behind.
void SetClipboardText(const std::string& text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
}

// The heap check hook takes a plain function with no context, so checkpoints collect in this
// global; each test that reads it clears it first and restores the previous hook afterwards.
std::vector<std::string> g_checkpoints;
void RecordCheckpoint(std::string_view label) { g_checkpoints.emplace_back(label); }

class FileCommands : public ::testing::Test {
 protected:
  // The favorites folder must exist before Start writes its path into the INI file and the
  // favorites dialogs open in it.
  void SetUp() override { CreateDirectoryA(favorites_.c_str(), nullptr); }

  // Drops the recorder even when an ASSERT ended the test early.
  void TearDown() override { recorder_.reset(); }

  // Writes KST.INI into the test folder with waittime=0 and the favorites folder, then starts the
  // shell; `extra_ini` must bring its own CRLF. The recorder is created only after StartUp, so
  // lines from start-up are not recorded.
  void Start(const std::string& extra_ini = "") {
    testing::WriteWholeFile(folder_.File("KST.INI"),
                            "[KST]\r\nwaittime=0\r\nfavorites=" + favorites_ + "\r\n" + extra_ini);
    ASSERT_TRUE(StartUp(GetModuleHandleA(nullptr), SW_SHOWNORMAL, "kst.exe"));
    SetForegroundWindow(Shell().MainWindow);
    recorder_.emplace();
    recorder_->set_record_stages(false);
  }

  std::string Write(const std::string& name, const std::string& content) {
    testing::WriteWholeFile(folder_.File(name), content);
    return folder_.File(name);
  }

  // Types the address into the address field and sends CMD_LOAD, as a user typing an address
  // would.
  void Load(const std::string& address) {
    SetWindowTextA(Shell().AddressField, address.c_str());
    Command(CMD_LOAD);
  }

  // Sends `command` and drives the dialogs it shows with `steps`; every step must have run.
  void CommandWithDialogs(int command, std::vector<testing::DialogStep> steps) {
    // The driver must exist before the command: its timer fires inside the dialog's own modal
    // loop, which runs within the SendMessageA in Command.
    DialogDriver driver(std::move(steps));
    Command(command);
    EXPECT_TRUE(driver.Done()) << "command " << command << " showed fewer dialogs";
    EXPECT_FALSE(driver.TimedOut()) << "command " << command;
  }

  // SendMessageA returns only after the command has finished, its dialogs included, so the checks
  // that follow see the final state.
  static void Command(int id) { SendMessageA(Shell().MainWindow, WM_COMMAND, id, 0); }

  std::vector<std::string> Statuses() const {
    std::vector<std::string> lines;
    // rfind at position 0 is a prefix test: only status and box lines are kept, in their order.
    for (const std::string& line : recorder_->lines()) {
      if (line.rfind("status: ", 0) == 0 || line.rfind("box: ", 0) == 0) lines.push_back(line);
    }
    return lines;
  }

  // Declaration order matters here: folder_ refers into workspace_, favorites_ is built from
  // folder_, and TEMP is pointed at the folder only after both exist.
  testing::ShellWorkspace workspace_;
  const testing::TempFolder& folder_ = workspace_.folder();
  const std::string favorites_ = folder_.File("favorites");
  testing::ScopedEnvironment temp_{"TEMP", folder_.path()};
  // Empty until Start, and reset in TearDown or wherever a test needs recording to stop.
  std::optional<FeedbackRecorder> recorder_;
};

TEST_F(FileCommands, OpenTypesAPathIntoTheDialogBelowTheAddressBandAndLoadsIt) {
  Start();
  const std::string page = Write("opened page.htm", "<p>opened\n");
  const std::string directory = CurrentDirectory();
  // Filled inside the dialog step while the dialog is still up, and checked after the command
  // returns.
  RECT placed{};
  CommandWithDialogs(CMD_OPEN_FILE, {[&](HWND dialog) {
                       GetWindowRect(dialog, &placed);
                       EXPECT_EQ(FocusedText(), "") << "the open dialog starts empty";
                       EXPECT_TRUE(TypeAndEnter(dialog, page));
                     }});
  RECT main{};
  GetWindowRect(Shell().MainWindow, &main);
  // The dialog sits 10 pixels in from the main window's left, and 10 below the caption, the
  // address band and the menu.
  EXPECT_EQ(placed.left, main.left + 10);
  EXPECT_EQ(placed.top, main.top + GetSystemMetrics(SM_CYCAPTION) + Shell().Metrics.barH +
                            GetSystemMetrics(SM_CYMENU) + 10);
  EXPECT_EQ(TextOf(Shell().AddressField), page);
  EXPECT_EQ(Line(0), "<p>opened\n");
  EXPECT_TRUE(recorder_->Saw("clear"));
  // The dialog may move the working directory while it is open; afterwards it must be back.
  EXPECT_EQ(CurrentDirectory(), directory);
}

TEST_F(FileCommands, CancellingTheOpenDialogChangesNothing) {
  Start();
  const std::string page = Write("a.htm", "first\n");
  Load(page);
  recorder_->Clear();
  CommandWithDialogs(CMD_OPEN_FILE, {[](HWND dialog) {
                       EXPECT_TRUE(testing::TypeInto(dialog, testing::ChordInputs({VK_ESCAPE})));
                     }});
  EXPECT_EQ(TextOf(Shell().AddressField), page);
  EXPECT_EQ(Shell().Load.DocumentPath, page);
  EXPECT_EQ(Line(0), "first\n");
  // Cancelling leaves no status, box or any other recorded line.
  EXPECT_TRUE(recorder_->lines().empty());
}

// Saving onto a file that exists asks twice: the dialog's own question (answered Yes with
// Enter) and the program's, which decides.
TEST_F(FileCommands, SavingOntoAnExistingFileAsksAndNoKeepsTheOldFile) {
  // Two rounds: answering the program's own box with No keeps the old target, and Yes replaces it;
  // QueueAnswer supplies that answer before the box appears.
  struct Case {
    BoxAnswer answer;
    const char* target;
    std::string kept;
  };
  Start();
  const std::string page = Write("page.htm", "new content\n");
  Load(page);
  for (const Case& c : {Case{BoxAnswer::No, "kept.htm", "old content\n"},
                        Case{BoxAnswer::Yes, "replaced.htm", "new content\n"}}) {
    SCOPED_TRACE(c.target);
    const std::string target = Write(c.target, "old content\n");
    recorder_->Clear();
    recorder_->QueueAnswer(c.answer);
    std::string proposed;
    CommandWithDialogs(CMD_SAVE_FILE,
                       {[&](HWND dialog) {
                          // The save dialog proposes the current document's file name without its
                          // folder.
                          proposed = FocusedText();
                          EXPECT_TRUE(TypeAndEnter(dialog, target));
                        },
                        [](HWND overwrite_question) {
                          // Enter accepts the dialog's own overwrite question, so the decision
                          // falls to the queued answer.
                          EXPECT_TRUE(testing::TypeInto(overwrite_question,
                                                        testing::ChordInputs({VK_RETURN})));
                        }});
    EXPECT_EQ(proposed, "page.htm");
    const std::string copy_line = "copy " + page + " " + target;
    // The copy is announced in the status line first, then asked about in a box that carries the
    // same copy line.
    EXPECT_EQ(Statuses(), (std::vector<std::string>{
                              "status: " + copy_line,
                              "box: " + SjisFromUtf8("よろしいですか？") + ": " + copy_line}));
    EXPECT_EQ(testing::ReadWholeFile(target), c.kept);
    // In both rounds the source page is untouched.
    EXPECT_EQ(testing::ReadWholeFile(page), "new content\n");
  }
}

TEST_F(FileCommands, SavingUnderANewNameCopiesWithoutAsking) {
  Start();
  const std::string page = Write("page.htm", "content\n");
  Load(page);
  recorder_->Clear();
  const std::string target = folder_.File("copy.htm");
  CommandWithDialogs(CMD_SAVE_FILE, {[&](HWND dialog) { EXPECT_TRUE(TypeAndEnter(dialog, target)); }});
  EXPECT_EQ(Statuses(), std::vector<std::string>{"status: copy " + page + " " + target});
  EXPECT_EQ(testing::ReadWholeFile(target), "content\n");
}

TEST_F(FileCommands, SavingWithoutADocumentSaysSoAndShowsNoDialog) {
  Start();
  // This step runs only if a dialog shows, and it cancels that dialog so the test cannot hang;
  // Done() staying false shows that none came up.
  DialogDriver driver({[](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); }});
  Command(CMD_SAVE_FILE);
  EXPECT_FALSE(driver.Done());
  EXPECT_EQ(Statuses(), std::vector<std::string>{"status: " + SjisFromUtf8("保存する文書がない")});
}

// A download that is neither a page nor a picture goes on to the save dialog, which proposes
// the address's last segment without its query; the page shown stays.
TEST_F(FileCommands, AZipDownloadIsOfferedForSaving) {
  const std::string zip("PK\x03\x04 zip bytes\x00\x01", 19);
  PageServer server;
  ASSERT_TRUE(server.listening());
  server.Serve("/files/archive.zip?version=2",
               "HTTP/1.0 200 OK\r\nContent-Type: application/zip\r\n\r\n" + zip);
  Start();
  const std::string page = Write("page.htm", "shown\n");
  Load(page);
  g_checkpoints.clear();
  // InstallHeapCheck returns the hook it replaced, which is put back once the load is over.
  const HeapCheckFunction previous = InstallHeapCheck(RecordCheckpoint);
  const std::string target = folder_.File("saved.zip");
  std::string proposed;
  // Typed directly rather than through Load, because CMD_LOAD has to run inside CommandWithDialogs
  // to drive the save dialog it opens.
  SetWindowTextA(Shell().AddressField, server.Address("/files/archive.zip?version=2").c_str());
  CommandWithDialogs(CMD_LOAD, {[&](HWND dialog) {
                       proposed = FocusedText();
                       EXPECT_TRUE(TypeAndEnter(dialog, target));
                     }});
  InstallHeapCheck(previous);
  EXPECT_EQ(proposed, "archive.zip");
  EXPECT_EQ(testing::ReadWholeFile(target), zip);
  // A download passes only these two checkpoints, none of the six that a page load passes in
  // ALoadPassesItsHeapCheckpoints.
  EXPECT_EQ(g_checkpoints, (std::vector<std::string>{"pUrl", "nottext"}));
  // The page stays, and the download took no place in the history.
  EXPECT_EQ(TextOf(Shell().AddressField), page);
  EXPECT_EQ(Line(0), "shown\n");
  EXPECT_EQ(Shell().History.Current, 0);
}

TEST_F(FileCommands, AFavoriteIsAddedUnderTheCaptionAndOpenedAgain) {
  PageServer server;
  ASSERT_TRUE(server.listening());
  server.Serve("/notes.html", HtmlAnswer("<title>Notes: A/B?</title><p>the notes\n"));
  Start();
  const std::string address = server.Address("/notes.html");
  Load(address);
  // The page's title becomes the caption when the page is painted.
  UpdateWindow(Shell().ViewWindow);
  ASSERT_EQ(TextOf(Shell().MainWindow), "Notes: A/B?");
  const std::string directory = CurrentDirectory();

  std::string proposed;
  std::string folder_while_open;
  CommandWithDialogs(CMD_ADD_FAVORITE, {[&](HWND dialog) {
                       proposed = FocusedText();
                       folder_while_open = CurrentDirectory();
                       EXPECT_TRUE(testing::TypeInto(dialog, testing::ChordInputs({VK_RETURN})));
                     }});
  // The caption "Notes: A/B?" loses ':', '/' and '?' and gains ".URL", which gives "Notes AB.URL".
  EXPECT_EQ(proposed, "Notes AB.URL");
  // While the dialog is open, the working directory is the favorites folder; after the command it
  // is the old one again.
  EXPECT_EQ(folder_while_open, favorites_);
  EXPECT_EQ(CurrentDirectory(), directory);
  const std::string shortcut = favorites_ + "\\Notes AB.URL";
  EXPECT_EQ(testing::ReadWholeFile(shortcut),
            "[InternetShortcut]\r\nURL=" + address + "\r\n");

  Load(Write("other.htm", "other page\n"));
  recorder_->Clear();
  CommandWithDialogs(CMD_OPEN_FAVORITE, {[&](HWND dialog) {
                       folder_while_open = CurrentDirectory();
                       EXPECT_TRUE(TypeAndEnter(dialog, "Notes AB.URL"));
                     }});
  EXPECT_EQ(folder_while_open, favorites_);
  EXPECT_EQ(CurrentDirectory(), directory);
  EXPECT_EQ(TextOf(Shell().AddressField), address);
  EXPECT_EQ(Line(0), "<title>Notes: A/B?</title><p>the notes\n");
  EXPECT_TRUE(recorder_->Saw("status: " + address));
  // The page was fetched twice: once by the first load and once through the shortcut.
  EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(FileCommands, AShortcutIsReadInAnyCaseAndOneWithoutAnAddressLoadsNothing) {
  struct Case {
    const char* name;
    std::string content;
    bool loads;
  };
  const std::string target = Write("target.htm", "the target\n");
  Start();
  // The first shortcut spells the key "Url", so the key must match in any case; the second has no
  // address at all.
  for (const Case& c : {Case{"mixed.URL", "[InternetShortcut]\r\nUrl=" + target + "\r\n", true},
                        Case{"empty.URL", "[InternetShortcut]\r\nIconIndex=0\r\n", false}}) {
    SCOPED_TRACE(c.name);
    const std::string shortcut = favorites_ + "\\" + c.name;
    testing::WriteWholeFile(shortcut, c.content);
    Load(Write("start.htm", "start\n"));
    CommandWithDialogs(CMD_OPEN_FAVORITE,
                       {[&](HWND dialog) { EXPECT_TRUE(TypeAndEnter(dialog, c.name)); }});
    // A shortcut without an address leaves its own path in the field and the page from before
    // still shown.
    EXPECT_EQ(TextOf(Shell().AddressField), c.loads ? target : shortcut);
    EXPECT_EQ(Line(0), c.loads ? "the target\n" : "start\n");
  }
}

// The editor gets the document's path as one argument, spaces and all.
TEST_F(FileCommands, EditPageStartsTheEditorWithThePathQuoted) {
  const std::string log = folder_.File("editor.log");
  // The editor setting is the quoted RecorderPath followed by the log path; the page's path must
  // then reach the log as one argument, even with its spaces.
  Start("editor=\"" + RecorderPath() + "\" " + log + "\r\n");
  const std::string page = Write("page with spaces.htm", "text\n");
  Load(page);
  Command(CMD_EDIT_PAGE);
  // The editor runs as its own process, so the test polls until the log exists; ReadWholeFile
  // gives "<missing>" until then.
  ASSERT_TRUE(testing::WaitUntil([&] { return testing::ReadWholeFile(log) != "<missing>"; }));
  EXPECT_EQ(testing::ReadWholeFile(log), page + "\n");
}

TEST_F(FileCommands, EditPageWithoutADocumentEditsTheTemporaryFile) {
  const std::string log = folder_.File("editor.log");
  Start("editor=\"" + RecorderPath() + "\" " + log + "\r\n");
  Command(CMD_EDIT_PAGE);
  // With no document, the command points DocumentPath at TEMPFILE.HTM in the temporary folder,
  // found from the sources read under the start directory.
  const std::string temporary =
      FindTempDir(ReadTempDirSources(Shell().StartDirectory)) + "TEMPFILE.HTM";
  EXPECT_EQ(Shell().Load.DocumentPath, temporary);
  ASSERT_TRUE(testing::WaitUntil([&] { return testing::ReadWholeFile(log) != "<missing>"; }));
  EXPECT_EQ(testing::ReadWholeFile(log), temporary + "\n");
}

// Copy with the focus in the view: the visible converted lines, each with its line feed, go
// onto the clipboard and are drawn again in red.
TEST_F(FileCommands, CopyInTheViewPutsTheVisibleLinesOnTheClipboard) {
  Start();
  std::string text;
  for (int i = 0; i < 60; ++i) text += "line " + std::to_string(i) + "\n";
  Load(Write("lines.txt", text));
  Command(CMD_VIEW_SOURCE);
  // Wrapping is toggled off so that each text line is one row and row counts map straight to line
  // numbers.
  Command(CMD_WRAP);  // off
  ShellState& shell = Shell();
  SendMessageA(shell.ViewWindow, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 10), 0);
  ASSERT_EQ(shell.Scroll.Top, 10);
  UpdateWindow(shell.ViewWindow);
  SetClipboardText("before");
  SetFocus(shell.ViewWindow);
  Command(CMD_COPY);

  // From the line above the top to one past the last whole row of the main window's client
  // area below the top band.
  const int rows = (shell.Metrics.mainHeight - shell.Metrics.barH) / shell.Metrics.linePitch;
  std::string expected;
  for (int i = 9; i <= 10 + rows; ++i) expected += "line " + std::to_string(i) + "\n";
  EXPECT_EQ(ClipboardText(), expected);

  int red = 0;
  HDC device = GetDC(shell.ViewWindow);
  // Only the top three rows and the first ten character cells are scanned; any pure red pixel
  // there counts.
  for (int y = 0; y < shell.Metrics.linePitch * 3; ++y) {
    for (int x = 0; x < 10 * shell.Metrics.charW; ++x) {
      if (GetPixel(device, x, y) == RGB(255, 0, 0)) ++red;
    }
  }
  ReleaseDC(shell.ViewWindow, device);
  EXPECT_GT(red, 0) << "the copied lines are drawn in red";
}

// In the address field the Edit menu works on the field's own text.
TEST_F(FileCommands, EditCommandsWorkOnTheAddressField) {
  Start();
  const HWND field = Shell().AddressField;
  SetWindowTextA(field, "http://example.com/typed");
  SetFocus(field);
  SetClipboardText("before");
  // Select All and Copy act on the field's own text because the field has the focus.
  Command(CMD_SELECT_ALL);
  Command(CMD_COPY);
  EXPECT_EQ(ClipboardText(), "http://example.com/typed");
  Command(CMD_CUT);
  EXPECT_EQ(TextOf(field), "");
  Command(CMD_PASTE);
  // Two pastes after the cut put the copied text in twice, end to end.
  Command(CMD_PASTE);
  EXPECT_EQ(TextOf(field), "http://example.com/typedhttp://example.com/typed");
  Command(CMD_SELECT_ALL);
  Command(CMD_DELETE);
  EXPECT_EQ(TextOf(field), "");
  // Delete empties the field but leaves the clipboard as the copy left it.
  EXPECT_EQ(ClipboardText(), "http://example.com/typed") << "delete does not touch the clipboard";
}

// A form's text field copies its own selection, as the address field does; the view's
// visible text is for the view.
TEST_F(FileCommands, CopyInAFormFieldCopiesTheFieldsSelection) {
  Start();
  Load(Write("form.htm", "<form><input type=text name=q value=\"field text\"></form>\n"));
  // The view is painted before its child Edit control is searched for.
  UpdateWindow(Shell().ViewWindow);
  const HWND field = FindWindowExA(Shell().ViewWindow, nullptr, "Edit", nullptr);
  ASSERT_NE(field, nullptr);
  SetFocus(field);
  SetClipboardText("before");
  Command(CMD_SELECT_ALL);
  Command(CMD_COPY);
  // Only the field's value is copied, not the view's visible lines.
  EXPECT_EQ(ClipboardText(), "field text");
  Command(CMD_DELETE);
  EXPECT_EQ(TextOf(field), "");
}

TEST_F(FileCommands, AboutShowsItsLinesThenTracesTheHistory) {
  Start();
  const std::string a = Write("a.htm", "one\r\ntwo\r\nthree\r\n");
  const std::string b = Write("b.htm", "only\n");
  Load(b);
  Load(a);
  recorder_->Clear();
  Command(CMD_ABOUT);
  ASSERT_FALSE(recorder_->lines().empty());
  // The About box is the first recorded line; its text holds six lines separated by '\n'.
  const std::string box = recorder_->lines().front();
  const std::string prefix = "box: About: ";
  ASSERT_EQ(box.substr(0, prefix.size()), prefix);
  std::vector<std::string> lines;
  std::string rest = box.substr(prefix.size());
  // Cuts at each '\n'; the part after the last one is pushed after the loop.
  for (std::size_t end; (end = rest.find('\n')) != std::string::npos; rest.erase(0, end + 1)) {
    lines.push_back(rest.substr(0, end));
  }
  lines.push_back(rest);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], SjisFromUtf8("Kestrel 32bit版"));
  EXPECT_EQ(lines[1], SjisFromUtf8("Version 0.02β"));
  EXPECT_FALSE(lines[2].empty());
  EXPECT_EQ(lines[3], SjisFromUtf8("行数 3"));
  EXPECT_EQ(lines[4].substr(0, 15), "Built with GCC ");
  EXPECT_EQ(lines[5], "CRLF");
  // After the box comes the history trace: b.htm at 0 and a.htm at 20 in load order, then a line
  // at 320 carrying 1.
  EXPECT_EQ(std::vector<std::string>(recorder_->lines().begin() + 1, recorder_->lines().end()),
            (std::vector<std::string>{"trace 0:  " + b + " ", "trace 20:  " + a + " ",
                                      "trace 320:  1 "}));
}

// The trace of a load is drawn where each line belongs: the location it starts from at 0, the
// address and its parts at 20 to 80, the request line at 100.
TEST_F(FileCommands, ALoadTracesItsStepsWhereEachBelongs) {
  PageServer server;
  ASSERT_TRUE(server.listening());
  server.Serve("/dir/p.html", HtmlAnswer("<p>page\n"));
  Start();
  const std::string local = Write("local.htm", "<p>local\n");
  const std::string address = server.Address("/dir/p.html");
  Load(local);
  Load(address);
  Load(local);
  // Only trace lines are compared; any status or box lines between them are ignored.
  std::vector<std::string> traces;
  for (const std::string& line : recorder_->lines()) {
    if (line.rfind("trace ", 0) == 0) traces.push_back(line);
  }
  const std::vector<std::string> local_load = {
      "trace 20: url   =" + local + "\n",
      "trace 40: scheme=file\n",
      "trace 60: host  =\n",
      "trace 80: path  =" + local + "\n",
  };
  // The first load starts from an empty hostbak; a local file has scheme file, no host, and its
  // whole path as the path.
  std::vector<std::string> expected = {"trace 0: hostbak="};
  expected.insert(expected.end(), local_load.begin(), local_load.end());
  for (const std::string& line : {
           std::string("trace 0: hostbak="),
           "trace 20: url   =" + address + "\n",
           std::string("trace 40: scheme=http\n"),
           std::string("trace 60: host  =127.0.0.1\n"),
           std::string("trace 80: path  =/dir/p.html\n"),
           std::string("trace 100: send  =GET /dir/p.html HTTP/1.0\r\n "),
           // Going on from the http page, the location starts at its host.
           std::string("trace 0: hostbak=127.0.0.1"),
       }) {
    expected.push_back(line);
  }
  // The third load repeats the local steps; only its hostbak line, pushed in the loop above,
  // differs from the first.
  expected.insert(expected.end(), local_load.begin(), local_load.end());
  EXPECT_EQ(traces, expected);
}

// The heap checkpoints of a load run in their places: after the address is resolved, before a
// page enters the history (then the parse's own), after a failed fetch, after a failed
// resolution.
TEST_F(FileCommands, ALoadPassesItsHeapCheckpoints) {
  PageServer server;
  ASSERT_TRUE(server.listening());
  server.Serve("/dir/p.html", HtmlAnswer("<p>page\n"));
  Start();
  const std::string local = Write("local.htm", "<p>local\n");
  struct Case {
    std::string address;
    std::vector<std::string> checkpoints;
  };
  // Any page load, local or fetched, passes these six checkpoints in this order.
  const std::vector<std::string> page = {"pUrl", "text", SjisFromUtf8("FREE前"), "FREE",
                                         "html_start", "html_end"};
  const HeapCheckFunction previous = InstallHeapCheck(RecordCheckpoint);
  for (const Case& c : {
           Case{local, page},
           Case{server.Address("/dir/p.html"), page},
           Case{"http://127.0.0.1:1/refused.html", {"pUrl", "path"}},
           Case{"ftp://example.com/", {"pserr"}},
       }) {
    SCOPED_TRACE(c.address);
    g_checkpoints.clear();
    Load(c.address);
    EXPECT_EQ(g_checkpoints, c.checkpoints);
  }
  // Restored so that later tests start with the hook they expect.
  InstallHeapCheck(previous);
}

// The log holds every address a load reached, in order, from this run only: pages, a
// download, and a page gone back to.
TEST_F(FileCommands, TheHistoryLogListsTheLoadsOfThisRun) {
  // Content from an earlier run must be gone from the log after this run.
  testing::WriteWholeFile(folder_.File("history.log"), "from an earlier run\r\n");
  PageServer server;
  ASSERT_TRUE(server.listening());
  server.Serve("/p.html", HtmlAnswer("<p>page\n"));
  server.Serve("/a.zip", "HTTP/1.0 200 OK\r\nContent-Type: application/zip\r\n\r\nPK");
  Start();
  const std::string local = Write("local.htm", "<p>local\n");
  Load(local);
  Load(server.Address("/p.html"));
  SetWindowTextA(Shell().AddressField, server.Address("/a.zip").c_str());
  // The zip opens a save dialog and Escape cancels it, yet its address still goes into the log.
  CommandWithDialogs(CMD_LOAD, {[](HWND dialog) {
                       EXPECT_TRUE(testing::TypeInto(dialog, testing::ChordInputs({VK_ESCAPE})));
                     }});
  Load("ftp://example.com/");  // never resolved: not loaded
  // Going back to the local page logs it a second time.
  Command(CMD_BACK);
  recorder_.reset();
  // The recorder is dropped and the main window destroyed before the log is read, and the
  // expectation relies on the log being complete by then.
  DestroyWindow(Shell().MainWindow);
  EXPECT_EQ(testing::ReadWholeFile(folder_.File("history.log")),
            local + "\r\n" + server.Address("/p.html") + "\r\n" + server.Address("/a.zip") +
                "\r\n" + local + "\r\n");
}

}  // namespace
}  // namespace kestrel
