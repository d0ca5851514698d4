// A page with forms parsed with controls kept in memory, for the tests of the form code.
#pragma once

#include <memory>
#include <string_view>

#include "document/document.h"
#include "document/form_controls.h"
#include "document/html_node.h"
#include "document/memory_controls.h"
#include "document/parse.h"
#include "parse_test_support.h"
#include "text/utf8.h"

namespace kestrel::form_testing {

// Installs the memory controls as the parse's form code for its lifetime. Cells are 8 x 16
// pixels, lines 22 apart, the scroll bar 16 wide.
class FormPage {
 public:
  FormPage() { previous_ = InstallFormControlSeam(&seam_); }
  ~FormPage() {
    doc_.reset();
    InstallFormControlSeam(previous_);
  }
  FormPage(const FormPage&) = delete;
  FormPage& operator=(const FormPage&) = delete;

  // Parses `utf8_html` (converted to Shift_JIS first) as the page.
  void Load(std::string_view utf8_html) {
    parse_testing::SetSgmlLines(*doc_, SjisFromUtf8(utf8_html));
    Parse(*doc_);
  }

  Document& doc() { return *doc_; }
  PageTree& tree() { return doc_->Tree; }
  MemoryControls& memory() { return memory_; }
  const FormControls& controls() const { return controls_; }

  // The handle of ControlTable entry `index`, or null.
  void* Handle(int index) {
    HtmlNode* node = tree().ControlTable.at(static_cast<std::size_t>(index));
    return node != nullptr ? ControlHandleOf(*node) : nullptr;
  }
  // The record of ControlTable entry `index`; the entry must have a control.
  MemoryControl& Control(int index) {
    MemoryControl* record = FindMemoryControl(memory_, Handle(index));
    if (record == nullptr) throw std::logic_error("no control at that index");
    return *record;
  }

 private:
  MemoryControls memory_;
  FormControls controls_ = MemoryControlsOf(memory_);
  FormControlSeam seam_ = FormControlSeamOf(controls_);
  const FormControlSeam* previous_ = nullptr;
  std::unique_ptr<Document> doc_ = MakeDocument();
};

}  // namespace kestrel::form_testing
