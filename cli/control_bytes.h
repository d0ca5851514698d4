// Page and server bytes on a terminal. A page may hold any byte, and ESC, BEL, CR or a line
// feed printed as they are would let it retitle or clear the user's terminal or forge lines of
// a listing; every line kestrel-dump prints from a page or a server goes through here first.
#pragma once

#include <string>
#include <string_view>

namespace kestrel {

// `text` with every byte below 0x20 and 0x7F as a blank, as the page view shows control
// bytes. A Shift_JIS trail byte is never one of them (nor is any byte of a UTF-8 character
// other than those), so no character is split or changed.
std::string BlankControlBytes(std::string_view text);

// A request as it was sent, for a terminal: the CR LF that end the lines of its header stay
// (up to and including the empty line), every other control byte, in the header or in the
// body, is a blank.
std::string RequestForTerminal(std::string_view request);

}  // namespace kestrel
