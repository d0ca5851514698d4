// Creating the temporary files a fetch writes, safely in folders others can write to.
#pragma once

#include <cstdio>
#include <string>

namespace kestrel {

enum class TempFileMode {
  // The file may exist already and is emptied: the browser's own names ("TEMPFILE.HTM",
  // "TEMPFILE.BIN"), which the editor and the viewer are handed.
  Replace,
  // The file must not exist yet; it is made readable by its owner only. For names of a
  // process's own that nobody else may have prepared.
  Exclusive,
};

// Opens `path` for writing bytes. A symbolic link standing at `path` is never followed (the
// open fails), so a link planted in a shared folder cannot make the fetch overwrite another
// file. Null when the file cannot be made.
std::FILE* CreateTempFile(const std::string& path, TempFileMode mode);

}  // namespace kestrel
