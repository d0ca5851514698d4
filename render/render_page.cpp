#include "render/render_page.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "document/char_class.h"
#include "document/decimal_value.h"
#include "document/html_node.h"
#include "render/checkpoint_store.h"
#include "render/fit_scroll_range.h"
#include "render/line_offsets.h"
#include "render/page_layout.h"
#include "render/render_element.h"
#include "text/utf8.h"

namespace kestrel {

namespace {

// A control or an attribute may ask for more lines than any window has; the cursor moves at
// most this far at once, so line arithmetic never overflows.
constexpr std::int32_t kMaxLineAdvance = 1 << 20;

// Document lines between two checkpoints: a paint lays out at most this much above its
// window, and a page of 65535 lines keeps a few hundred checkpoints.
constexpr std::int32_t kCheckpointSpacing = 128;

// The markers the renderer adds to the page, in Shift_JIS.
struct Markers {
  std::string paragraph = SjisFromUtf8("▼");
  std::string bullet = SjisFromUtf8(" ・ ");
  std::string superscript = SjisFromUtf8("↑");
  std::string subscript = SjisFromUtf8("↓");
};

const Markers& MarkersOnce() {
  static const Markers markers;
  return markers;
}


// The value of the first attribute named `name` that has one; null when none has.
const char* FirstValueOf(const HtmlNode& node, const char* name) {
  for (std::int32_t i = 0; i < AttributeCountOf(node); ++i) {
    if (node.AttrValues[i] != nullptr && NamesEqual(node.AttrNames[i], name)) {
      return node.AttrValues[i];
    }
  }
  return nullptr;
}

bool HasAttribute(const HtmlNode& node, const char* name) {
  bool found = false;
  AttributeValue(node, name, &found);
  return found;
}

void NewLine(LayoutState& state) {
  ++state.Line;
  state.Column = 0;
}

void Break(LayoutState& state) {
  if (state.Column > 0) NewLine(state);
}

void AdvanceLines(LayoutState& state, std::int32_t lines) {
  state.Line += std::clamp(lines, 0, kMaxLineAdvance);
}

bool IsBodyOrBlockquote(RenderElement element) {
  return element == RenderElement::Body || element == RenderElement::Blockquote;
}

// What an element name means to this walk, remembered by the name's address. A tree stores
// each name once (or a few times), and a name never changes while the tree lives, so a page's
// few dozen element names are each looked up once a paint instead of once a node.
class ElementNames {
 public:
  explicit ElementNames(ViewMode mode) : mode_(mode) {}

  struct Meaning {
    RenderElement name;    // what the name says
    RenderElement effect;  // what it does in this view mode
    bool skip_spaces;      // its children leave out texts of at most one byte
  };

  Meaning Of(const char* name) {
    const auto address = reinterpret_cast<std::uintptr_t>(name);
    Entry& entry = entries_[(address ^ (address >> 7)) % kEntries];
    if (entry.name != name) {
      const RenderElement element = RenderElementOf(name);
      entry = {name,
               {element, mode_ >= LeastModeOf(element) ? element : RenderElement::Other,
                SkipsSpaces(element)}};
    }
    return entry.meaning;
  }

 private:
  // Lists and, from HTML 3.2 on, tables and their rows hold only items and cells: the line
  // feeds and single spaces between those are not text of the page.
  bool SkipsSpaces(RenderElement element) const {
    return element == RenderElement::Ul || element == RenderElement::Ol ||
           (mode_ >= ViewMode::Html32 &&
            (element == RenderElement::Table || element == RenderElement::Tr ||
             element == RenderElement::RowGroup));
  }

  static constexpr std::size_t kEntries = 64;
  struct Entry {
    const char* name = nullptr;
    Meaning meaning{RenderElement::Other, RenderElement::Other, false};
  };
  ViewMode mode_;
  std::array<Entry, kEntries> entries_{};
};

class PageWalk {
 public:
  explicit PageWalk(PageLayout& layout)
      : layout_(layout),
        state_(layout.state),
        markers_(MarkersOnce()),
        names_(layout.paint.settings.Mode) {
    if (layout.store != nullptr) NoteCheckpointDue();
  }

  // Walks from the root.
  void Run(HtmlNode& root);
  // Walks from a checkpoint, after doing again what the walk above it did.
  void Resume(const Checkpoint& checkpoint);

