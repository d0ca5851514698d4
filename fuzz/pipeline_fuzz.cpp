// The whole document pipeline on arbitrary bytes: read from memory, convert, remove SGML,
// parse and decode, then the menu paths that run it again (another character code, the other
// comment mode). One Document lives across inputs, as in the program, so every stage also
// meets the leftovers of the previous page. Every parse makes the page's form controls in
// memory; the first form is then filled from the input, submitted and painted with its
// controls.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "document/convert.h"
#include "document/document.h"
#include "document/html_node.h"
#include "document/memory_controls.h"
#include "document/read_txt.h"
#include "document/sgml_del.h"
#include "net/send_form.h"
#include "render/grid_canvas.h"
#include "render/paint_context.h"
#include "render/render_page.h"

namespace {

using namespace kestrel;

constexpr CharCode kChoices[] = {CharCode::Auto, CharCode::Sjis, CharCode::Jis, CharCode::Euc,
                                 CharCode::Utf8};

Document& Doc() {
  static Document* doc = MakeDocument().release();
  return *doc;
}

MemoryControls& Memory() {
  static MemoryControls memory;
  return memory;
}

const FormControls& Controls() {
  static const FormControls controls = MemoryControlsOf(Memory());
  return controls;
}

void InstallControlsOnce() {
  static const FormControlSeam seam = FormControlSeamOf(Controls());
  static const bool installed = (InstallFormControlSeam(&seam), true);
  (void)installed;
}

// Types `text` into every control of the first form, picks items and checks boxes, then
// presses its first control.
void SubmitFirstForm(const Document& doc, std::string_view text, std::uint8_t choice) {
  const PageTree& tree = doc.Tree;
  const std::int32_t count =
      std::min(tree.ControlCount, static_cast<std::int32_t>(tree.ControlTable.size()));
  if (count <= 0) return;
  const std::int32_t first = tree.FormCount > 0 ? tree.FormTable[0].First : 0;
  const std::int32_t end = tree.FormCount > 0 ? tree.FormTable[0].End : count;
  const FormControls& controls = Controls();
  for (std::int32_t i = first; i < end && i < count; ++i) {
    const HtmlNode* node = tree.ControlTable[static_cast<std::size_t>(i)];
    void* handle = node != nullptr ? ControlHandleOf(*node) : nullptr;
    if (handle == nullptr) continue;
    controls.set_text(controls.context, handle, text);
    controls.set_checked(controls.context, handle, (choice >> (i % 8)) & 1);
    ChooseRadioButton(tree, controls, i);
    const int items = controls.item_count(controls.context, handle);
    if (items > 0) {
      controls.set_current_item(controls.context, handle, choice % items);
      controls.set_item_selected(controls.context, handle, (choice / 3) % items, true);
    }
  }
  const HtmlNode* pressed = first < count ? tree.ControlTable[static_cast<std::size_t>(first)]
                                          : nullptr;
  SubmitInputs inputs;
  inputs.tree = &tree;
  inputs.controls = &controls;
  inputs.button = pressed != nullptr ? ControlHandleOf(*pressed) : nullptr;
  inputs.view_mode = static_cast<ViewMode>(static_cast<int>(ViewMode::Html20) + choice % 3);
  inputs.current_host = (choice & 0x80) ? kFixedSearchHost : "example.com";
  inputs.address_field = "http://example.com/";
  inputs.choice = doc.CharCodeChoice;
  inputs.detected = doc.DetectedCode;
  BuildFormSubmission(inputs);
}

// Paints the top of the page with its controls drawn as text.
void PaintWithControls(Document& doc) {
  if (doc.Tree.TreeRoot == nullptr) return;
  GridCanvas grid;
  ResetGrid(grid, 8, 16, 22, 0, 41, kBlack, kWhite);
  grid.Memory = &Memory();
  ScrollState scroll;
  scroll.VerticalMaximum = kMaxScrollTop;
  scroll.WrapWidth = 60;
  PaintContext paint{};
  paint.canvas = GridCanvasOf(grid);
  paint.geometry = ViewGeometry{8, 16, 22, 62 * 8, 40 * 22};
  paint.scroll = &scroll;
  RenderPage(paint, doc.Tree, PaintRectangle{0, 40 * 22});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0 || size > 200000) return 0;
  InstallControlsOnce();
  Document& doc = Doc();
  const std::uint8_t control = data[0];
  doc.CommentMode = control & 1;
  doc.PlatformVersion = (control & 2) ? 0x400 : 0x35F;

  const std::size_t length = size - 1;
  auto buffer = std::make_unique<char[]>(length + 1);
  std::memcpy(buffer.get(), data + 1, length);
  ReadTxtFromBuffer(doc, std::move(buffer), length);

  doc.CharCodeChoice = kChoices[(control >> 2) % 5];
  Convert(doc);
  doc.CommentMode ^= 1;
  SgmlDel(doc);

  const std::string_view typed(reinterpret_cast<const char*>(data + 1),
                               std::min<std::size_t>(length, 64));
  SubmitFirstForm(doc, typed, control);
  PaintWithControls(doc);
  return 0;
}
