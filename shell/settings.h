// The user's settings and the INI file they live in.
//
// One INI file, "KST.INI" in the user's profile folder, section "KST". The settings are read
// once before the main window exists and written once after the message loop ends; a value
// confirmed in the settings dialog replaces the field at once, the file changes only at exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/ini_access.h"

namespace kestrel {

inline constexpr char kIniSection[] = "KST";
inline constexpr char kIniFileName[] = "KST.INI";

// Capacities of the text settings, terminator included: each text holds at most one byte less.
inline constexpr std::size_t kAddressSettingCapacity = 300;   // home, kens
inline constexpr std::size_t kPathSettingCapacity = 260;      // editor, imageviewer, favorites
inline constexpr std::size_t kSearchStringCapacity = 256;     // searchstr
// The numeric keys are read through a scratch buffer of this size.
inline constexpr std::size_t kNumberSettingCapacity = 300;

// Defaults of the keys whose value is ours to choose.
inline constexpr char kDefaultHomePage[] = "http://www.example.com/";
inline constexpr char kDefaultSearchPage[] = "http://www.google.co.jp/";
inline constexpr char kDefaultEditor[] = "notepad";
inline constexpr char kDefaultImageViewer[] = "i_view32 /v";
// The favorites folder when WINDIR says nothing.
inline constexpr char kFallbackFavoritesFolder[] = "c:\\windows\\favorite";

// Texts are Shift_JIS, each within its capacity above.
struct Settings {
  std::string HomePage;         // "home": the address field's first text; command 124
  std::string SearchPage;       // "kens": command 125
  std::string Editor;           // "editor": command line prefix of the text editor
  std::string ImageViewer;      // "imageviewer": command line prefix for downloaded images
  std::string FavoritesFolder;  // "favorites": where the favorites dialogs open
  std::int32_t Monochrome = 0;  // "monochrome": 1 draws links in inverse video
  std::int32_t CommentMode = 0; // "comment_mode": 1 keeps SGML comments
  std::int32_t TabWidth = 4;    // "tabstop": tab stops every so many character cells
  // "linepitch" as read: an index 0-3 (any number may stand in the file). The pitch in pixels
  // lives in ViewMetrics from the main window's creation on and is turned back into an index
  // when the file is written.
  std::int32_t LinePitchIndex = 2;
  std::int32_t WaitTime = 1;    // "waittime": seconds of the HTTP client's pauses
  std::string SearchString;     // "searchstr": the last text searched for
  // Not stored: 0 for no limit, otherwise files larger than this many kilobytes are cut.
  std::int32_t SizeLimitKB = 0;
};

// The INI file's path: `user_profile` (the value of USERPROFILE), a backslash and "KST.INI";
// the bare "KST.INI" when `user_profile` is empty, which the platform's profile functions
// place in the system's own folder.
std::string IniPath(std::string_view user_profile);

// The favorites folder's default: `windir` (the value of WINDIR) followed by "\favorite", or
// "c:\windows\favorite" when `windir` is empty; cut to its capacity.
std::string DefaultFavoritesFolder(std::string_view windir);

// Every setting at its default; `windir` as for DefaultFavoritesFolder.
Settings DefaultSettings(std::string_view windir);

// Reads every key of section "KST" from the INI file at `path` through `ini`, in the order
// favorites, editor, imageviewer, home, kens, monochrome, comment_mode, tabstop, linepitch,
// waittime, searchstr, each with its default and cut to its capacity. Numbers are read with
// ParseDecimal, so text that is not a number gives 0. A missing file or key gives the default;
// nothing is reported.
Settings ReadSettings(const IniAccess& ini, const std::string& path, std::string_view windir);

// Writes the settings to the INI file at `path` through `ini`, in the order linepitch (as
// `line_pitch_index`), tabstop, comment_mode, monochrome, waittime (signed decimal), then
// home, kens, editor, imageviewer, favorites, searchstr as they are. The size limit is not
// written. Failures are not reported.
void WriteSettings(const Settings& settings, std::int32_t line_pitch_index,
                   const IniAccess& ini, const std::string& path);

}  // namespace kestrel