 private:
  void Loop();
  void TakeCheckpoint(HtmlNode& node, RenderElement parent);
  void NoteCheckpointDue();
  const PaintContext& paint() const { return layout_.paint; }
  ViewMode Mode() const { return paint().settings.Mode; }

  void Visit(HtmlNode& node, RenderElement parent);
  void VisitElement(HtmlNode& node, RenderElement parent);
  HtmlNode* NextChild(WalkFrame& frame);
  bool Start(WalkFrame& frame, RenderElement parent);
  bool StartTextStyle(WalkFrame& frame, RenderElement parent);
  bool StartBlock(WalkFrame& frame, RenderElement parent);
  bool StartEmbedded(WalkFrame& frame);
  void End(WalkFrame& frame, RenderElement parent);

  void PlaceControl(HtmlNode& node, RenderElement element);
  void SetCaption(const WalkFrame& frame);
  void ListStart(const WalkFrame& frame);
  void HorizontalRule();
  void ListItem();
  void CellStart();
  void Summary(const HtmlNode& node);
  void ImageMarker(HtmlNode& node);
  void RefreshMarker(HtmlNode& node);
  void AreaLink(HtmlNode& node);
  void FrameLink(HtmlNode& node);

  PageLayout& layout_;
  LayoutState& state_;
  const Markers& markers_;
  ElementNames names_;
  // No checkpoint is taken above this document line: every node asks, so the test is one
  // comparison until the walk has gone the least spacing past the last one.
  std::int32_t checkpoint_due_ = INT32_MAX;
  std::vector<WalkFrame> stack_;
};

void PageWalk::Run(HtmlNode& root) {
  stack_.reserve(64);
  Visit(root, RenderElement::Other);
  Loop();
}

void PageWalk::Resume(const Checkpoint& checkpoint) {
  // The cursor, depths and counters as they stood, in this window's lines.
  const LayoutState window = state_;
  state_ = checkpoint.state;
  state_.Line -= window.Top;
  state_.RowStartLine -= window.Top;
  state_.WrapWidth = window.WrapWidth;
  state_.WindowLines = window.WindowLines;
  state_.Top = window.Top;
  state_.FirstPaintLine = window.FirstPaintLine;
  state_.LastPaintLine = window.LastPaintLine;
  state_.Stopped = false;

  // The tables from the top of the page, as walks through that part wrote them.
  PageTree& tree = layout_.tree;
  const CheckpointStore& store = *layout_.store;
  tree.LinkCount = checkpoint.link_count;
  tree.ImageCount = checkpoint.image_count;
  std::copy_n(store.links.begin(), checkpoint.link_count, tree.LinkTable.begin());
  std::copy_n(store.images.begin(), checkpoint.image_count, tree.ImageTable.begin());
  layout_.open_links = checkpoint.open_links;

  // The device context and the windows as that part left them.
  const Canvas& canvas = paint().canvas;
  const WalkEffects& effects = checkpoint.effects;
  if (effects.text_colour_set) canvas.set_text_colour(canvas.context, effects.text_colour);
  if (effects.background_set) canvas.set_background_colour(canvas.context, effects.background);
  if (effects.caption_set) {
    canvas.set_caption(canvas.context,
                       std::string_view(effects.caption,
                                        static_cast<std::size_t>(effects.caption_length)));
  }
  for (std::size_t i = 0; i < effects.placements; ++i) {
    const Placement& placed = store.placements[i];
    canvas.move_control(canvas.context, placed.control, placed.x,
                        ControlY(std::int64_t{placed.line} - window.Top,
                                 paint().geometry.linePitch));
  }
  layout_.effects = effects;

  stack_ = checkpoint.stack;
  Visit(*checkpoint.node, checkpoint.parent);
  Loop();
}

void PageWalk::TakeCheckpoint(HtmlNode& node, RenderElement parent) {
  CheckpointStore& store = *layout_.store;
  const std::int32_t line = state_.Line + state_.Top;
  // Deep stacks cost more to keep: the deeper the walk, the further apart its checkpoints.
  const std::int32_t spacing =
      kCheckpointSpacing * (1 + static_cast<std::int32_t>(stack_.size() / 64));
  const std::int32_t previous =
      store.checkpoints.empty() ? 0 : store.checkpoints.back().state.Line;
  if (line < previous + spacing) return;
  Checkpoint checkpoint{&node, parent, state_, stack_, layout_.open_links, layout_.effects,
                        layout_.tree.LinkCount, layout_.tree.ImageCount};
  checkpoint.state.Line = line;
  checkpoint.state.RowStartLine += state_.Top;
  store.checkpoints.push_back(std::move(checkpoint));
  NoteCheckpointDue();
}

void PageWalk::NoteCheckpointDue() {
  const CheckpointStore& store = *layout_.store;
  const std::int32_t previous =
      store.checkpoints.empty() ? 0 : store.checkpoints.back().state.Line;
  checkpoint_due_ = previous > INT32_MAX - kCheckpointSpacing ? INT32_MAX
                                                               : previous + kCheckpointSpacing;
}

void PageWalk::Loop() {
  while (!stack_.empty()) {
    HtmlNode* child = NextChild(stack_.back());
    if (child == nullptr) {
      WalkFrame done = stack_.back();
      stack_.pop_back();
      End(done, stack_.empty() ? RenderElement::Other : stack_.back().name);
      continue;
    }
    Visit(*child, stack_.back().name);
  }
}

// Texts are most of the nodes and need none of an element's work: they are laid out here,
// and only elements go on to VisitElement.
inline void PageWalk::Visit(HtmlNode& node, RenderElement parent) {
  if (state_.WindowLines < state_.Line) {
    state_.Stopped = true;
    return;
  }
  if (layout_.store != nullptr && state_.Line + state_.Top >= checkpoint_due_) {
    TakeCheckpoint(node, parent);
  }
  if (node.NodeName == nullptr) {
    if (PutRun(paint(), state_, TextOf(node), TextLengthOf(node), state_.Preformatted != 0)) {
      state_.Stopped = true;
    }
    return;
  }
  VisitElement(node, parent);
}

void PageWalk::VisitElement(HtmlNode& node, RenderElement parent) {
  const auto [name, effect, skip_spaces] = names_.Of(node.NodeName);
  // As ChildrenOf and FirstChildIndex say, from the name already looked at: an input keeps
  // its control where children would be, a select or textarea in its first entry.
  HtmlNode** children =
      name == RenderElement::Input ? nullptr : static_cast<HtmlNode**>(node.NodeChildren);
  const int first = (name == RenderElement::Select || name == RenderElement::Textarea) ? 1 : 0;
  WalkFrame frame{&node, children, first, name, effect, false, skip_spaces};
  if (Start(frame, parent)) stack_.push_back(frame);
}

HtmlNode* PageWalk::NextChild(WalkFrame& frame) {
  // Once the cursor is below the window every further node would stop at once; only the end
  // effects of the open elements are left to do.
  if (state_.Stopped || frame.children == nullptr) return nullptr;
  while (HtmlNode* child = frame.children[frame.next]) {
    ++frame.next;
    if (frame.skip_spaces && child->NodeName == nullptr && TextLengthOf(*child) <= 1) continue;
    return child;
  }
  return nullptr;
}

// What an element does where it starts; true when its children are walked.
bool PageWalk::Start(WalkFrame& frame, RenderElement parent) {
  switch (frame.effect) {
    case RenderElement::Heading:
    case RenderElement::Bold:
    case RenderElement::Italic:
    case RenderElement::U:
    case RenderElement::Strike:
    case RenderElement::Deleted:
    case RenderElement::Q:
    case RenderElement::Sup:
    case RenderElement::Sub:
      return StartTextStyle(frame, parent);
    case RenderElement::Pre:
    case RenderElement::Ul:
    case RenderElement::Ol:
    case RenderElement::Dt:
    case RenderElement::Dd:
    case RenderElement::P:
    case RenderElement::Blockquote:
    case RenderElement::Hr:
    case RenderElement::Li:
    case RenderElement::Td:
    case RenderElement::Th:
    case RenderElement::Table:
    case RenderElement::Tr:
    case RenderElement::Division:
      return StartBlock(frame, parent);
    case RenderElement::Input:
    case RenderElement::Textarea:
    case RenderElement::Select:
    case RenderElement::Title:
    case RenderElement::Meta:
    case RenderElement::Img:
    case RenderElement::Area:
    case RenderElement::Frame:
    case RenderElement::Iframe:
    case RenderElement::A:
    case RenderElement::Hidden:
      return StartEmbedded(frame);
    default:
      return true;
  }
}

// Bold, underline, strike, quotation and the marks of raised and lowered text.
bool PageWalk::StartTextStyle(WalkFrame& frame, RenderElement parent) {
  HtmlNode& node = *frame.node;
  switch (frame.effect) {
    case RenderElement::Heading:
      ++state_.BoldDepth;
      if (IsBodyOrBlockquote(parent) || parent == RenderElement::A) {
        Break(state_);
        NewLine(state_);
      }
      return true;
    case RenderElement::Bold:
      ++state_.BoldDepth;
      return true;
    case RenderElement::Italic:
      ++state_.UnderlineDepth;
      return true;
    case RenderElement::U:
      ++state_.UDepth;
      return true;
    case RenderElement::Strike:
    case RenderElement::Deleted:
      ++state_.StrikeDepth;
      return true;
    case RenderElement::Q:
      PutCite(layout_, node, CiteForm::Inline);
      ++state_.QuoteDepth;
      QuoteColour(layout_);
      return true;
    case RenderElement::Sup:
      Write(layout_, markers_.superscript);
      return true;
    case RenderElement::Sub:
      Write(layout_, markers_.subscript);
      return true;
    default:
      return true;
  }
}

// Line breaks, lists, paragraphs, rules and table cells.
bool PageWalk::StartBlock(WalkFrame& frame, RenderElement parent) {
  HtmlNode& node = *frame.node;
  switch (frame.effect) {
    case RenderElement::Pre:
      NewLine(state_);
      state_.Preformatted = 1;
      return true;
    case RenderElement::Ul:
    case RenderElement::Ol:
      ListStart(frame);
      return true;
    case RenderElement::Dt:
      Break(state_);
      return true;
    case RenderElement::Dd: {
      const std::int32_t tab = paint().settings.TabWidth;
      state_.WrapIndent = tab;
      if (state_.Column > tab) ++state_.Line;
      state_.Column = tab;
      return true;
    }
    case RenderElement::P:
      if (state_.Column > 0 && IsBodyOrBlockquote(parent)) NewLine(state_);
      Write(layout_, markers_.paragraph);
      return true;
    case RenderElement::Blockquote:
      if (Mode() >= ViewMode::Html40) PutCite(layout_, node, CiteForm::Block);
      ++state_.QuoteDepth;
      NewLine(state_);
      QuoteColour(layout_);
      return true;
    case RenderElement::Hr:
      HorizontalRule();
      return true;
    case RenderElement::Li:
      ListItem();
      return true;
    case RenderElement::Td:
    case RenderElement::Th:
      CellStart();
      return true;
    case RenderElement::Table:
      Break(state_);
      if (Mode() >= ViewMode::Html40) Summary(node);
      return true;
    case RenderElement::Tr:
      state_.RowStartLine = state_.Line;
      return true;
    case RenderElement::Division:
      if (IsBodyOrBlockquote(parent)) NewLine(state_);
      return true;
    default:
      return true;
  }
}

// A ul or ol: a new line, one list level deeper, its counter (a bullet, or the ol's start).
void PageWalk::ListStart(const WalkFrame& frame) {
  NewLine(state_);
  const std::int32_t depth = ++state_.ListDepth;
  if (depth < 0 || depth >= kListCounterSlots) return;
  std::int32_t counter = kBulletMark;
  if (frame.effect == RenderElement::Ol) {
    counter = 1;
    if (Mode() >= ViewMode::Html32) {
      if (const char* start = FirstValueOf(*frame.node, "start")) counter = DecimalValue(start);
    }
  }
  state_.ListCounters[static_cast<std::size_t>(depth)] = counter;
}

// An hr: a line of its own with a rule across the middle of the row.
void PageWalk::HorizontalRule() {
  Break(state_);
  if (state_.Line >= state_.FirstPaintLine) {
    const ViewGeometry& geometry = paint().geometry;
    const Canvas& canvas = paint().canvas;
    canvas.draw_line(canvas.context, LineKind::Rule, geometry.charW,
                     geometry.viewWidth - geometry.charW,
                     state_.Line * geometry.linePitch +
                         LineOffset(LineKind::Rule, geometry.charH, geometry.linePitch));
  }
  ++state_.Line;
}

// Controls, links, images, frames and what the page's head holds.
bool PageWalk::StartEmbedded(WalkFrame& frame) {
  HtmlNode& node = *frame.node;
  switch (frame.effect) {
    case RenderElement::Input:
    case RenderElement::Textarea:
    case RenderElement::Select:
      PlaceControl(node, frame.effect);
      return false;
    case RenderElement::Title:
      SetCaption(frame);
      return false;
    case RenderElement::A:
      if (const char* target = LinkTargetOf(node, "href")) {
        BeginLink(layout_, LinkKind::Link, &node, target);
        frame.began_link = true;
      }
      return true;
    case RenderElement::Meta:
      RefreshMarker(node);
      return false;
    case RenderElement::Img:
      ImageMarker(node);
      return true;
    case RenderElement::Area:
      AreaLink(node);
      return false;
    case RenderElement::Frame:
      FrameLink(node);
      return false;
    case RenderElement::Iframe:
      FrameLink(node);
      frame.effect = RenderElement::Other;  // the fallback content has no end effect
      return true;
    case RenderElement::Hidden:
      return false;
    default:
      return true;
  }
}

void PageWalk::End(WalkFrame& frame, RenderElement parent) {
  switch (frame.effect) {
    case RenderElement::Heading:
      NewLine(state_);
      --state_.BoldDepth;
      break;
    case RenderElement::Bold:
      --state_.BoldDepth;
      break;
    case RenderElement::Italic:
      --state_.UnderlineDepth;
      break;
    case RenderElement::U:
      --state_.UDepth;
      break;
    case RenderElement::Strike:
    case RenderElement::Deleted:
      --state_.StrikeDepth;
      break;
    case RenderElement::Pre:
      NewLine(state_);
      state_.Preformatted = 0;
      break;
    case RenderElement::Ul:
    case RenderElement::Ol:
      --state_.ListDepth;
      state_.WrapIndent = 0;
      break;
    case RenderElement::Dt:
      NewLine(state_);
      break;
    case RenderElement::Dd:
      NewLine(state_);
      state_.WrapIndent = 0;
      break;
    case RenderElement::P:
      if (Mode() == ViewMode::Html20 || state_.Line != state_.RowStartLine ||
          parent != RenderElement::Td) {
        NewLine(state_);
      }
      break;
    case RenderElement::Blockquote:
      --state_.QuoteDepth;
      NewLine(state_);
      QuoteColour(layout_);
      break;
    case RenderElement::Q:
      --state_.QuoteDepth;
      QuoteColour(layout_);
      break;
    case RenderElement::A:
      if (frame.began_link) {
        QuoteColour(layout_);
        EndLink(layout_);
      }
      break;
    case RenderElement::Li:
      Break(state_);
      state_.WrapIndent = 0;
      break;
    case RenderElement::Table:
    case RenderElement::Caption:
    case RenderElement::Tr:
      Break(state_);
      break;
    case RenderElement::Division:
    case RenderElement::Br:
      NewLine(state_);
      break;
    default:
      break;
  }
}

void PageWalk::PlaceControl(HtmlNode& node, RenderElement element) {
  void* control = ControlHandleOf(node);
  if (control == nullptr) return;  // no control was made: no room taken
  const Canvas& canvas = paint().canvas;
  const ViewGeometry& geometry = paint().geometry;
  const int cw = geometry.charW;
  const int lh = geometry.linePitch;
  const ControlSize size = canvas.control_size(canvas.context, control);
  const std::int32_t cells = static_cast<std::int32_t>(
      std::clamp<std::int64_t>((std::int64_t{size.width} + cw) / cw, 0, kMaxLineAdvance));
  if (state_.Column > 0 && state_.Column + cells >= state_.WrapWidth) NewLine(state_);
  PlaceControlAt(layout_, control, (state_.Column + 1) * cw, state_.Line);
  switch (element) {
    case RenderElement::Input:
      state_.Column += cells;
      break;
    case RenderElement::Textarea:
      if (size.height < 1) {
        bool found = false;
        const char* rows = AttributeValue(node, "rows", &found);
        AdvanceLines(state_, found ? DecimalValue(rows) : 3);
      } else {
        AdvanceLines(state_, size.height / lh);
      }
      state_.Column = 0;
      break;
    default:  // select
      if (HasAttribute(node, "multiple")) {
        AdvanceLines(state_, size.height / lh + 1);
        state_.Column = 0;
      } else {
        state_.Column += cells;
      }
      break;
  }
  if (element != RenderElement::Textarea && state_.Column >= state_.WrapWidth) NewLine(state_);
}

void PageWalk::SetCaption(const WalkFrame& frame) {
  if (frame.children == nullptr) return;
  const HtmlNode* first = frame.children[frame.next];
  if (first == nullptr) return;
  const char* text = TextOf(*first);
  if (text == nullptr) return;
  const Canvas& canvas = paint().canvas;
  const std::int32_t length = std::max(TextLengthOf(*first), 0);
  canvas.set_caption(canvas.context, std::string_view(text, static_cast<std::size_t>(length)));
  WalkEffects& effects = layout_.effects;
  effects.caption_set = true;
  effects.caption = text;
  effects.caption_length = length;
}

void PageWalk::ListItem() {
  state_.WrapIndent = 0;
  if (state_.Column != 0) ++state_.Line;
  const std::int32_t depth = state_.ListDepth;
  state_.Column = depth * 4;
  if (depth < 0) {
    state_.Column = 0;
    state_.WrapIndent = 0;
    return;
  }
  if (depth >= kListCounterSlots ||
      state_.ListCounters[static_cast<std::size_t>(depth)] == kBulletMark) {
    Write(layout_, markers_.bullet);
  } else {
    std::int32_t& counter = state_.ListCounters[static_cast<std::size_t>(depth)];
    char number[16];
    const int length = std::snprintf(number, sizeof number, "(%2d)", counter);
    Write(layout_, std::string_view(number, static_cast<std::size_t>(length)));
    // The counter is a 32-bit value that wraps like one.
    counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + 1u);
  }
  state_.WrapIndent = depth * 4 + 4;
}

void PageWalk::CellStart() {
  const std::int32_t tab = paint().settings.TabWidth;
  // The next column after this one that is 1 more than a multiple of the tab width.
  // Tab widths are nearly always a power of two (the menu offers 8, 4, 2 and 1), and every
  // table cell asks: a mask then stands for the two divisions.
  const std::int32_t behind = (tab & (tab - 1)) == 0 ? (-state_.Column) & (tab - 1)
                                                      : ((-state_.Column) % tab + tab) % tab;
  state_.Column = state_.Column + 1 + behind;
  if (state_.Column >= state_.WrapWidth) NewLine(state_);
}

void PageWalk::Summary(const HtmlNode& node) {
  bool found = false;
  const char* summary = AttributeValue(node, "summary", &found);
  if (!found) return;
  UseColours(layout_, SummaryColours(paint().settings));
  if (summary != nullptr) Write(layout_, summary);
  QuoteColour(layout_);
  Break(state_);
}

void PageWalk::ImageMarker(HtmlNode& node) {
  ImageRecord record{state_.Column, state_.Line + state_.Top, 0, 0, nullptr};
  Write(layout_, "[img:");
  bool alt_seen = false;
  for (std::int32_t i = 0; i < AttributeCountOf(node); ++i) {
    const char* name = node.AttrNames[i];
    const char* value = node.AttrValues[i];
    if (!alt_seen && NamesEqual(name, "alt")) {
      if (value != nullptr) Write(layout_, value);
      alt_seen = true;
    } else if (NamesEqual(name, "src")) {
      record.Source = value;
    }
  }
  if (!alt_seen && record.Source != nullptr) PutLastSegment(layout_, record.Source);
  Write(layout_, "]");
  record.EndColumn = state_.Column;
  record.EndLine = state_.Line + state_.Top;
  PageTree& tree = layout_.tree;
  if (record.Source != nullptr && tree.ImageCount >= 0 &&
      static_cast<std::size_t>(tree.ImageCount) < tree.ImageTable.size()) {
    tree.ImageTable[static_cast<std::size_t>(tree.ImageCount)] = record;
    RememberImage(layout_, tree.ImageCount++);
  }
  if (Mode() >= ViewMode::Html40) PutLongdesc(layout_, node);
}

void PageWalk::RefreshMarker(HtmlNode& node) {
  bool refresh = false;
  for (std::int32_t i = 0; i < AttributeCountOf(node) && !refresh; ++i) {
    refresh = node.AttrValues[i] != nullptr && NamesEqual(node.AttrNames[i], "http-equiv") &&
              NamesEqual(node.AttrValues[i], "refresh");
  }
  if (!refresh) return;
  const char* content = LinkTargetOf(node, "content");
  const char* target = nullptr;
  if (content != nullptr) {
    const char* equals = std::strchr(content, '=');
    target = equals != nullptr ? equals + 1 : content;
  }
  BeginLink(layout_, LinkKind::Link, &node, target);
  Write(layout_, "Refresh=");
  if (content != nullptr) Write(layout_, content);
  QuoteColour(layout_);
  EndLink(layout_);
}

void PageWalk::AreaLink(HtmlNode& node) {
  const char* href = LinkTargetOf(node, "href");
  if (href == nullptr) return;
  BeginLink(layout_, LinkKind::Link, &node, href);
  Write(layout_, "(");
  if (PutAttribute(layout_, node, "alt") < 1) PutLastSegment(layout_, href);
  Write(layout_, ")");
  EndLink(layout_);
  QuoteColour(layout_);
}

void PageWalk::FrameLink(HtmlNode& node) {
  if (const char* source = LinkTargetOf(node, "src")) {
    if (state_.Column > 1) {
      ++state_.Line;
      state_.Column = 1;
    }
    BeginLink(layout_, LinkKind::Link, &node, source);
    Write(layout_, "Frame(src=");
    PutLastSegment(layout_, source);
    for (const char* name : {"title", "name", "id", "class"}) PutAttribute(layout_, node, name);
    Write(layout_, ")");
    EndLink(layout_);
  }
  PutLongdesc(layout_, node);
  QuoteColour(layout_);
  NewLine(state_);
}

CheckpointKey KeyOf(const PaintContext& paint, const PageTree& tree) {
  const PaintSettings& settings = paint.settings;
  // Cell width and line pitch reach the lines only through the sizes of form controls (the
  // width in cells is in WrapWidth): on a page without any, a new pitch keeps the layout.
  // (A page whose parse met no control element has no control table.)
  const bool sized_by_controls =
      !(tree.ControlTable.empty() && tree.HandlesInTable && tree.ControlCount == 0);
  return CheckpointKey{tree.TreeRoot,
                       tree.Generation,
                       tree.LinkTable.data(),
                       tree.LinkTable.size(),
                       tree.ImageTable.data(),
                       tree.ImageTable.size(),
                       tree.Storage.BytesReserved,
                       WrapWidthOf(paint.geometry),
                       sized_by_controls ? paint.geometry.charW : 0,
                       sized_by_controls ? paint.geometry.linePitch : 0,
                       settings.Mode,
                       settings.TabWidth,
                       settings.Monochrome,
                       settings.DarkScheme,
                       settings.NoQuotationColour,
                       settings.WindowText,
                       settings.Window};
}

// The last checkpoint above document line `line`, or null.
const Checkpoint* CheckpointAbove(const CheckpointStore& store, std::int32_t line) {
  const auto after = std::partition_point(
      store.checkpoints.begin(), store.checkpoints.end(),
      [line](const Checkpoint& checkpoint) { return checkpoint.state.Line < line; });
  return after == store.checkpoints.begin() ? nullptr : &*(after - 1);
}

}  // namespace

