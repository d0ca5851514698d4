// The state of one walk of the page: the paint, the page's tables, the layout cursor and the
// links that are open. Shared by the renderer, the markers it writes and its checkpoints.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "document/page_tree.h"
#include "render/layout_state.h"
#include "render/paint_context.h"
#include "render/render_element.h"
#include "render/text_run.h"

namespace kestrel {

struct HtmlNode;
struct CheckpointStore;

// One open element of the walk.
struct WalkFrame {
  HtmlNode* node;
  HtmlNode** children;   // null: none to walk
  int next;              // index of the next child
  RenderElement name;    // what the name says, for the tests on the parent
  RenderElement effect;  // what it does in this view mode
  bool began_link;
  bool skip_spaces;      // a text child of at most one byte is passed over (lists, tables)
};

// What the walk has done to the world outside the tables, so that a walk started from a
// checkpoint can do it again: the colours last set, the caption, the controls placed.
struct WalkEffects {
  bool text_colour_set = false;
  Colour text_colour = 0;
  bool background_set = false;
  Colour background = 0;
  bool caption_set = false;
  const char* caption = nullptr;
  std::int32_t caption_length = 0;
  std::size_t placements = 0;
};

struct PageLayout {
  const PaintContext& paint;
  PageTree& tree;
  LayoutState state;
  // The LinkTable index of every link begun and not yet ended, innermost last; -1 for a link
  // met when the table was full, which is drawn but not recorded. A link may begin inside
  // another (an img with longdesc inside an a): each keeps its own record.
  std::vector<std::int32_t> open_links;
  WalkEffects effects;
  CheckpointStore* store = nullptr;  // null: no checkpoints kept
};

// Sets `colours` on the canvas and remembers them.
void UseColours(PageLayout& layout, const TextColours& colours);

// UseColours of the colours of the current quotation depth.
void QuoteColour(PageLayout& layout);

// Notes that LinkTable[index] (or ImageTable[index]) was written, for the checkpoints: the
// start of a link when it begins, the whole record when it ends.
enum class LinkPart { Start, End };
void RememberLink(PageLayout& layout, std::int32_t index, LinkPart part);
void RememberImage(PageLayout& layout, std::int32_t index);

// The y of a form control on window line `window_line`. A control far above or below the
// window is only kept out of sight, at a y that does not overflow int.
int ControlY(std::int64_t window_line, int line_pitch);

// Moves a form control to (x, the window line of document line `line`) and notes it.
void PlaceControlAt(PageLayout& layout, void* control, int x, std::int32_t line);

// The value of `node`'s first attribute named `name` when it can be followed: none when there
// is no such attribute, when it has no value or an empty one, when the value begins with "#",
// or when its first seven bytes are "mailto:".
const char* LinkTargetOf(const HtmlNode& node, const char* name);

// Sets the link colours of `kind` and opens a link region at the cursor for `node` with
// `target` (none: the region is recorded but cannot be clicked). The region takes the next
// LinkTable record, so LinkCount counts it from here on.
void BeginLink(PageLayout& layout, LinkKind kind, HtmlNode* node, const char* target);

// Closes the innermost open link at the cursor. Does nothing when no link is open.
void EndLink(PageLayout& layout);

// Writes `text` at the cursor as page text, in the current preformatted mode.
void Write(PageLayout& layout, std::string_view text);

// For `node`'s first attribute named `name` that has a value: writes " %c=" with the first
// letter of `name`, then the value, and returns the value's length. Otherwise writes nothing
// and returns -1.
int PutAttribute(PageLayout& layout, const HtmlNode& node, const char* name);

// Writes what follows the last "/" of `url`, or all of it when there is no "/" or nothing
// follows it.
void PutLastSegment(PageLayout& layout, const char* url);

enum class CiteForm { Block, Inline };

// The cite link of a blockquote or bq (block form: on a new line, the whole address) or of a
// q (inline form: the address's last segment): "(" title-or-address ")" in the cite colours.
// Nothing without a followable cite attribute. Leaves the link colour on.
void PutCite(PageLayout& layout, HtmlNode& node, CiteForm form);

// The longdesc link of an img, frame or iframe: ":desc(" last segment ")" in the link
// colours, then the quotation colour again. Nothing without a followable longdesc.
void PutLongdesc(PageLayout& layout, HtmlNode& node);

}  // namespace kestrel
