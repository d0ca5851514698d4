/*
 * Keeps the installed form-control seam in one file-wide pointer that starts at a default whose
 * create and destroy do nothing. CreateFormControls and DestroyControl call whichever seam is
 * installed at the moment of the call.
 */
#include "document/form_control_seam.h"

#include <stdexcept>

namespace kestrel {

namespace {

void CreateNothing(void*, Document&) {}
void DestroyNothing(void*, void*) {}

constexpr FormControlSeam kNoControls = {nullptr, CreateNothing, DestroyNothing};

const FormControlSeam* current = &kNoControls;

}  // namespace

const FormControlSeam* InstallFormControlSeam(const FormControlSeam* seam) {
  if (seam == nullptr) seam = &kNoControls;
  if (!seam->create_form_controls || !seam->destroy_control) {
    throw std::invalid_argument("FormControlSeam with a missing slot");
  }
  const FormControlSeam* previous = current;
  current = seam;
  // The default is reported as null, so passing the returned value back to this function restores
  // the seam it replaced.
  return previous == &kNoControls ? nullptr : previous;
}

void CreateFormControls(Document& doc) { current->create_form_controls(current->context, doc); }

void DestroyControl(void* handle) {
  if (handle != nullptr) current->destroy_control(current->context, handle);
}

}  // namespace kestrel
