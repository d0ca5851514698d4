// Favorites: Internet-shortcut files in the folder of the favorites setting.
#pragma once

namespace kestrel {

// Command 134: the open dialog titled "お気に入りを開く" in the favorites folder (which is the
// working directory while it is open), with the favorites filters and "URL" as the default
// extension. A chosen file: the status band's message is cleared and the file's path goes into
// the address field; then its address (ShortcutAddress) is shown in the status band, put into
// the address field and loaded with command 1. A file that cannot be read, or holds no
// address, leaves its path in the address field and loads nothing.
void OpenFavorite();

// Command 135: the save dialog titled "お気に入りを保存" in the favorites folder, proposing
// FavoriteFileName of the main window's caption. A chosen file is written in text mode,
// replacing any old one, with ShortcutFileText of the address field's text. No memory for
// that text shows "mem error" (caption "Kestrel"); a file that cannot be written is not
// reported.
void AddFavorite();

}  // namespace kestrel
