/*
 * Shows the message box, then leaves the whole parse by throwing ParseAbort.
 */
#include "document/parse_abort.h"

#include "feedback/feedback.h"

namespace kestrel {

void AbortParse(std::string_view message) {
  ShowMessageBox(message);
  throw ParseAbort{};
}

}  // namespace kestrel
