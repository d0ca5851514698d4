// What a checkpoint of the page walk holds; shared by the renderer and LayoutCheckpoints.
#pragma once

#include <cstdint>
#include <vector>

#include "document/page_tree.h"
#include "document/view_mode.h"
#include "render/layout_checkpoints.h"
#include "render/page_layout.h"

namespace kestrel {

// What the layout depends on besides the tree's contents: a store made under another key is
// emptied before use.
struct CheckpointKey {
  const HtmlNode* root = nullptr;
  std::uint32_t generation = 0;
  const LinkRecord* links = nullptr;
  std::size_t link_capacity = 0;
  const ImageRecord* images = nullptr;
  std::size_t image_capacity = 0;
  std::size_t storage_bytes = 0;
  int wrap_width = 0;
  int char_width = 0;
  int line_pitch = 0;
  ViewMode mode{};  // 0 until a walk records its mode
  std::int32_t tab_width = 0;
  bool monochrome = false;
  bool dark_scheme = false;
  bool no_quotation_colour = false;
  Colour window_text = 0;
  Colour window = 0;

  bool operator==(const CheckpointKey&) const = default;
};

// Where a walk put a form control: its x and its document line.
struct Placement {
  void* control;
  int x;
  std::int32_t line;
};

// The walk as it stood at the start of one node.
struct Checkpoint {
  HtmlNode* node;
  RenderElement parent;
  LayoutState state;  // Line and RowStartLine as document lines
  std::vector<WalkFrame> stack;
  std::vector<std::int32_t> open_links;
  WalkEffects effects;
  std::int32_t link_count;
  std::int32_t image_count;
};

struct CheckpointStore {
  CheckpointKey key;
  // In walk order, so in order of their document lines too.
  std::vector<Checkpoint> checkpoints;
  // The link and image records as walks that had not stopped wrote them, by table index: a
  // walk cut at the bottom of its window ends the links it is inside early, and a later paint
  // that starts below must not keep those ends.
  std::vector<LinkRecord> links;
  std::vector<ImageRecord> images;
  // Every control placement in walk order.
  std::vector<Placement> placements;
  // A walk under this key reached the end of the page: every checkpoint it can have is here.
  bool reached_end = false;
};

}  // namespace kestrel
