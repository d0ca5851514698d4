/*
 * Renews tree generations and releases a tree and its tables. ReleaseTree destroys native controls
 * in one of two ways: with HandlesInTable it walks only ControlTable, otherwise FreeTree walks the
 * nodes from TreeRoot. It then clears the root and base and recycles the storage.
 */
#include "document/page_tree.h"

#include <algorithm>
#include <atomic>

#include "document/form_control_seam.h"
#include "document/html_node.h"

namespace kestrel {

std::uint32_t NewTreeGeneration() {
  // Trees may be parsed on more than one thread (tests, servers of tests).
  static std::atomic<std::uint32_t> last{0};
  // The first value handed out is 1, and each call returns one past the last.
  return ++last;
}

PageTree::~PageTree() { ReleaseTree(*this); }

namespace {

void DestroyTableControls(PageTree& tree) {
  // Only entries below both the table size and ControlCount are visited; a negative count visits
  // none.
  const std::size_t filled = std::min(tree.ControlTable.size(),
                                      static_cast<std::size_t>(std::max(tree.ControlCount, 0)));
  for (std::size_t i = 0; i < filled; ++i) {
    HtmlNode* node = tree.ControlTable[i];
    if (node == nullptr) continue;
    void* handle = ControlHandleOf(*node);
    if (handle == nullptr) continue;
    SetControlHandle(*node, nullptr);
    DestroyControl(handle);
  }
}

}  // namespace

void ReleaseTree(PageTree& tree) {
  if (tree.HandlesInTable) {
    DestroyTableControls(tree);
  } else {
    FreeTree(tree.TreeRoot);
  }
  tree.HandlesInTable = false;
  tree.TreeRoot = nullptr;
  tree.BaseHref = nullptr;
  tree.Generation = NewTreeGeneration();
  StorageRecycle(tree.Storage);
}

void ReleaseTables(PageTree& tree) {
  // swap with empty vectors: clear() would keep the memory.
  std::vector<LinkRecord>().swap(tree.LinkTable);
  std::vector<ImageRecord>().swap(tree.ImageTable);
  std::vector<HtmlNode*>().swap(tree.ControlTable);
}

}  // namespace kestrel