PaintResult RenderPage(const PaintContext& paint_in, PageTree& tree, const PaintRectangle& area,
                       LayoutCheckpoints* checkpoints) {
  RequireCompleteCanvas(paint_in.canvas);
  const ViewGeometry& geometry = paint_in.geometry;
  if (tree.TreeRoot == nullptr || paint_in.scroll == nullptr || geometry.charW < 1 ||
      geometry.linePitch < 1) {
    return {};
  }
  PaintContext paint = paint_in;
  paint.settings.TabWidth = UsableTabWidth(paint.settings.TabWidth);

  PageLayout layout{paint, tree, {}, {}, {}, nullptr};
  LayoutState& state = layout.state;
  const std::int32_t top = paint.scroll->Top;
  state.WrapWidth = WrapWidthOf(geometry);
  state.WindowLines = WindowLinesOf(geometry);
  state.Top = top;
  state.Line = -top;
  state.RowStartLine = -top - 1;
  state.FirstPaintLine = std::max(0, area.top / geometry.linePitch);
  state.LastPaintLine = std::min(geometry.viewHeight, area.bottom) / geometry.linePitch;
  tree.LinkCount = 0;
  tree.ImageCount = 0;

  const Checkpoint* start = nullptr;
  if (checkpoints != nullptr) {
    if (checkpoints->store == nullptr) checkpoints->store = std::make_unique<CheckpointStore>();
    CheckpointStore& store = *checkpoints->store;
    const CheckpointKey key = KeyOf(paint, tree);
    if (!(store.key == key)) {
      store = CheckpointStore{};
      store.key = key;
    }
    layout.store = &store;
    start = CheckpointAbove(store, top + state.FirstPaintLine);
  }

  const Canvas& canvas = paint.canvas;
  void* previous_pen = nullptr;
  if (paint.settings.DarkScheme) previous_pen = canvas.select_white_pen(canvas.context);
  PageWalk walk(layout);
  if (start != nullptr) {
    walk.Resume(*start);
  } else {
    walk.Run(*tree.TreeRoot);
  }
  if (paint.settings.DarkScheme) canvas.restore_pen(canvas.context, previous_pen);
  if (!state.Stopped) {
    if (layout.store != nullptr) layout.store->reached_end = true;
    FitScrollRange(paint, state.Line);
  }
  return {state.Stopped, state.Line, state.Column};
}

