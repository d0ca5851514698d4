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

// Which names take no content and which hold raw text, told from the names themselves so
// that an element moved in the enumeration cannot slip into or out of either set.
TEST(KindOfElement, EmptyAndRawTextElements) {
  const char* const empty[] = {"img",  "input", "area", "frame",  "meta",
                               "base", "br",    "link", "nextid", "hr"};
  const char* const raw[] = {"script", "plaintext", "xmp", "listing"};
  const char* const neither[] = {"html", "a",   "p",      "li",       "dt",       "dd",
                                 "option", "tr", "td",    "th",       "blockquote", "address",
                                 "pre",  "ol",  "ul",     "dl",       "form",     "div",
                                 "center", "table", "dir", "menu",   "select",   "textarea",
                                 "h1",   "b"};
  for (const char* name : empty) {
    EXPECT_TRUE(IsEmptyElement(KindOfElement(name))) << name;
    EXPECT_FALSE(IsRawTextElement(KindOfElement(name))) << name;
  }
  for (const char* name : raw) {
    EXPECT_TRUE(IsRawTextElement(KindOfElement(name))) << name;
    EXPECT_FALSE(IsEmptyElement(KindOfElement(name))) << name;
  }
  for (const char* name : neither) {
    EXPECT_FALSE(IsEmptyElement(KindOfElement(name))) << name;
    EXPECT_FALSE(IsRawTextElement(KindOfElement(name))) << name;
  }
}

}  // namespace
}  // namespace kestrel
