// Where the parse meets the form code.
//
// Form elements get native controls whose handles live in the tree (see html_node.h). The
// form code creates them after each parse and destroys them when the tree is released; until
// it installs its seam, no controls are created and there is nothing to destroy.
#pragma once

namespace kestrel {

struct Document;

struct FormControlSeam {
  void* context;
  // Creates the native controls of doc.Tree.TreeRoot's form elements, fills ControlTable and
  // FormTable and counts ControlCount. May show a message and throw ParseAbort (a page with
  // too many forms); Parse then releases the tree and every control already made.
  void (*create_form_controls)(void* context, Document& doc);
  // Destroys the native control whose handle a node stored. Never called with null.
  void (*destroy_control)(void* context, void* handle);
};

// Installs the seam and returns the one it replaces (null for the default). A seam with a
// null slot is refused with std::invalid_argument; nullptr restores the default, which
// creates and destroys nothing.
const FormControlSeam* InstallFormControlSeam(const FormControlSeam* seam);

// The parse's last step when the page has control elements: hands the decoded tree to the
// form code. Every handle the form code stores in the tree must also stand in
// ControlTable[0, ControlCount): the parsed tree is released through that table.
void CreateFormControls(Document& doc);

// Called by ReleaseTree and FreeTree for every control handle stored in the tree.
void DestroyControl(void* handle);

}  // namespace kestrel
