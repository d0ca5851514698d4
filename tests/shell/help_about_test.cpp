// The help commands and the About box of kestrel.exe started as a user starts it: F1 loads the
// help page the build put beside the program, the documentation command the ".DOC" file
// there, and About shows its box with its lines.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "kestrel_process.h"
#include "temp_folder.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

using testing::KestrelRun;
using testing::WaitUntil;
using testing::WindowText;

// The folder kestrel.exe lives in, as the program names it: with backslashes, and one at the
// end.
std::string ProgramFolder() {
  std::string path = KESTREL_EXE;
  for (char& byte : path) {
    if (byte == '/') byte = '\\';
  }
  path.resize(path.find_last_of('\\') + 1);
  return path;
}

TEST(HelpCommands, F1ShowsTheHelpPageBesideTheProgram) {
  const std::string help = ProgramFolder() + "ksthelp0.htm";
  // The build made it Shift_JIS.
  EXPECT_NE(testing::ReadWholeFile(help).find(SjisFromUtf8("キーとマウス")), std::string::npos);

  KestrelRun run("");
  ASSERT_TRUE(run.Started());
  // The keys go to the foreground window, which a program started meanwhile may take.
  bool shown = false;
  for (int attempt = 0; attempt < 5 && !shown; ++attempt) {
    testing::TypeInto(run.Window(), testing::ChordInputs({VK_F1}));
    shown = WaitUntil([&] { return WindowText(run.AddressField()) == help; }, 3000);
  }
  EXPECT_TRUE(shown) << WindowText(run.AddressField());
  // The page's title names it once it is painted.
  EXPECT_TRUE(WaitUntil([&] { return WindowText(run.Window()) == SjisFromUtf8("Kestrel ヘルプ"); }))
      << WindowText(run.Window());
  EXPECT_EQ(run.Close(), 0u);
  EXPECT_EQ(testing::ReadWholeFile(run.ProfileFile("history.log")), help + "\r\n");
}

TEST(HelpCommands, TheDocumentationIsTheProgramPathWithDocForExe) {
  KestrelRun run("");
  ASSERT_TRUE(run.Started());
  PostMessageA(run.Window(), WM_COMMAND, 141, 0);
  const std::string documentation = ProgramFolder() + "kestrel.DOC";
  EXPECT_TRUE(WaitUntil([&] { return WindowText(run.AddressField()) == documentation; }))
      << WindowText(run.AddressField());
  // A text file read like any document: titled with its name and size.
  const std::string title_start = SjisFromUtf8("Kestrel:kestrel.DOC ");
  EXPECT_TRUE(WaitUntil([&] {
    return WindowText(run.Window()).substr(0, title_start.size()) == title_start;
  })) << WindowText(run.Window());
  EXPECT_EQ(run.Close(), 0u);
}

TEST(About, TheBoxShowsItsLinesAndCloses) {
  KestrelRun run("");
  ASSERT_TRUE(run.Started());
  PostMessageA(run.Window(), WM_COMMAND, 112, 0);
  const HWND box = run.WaitForWindow("#32770");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(WindowText(box), "About");
  // The message box's text is its static control (id 0xFFFF).
  const std::string text = WindowText(GetDlgItem(box, 0xFFFF));
  const std::string version = SjisFromUtf8("Kestrel 32bit版\nVersion 0.02β\n");
  EXPECT_EQ(text.substr(0, version.size()), version) << text;
  // Nothing is loaded: no lines, and the line ends of an empty store.
  EXPECT_NE(text.find(SjisFromUtf8("\n行数 0\nBuilt with GCC ")), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 3), "\nLF") << text;
  EXPECT_TRUE(testing::PressAndWaitForClose(box, IDOK));
  EXPECT_EQ(run.Close(), 0u);
}

}  // namespace
}  // namespace kestrel
