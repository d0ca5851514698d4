// The element tree: one small uniform record per element or text.
//
// A node is five fields. An element has a name, its attributes as two parallel arrays and an
// array of children ended by a null entry; a text node has no name, its length and its text.
// Everything a node points to (names, texts, arrays, the child records) lives in the tree's
// TreeStorage and is released with it, never piece by piece.
//
// NodeCount and NodeChildren hold different things for the two kinds of node; read them
// through AttributeCountOf, TextLengthOf, TextOf and ChildrenOf, which say which.
//
// NodeChildren has two special uses for form elements:
// - select and textarea: entry 0 of the child array is reserved for the handle of the native
//   control; the children start at entry 1.
// - input: the field itself holds the control handle; an input never has children.
// Use ControlHandleOf / SetControlHandle rather than reading those entries directly.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "document/tree_storage.h"

namespace kestrel {

struct HtmlNode {
  // Element name as written (letters keep their case); null marks a text node.
  char* NodeName;
  // Element: number of attributes. Text: length of the text in bytes.
  std::int32_t NodeCount;
  // Element: NodeCount attribute names as written (possibly empty), or null when none.
  char** AttrNames;
  // Element: NodeCount values, each a string or null for an attribute written without a
  // value; null when there are no attributes.
  char** AttrValues;
  // Element: HtmlNode* array in document order ended by null, or null when there are no
  // children (see above for select, textarea and input). Text: the NUL-terminated text.
  void* NodeChildren;
};

// Nesting deeper than this many elements below the root is not built: an element at this
// depth takes no element children except empty ones (img, br, ...), and a start tag that
// would open one closes it instead, so the new element becomes its sibling. Every walk of the
// tree can therefore recurse at most kMaxNestDepth + 2 levels.
inline constexpr std::int32_t kMaxNestDepth = 512;

// A new zero-filled node in `storage`. Throws std::bad_alloc.
HtmlNode* NewNode(TreeStorage& storage);

// Appends a new zero-filled child at `index` of `element`'s child array, which must hold
// exactly `index` entries before its null end (entry 0 included for select and textarea),
// and returns it. The array grows to the next power of two when it is full. When the array
// cannot grow the message box "mem error 3" is shown, when the node cannot be made
// "mem error 4"; both then throw ParseAbort, leaving the array null-terminated.
inline HtmlNode* AddChild(TreeStorage& storage, HtmlNode& element, std::int32_t index);

// Gives a select or textarea its child array with the empty control entry and the null end.
// Failure: "mem error 3", then ParseAbort.
void ReserveControlEntry(TreeStorage& storage, HtmlNode& element);

// Appends an attribute named `name` (a string in `storage`) without a value. The arrays grow
// to the next power of two when full. Failure: "mem error 6" (names) or "mem error 7"
// (values), then ParseAbort; NodeCount then still matches both arrays.
void AddAttribute(TreeStorage& storage, HtmlNode& element, char* name);

// Text node: the text. Element: null.
inline const char* TextOf(const HtmlNode& node) {
  return node.NodeName == nullptr ? static_cast<const char*>(node.NodeChildren) : nullptr;
}
inline char* TextOf(HtmlNode& node) {
  return node.NodeName == nullptr ? static_cast<char*>(node.NodeChildren) : nullptr;
}

// Text node: the length of its text in bytes. Element: 0.
inline std::int32_t TextLengthOf(const HtmlNode& node) {
  return node.NodeName == nullptr ? node.NodeCount : 0;
}

// Element: how many entries AttrNames and AttrValues hold. Text node: 0.
inline std::int32_t AttributeCountOf(const HtmlNode& node) {
  return node.NodeName != nullptr ? node.NodeCount : 0;
}

// The child array of an element, or null (text nodes, inputs and childless elements).
// Children run from FirstChildIndex up to the null end.
HtmlNode** ChildrenOf(const HtmlNode& node);
int FirstChildIndex(const HtmlNode& node);

// The value of the first attribute named `name` (without regard to ASCII case). Sets
// `found` to whether there is one; a found attribute may have a null value.
const char* AttributeValue(const HtmlNode& node, const char* name, bool* found = nullptr);

// The same for the last attribute named `name`: where a form control reads an attribute, a
// later occurrence overrides an earlier one.
const char* LastAttributeValue(const HtmlNode& node, const char* name, bool* found = nullptr);

// The native control handle of an input, select or textarea, or null.
void* ControlHandleOf(const HtmlNode& node);
// Stores the handle of an input, select or textarea; ignored for other nodes and for a
// select or textarea without its reserved entry.
void SetControlHandle(HtmlNode& node, void* handle);

// Destroys every native control stored below and including `node` (DestroyControl) and
// clears its handle. The nodes' memory goes with the tree's storage (ReleaseTree, in
// page_tree.h), all at once. Walks without recursion; null does nothing.
void FreeTree(HtmlNode* node);

// The long ways of AddChild, which the parser calls for every node: growing a full child
// array (its message is "mem error 3") and making the node when it cannot simply be carved
// ("mem error 4"). Not for other callers.
HtmlNode** GrowChildArray(TreeStorage& storage, HtmlNode& element, std::int32_t index);
HtmlNode* NewChildNode(TreeStorage& storage);

// Three places in the builder add every node of a page: the call would cost more than the work.
[[gnu::always_inline]] inline HtmlNode* AddChild(TreeStorage& storage, HtmlNode& element,
                                                 std::int32_t index) {
  auto* children = static_cast<HtmlNode**>(element.NodeChildren);
  const std::size_t used = children == nullptr ? 0 : static_cast<std::size_t>(index) + 1;
  // The array is full, and must grow before one more entry, when `used` is a power of two
  // (or 0). A first array is carved where it stands, like the node after it.
  if ((used & (used - 1)) == 0) {
    HtmlNode** first = nullptr;
    if (used == 0) {
      const std::size_t array_size =
          std::bit_ceil(static_cast<std::size_t>(index) + 2) * sizeof(HtmlNode*);
      first = static_cast<HtmlNode**>(StorageCarve(storage, array_size, alignof(HtmlNode*)));
    }
    children = first != nullptr ? first : GrowChildArray(storage, element, index);
    element.NodeChildren = children;
  }
  children[index] = nullptr;
  children[index + 1] = nullptr;
  auto* child = static_cast<HtmlNode*>(StorageCarve(storage, sizeof(HtmlNode), alignof(HtmlNode)));
  if (child != nullptr) {
    *child = HtmlNode{};
  } else {
    child = NewChildNode(storage);
  }
  children[index] = child;
  return child;
}

}  // namespace kestrel
