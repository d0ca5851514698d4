/*
 * Checks that reading and writing settings through PlatformIniAccess follows the same rules, using
 * the platform's profile functions on a real file. Each test reads or writes the path IniPath
 * gives for its own temporary folder. Reads go through ReadSettings. Writes go through
 * WriteSettings, which takes the line pitch as an index worked out from pixels and a height. The
 * tests then check what lands on disk, both as raw text and as settings read back.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/ini_access.h"
#include "shell/view_metrics.h"
#include "temp_folder.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

// The same rules through the platform's own profile functions, in a folder of the test's own.
class PlatformIniFile : public ::testing::Test {
 protected:
  testing::TempFolder folder_;
  // This must stay declared after folder_, since members are initialised in declaration order and
  // this reads folder_.path().
  std::string path_ = IniPath(folder_.path());
};

TEST_F(PlatformIniFile, MissingFileGivesTheDefaults) {
  const Settings settings = ReadSettings(PlatformIniAccess(), path_, "C:\\WINDOWS");
  const Settings defaults = DefaultSettings("C:\\WINDOWS");
  EXPECT_EQ(settings.HomePage, defaults.HomePage);
  EXPECT_EQ(settings.SearchPage, defaults.SearchPage);
  EXPECT_EQ(settings.Editor, defaults.Editor);
  EXPECT_EQ(settings.ImageViewer, defaults.ImageViewer);
  EXPECT_EQ(settings.FavoritesFolder, defaults.FavoritesFolder);
  EXPECT_EQ(settings.TabWidth, 4);
  EXPECT_EQ(settings.LinePitchIndex, 2);
  EXPECT_EQ(settings.WaitTime, 1);
  EXPECT_EQ(settings.SearchString, "");
  EXPECT_EQ(testing::ReadWholeFile(path_), "<missing>");  // reading creates nothing
}

TEST_F(PlatformIniFile, NewFileListsTheKeysInWriteOrder) {
  Settings settings = DefaultSettings("C:\\WINDOWS");
  // The Shift JIS bytes check that non-ASCII text survives the profile functions unchanged.
  settings.HomePage = SjisFromUtf8("http://例え.example/ソース表示");
  WriteSettings(settings, LinePitchIndex(LinePitchPixels(7, 16), 16), PlatformIniAccess(),
                path_);
  std::string content = testing::ReadWholeFile(path_);
  // Line ends and a trailing blank line are the platform's business.
  std::string lines;
  // The expected text is compared without carriage returns, so only the keys, their order and
  // their values matter.
  for (const char byte : content) {
    if (byte != '\r') lines.push_back(byte);
  }
  while (!lines.empty() && lines.back() == '\n') lines.pop_back();
  EXPECT_EQ(lines, std::string("[KST]\n"
                               "linepitch=3\n"
                               "tabstop=4\n"
                               "comment_mode=0\n"
                               "monochrome=0\n"
                               "waittime=1\n"
                               "home=") +
                       SjisFromUtf8("http://例え.example/ソース表示") +
                       "\n"
                       "kens=" + kDefaultSearchPage + "\n"
                       "editor=notepad\n"
                       "imageviewer=" + kDefaultImageViewer + "\n"
                       "favorites=C:\\WINDOWS\\favorite\n"
                       "searchstr=");

  const Settings again = ReadSettings(PlatformIniAccess(), path_, "");
  EXPECT_EQ(again.HomePage, settings.HomePage);
  EXPECT_EQ(again.LinePitchIndex, 3);
}

TEST_F(PlatformIniFile, ExistingFileKeepsTabWidthThreeAndTakesPitchSeven) {
  testing::WriteWholeFile(path_, "[KST]\r\nlinepitch=7\r\ntabstop=3\r\nhome=http://h/\r\n");
  const Settings settings = ReadSettings(PlatformIniAccess(), path_, "");
  EXPECT_EQ(settings.TabWidth, 3);
  EXPECT_EQ(settings.LinePitchIndex, 7);
  EXPECT_EQ(settings.HomePage, "http://h/");
  // At height 20, index 7 comes out as 32 pixels.
  EXPECT_EQ(LinePitchPixels(settings.LinePitchIndex, 20), 32);

  // The stored index is rebuilt from pixels, so the 7 read above is written back as 3.
  WriteSettings(settings, LinePitchIndex(LinePitchPixels(settings.LinePitchIndex, 20), 20),
                PlatformIniAccess(), path_);
  const Settings written = ReadSettings(PlatformIniAccess(), path_, "");
  EXPECT_EQ(written.LinePitchIndex, 3);
  EXPECT_EQ(written.TabWidth, 3);
}

}  // namespace
}  // namespace kestrel
