#include <fcntl.h>
#include <io.h>

#include "cli/raw_write.h"

namespace kestrel {

bool WriteRaw(std::FILE* stream, std::string_view bytes) {
  // Whatever the stream holds already leaves in the mode it was written in.
  std::fflush(stream);
  const int descriptor = _fileno(stream);
  const int previous = _setmode(descriptor, _O_BINARY);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
  const bool flushed = std::fflush(stream) == 0;
  if (previous != -1) _setmode(descriptor, previous);
  return written && flushed;
}

}  // namespace kestrel
