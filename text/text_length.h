// A text's length as the system's text calls count it.
#pragma once

#include <climits>
#include <cstddef>
#include <string_view>

namespace kestrel {

// The byte count of `text` as an int, the type TextOutA and its kin take: a text longer than
// INT_MAX bytes counts as INT_MAX, so that its count never wraps to a negative one.
inline int LengthOf(std::string_view text) {
  return text.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX
                                                         : static_cast<int>(text.size());
}

}  // namespace kestrel
