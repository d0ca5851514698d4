#include "document/html_node.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "document/form_control_seam.h"
#include "document/page_tree.h"
#include "document/tree_storage.h"
#include "feedback/feedback_recorder.h"
#include "parse_test_support.h"

namespace kestrel {
namespace {

char* Name(TreeStorage& storage, const char* name) {
  return StorageCopyString(storage, name, std::strlen(name));
}

TEST(HtmlNode, IsFiveSmallFields) {
  EXPECT_LE(sizeof(HtmlNode), 5 * sizeof(void*));
}

TEST(HtmlNode, ANewNodeIsZero) {
  TreeStorage storage;
  const HtmlNode* node = NewNode(storage);
  EXPECT_EQ(node->NodeName, nullptr);
  EXPECT_EQ(node->NodeCount, 0);
  EXPECT_EQ(node->AttrNames, nullptr);
  EXPECT_EQ(node->AttrValues, nullptr);
  EXPECT_EQ(node->NodeChildren, nullptr);
}

TEST(AddChild, GrowsTheArrayByDoublingAndKeepsItNullTerminated) {
  TreeStorage storage;
  HtmlNode* parent = NewNode(storage);
  parent->NodeName = Name(storage, "ul");
  constexpr int kChildren = 100000;
  int moves = 0;
  void* array = nullptr;
  for (int i = 0; i < kChildren; ++i) {
    HtmlNode* child = AddChild(storage, *parent, i);
    child->NodeCount = i;
    if (parent->NodeChildren != array) {
      ++moves;
      array = parent->NodeChildren;
    }
    auto** children = static_cast<HtmlNode**>(parent->NodeChildren);
    ASSERT_EQ(children[i], child);
    ASSERT_EQ(children[i + 1], nullptr);
  }
  EXPECT_LE(moves, 18);  // one per power of two, not one per child
  auto** children = static_cast<HtmlNode**>(parent->NodeChildren);
  for (int i = 0; i < kChildren; ++i) ASSERT_EQ(children[i]->NodeCount, i);
  // No more than the array at its final power of two, the nodes and one shared block
  // of slack: the old copies of the array were given back.
  const std::size_t final_array = 131072 * sizeof(HtmlNode*);
  EXPECT_LT(storage.BytesReserved, final_array + kChildren * sizeof(HtmlNode) + (2u << 20));
}

TEST(AddAttribute, GrowsBothArraysTogether) {
  TreeStorage storage;
  HtmlNode* node = NewNode(storage);
  node->NodeName = Name(storage, "a");
  int moves = 0;
  char** names = nullptr;
  for (int i = 0; i < 1000; ++i) {
    AddAttribute(storage, *node, Name(storage, std::to_string(i).c_str()));
    node->AttrValues[i] = i % 2 == 0 ? Name(storage, "v") : nullptr;
    if (node->AttrNames != names) {
      ++moves;
      names = node->AttrNames;
    }
  }
  EXPECT_EQ(AttributeCountOf(*node), 1000);
  EXPECT_LE(moves, 11);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(std::string(node->AttrNames[i]), std::to_string(i));
    ASSERT_EQ(node->AttrValues[i] == nullptr, i % 2 == 1);
  }
}

TEST(TreeStorage, LargePiecesMoveWithTheirContents) {
  TreeStorage storage;
  auto* small = static_cast<char*>(StorageAllocate(storage, 100, 1));
  std::memset(small, 's', 100);
  auto* grown = static_cast<char*>(StorageResize(storage, small, 100, 20000, 1));
  auto* larger = static_cast<char*>(StorageResize(storage, grown, 20000, 200000, 1));
  EXPECT_EQ(std::string(larger, 100), std::string(100, 's'));
  auto* shrunk = static_cast<char*>(StorageResize(storage, larger, 200000, 50, 1));
  EXPECT_EQ(std::string(shrunk, 50), std::string(50, 's'));
  EXPECT_GT(storage.BytesReserved, 0u);
  StorageReset(storage);
  EXPECT_EQ(storage.BytesReserved, 0u);
  EXPECT_EQ(storage.OwnBlocks, nullptr);
}

// Texts are packed in blocks of their own, apart from the aligned pieces: over many blocks of
// both, every text keeps its bytes, every piece its alignment, and a recycled storage starts
// both afresh in the old blocks.
TEST(TreeStorage, TextsPackedApartFromAlignedPieces) {
  TreeStorage storage;
  std::size_t first_round = 0;
  for (int round = 0; round < 2; ++round) {
    std::vector<std::pair<char*, std::string>> texts;
    std::vector<HtmlNode*> nodes;
    for (int i = 0; i < 20000; ++i) {
      const std::string text = std::to_string(i * 7919) + std::string(static_cast<std::size_t>(i % 13), 't');
      texts.emplace_back(StorageCopyString(storage, text.data(), text.size()), text);
      nodes.push_back(NewNode(storage));
      nodes.back()->NodeCount = i;
    }
    // Packed end to end: the two texts made one after another sit side by side.
    EXPECT_EQ(texts[1].first, texts[0].first + texts[0].second.size() + 1);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      ASSERT_EQ(std::string(texts[i].first), texts[i].second) << i;
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(nodes[i]) % alignof(HtmlNode), 0u) << i;
      ASSERT_EQ(nodes[i]->NodeCount, static_cast<std::int32_t>(i));
    }
    // The second round is built in the first round's blocks.
    if (round == 0) first_round = storage.BytesReserved;
    EXPECT_EQ(storage.BytesReserved, first_round);
    StorageRecycle(storage);
    EXPECT_EQ(storage.TextTop, nullptr);
  }
  StorageReset(storage);
  EXPECT_EQ(storage.BytesReserved, 0u);
}

