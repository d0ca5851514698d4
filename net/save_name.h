// The file name the save dialog proposes for the document shown.
#pragma once

#include <string>
#include <string_view>

namespace kestrel {

// The name part (SplitDirFile) of `path`, the resolved path of the last load (or the path of
// the current location when nothing was loaded yet), without the query from its first '?' on:
// "/dir/get.cgi?next=/top/" proposes "get.cgi". Bytes no file name may
// hold (control bytes, '"', '*', '<', '>', '|') are dropped, and so is a lead byte without a
// valid second byte; the name is cut at a character to kMaxFileNameBytes. Empty when the path ends in a separator.
std::string ProposedSaveName(std::string_view path);

}  // namespace kestrel
