// Placeholder until the parser lands: keeps the pipeline linkable.
#include "document/parse.h"

namespace kestrel {

void Parse(Document&) {}

}  // namespace kestrel
