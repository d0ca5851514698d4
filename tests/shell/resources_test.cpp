// The resources linked into this test program are the ones kestrel.exe carries.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/resource_ids.h"
#include "text/utf8.h"

namespace kestrel {
namespace {

// A label with the double mnemonic: base, "(", U+001E, Latin letter, U+001F, half-width
// katakana, ")", then "..." and a tab and the shortcut when given; in Shift_JIS.
std::string Label(const std::string& base, const std::string& latin, const std::string& kana,
                  const std::string& dots = "", const std::string& shortcut = "") {
  // The label is assembled in UTF-8 and converted to Shift_JIS in one step at the end. For
  // example, Label("開く", "O", "ﾋ", "...", "Ctrl+O") gives 開く, "(", U+001E, O, U+001F, ﾋ, ")...", a
  // tab, then Ctrl+O.
  std::string label = base + "(\036" + latin + "\037" + kana + ")" + dots;
  // The tab is added only when a shortcut is given, so a label without one ends at ")" or at the
  // dots.
  if (!shortcut.empty()) label += "\t" + shortcut;
  return SjisFromUtf8(label);
}

// `by` selects whether `item` is a position or a command id. GetMenuStringA returns the number of
// bytes copied, and a result of zero or less becomes an empty string instead of a bad length.
// Texts longer than 255 bytes are cut by the buffer size.
std::string ItemText(HMENU menu, UINT item, UINT by) {
  char buffer[256] = {};
  const int length = GetMenuStringA(menu, item, buffer, sizeof buffer, by);
  return std::string(buffer, length > 0 ? length : 0);
}

// Loads the menu resource from the test program's own module before each test and destroys it
// afterwards, so every test starts from a fresh copy in which nothing is checked.
class MenuResource : public ::testing::Test {
 protected:
  void SetUp() override {
    // The main window class names it "KSTMenu": resource names do not depend on case.
    menu_ = LoadMenuA(GetModuleHandleA(nullptr), "KSTMenu");
    // A fatal failure in SetUp keeps the test body from running with a null menu.
    ASSERT_NE(menu_, nullptr);
  }
  void TearDown() override { DestroyMenu(menu_); }
  HMENU menu_ = nullptr;
};

// The menu bar must hold exactly six popups with these double-mnemonic labels. Inside the popup at
// position 2, only the items that open a submenu are collected and compared.
TEST_F(MenuResource, PopupsCarryTheirMnemonicsInMenuOrder) {
  const std::vector<std::string> expected = {
      Label("ファイル", "F", "ﾌ"), Label("編集", "E", "ﾍ"),     Label("表示", "V", "ﾋ"),
      Label("移動", "A", "ｲ"),     Label("文字コード", "T", "ﾓ"), Label("ヘルプ", "H", "ﾍ"),
  };
  // The count is asserted first so that the loop below cannot index past `expected`.
  ASSERT_EQ(GetMenuItemCount(menu_), static_cast<int>(expected.size()));
  for (UINT position = 0; position < expected.size(); ++position) {
    EXPECT_EQ(ItemText(menu_, position, MF_BYPOSITION), expected[position]) << position;
    EXPECT_NE(GetSubMenu(menu_, position), nullptr) << position;
  }
  // Position 2 is the 表示 popup in the expected order above.
  HMENU view = GetSubMenu(menu_, 2);
  std::vector<std::string> submenus;
  for (int position = 0; position < GetMenuItemCount(view); ++position) {
    // Command items and separators have no submenu and are skipped.
    if (GetSubMenu(view, position) != nullptr) {
      submenus.push_back(ItemText(view, position, MF_BYPOSITION));
    }
  }
  // These two submenu labels use the plain "&" mnemonic, not the double form built by Label.
  EXPECT_EQ(submenus, (std::vector<std::string>{SjisFromUtf8("TAB幅(&T)"),
                                                SjisFromUtf8("行ピッチ(&L)")}));
}

// MF_BYCOMMAND searches nested popups too, so the whole tree is covered. Every listed command must
// show its label and start unchecked.
TEST_F(MenuResource, EveryCommandHasItsLabel) {
  struct Item {
    UINT command;
    std::string label;
  };
  const Item items[] = {
      {CMD_OPEN_FILE, Label("開く", "O", "ﾋ", "...", "Ctrl+O")},
      {CMD_SAVE_FILE, Label("保存", "A", "ﾎ", "...", "Ctrl+S")},
      {CMD_SETTINGS, Label("設定", "S", "ｾ", "...")},
      {CMD_EXIT, Label("終了", "X", "ｼ", "", "Alt+F4")},
      {CMD_CUT, Label("切り取り", "T", "ｷ", "", "Ctrl+X")},
      {CMD_COPY, Label("コピー", "C", "ｺ", "", "Ctrl+C")},
      {CMD_PASTE, Label("貼り付け", "P", "ﾊ", "", "Ctrl+V")},
      {CMD_DELETE, Label("削除", "L", "ｻ", "", "DEL")},
      {CMD_SELECT_ALL, Label("すべての範囲を選択", "L", "ｽ", "", "Ctrl+A")},
      {CMD_LOAD, Label("読込", "L", "ﾖ", "", "F5")},
      {CMD_FIND, Label("文字列の検索", "F", "ｹ", "...")},
      {CMD_FIND_NEXT, Label("次を検索", "N", "ﾂ", "", "F3")},
      {CMD_EDIT_PAGE, Label("ページ編集", "E", "ﾍ", "...")},
      {CMD_RELOAD, Label("再読込", "R", "ｻ")},
      {CMD_VIEW_SOURCE, SjisFromUtf8("ソース(&S)")},
      {CMD_VIEW_SGML_REMOVED, SjisFromUtf8("SGML削除(&G)")},
      {CMD_VIEW_HTML20, "HTML2.0(&2)"},
      {CMD_VIEW_HTML32, "HTML3.2(&3)"},
      {CMD_VIEW_HTML40, "HTML4.0(&4)"},
      {CMD_TAB_WIDTH_8, "(&8)"},
      {CMD_TAB_WIDTH_4, "(&4)"},
      {CMD_TAB_WIDTH_2, "(&2)"},
      {CMD_TAB_WIDTH_1, "(&1)"},
      {CMD_LINE_PITCH_NARROW, SjisFromUtf8("狭く(&N)")},
      {CMD_LINE_PITCH_STANDARD, SjisFromUtf8("標準(&M)")},
      {CMD_LINE_PITCH_WIDE, SjisFromUtf8("広く(&W)")},
      {CMD_LINE_PITCH_WIDER, SjisFromUtf8("更に広く(&U)")},
      {CMD_KEEP_COMMENTS, SjisFromUtf8("コメント削除しない(&C)")},
      {CMD_NO_BOLD, SjisFromUtf8("太字を使わない(&B)")},
      {CMD_NO_UNDERLINE, SjisFromUtf8("下線を使わない(&U)")},
      {CMD_NO_QUOTATION_COLOUR, SjisFromUtf8("引用の色を変えない(&Q)")},
      {CMD_WRAP, SjisFromUtf8("右端で折り返す(&F)")},
      {CMD_BACK, Label("戻る", "B", "ﾓ", "", "ALT+←")},
      {CMD_HOME, Label("HOME", "H", "ﾎ", "", "ALT+HOME")},
      {CMD_WEB_SEARCH, Label("Web検索", "W", "ｹ")},
      {CMD_OPEN_FAVORITE, Label("お気に入りを開く", "O", "ﾋ", "...", "Ctrl+B")},
      {CMD_ADD_FAVORITE, Label("お気に入りに追加", "A", "ﾂ", "...")},
      {CMD_CODE_AUTO, "&AUTO"},
      {CMD_CODE_SJIS, "&SJIS"},
      {CMD_CODE_JIS, "&JIS"},
      {CMD_CODE_EUC, "&EUC"},
      {CMD_CODE_UTF8, "&UTF-8"},
      {CMD_HELP, Label("ヘルプ", "H", "ﾍ", "...", "F1")},
      {CMD_DOCUMENTATION, Label("ﾄﾞｷｭﾒﾝﾄ", "D", "ﾄ", "...")},
      {CMD_ABOUT, Label("バージョン情報", "A", "ｼ", "...")},
  };
  for (const auto& item : items) {
    EXPECT_EQ(ItemText(menu_, item.command, MF_BYCOMMAND), item.label) << item.command;
    // A command that is not in the menu makes GetMenuState return 0xFFFFFFFF. That value has the
    // MF_CHECKED bit set, so a missing item also fails here.
    EXPECT_EQ(GetMenuState(menu_, item.command, MF_BYCOMMAND) & MF_CHECKED, 0u)
        << item.command;
  }
  // Alt+D has no item of its own.
  EXPECT_EQ(GetMenuState(menu_, CMD_FOCUS_ADDRESS, MF_BYCOMMAND), static_cast<UINT>(-1));
}

// Copies the table out in two calls: the first, with a null buffer, returns the entry count, and
// the second fills a vector of that size. Only then are the entries compared in table order.
TEST(AcceleratorResource, HoldsTheTwelveKeysInOrder) {
  // "accel" is how the program asks for the table named "ACCEL".
  HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), "accel");
  ASSERT_NE(table, nullptr);
  std::vector<ACCEL> entries(CopyAcceleratorTableA(table, nullptr, 0));
  CopyAcceleratorTableA(table, entries.data(), static_cast<int>(entries.size()));
  // The table is destroyed before the size ASSERT, so it is freed even when that assertion ends
  // the test.
  DestroyAcceleratorTable(table);

