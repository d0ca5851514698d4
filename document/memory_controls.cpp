/*
 * Implements the FormControls callbacks over plain records. Each callback gets the MemoryControls
 * set from the context pointer and the MemoryControl record from the handle, which is simply the
 * record's address. Create gives the record to the live map, keyed by that address, and counts it.
 * Destroy erases it and counts only a handle that was live, so created minus destroyed equals
 * live.size(). The other callbacks read or write record fields directly. Out-of-range item indices
 * are ignored, give -1 or give an empty string.
 */
#include "document/memory_controls.h"

#include <algorithm>

namespace kestrel {

namespace {

MemoryControls& SetOf(void* context) { return *static_cast<MemoryControls*>(context); }

// No look-up is made, so the handle must come from Create and not yet be destroyed.
MemoryControl& ControlOf(void* control) { return *static_cast<MemoryControl*>(control); }

bool IsList(const MemoryControl& control) {
  return control.kind == ControlKind::ListBox || control.kind == ControlKind::DropDownList;
}

ControlMetrics Metrics(void* context) { return SetOf(context).metrics; }

void* Create(void* context, const NewControl& spec) {
  MemoryControls& set = SetOf(context);
  // While refuse_creation is set, the call returns null and neither the live map nor the created
  // count changes.
  if (set.refuse_creation) return nullptr;
  auto control = std::make_unique<MemoryControl>();
  control->kind = spec.kind;
  control->id = spec.id;
  control->x = spec.x;
  control->y = spec.y;
  control->width = spec.width;
  control->height = spec.height;
  control->border = spec.border;
  // Lists have no text of their own to show or send.
  if (!IsList(*control)) control->text.assign(spec.caption);
  // The pointer is taken before the unique_ptr moves into the map. The map owns the record from
  // then until Destroy erases it, so the pointer stays valid that long.
  MemoryControl* handle = control.get();
  set.live.emplace(handle, std::move(control));
  ++set.created;
  return handle;
}

void Destroy(void* context, void* control) {
  MemoryControls& set = SetOf(context);
  // erase returns 0 for a pointer not in live, so destroying a handle twice, or a foreign pointer,
  // never counts.
  if (set.live.erase(control) != 0) ++set.destroyed;
}

ControlSize Size(void*, void* control) {
  const MemoryControl& record = ControlOf(control);
  return {record.width, record.height};
}

void Resize(void*, void* control, int width, int height) {
  ControlOf(control).width = width;
  ControlOf(control).height = height;
}

void MoveAndResize(void*, void* control, int x, int y, int width, int height) {
  MemoryControl& record = ControlOf(control);
  record.x = x;
  record.y = y;
  record.width = width;
  record.height = height;
}

void LimitText(void*, void* control, int limit) { ControlOf(control).limit = limit; }

void AddItem(void*, void* control, std::string_view text) {
  MemoryControl& record = ControlOf(control);
  record.items.emplace_back(text);
  // selected grows in step with items, so every valid item index is also valid for selected.
  record.selected.push_back(false);
}

void SetCurrentItem(void*, void* control, int index) {
  MemoryControl& record = ControlOf(control);
  // With 3 items, index 2 is kept, while 3 or -1 both give -1: no item shown.
  const bool exists = index >= 0 && static_cast<std::size_t>(index) < record.items.size();
  record.current = exists ? index : -1;
}

void SetItemSelected(void*, void* control, int index, bool selected) {
  MemoryControl& record = ControlOf(control);
  if (index >= 0 && static_cast<std::size_t>(index) < record.selected.size()) {
    record.selected[static_cast<std::size_t>(index)] = selected;
  }
}

std::string Text(void*, void* control) { return ControlOf(control).text; }

void SetText(void*, void* control, std::string_view text) { ControlOf(control).text.assign(text); }

bool Checked(void*, void* control) { return ControlOf(control).checked; }

void SetChecked(void*, void* control, bool checked) { ControlOf(control).checked = checked; }

int CurrentItem(void*, void* control) { return ControlOf(control).current; }

// Indices come in ascending order: selected {false, true, true} gives {1, 2}.
std::vector<int> SelectedItems(void*, void* control) {
  const MemoryControl& record = ControlOf(control);
  std::vector<int> chosen;
  for (std::size_t i = 0; i < record.selected.size(); ++i) {
    if (record.selected[i]) chosen.push_back(static_cast<int>(i));
  }
  return chosen;
}

int ItemCount(void*, void* control) { return static_cast<int>(ControlOf(control).items.size()); }

std::string ItemText(void*, void* control, int index) {
  const MemoryControl& record = ControlOf(control);
  // An index outside the items gives the same empty string as an item whose text is empty.
  if (index < 0 || static_cast<std::size_t>(index) >= record.items.size()) return {};
  return record.items[static_cast<std::size_t>(index)];
}

}  // namespace

FormControls MemoryControlsOf(MemoryControls& controls) {
  // The context is the address of controls, so every callback reaches that one set.
  return FormControls{.context = &controls,
                      .metrics = Metrics,
                      .create = Create,
                      .destroy = Destroy,
                      .size = Size,
                      .resize = Resize,
                      .move_and_resize = MoveAndResize,
                      .limit_text = LimitText,
                      .add_item = AddItem,
                      .set_current_item = SetCurrentItem,
                      .set_item_selected = SetItemSelected,
                      .text = Text,
                      .set_text = SetText,
                      .checked = Checked,
                      .set_checked = SetChecked,
                      .current_item = CurrentItem,
                      .selected_items = SelectedItems,
                      .item_count = ItemCount,
                      .item_text = ItemText};
}

// Only handles that Create returned and Destroy has not yet erased are found.
MemoryControl* FindMemoryControl(const MemoryControls& controls, const void* handle) {
  const auto found = controls.live.find(handle);
  return found != controls.live.end() ? found->second.get() : nullptr;
}

}  // namespace kestrel
