#include "document/element_kind.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

struct KindCase {
  const char* name;
  ElementKind kind;
};

// Names of every length the look-up handles, in any case, and near misses: a long name cut
// to its first eight letters, a known name with a letter more, the empty name.
const KindCase kKindCases[] = {
    {"a", ElementKind::A},
    {"P", ElementKind::P},
    {"Li", ElementKind::Li},
    {"tD", ElementKind::Td},
    {"img", ElementKind::Img},
    {"HTML", ElementKind::Html},
    {"table", ElementKind::Table},
    {"Select", ElementKind::Select},
    {"listing", ElementKind::Listing},
    {"TEXTAREA", ElementKind::Textarea},
    {"plaintext", ElementKind::Plaintext},
    {"BlockQuote", ElementKind::Blockquote},
    {"h1", ElementKind::Heading},
    {"H9x", ElementKind::Heading},
    {"blockquo", ElementKind::Other},
    {"plaintex", ElementKind::Other},
    {"blockquotes", ElementKind::Other},
    {"textareas", ElementKind::Other},
    {"ab", ElementKind::Other},
    {"b", ElementKind::Other},
    {"", ElementKind::Other},
};

TEST(KindOfElement, KnowsTheNamesWithoutRegardToCase) {
  for (const KindCase& test : kKindCases) {
    EXPECT_EQ(KindOfElement(test.name), test.kind) << test.name;
  }
  EXPECT_EQ(KindOfElement(nullptr), ElementKind::Other);
}

}  // namespace
}  // namespace kestrel
