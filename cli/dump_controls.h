// The form controls of kestrel-dump: plain records in memory (document/memory_controls.h),
// made by every parse while a DumpControls lives, sized for the dump's cell, and drawn as text
// by the page view in the cells the layout gives them.
#pragma once

#include "document/form_control_seam.h"
#include "document/form_controls.h"
#include "document/memory_controls.h"

namespace kestrel {

// The measures of the dump's controls: the cell of WriteDump (kDumpCharWidth, kDumpCharHeight,
// kDumpLinePitch), a scroll bar two cells wide, and platform version 4.0.
ControlMetrics DumpControlMetrics();

// Installs the seam on construction, so every Parse from then on makes its page's controls
// here, and puts the one it replaced back on destruction. Documents parsed meanwhile must be
// released before it: their trees hold its handles. Neither copied nor moved (the seam points
// into it).
class DumpControls {
 public:
  DumpControls();
  ~DumpControls();
  DumpControls(const DumpControls&) = delete;
  DumpControls& operator=(const DumpControls&) = delete;

  // The records, for WriteDump to draw.
  const MemoryControls& records() const { return records_; }
  // The seam over them, for what fills and submits a form.
  const FormControls& controls() const { return controls_; }

 private:
  MemoryControls records_;
  FormControls controls_;
  FormControlSeam hook_;
  const FormControlSeam* previous_;
};

}  // namespace kestrel
