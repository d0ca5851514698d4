/*
 * Out-of-line Document constructor, destructor and a heap-allocating factory.
 */
#include "document/document.h"

namespace kestrel {

Document::Document() = default;
Document::~Document() = default;

std::unique_ptr<Document> MakeDocument() { return std::make_unique<Document>(); }

}  // namespace kestrel
