// An open C file that closes itself: the document reader's files and the shell's history log.
#pragma once

#include <cstdio>
#include <memory>

namespace kestrel {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
// An open file; closing it is releasing the pointer.
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace kestrel
