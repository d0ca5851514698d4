#include "document/page_tree.h"

#include "document/html_node.h"

namespace kestrel {

PageTree::~PageTree() { ReleaseTree(*this); }

void ReleaseTree(PageTree& tree) {
  FreeTree(tree.TreeRoot);
  tree.TreeRoot = nullptr;
  tree.BaseHref = nullptr;
  StorageRecycle(tree.Storage);
}

void ReleaseTables(PageTree& tree) {
  // swap with empty vectors: clear() would keep the memory.
  std::vector<LinkRecord>().swap(tree.LinkTable);
  std::vector<ImageRecord>().swap(tree.ImageTable);
  std::vector<HtmlNode*>().swap(tree.ControlTable);
}

}  // namespace kestrel
