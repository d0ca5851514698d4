// Form controls as plain records in memory: the FormControls seam of kestrel-dump and of the
// tests. A control holds what the native one would (its text, check state, items and
// selections) and where it was put; the grid canvas draws it as text.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/form_controls.h"

namespace kestrel {

struct MemoryControl {
  ControlKind kind = ControlKind::TextField;
  int id = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool border = false;
  std::string text;           // the window text: a field's value, a button's caption
  int limit = 0;              // EM_LIMITTEXT; 0: none
  bool checked = false;
  std::vector<std::string> items;
  int current = -1;           // a drop-down list's shown item
  std::vector<bool> selected; // a multiple-selection list's chosen items, by item
};

struct MemoryControls {
  ControlMetrics metrics;
  // Set by tests: every creation fails, as CreateWindowExA can.
  bool refuse_creation = false;
  std::unordered_map<const void*, std::unique_ptr<MemoryControl>> live;
  std::size_t created = 0;
  std::size_t destroyed = 0;
};

// The seam over `controls`, which must outlive every use of it.
FormControls MemoryControlsOf(MemoryControls& controls);

// The record behind a handle the seam made, or null for any other pointer.
MemoryControl* FindMemoryControl(const MemoryControls& controls, const void* handle);

}  // namespace kestrel
