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

// Decodes the NUL-terminated `text` of `length` bytes in place and returns its new length.
// Text without "&" is not touched.
std::size_t DecodeEntities(char* text, std::size_t length);

}  // namespace kestrel
