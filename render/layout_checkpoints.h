// Laid-out positions kept from earlier paints of the same page, so that a paint far down a
// long page need not lay out everything above its window again.
#pragma once

#include <cstddef>
#include <memory>

namespace kestrel {

struct CheckpointStore;

// Owned by whoever paints one page repeatedly (the view window). RenderPage fills it as its
// walks pass down the page and starts later paints from the nearest checkpoint above the
// lines they draw, with every effect of the part it skips kept: the link and image tables
// from the top of the page, the form controls moved, the caption and the colours. The output
// is the same as that of a walk from the top.
//
// The checkpoints belong to one tree: a new tree (every parse advances PageTree::Generation),
// a change of view width, line pitch, character width, view mode, tab width or colour
// settings is noticed and starts afresh by itself. ForgetCheckpoints must be called when a
// form control changes its size other than through a change of line pitch.
struct LayoutCheckpoints {
  LayoutCheckpoints();
  ~LayoutCheckpoints();
  LayoutCheckpoints(LayoutCheckpoints&&) noexcept;
  LayoutCheckpoints& operator=(LayoutCheckpoints&&) noexcept;

  std::unique_ptr<CheckpointStore> store;
};

// Drops every checkpoint.
void ForgetCheckpoints(LayoutCheckpoints& checkpoints);

// How many checkpoints are kept.
std::size_t CheckpointCount(const LayoutCheckpoints& checkpoints);

}  // namespace kestrel
