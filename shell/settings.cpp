/*
 * Turns section "KST" of the INI file into a Settings record and back. ReadSettings first builds
 * the defaults, with the favorites folder taken from WINDIR, then reads each key through
 * SettingsReader, which cuts every text to its capacity. Numeric keys travel the same text path
 * through a scratch capacity and are then parsed with ParseDecimal. WriteSettings writes numbers
 * as signed decimal through std::to_string and texts as they are. The line pitch comes in as its
 * own argument, because Settings holds only the index as it was read.
 */
#include "shell/settings.h"

#include "shell/setting_values.h"

namespace kestrel {

namespace {

// Binds the access table and the path once, so each key read names only its key, default and
// capacity. It holds references, so it lives only within ReadSettings.
struct SettingsReader {
  const IniAccess& ini;
  const std::string& path;

  std::string Text(const char* key, const std::string& default_value,
                   std::size_t capacity) const {
    // Whatever the read returns is cut again with CutToCapacity, so an embedded NUL or a longer
    // answer still ends within capacity - 1 bytes without splitting a Shift_JIS pair.
    return CutToCapacity(ini.read(ini.context, path, kIniSection, key, default_value, capacity),
                         capacity);
  }

  std::int32_t Number(const char* key, const char* default_value) const {
    // A key that is present overrides its default even when it is not a number: " 12abc" gives 12,
    // "abc" gives 0.
    return ParseDecimal(Text(key, default_value, kNumberSettingCapacity));
  }
};

}  // namespace

std::string IniPath(std::string_view user_profile) {
  // An empty profile gives the bare file name, not "\KST.INI".
  if (user_profile.empty()) return kIniFileName;
  return std::string(user_profile) + "\\" + kIniFileName;
}

std::string DefaultFavoritesFolder(std::string_view windir) {
  if (windir.empty()) return kFallbackFavoritesFolder;
  // For example, "C:\WINDOWS" gives "C:\WINDOWS\favorite"; a longer WINDIR is cut to at most 259
  // bytes.
  return CutToCapacity(std::string(windir) + "\\favorite", kPathSettingCapacity);
}

Settings DefaultSettings(std::string_view windir) {
  Settings settings;
  settings.HomePage = kDefaultHomePage;
  settings.SearchPage = kDefaultSearchPage;
  settings.Editor = kDefaultEditor;
  settings.ImageViewer = kDefaultImageViewer;
  settings.FavoritesFolder = DefaultFavoritesFolder(windir);
  return settings;
}

Settings ReadSettings(const IniAccess& ini, const std::string& path, std::string_view windir) {
  // SearchString has no default text, since DefaultSettings leaves it empty. SizeLimitKB is never
  // read and stays 0.
  const Settings defaults = DefaultSettings(windir);
  const SettingsReader reader{ini, path};
  Settings settings;
  settings.FavoritesFolder =
      reader.Text("favorites", defaults.FavoritesFolder, kPathSettingCapacity);
  settings.Editor = reader.Text("editor", defaults.Editor, kPathSettingCapacity);
  settings.ImageViewer = reader.Text("imageviewer", defaults.ImageViewer, kPathSettingCapacity);
  settings.HomePage = reader.Text("home", defaults.HomePage, kAddressSettingCapacity);
  settings.SearchPage = reader.Text("kens", defaults.SearchPage, kAddressSettingCapacity);
  // The numeric defaults are literal texts passed to the read, not the member initializers of
  // Settings.
  settings.Monochrome = reader.Number("monochrome", "0");
  settings.CommentMode = reader.Number("comment_mode", "0");
  settings.TabWidth = reader.Number("tabstop", "4");
  settings.LinePitchIndex = reader.Number("linepitch", "2");
  settings.WaitTime = reader.Number("waittime", "1");
  settings.SearchString = reader.Text("searchstr", defaults.SearchString, kSearchStringCapacity);
  return settings;
}

void WriteSettings(const Settings& settings, std::int32_t line_pitch_index,
                   const IniAccess& ini, const std::string& path) {
  const auto write = [&](const char* key, const std::string& value) {
    ini.write(ini.context, path, kIniSection, key, value);
  };
  // The pitch index is written from the argument rather than from settings.LinePitchIndex, which
  // holds only the value as read.
  write("linepitch", std::to_string(line_pitch_index));
  write("tabstop", std::to_string(settings.TabWidth));
  write("comment_mode", std::to_string(settings.CommentMode));
  write("monochrome", std::to_string(settings.Monochrome));
  write("waittime", std::to_string(settings.WaitTime));
  write("home", settings.HomePage);
  write("kens", settings.SearchPage);
  write("editor", settings.Editor);
  write("imageviewer", settings.ImageViewer);
  write("favorites", settings.FavoritesFolder);
  write("searchstr", settings.SearchString);
}

}  // namespace kestrel
