// The parse driver: SgmlLines -> the decoded element tree and its per-page tables.
#pragma once

#include "document/document.h"

namespace kestrel {

// Releases the previous tree and tables, builds the new tree from doc.Lines.SgmlLines,
// allocates the tables from the parse counts and decodes character references.
void Parse(Document& doc);

}  // namespace kestrel