TEST(ControlHandles, LiveInTheChildFieldOfInputsAndInEntryZeroOfSelects) {
  FeedbackRecorder recorder;
  recorder.set_record_stages(false);
  auto doc = MakeDocument();
  parse_testing::ParseToListing(*doc, "<html><input><select><option>&amp;</select><p>x</p></html>");
  HtmlNode** children = ChildrenOf(*doc->Tree.TreeRoot);
  HtmlNode& input = *children[0];
  HtmlNode& select = *children[1];
  HtmlNode& paragraph = *children[2];
  void* const input_handle = reinterpret_cast<void*>(std::uintptr_t{0x10});
  void* const select_handle = reinterpret_cast<void*>(std::uintptr_t{0x20});
  SetControlHandle(input, input_handle);
  SetControlHandle(select, select_handle);
  SetControlHandle(paragraph, input_handle);  // not a control: ignored
  // Given by hand, not through the control table: the release must walk the tree for them.
  doc->Tree.HandlesInTable = false;
  EXPECT_EQ(input.NodeChildren, input_handle);
  EXPECT_EQ(static_cast<void**>(select.NodeChildren)[0], select_handle);
  EXPECT_EQ(ControlHandleOf(input), input_handle);
  EXPECT_EQ(ControlHandleOf(select), select_handle);
  EXPECT_EQ(ControlHandleOf(paragraph), nullptr);
  EXPECT_EQ(ChildrenOf(input), nullptr);  // a handle is never taken for children

  // The children start after the handle's entry.
  const HtmlNode& option = *ChildrenOf(select)[1];
  EXPECT_STREQ(TextOf(*ChildrenOf(option)[0]), "&");

  struct Destroyed {
    std::vector<void*> handles;
    static void Create(void*, Document&) {}
    static void Destroy(void* context, void* handle) {
      static_cast<Destroyed*>(context)->handles.push_back(handle);
    }
  } destroyed;
  const FormControlSeam seam{&destroyed, Destroyed::Create, Destroyed::Destroy};
  const FormControlSeam* previous = InstallFormControlSeam(&seam);
  ReleaseTree(doc->Tree);
  InstallFormControlSeam(previous);
  EXPECT_EQ(destroyed.handles, (std::vector<void*>{input_handle, select_handle}));
  EXPECT_EQ(doc->Tree.TreeRoot, nullptr);
}

TEST(FormControlSeam, RefusesAMissingSlot) {
  const FormControlSeam seam{nullptr, nullptr, nullptr};
  EXPECT_THROW(InstallFormControlSeam(&seam), std::invalid_argument);
}

}  // namespace
}  // namespace kestrel
