// The names the file commands work with: the proposed save name, the help page and the
// documentation beside the program, and the command lines of the external programs.
#include <gtest/gtest.h>

#include <string>

#include "net/external_command.h"
#include "net/local_path.h"
#include "net/program_files.h"
#include "net/save_name.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

TEST(ProposedSaveName, IsTheLastSegmentCutAtTheQuery) {
  struct Case {
    const char* path;  // UTF-8
    const char* expected;
  };
  for (const Case& c : {
           Case{"/files/archive.zip", "archive.zip"},
           Case{"/cgi-bin/get.cgi?id=1&name=a.zip", "get.cgi"},
           // A slash inside the query is not a folder.
           Case{"/cgi-bin/get.cgi?next=/top/index.html", "get.cgi"},
           Case{"/dir/?page=2", ""},
           Case{"/", ""},
           Case{"", ""},
           Case{"C:\\work\\page.htm", "page.htm"},
           Case{"/表/資料.txt", "資料.txt"},
           // 0x5C as the second byte of 表 is no separator.
           Case{"/dir/表.htm", "表.htm"},
           Case{"/a/b<c>|\"d*.txt", "bcd.txt"},
           Case{"/a/line\x01" "feed.txt", "linefeed.txt"},
       }) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(ProposedSaveName(SjisFromUtf8(c.path)), SjisFromUtf8(c.expected));
  }
}

TEST(ProposedSaveName, HalfACharacterIsNoPartOfAName) {
  struct Case {
    std::string path;  // Shift_JIS bytes
    std::string expected;
  };
  for (const Case& c : {
           // A lead byte cut off from its second byte by the query, or by the end.
           Case{"/a/b\x81?q=1", "b"},
           Case{"/a/b\x81", "b"},
           // A slash after a lead byte it cannot complete is still a slash to the platform.
           Case{"/a/b\x91/c", "bc"},
           // A whole character stays, its second byte a backslash or not.
           Case{"/a/\x95\x5c\x8e\xa6.txt", "\x95\x5c\x8e\xa6.txt"},
       }) {
    SCOPED_TRACE(::testing::PrintToString(c.path));
    EXPECT_EQ(ProposedSaveName(c.path), c.expected);
  }
}

TEST(ProposedSaveName, IsCutToTheFileTitleBuffer) {
  EXPECT_EQ(ProposedSaveName("/" + std::string(400, 'n')), std::string(kMaxFileNameBytes, 'n'));
}

TEST(ProgramFiles, TheHelpPageIsBesideTheProgram) {
  struct Case {
    const char* program;  // UTF-8
    const char* expected;
  };
  for (const Case& c : {
           Case{"C:\\KST\\kestrel.exe", "C:\\KST\\ksthelp0.htm"},
           Case{"Z:\\home\\user\\build\\kestrel.exe", "Z:\\home\\user\\build\\ksthelp0.htm"},
           Case{"C:\\表\\kestrel.exe", "C:\\表\\ksthelp0.htm"},
           Case{"C:\\ソフト表", "C:\\ksthelp0.htm"},
           Case{"kestrel.exe", "ksthelp0.htm"},
       }) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(HelpPagePath(SjisFromUtf8(c.program)), SjisFromUtf8(c.expected));
  }
}

TEST(ProgramFiles, TheDocumentationIsTheProgramPathWithDocForExe) {
  struct Case {
    const char* program;  // UTF-8
    const char* expected;
  };
  for (const Case& c : {
           Case{"C:\\KST\\KESTREL.EXE", "C:\\KST\\KESTREL.DOC"},
           Case{"c:\\program files\\kst\\kestrel.exe", "c:\\program files\\kst\\kestrel.DOC"},
           Case{"C:\\KST\\Kestrel.Exe", "C:\\KST\\Kestrel.DOC"},
           // Only the name is searched: a folder named like a program is left alone.
           Case{"C:\\tools.exe\\kestrel.exe", "C:\\tools.exe\\kestrel.DOC"},
           Case{"C:\\表.exe\\表示.exe", "C:\\表.exe\\表示.DOC"},
           Case{"C:\\KST\\kestrel", "C:\\KST\\kestrel.DOC"},
       }) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(DocumentationPath(SjisFromUtf8(c.program)), SjisFromUtf8(c.expected));
  }
}

TEST(ExternalCommandLine, QuotesThePathAfterTheProgramAndItsOptions) {
  EXPECT_EQ(ExternalCommandLine("notepad", "C:\\Documents and Settings\\user\\page.htm"),
            "notepad \"C:\\Documents and Settings\\user\\page.htm\"");
  EXPECT_EQ(ExternalCommandLine("i_view32 /v", "C:\\TEMP\\TEMPFILE.BIN"),
            "i_view32 /v \"C:\\TEMP\\TEMPFILE.BIN\"");
  EXPECT_EQ(ExternalCommandLine("\"C:\\Program Files\\ed\\ed.exe\" -r", SjisFromUtf8("C:\\表\\a.htm")),
            "\"C:\\Program Files\\ed\\ed.exe\" -r \"" + SjisFromUtf8("C:\\表\\a.htm") + "\"");
}

}  // namespace
}  // namespace kestrel