namespace {

// The canvas of a walk that only lays out: control sizes come from the window's canvas, and
// nothing is drawn, moved or set.
ControlSize SizeFromWindow(void* context, void* control) {
  const Canvas& window = *static_cast<const Canvas*>(context);
  return window.control_size(window.context, control);
}

Canvas LayoutOnlyCanvas(const Canvas& window) {
  return Canvas{
      .context = const_cast<Canvas*>(&window),
      .tabbed_text = [](void*, int, int, std::string_view, int, int) {},
      .opaque_text = [](void*, int, int, std::string_view, const PixelRectangle&) {},
      .plain_text = [](void*, int, int, std::string_view) {},
      .overstrike_text = [](void*, int, int, std::string_view) {},
      .draw_line = [](void*, LineKind, int, int, int) {},
      .set_text_colour = [](void*, Colour) {},
      .set_background_colour = [](void*, Colour) {},
      .select_white_pen = [](void*) -> void* { return nullptr; },
      .restore_pen = [](void*, void*) {},
      .set_caption = [](void*, std::string_view) {},
      .control_size = SizeFromWindow,
      .move_control = [](void*, void*, int, int) {},
      .set_vertical_range = [](void*, int) {},
      .set_vertical_position = [](void*, int) {},
      .scroll_view = [](void*, int) {},
      .update_view = [](void*) {},
      .focus_view = [](void*) {}};
}

}  // namespace

