// The element tree of the current page and its companions, replaced by every parse.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "document/tree_storage.h"

namespace kestrel {

struct HtmlNode;

// The screen region of one painted link, in document lines and character columns. It covers,
// on its start line, the columns from StartColumn on; on its end line, the columns before
// EndColumn; and every column of the lines between (on one line: StartColumn up to, not
// including, EndColumn).
struct LinkRecord {
  std::int32_t StartColumn;
  std::int32_t StartLine;
  std::int32_t EndColumn;
  std::int32_t EndLine;
  const char* Target;  // the link's address, in the tree; null: not clickable
  HtmlNode* Node;      // the element that made the link
};

// The screen region of one painted image marker, with the same covering rule.
struct ImageRecord {
  std::int32_t StartColumn;
  std::int32_t StartLine;
  std::int32_t EndColumn;
  std::int32_t EndLine;
  const char* Source;  // the img element's src value, in the tree
};

// The range of ControlTable entries that belongs to one form.
struct FormRecord {
  HtmlNode* Form;
  std::int32_t First;  // index of the form's first control
  std::int32_t End;    // index one past its last control
};

inline constexpr std::int32_t kMaxForms = 128;

// A generation no tree of this process has had yet.
std::uint32_t NewTreeGeneration();

struct PageTree {
  PageTree() = default;
  // Releases the tree, and with it every native control of the page.
  ~PageTree();
  PageTree(const PageTree&) = delete;
  PageTree& operator=(const PageTree&) = delete;

  // The root of the current document, always named html; null when there is none.
  HtmlNode* TreeRoot = nullptr;
  // The href value of the last base element that has one, inside the tree; null when none.
  const char* BaseHref = nullptr;
  // Counted by the parse to size the tables below; the renderer and the form code count
  // again as they fill them.
  std::int32_t LinkCount = 0;
  std::int32_t ImageCount = 0;
  std::int32_t ControlCount = 0;
  // Allocated by the parse (LinkCount + 10, ImageCount and ControlCount entries); empty when
  // absent. Filled by the renderer and the form code.
  std::vector<LinkRecord> LinkTable;
  std::vector<ImageRecord> ImageTable;
  std::vector<HtmlNode*> ControlTable;
  // The forms that hold controls, in document order; FormCount of them are filled. Reset by
  // the parse, filled by the form code.
  std::array<FormRecord, kMaxForms> FormTable{};
  std::int32_t FormCount = 0;
  // True while every control handle in the tree is also in ControlTable[0, ControlCount): the
  // parse makes all of a page's controls through that table, so releasing such a tree visits
  // the table instead of every node. False for a tree given its handles any other way.
  bool HandlesInTable = false;
  // Where every node, string and array of the tree lives.
  TreeStorage Storage;
  // Renewed whenever the tree is released and again when a parse has finished with it (its
  // controls made), from one count for the whole process: whatever was computed from one tree
  // can tell it from any later one, even when that one's root, tables or whole PageTree land
  // at the same addresses.
  std::uint32_t Generation = NewTreeGeneration();
};

// Releases the tree: destroys its native controls, drops every piece of its storage, clears
// TreeRoot and BaseHref and renews Generation. The storage keeps its blocks for the next tree until
// StorageTrim (Parse trims when it is done; the PageTree frees them when it goes). The tables
// and counts are left as they are.
void ReleaseTree(PageTree& tree);

// Releases LinkTable, ImageTable and ControlTable.
void ReleaseTables(PageTree& tree);

}  // namespace kestrel
