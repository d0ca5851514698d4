/*
 * Writes the bytes, then flushes even after a short write; false when either step failed.
 */
#include "cli/raw_write.h"

namespace kestrel {

bool WriteRaw(std::FILE* stream, std::string_view bytes) {
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
  return std::fflush(stream) == 0 && written;
}

}  // namespace kestrel
