// DecodeEntities on arbitrary bytes: the decoded text is never longer than the input, the
// decoder stays inside buffers of exactly the input's size (AddressSanitizer watches), and
// decoding in place gives the same bytes as decoding into a separate buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "document/entities.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1 << 20)) return 0;
  const auto* input = reinterpret_cast<const char*>(data);

  // Exactly the room the contract promises: the input's length and a NUL.
  const std::unique_ptr<char[]> output(new char[size + 1]);
  const std::size_t length = kestrel::DecodeEntitiesInto(input, size, output.get());
  if (length > size) std::abort();
  if (output[length] != '\0') std::abort();

  const std::unique_ptr<char[]> in_place(new char[size + 1]);
  if (size > 0) std::memcpy(in_place.get(), input, size);
  in_place[size] = '\0';
  const std::size_t in_place_length = kestrel::DecodeEntities(in_place.get(), size);
  if (in_place_length != length) std::abort();
  if (std::memcmp(in_place.get(), output.get(), length + 1) != 0) std::abort();
  return 0;
}
