/*
 * Builds and reads the element tree's nodes. Attribute and child arrays live in TreeStorage and
 * grow to the next power of two, and a storage failure ends the parse with its message. An input
 * keeps its control handle in NodeChildren itself, and a select or textarea keeps it in entry 0 of
 * its child array, so every reader of children skips those places. FreeTree walks the tree with an
 * explicit stack to take out each handle and destroy its control.
 */
#include "document/html_node.h"

#include <bit>
#include <cstring>
#include <new>
#include <vector>

#include "document/char_class.h"
#include "document/element_kind.h"
#include "document/form_control_seam.h"
#include "document/parse_abort.h"

namespace kestrel {

namespace {

bool HasReservedEntry(const HtmlNode& node) {
  return HasReservedControlEntry(ControlKindOf(node.NodeName));
}

bool IsInput(const HtmlNode& node) {
  return ControlKindOf(node.NodeName) == ElementKind::Input;
}

// An array that holds `used` entries has room for the next power of two of them: it is full,
// and must grow before one more entry, when `used` is a power of two (or 0).
bool IsFull(std::size_t used) { return (used & (used - 1)) == 0; }

template <typename Entry>
Entry* GrowArray(TreeStorage& storage, Entry* array, std::size_t used, std::size_t wanted) {
  // The array grows to bit_ceil(wanted) entries and keeps the `used` entries it already holds. A
  // child array at index 3 holds 4 entries with its null end, so it grows to bit_ceil(5) = 8.
  const std::size_t capacity = std::bit_ceil(wanted);
  // A first array is a new piece: carved where it stands, with no resize to go through.
  if (array == nullptr) {
    return static_cast<Entry*>(StorageAllocate(storage, capacity * sizeof(Entry), alignof(Entry)));
  }
  auto* grown = static_cast<Entry*>(StorageResize(storage, array, used * sizeof(Entry),
                                                  capacity * sizeof(Entry), alignof(Entry)));
  return grown;
}

// Where the children of an element of `kind` sit: null for text nodes, inputs and childless
// elements.
HtmlNode** ChildArray(const HtmlNode& node, ElementKind kind) {
  // An input's NodeChildren is its control handle, not an array, so it must never be walked as
  // children.
  if (node.NodeName == nullptr || kind == ElementKind::Input) return nullptr;
  return static_cast<HtmlNode**>(node.NodeChildren);
}

// Calls `visit` with every node below and including `root`, in document order, and the
// node's ControlKindOf, without recursion: the stack holds one frame per open level.
template <typename Visit>
void WalkTree(HtmlNode* root, Visit visit) {
  if (root == nullptr) return;
  struct Frame {
    HtmlNode** children;
    std::size_t next;
  };
  std::vector<Frame> stack;
  // The stack holds one frame per open level, and html_node.h bounds the levels at kMaxNestDepth +
  // 2, so the stack is sized once.
  stack.reserve(kMaxNestDepth + 2);
  auto enter = [&](HtmlNode& node) {
    const ElementKind kind = ControlKindOf(node.NodeName);
    visit(node, kind);
    if (HtmlNode** children = ChildArray(node, kind)) {
      // The walk of a select's or textarea's children starts at entry 1, past the control handle
      // in entry 0.
      stack.push_back({children, HasReservedControlEntry(kind) ? 1u : 0u});
    }
  };
  enter(*root);
  while (!stack.empty()) {
    Frame& top = stack.back();
    HtmlNode* child = top.children[top.next];
    // The array's null end closes this level.
    if (child == nullptr) {
      stack.pop_back();
      continue;
    }
    // The index advances before enter is called, because enter's push_back may reallocate the
    // stack and leave `top` dangling.
    ++top.next;
    enter(*child);
  }
}

}  // namespace

HtmlNode* NewNode(TreeStorage& storage) {
  auto* node = static_cast<HtmlNode*>(StorageAllocate(storage, sizeof(HtmlNode), alignof(HtmlNode)));
  // Zero fill gives a node with no name, count or arrays, which reads as an empty text node until
  // the caller fills it.
  std::memset(node, 0, sizeof(HtmlNode));
  return node;
}

HtmlNode** GrowChildArray(TreeStorage& storage, HtmlNode& element, std::int32_t index) {
  auto* children = static_cast<HtmlNode**>(element.NodeChildren);
  // A non-null array holds `index` entries plus its null end, so index + 1 entries are in use. It
  // needs room for index + 2 once the new child and its new end are in.
  const std::size_t used = children == nullptr ? 0 : static_cast<std::size_t>(index) + 1;
  try {
    return GrowArray(storage, children, used, static_cast<std::size_t>(index) + 2);
  } catch (const std::bad_alloc&) {
    // The element still points at its old array, whose null end is untouched, when the abort
    // propagates.
    AbortParse("mem error 3");
  }
}

HtmlNode* NewChildNode(TreeStorage& storage) {
  try {
    return NewNode(storage);
  } catch (const std::bad_alloc&) {
    AbortParse("mem error 4");
  }
}

void ReserveControlEntry(TreeStorage& storage, HtmlNode& element) {
  try {
    // Entry 0 is the control handle, set later through SetControlHandle, and entry 1 is the null
    // end. The first child therefore goes to index 1, where 2 entries are in use, the array is
    // full, and it grows to 4.
    auto* children = static_cast<HtmlNode**>(
        StorageAllocate(storage, 2 * sizeof(HtmlNode*), alignof(HtmlNode*)));
    children[0] = nullptr;
    children[1] = nullptr;
    element.NodeChildren = children;
  } catch (const std::bad_alloc&) {
    AbortParse("mem error 3");
  }
}

void AddAttribute(TreeStorage& storage, HtmlNode& element, char* name) {
  const auto used = static_cast<std::size_t>(element.NodeCount);
  // Attribute arrays have no null end, so `used` equals NodeCount. Both arrays grow at counts 1,
  // 2, 4 and so on; for example, the fifth attribute takes them from 4 to 8 entries.
  if (IsFull(used)) {
    try {
      element.AttrNames = GrowArray(storage, element.AttrNames, used, used + 1);
    } catch (const std::bad_alloc&) {
      AbortParse("mem error 6");
    }
    // Names grow first. If the values then fail, NodeCount has not been raised yet, so both arrays
    // still cover it.
    try {
      element.AttrValues = GrowArray(storage, element.AttrValues, used, used + 1);
    } catch (const std::bad_alloc&) {
      AbortParse("mem error 7");
    }
  }
  element.AttrNames[used] = name;
  // A null value marks an attribute written without one, until the caller stores its value.
  element.AttrValues[used] = nullptr;
  element.NodeCount = static_cast<std::int32_t>(used + 1);
}

HtmlNode** ChildrenOf(const HtmlNode& node) {
  if (node.NodeName == nullptr || IsInput(node)) return nullptr;
  return static_cast<HtmlNode**>(node.NodeChildren);
}

// Index 1 skips the control handle in entry 0 of a select or textarea.
int FirstChildIndex(const HtmlNode& node) { return HasReservedEntry(node) ? 1 : 0; }

const char* AttributeValue(const HtmlNode& node, const char* name, bool* found) {
  // A text node has no attributes; its NodeCount is a text length, not an attribute count.
  if (node.NodeName != nullptr) {
    for (std::int32_t i = 0; i < AttributeCountOf(node); ++i) {
      if (NamesEqual(node.AttrNames[i], name)) {
        if (found != nullptr) *found = true;
        return node.AttrValues[i];
      }
    }
  }
  if (found != nullptr) *found = false;
  return nullptr;
}

const char* LastAttributeValue(const HtmlNode& node, const char* name, bool* found) {
  const char* value = nullptr;
  bool seen = false;
  if (node.NodeName != nullptr) {
    // There is no early return: every attribute is checked, so the last match is the one kept.
    for (std::int32_t i = 0; i < AttributeCountOf(node); ++i) {
      if (NamesEqual(node.AttrNames[i], name)) {
        value = node.AttrValues[i];
        seen = true;
      }
    }
  }
  if (found != nullptr) *found = seen;
  return value;
}

void* ControlHandleOf(const HtmlNode& node) {
  // A select or textarea has a handle only once ReserveControlEntry has given it an array.
  if (IsInput(node)) return node.NodeChildren;
  if (HasReservedEntry(node) && node.NodeChildren != nullptr) {
    return static_cast<void**>(node.NodeChildren)[0];
  }
  return nullptr;
}

void SetControlHandle(HtmlNode& node, void* handle) {
  if (IsInput(node)) {
    node.NodeChildren = handle;
  } else if (HasReservedEntry(node) && node.NodeChildren != nullptr) {
    static_cast<void**>(node.NodeChildren)[0] = handle;
  }
}

void FreeTree(HtmlNode* node) {
  WalkTree(
      node,
      [](HtmlNode& visited, ElementKind kind) {
        void* handle = nullptr;
        if (kind == ElementKind::Input) {
          handle = visited.NodeChildren;
          // The handle is cleared in the tree before its control is destroyed, so no later
          // ControlHandleOf can return it.
          visited.NodeChildren = nullptr;
        } else if (HasReservedControlEntry(kind) && visited.NodeChildren != nullptr) {
          handle = static_cast<void**>(visited.NodeChildren)[0];
          static_cast<void**>(visited.NodeChildren)[0] = nullptr;
        }
        // DestroyControl is called for every visited node, with null when the node holds no
        // control.
        DestroyControl(handle);
      });
}

}  // namespace kestrel
