#include "document/page_tree.h"

#include <atomic>

#include "document/html_node.h"

namespace kestrel {

std::uint32_t NewTreeGeneration() {
  // Trees may be parsed on more than one thread (tests, servers of tests).
  static std::atomic<std::uint32_t> last{0};
  return ++last;
}

PageTree::~PageTree() { ReleaseTree(*this); }

void ReleaseTree(PageTree& tree) {
  FreeTree(tree.TreeRoot);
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