  struct Entry {
    BYTE flags;
    WORD key;
    WORD command;
  };
  // The entries follow the table's own order. Flags of 0 mean the key is a character code rather
  // than a virtual key.
  const Entry expected[] = {
      {FVIRTKEY | FALT, 'D', CMD_FOCUS_ADDRESS},
      {FVIRTKEY | FALT, VK_LEFT, CMD_BACK},
      {FVIRTKEY, VK_F1, CMD_HELP},
      {FVIRTKEY, VK_F3, CMD_FIND_NEXT},
      {FVIRTKEY, VK_F5, CMD_LOAD},
      {0, 15, CMD_OPEN_FILE},  // Ctrl+O as a character
      {0, 19, CMD_SAVE_FILE},  // Ctrl+S
      {0, 2, CMD_OPEN_FAVORITE},  // Ctrl+B
      {FVIRTKEY | FALT, VK_HOME, CMD_HOME},
      {0, 1, CMD_SELECT_ALL},  // Ctrl+A
      {FVIRTKEY, VK_F12, CMD_SAVE_FILE},
      {FVIRTKEY | FCONTROL, VK_F12, CMD_OPEN_FILE},
  };
  ASSERT_EQ(entries.size(), std::size(expected));
  for (std::size_t index = 0; index < entries.size(); ++index) {
    // Only these four flag bits of fVirt are compared; any other bit is ignored.
    constexpr BYTE kModifiers = FVIRTKEY | FSHIFT | FCONTROL | FALT;
    EXPECT_EQ(entries[index].fVirt & kModifiers, expected[index].flags) << index;
    EXPECT_EQ(entries[index].key, expected[index].key) << index;
    EXPECT_EQ(entries[index].cmd, expected[index].command) << index;
  }
}

// Only checks that a handle comes back for the icon name as written.
TEST(IconResource, LoadsByName) {
  EXPECT_NE(LoadIconA(GetModuleHandleA(nullptr), "KSTICON"), nullptr);
}

}  // namespace
}  // namespace kestrel
