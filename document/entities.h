// Character references ("&amp;", "&#65;", "&#x41;") in Shift_JIS text.
//
// References are replaced after the tree is built, so an encoded "<" never starts a tag.
// Characters that Shift_JIS lacks become plain-text approximations ("(C)", "1/2", "AE").
// Decoding never makes text longer, which lets the tree decode its strings where they stand.
#pragma once

#include <cstddef>

namespace kestrel {

// Decodes the `length` bytes at `input` into `output` and ends it with NUL. `output` must hold
// `length` + 1 bytes and may be `input` itself. Returns the decoded length, never more than
// `length`. Never fails: a reference that is not understood is copied as written. A reference
// needs no ";"; numeric values are taken modulo 65536 as they are read, so any number of
// digits is safe.
std::size_t DecodeEntitiesInto(const char* input, std::size_t length, char* output);

// DecodeEntities for a text of 16 bytes or more, looked through with memchr.
std::size_t DecodeEntitiesLong(char* text, std::size_t length);

// Decodes the NUL-terminated `text` of `length` bytes in place and returns its new length.
// Text without "&" is not touched.
inline std::size_t DecodeEntities(char* text, std::size_t length) {
  // Most texts of a page are a few bytes between two tags: looked at here, without a call.
  constexpr std::size_t kShortText = 16;
  if (length >= kShortText) return DecodeEntitiesLong(text, length);
  for (std::size_t at = 0; at < length; ++at) {
    if (text[at] == '&') return DecodeEntitiesInto(text, length, text);
  }
  return length;
}

}  // namespace kestrel
