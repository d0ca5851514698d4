/*
 * Tests of the KST.INI settings layer and the helpers around it: file path building, defaults,
 * reading and writing, line pitch conversion, bar height, and the menu checks set at startup.
 * ReadSettings and WriteSettings go through an access object from FakeIni. The fake records key
 * names, written "key=value" pairs and file paths, so both key order and values are checked.
 * Number values in the file are read as decimal, and texts are cut to their field capacities
 * without splitting a double-byte character.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_ini.h"
#include "shell/menu_checks.h"
#include "shell/resource_ids.h"
#include "shell/view_metrics.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

using testing::FakeIni;

// With an empty profile folder the result is the bare file name, with no leading backslash.
TEST(IniPath, IsKstIniInTheProfileFolder) {
  EXPECT_EQ(IniPath("C:\\Users\\hanako"), "C:\\Users\\hanako\\KST.INI");
  EXPECT_EQ(IniPath(""), "KST.INI");
}

// An empty WINDIR falls back to the fixed folder.
TEST(DefaultFavoritesFolder, FollowsWindirOrFallsBack) {
  EXPECT_EQ(DefaultFavoritesFolder("C:\\WINNT"), "C:\\WINNT\\favorite");
  EXPECT_EQ(DefaultFavoritesFolder(""), "c:\\windows\\favorite");
  // A WINDIR too long for the field is cut, never written past the field's end.
  EXPECT_EQ(DefaultFavoritesFolder(std::string(300, 'w')).size(), kPathSettingCapacity - 1);
}

// The fake has no values, so every key is missing and every field takes its default.
TEST(ReadSettings, MissingKeysGiveTheDefaults) {
  FakeIni ini;
  const Settings settings = ReadSettings(ini.Access(), "X:\\KST.INI", "C:\\WINDOWS");
  EXPECT_EQ(settings.HomePage, kDefaultHomePage);
  EXPECT_EQ(settings.SearchPage, kDefaultSearchPage);
  EXPECT_EQ(settings.Editor, "notepad");
  EXPECT_EQ(settings.ImageViewer, kDefaultImageViewer);
  EXPECT_EQ(settings.ImageViewer.substr(settings.ImageViewer.size() - 3), " /v");
  EXPECT_EQ(settings.FavoritesFolder, "C:\\WINDOWS\\favorite");
  EXPECT_EQ(settings.Monochrome, 0);
  EXPECT_EQ(settings.CommentMode, 0);
  EXPECT_EQ(settings.TabWidth, 4);
  EXPECT_EQ(settings.LinePitchIndex, 2);
  EXPECT_EQ(settings.WaitTime, 1);
  EXPECT_EQ(settings.SearchString, "");
  EXPECT_EQ(settings.SizeLimitKB, 0);
}

// `reads` lists the key names in call order, and every call must have been given the path passed
// in.
TEST(ReadSettings, ReadsEveryKeyOfSectionKstInOrderFromThePath) {
  FakeIni ini;
  ReadSettings(ini.Access(), "X:\\KST.INI", "C:\\WINDOWS");
  const std::vector<std::string> order = {
      "favorites", "editor",   "imageviewer", "home",     "kens",     "monochrome",
      "comment_mode", "tabstop", "linepitch",  "waittime", "searchstr"};
  EXPECT_EQ(ini.reads, order);
  for (const auto& path : ini.paths) EXPECT_EQ(path, "X:\\KST.INI");
}

// Values are keyed as "section/key". "OTHER/tabstop" lies in another section and must not be
// taken, " 1" with a leading space reads as 1, and "0x10" reads as 0.
TEST(ReadSettings, TakesTheFileValuesAndNumbersAsDecimal) {
  FakeIni ini;
  ini.values = {
      {"KST/home", "http://home.example/"},
      {"KST/kens", "http://search.example/?q="},
      {"KST/editor", "C:\\tools\\edit.exe"},
      {"KST/imageviewer", "view /v"},
      {"KST/favorites", "D:\\fav"},
      {"KST/monochrome", "1"},
      {"KST/comment_mode", " 1"},
      {"KST/tabstop", "3"},
      {"KST/linepitch", "7"},
      {"KST/waittime", "0x10"},  // decimal only: 0
      {"KST/searchstr", SjisFromUtf8("検索")},
      {"OTHER/tabstop", "8"},
  };
  const Settings settings = ReadSettings(ini.Access(), "X:\\KST.INI", "");
  EXPECT_EQ(settings.HomePage, "http://home.example/");
  EXPECT_EQ(settings.SearchPage, "http://search.example/?q=");
  EXPECT_EQ(settings.Editor, "C:\\tools\\edit.exe");
  EXPECT_EQ(settings.ImageViewer, "view /v");
  EXPECT_EQ(settings.FavoritesFolder, "D:\\fav");
  EXPECT_EQ(settings.Monochrome, 1);
  EXPECT_EQ(settings.CommentMode, 1);
  EXPECT_EQ(settings.TabWidth, 3);
  EXPECT_EQ(settings.LinePitchIndex, 7);
  EXPECT_EQ(settings.WaitTime, 0);
  EXPECT_EQ(settings.SearchString, SjisFromUtf8("検索"));
}

// Home keeps 299 bytes; the double-byte character would need bytes 300 and 301 and is dropped
// whole. The 400-byte editor is cut to 259, and the search string keeps its 254 single bytes
// because the character after them does not fit.
TEST(ReadSettings, CutsLongValuesToTheirFields) {
  FakeIni ini;
  // 299 bytes of "a" then a double-byte character: only the "a"s fit in 300 bytes.
  ini.values["KST/home"] = std::string(299, 'a') + "\x88\x9F";
  ini.values["KST/editor"] = std::string(400, 'e');
  ini.values["KST/searchstr"] = std::string(254, 's') + "\x88\x9F";
  const Settings settings = ReadSettings(ini.Access(), "KST.INI", "");
  EXPECT_EQ(settings.HomePage, std::string(299, 'a'));
  EXPECT_EQ(settings.Editor, std::string(259, 'e'));
  EXPECT_EQ(settings.SearchString, std::string(254, 's'));
}

// The pitch written is the second argument (3), not a field of the settings. SizeLimitKB is set
// but does not appear among the written keys. WaitTime -2 is written with its sign.
TEST(WriteSettings, WritesTheKeysInOrderWithThePitchAsAnIndex) {
  FakeIni ini;
  Settings settings = DefaultSettings("C:\\WINDOWS");
  settings.TabWidth = 3;
  settings.CommentMode = 1;
  settings.WaitTime = -2;
  settings.SearchString = "find me";
  settings.SizeLimitKB = 16;
  WriteSettings(settings, 3, ini.Access(), "X:\\KST.INI");
  const std::vector<std::string> expected = {
      "linepitch=3",
      "tabstop=3",
      "comment_mode=1",
      "monochrome=0",
      "waittime=-2",
      std::string("home=") + kDefaultHomePage,
      std::string("kens=") + kDefaultSearchPage,
      "editor=notepad",
      std::string("imageviewer=") + kDefaultImageViewer,
      "favorites=C:\\WINDOWS\\favorite",
      "searchstr=find me",
  };
  EXPECT_EQ(ini.writes, expected);
  for (const auto& path : ini.paths) EXPECT_EQ(path, "X:\\KST.INI");
}

// Each index is turned into pixels and back. At charH 16 the steps are 16, 19, 22 and 25. Index 7
// or -1 gives 25 and maps back to 3.
TEST(LinePitch, IndexesAndPixelsMapBothWays) {
  struct PitchCase {
    std::int32_t index;
    int charH;
    int pixels;
    std::int32_t index_back;
  };
  const PitchCase cases[] = {
      {0, 16, 16, 0}, {1, 16, 19, 1}, {2, 16, 22, 2}, {3, 16, 25, 3},
      {7, 16, 25, 3},   // any other index is the widest pitch, and is written back as 3
      {-1, 16, 25, 3},
      {0, 12, 12, 0}, {1, 12, 14, 1}, {2, 12, 16, 2}, {3, 12, 19, 3},
      {1, 20, 24, 1}, {2, 20, 28, 2}, {3, 20, 32, 3},
  };
  for (const auto& test : cases) {
    const int pixels = LinePitchPixels(test.index, test.charH);
    EXPECT_EQ(pixels, test.pixels) << test.index << " at charH " << test.charH;
    EXPECT_EQ(LinePitchIndex(pixels, test.charH), test.index_back)
        << test.index << " at charH " << test.charH;
  }
  // Pixel values between the steps fall into the step below the next boundary.
  EXPECT_EQ(LinePitchIndex(20, 16), 2);  // 16 * 52 / 40 = 20 is not below 20
  EXPECT_EQ(LinePitchIndex(23, 16), 2);
  EXPECT_EQ(LinePitchIndex(24, 16), 3);
}

// For a character height of 20 the result is 24 at version values 0x35F and 0x601, and 26 at
// 0x35E. At height 16, 0x30A gives 20 and 0x400 gives 19.
TEST(BarHeight, DependsOnThePlatformVersion) {
  EXPECT_EQ(BarHeight(20, 0x35F), 24);
  EXPECT_EQ(BarHeight(20, 0x601), 24);
  EXPECT_EQ(BarHeight(20, 0x35E), 26);
  EXPECT_EQ(BarHeight(16, 0x30A), 20);  // 16 * 26 / 20 = 20.8, truncated
  EXPECT_EQ(BarHeight(16, 0x400), 19);
}

// Only widths 8, 4, 2 and 1 map to a command, and any other width gives 0. TabWidthForCommand must
// be the inverse for commands 105 to 108 and gives 0 for 109.
TEST(MenuChecks, TabWidthsWithoutAnItemAreUsedUnchecked) {
  EXPECT_EQ(TabWidthCommand(8), CMD_TAB_WIDTH_8);
  EXPECT_EQ(TabWidthCommand(4), CMD_TAB_WIDTH_4);
  EXPECT_EQ(TabWidthCommand(2), CMD_TAB_WIDTH_2);
  EXPECT_EQ(TabWidthCommand(1), CMD_TAB_WIDTH_1);
  for (const int width : {0, 3, 5, 16, -4}) EXPECT_EQ(TabWidthCommand(width), 0) << width;
  for (const int command : {105, 106, 107, 108}) {
    EXPECT_EQ(TabWidthCommand(TabWidthForCommand(command)), command);
  }
  EXPECT_EQ(TabWidthForCommand(109), 0);
}

// The mapping is checked in both directions, mode to command and command to mode.
TEST(MenuChecks, ViewModeItemsFollowTheMenuOrder) {
  const struct {
    ViewMode mode;
    int command;
  } cases[] = {{ViewMode::Source, CMD_VIEW_SOURCE},
               {ViewMode::SgmlRemoved, CMD_VIEW_SGML_REMOVED},
               {ViewMode::Html20, CMD_VIEW_HTML20},
               {ViewMode::Html32, CMD_VIEW_HTML32},
               {ViewMode::Html40, CMD_VIEW_HTML40}};
  for (const auto& c : cases) {
    EXPECT_EQ(ViewModeCommand(c.mode), c.command);
    EXPECT_EQ(ViewModeForCommand(c.command), c.mode);
  }
}

// With the defaults the list is tab 4, automatic code, HTML4.0, wrap, then the pitch item. A tab
// width of 3 has no item, so nothing is listed for it. A CommentMode of 1 adds keep-comments at
// the end of the list.
TEST(MenuChecks, FirstMenuReflectsSettingsAndOptions) {
  Settings settings = DefaultSettings("");
  ViewOptions options;
  // The last argument is the pitch index: 2 gives CMD_LINE_PITCH_WIDE and 3 gives
  // CMD_LINE_PITCH_WIDER.
  EXPECT_EQ(InitialMenuChecks(settings, options, CharCode::Auto, 2),
            (std::vector<int>{CMD_TAB_WIDTH_4, CMD_CODE_AUTO, CMD_VIEW_HTML40, CMD_WRAP,
                              CMD_LINE_PITCH_WIDE}));

  settings.TabWidth = 3;
  settings.CommentMode = 1;
  options.Wrap = 0;
  options.Mode = ViewMode::Source;
  options.NoBold = 1;
  options.NoQuotationColour = 1;
  options.NoUnderline = 1;
  EXPECT_EQ(InitialMenuChecks(settings, options, CharCode::Euc, 3),
            (std::vector<int>{CMD_CODE_EUC, CMD_VIEW_SOURCE, CMD_LINE_PITCH_WIDER, CMD_NO_BOLD,
                              CMD_NO_QUOTATION_COLOUR, CMD_NO_UNDERLINE, CMD_KEEP_COMMENTS}));
}

}  // namespace
}  // namespace kestrel
