#include "text/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace kestrel {

namespace {

// Where iconv's CP932 and Windows' code page 932 part ways: Windows adds best-fit mappings
// (accented Latin letters to their base letters and the like) and leaves five units as "?"
// that iconv maps. Windows is the reference, so these entries win over iconv.
struct BestFit {
  char16_t unit;
  unsigned char first;
  unsigned char second;  // 0 for a single byte
};
constexpr BestFit kBestFit[] = {
#include "text/cp932_best_fit.inc"
};

const BestFit* FindBestFit(char16_t unit) {
  if (unit < std::begin(kBestFit)->unit) return nullptr;  // ASCII: the common case
  const auto* end = std::end(kBestFit);
  const auto* found = std::lower_bound(
      std::begin(kBestFit), end, unit,
      [](const BestFit& entry, char16_t wanted) { return entry.unit < wanted; });
  return (found != end && found->unit == unit) ? found : nullptr;
}

// Each direction's descriptor is opened once for each thread that converts (an iconv
// descriptor keeps state and is not to be shared between threads); conversion set-up is far
// more expensive than converting a line.
class Descriptor {
 public:
  Descriptor(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {
    if (descriptor_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
  }
  ~Descriptor() { iconv_close(descriptor_); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  iconv_t get() const { return descriptor_; }

 private:
  iconv_t descriptor_;
};

iconv_t ToCp932() {
  thread_local const Descriptor descriptor("CP932", "UTF-16LE");
  return descriptor.get();
}

iconv_t FromCp932() {
  thread_local const Descriptor descriptor("UTF-16LE", "CP932");
  return descriptor.get();
}

bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

}  // namespace

std::size_t Utf16ToCp932(std::u16string_view units, char* output, std::size_t capacity) {
  iconv_t descriptor = ToCp932();
  std::size_t written = 0;
  std::size_t next = 0;
  while (next < units.size() && written < capacity) {
    // Convert the longest stretch iconv can take whole, up to the next unit that needs the
    // best-fit table or is a surrogate (iconv would pair surrogates; Windows sees units).
    std::size_t stretch_end = next;
    while (stretch_end < units.size() && !IsSurrogate(units[stretch_end]) &&
           FindBestFit(units[stretch_end]) == nullptr) {
      ++stretch_end;
    }
    while (next < stretch_end && written < capacity) {
      auto* in = reinterpret_cast<char*>(const_cast<char16_t*>(units.data() + next));
      std::size_t in_left = (stretch_end - next) * sizeof(char16_t);
      char* out = output + written;
      std::size_t out_left = capacity - written;
      iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
      const std::size_t result = iconv(descriptor, &in, &in_left, &out, &out_left);
      written = static_cast<std::size_t>(out - output);
      next = stretch_end - in_left / sizeof(char16_t);
      if (result != static_cast<std::size_t>(-1)) break;
      if (errno == E2BIG || written >= capacity) return written;
      // EILSEQ or EINVAL: the unit at `next` has no Shift_JIS form.
      output[written++] = '?';
      ++next;
    }
    if (next < units.size() && next == stretch_end && written < capacity) {
      const char16_t unit = units[next];
      const BestFit* fit = IsSurrogate(unit) ? nullptr : FindBestFit(unit);
      if (fit == nullptr) {
        output[written++] = '?';
      } else if (fit->second == 0) {
        output[written++] = static_cast<char>(fit->first);
      } else {
        if (written + 2 > capacity) return written;
        output[written++] = static_cast<char>(fit->first);
        output[written++] = static_cast<char>(fit->second);
      }
      ++next;
    }
  }
  return written;
}

std::string Utf16ToCp932(std::u16string_view units) {
  // No unit takes more than two bytes.
  std::string result(units.size() * 2, '\0');
  result.resize(Utf16ToCp932(units, result.data(), result.size()));
  return result;
}

std::u16string Cp932ToUtf16(std::string_view bytes) {
  iconv_t descriptor = FromCp932();
  std::u16string result(bytes.size(), u'\0');  // never more units than bytes
  auto* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  auto* out = reinterpret_cast<char*>(result.data());
  std::size_t out_left = result.size() * sizeof(char16_t);
  iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
  while (in_left > 0) {
    if (iconv(descriptor, &in, &in_left, &out, &out_left) != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) break;
    // An invalid or cut-off sequence: one replacement unit for its first byte.
    const char16_t replacement = u'\u30FB';
    std::memcpy(out, &replacement, sizeof replacement);
    out += sizeof replacement;
    out_left -= sizeof replacement;
    ++in;
    --in_left;
  }
  result.resize(result.size() - out_left / sizeof(char16_t));
  return result;
}

}  // namespace kestrel
