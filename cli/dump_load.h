// Loading the document kestrel-dump prints.
#pragma once

#include <memory>

#include "cli/dump_options.h"
#include "document/document.h"

namespace kestrel {

// Reads options.address through the whole pipeline as the browser reads a file (stage
// "ReadTxt", the same messages, the size limit, every line detected by itself), then converts
// again with a chosen character code, as the menu does. Null when the file cannot be read
// (the message has gone through the Feedback seam).
//
// kestrel-dump keeps only what it prints, so a large page costs less memory: the raw file
// buffer goes once the lines are converted (RawLines are then null), and for the page and tree
// views the converted lines go before the parse; should the page turn out to have no tree,
// it is read again in full for the plain view that takes its place.
std::unique_ptr<Document> LoadForDump(const DumpOptions& options);

}  // namespace kestrel
