// Loading the document kestrel-dump prints.
#pragma once

#include <memory>

#include "cli/dump_options.h"
#include "document/document.h"

namespace kestrel {

// Reads options.address through the whole pipeline with the comment mode and size limit of
// the options, then converts again with a chosen character code, as the menu does. Null when
// the file cannot be read (the pipeline has shown why through the Feedback seam).
std::unique_ptr<Document> LoadForDump(const DumpOptions& options);

}  // namespace kestrel
