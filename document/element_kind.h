// The elements the parser treats specially, recognised by name without regard to ASCII case.
#pragma once

#include <cstdint>

namespace kestrel {

enum class ElementKind : std::uint8_t {
  Other,
  Html,
  Heading,  // a name whose first letter is h and whose second character is a digit
  // Elements named in the closing rules.
  A, P, Li, Dt, Dd, Option, Tr, Td, Th,
  Blockquote, Address, Pre, Hr, Ol, Ul, Dl, Form, Div, Center, Table, Dir, Menu,
  // Empty elements (besides Hr), kept together for IsEmptyElement.
  Img, Input, Area, Frame, Meta, Base, Br, Link, Nextid,
  // Raw-text elements, kept together for IsRawTextElement.
  Script, Plaintext, Xmp, Listing,
  // Form controls with a reserved child entry.
  Select, Textarea,
};

// The kind of an element name (NUL-terminated); Other for null and unknown names.
ElementKind KindOfElement(const char* name);

// Input, Select or Textarea for those elements, Other for any other name or null: all that
// a walk of the tree needs to know to step over control handles, and quicker to find out.
ElementKind ControlKindOf(const char* name);

// Elements without content: they end after their attributes. (Asked of every start tag: the
// two sets are ranges of the enumeration, so each is two comparisons.)
inline bool IsEmptyElement(ElementKind kind) {
  return kind == ElementKind::Hr || (kind >= ElementKind::Img && kind <= ElementKind::Nextid);
}

// Elements whose content is text up to their own end tag.
inline bool IsRawTextElement(ElementKind kind) {
  return kind >= ElementKind::Script && kind <= ElementKind::Listing;
}

// select and textarea: entry 0 of the child array holds the control handle.
inline bool HasReservedControlEntry(ElementKind kind) {
  return kind == ElementKind::Select || kind == ElementKind::Textarea;
}

}  // namespace kestrel