bool LayOutAhead(const PaintContext& paint, PageTree& tree, LayoutCheckpoints& checkpoints,
                 std::int32_t lines) {
  const ViewGeometry& geometry = paint.geometry;
  if (tree.TreeRoot == nullptr || paint.scroll == nullptr || geometry.charW < 1 ||
      geometry.linePitch < 1) {
    return true;
  }
  RequireCompleteCanvas(paint.canvas);
  if (checkpoints.store == nullptr) checkpoints.store = std::make_unique<CheckpointStore>();
  CheckpointStore& store = *checkpoints.store;
  PaintContext ahead = paint;
  ahead.settings.TabWidth = UsableTabWidth(paint.settings.TabWidth);
  const CheckpointKey key = KeyOf(ahead, tree);
  if (!(store.key == key)) {
    store = CheckpointStore{};
    store.key = key;
  }
  if (store.reached_end) return true;

  // The tables are the last paint's; the walks write them as they go.
  const std::int32_t link_count = tree.LinkCount;
  const std::int32_t image_count = tree.ImageCount;
  const std::vector<LinkRecord> links = tree.LinkTable;
  const std::vector<ImageRecord> images = tree.ImageTable;

  // A window from just below the last checkpoint, so that the walk resumes there. Checkpoints
  // fall only where a node starts: when one text or a deep stack spans the whole window, the
  // window grows until the walk leaves a new one or reaches the end.
  const std::int32_t most = INT32_MAX / geometry.linePitch - 1;
  const std::size_t kept = store.checkpoints.size();
  for (std::int32_t height = std::clamp(lines, 1, most);; height = height > most / 2 ? most : 2 * height) {
    ScrollState scroll = *paint.scroll;
    scroll.Top = store.checkpoints.empty() ? 0 : store.checkpoints.back().state.Line + 1;
    ahead.scroll = &scroll;
    ahead.canvas = LayoutOnlyCanvas(paint.canvas);
    ahead.geometry.viewHeight = height * geometry.linePitch;
    RenderPage(ahead, tree, {0, 0}, &checkpoints);
    if (store.reached_end || store.checkpoints.size() > kept || height == most) break;
  }

  std::copy(links.begin(), links.end(), tree.LinkTable.begin());
  std::copy(images.begin(), images.end(), tree.ImageTable.begin());
  tree.LinkCount = link_count;
  tree.ImageCount = image_count;
  return store.reached_end;
}

}  // namespace kestrel
