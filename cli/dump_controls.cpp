/*
 * Derives the dump's control measures from its text cell. For the lifetime of a DumpControls, it
 * routes control creation to in-memory records by installing a seam, then restores the previous
 * seam.
 */
#include "cli/dump_controls.h"

#include "cli/dump_output.h"

namespace kestrel {

ControlMetrics DumpControlMetrics() {
  ControlMetrics metrics;
  metrics.charW = kDumpCharWidth;
  metrics.charH = kDumpCharHeight;
  metrics.linePitch = kDumpLinePitch;
  metrics.scrollBarWidth = 2 * kDumpCharWidth;
  metrics.platformVersion = 0x400;
  return metrics;
}

// The members are built in declaration order, each from the one before, and the seam is installed
// last.
DumpControls::DumpControls()
    : controls_(MemoryControlsOf(records_)),
      hook_(FormControlSeamOf(controls_)),
      previous_(InstallFormControlSeam(&hook_)) {
  records_.metrics = DumpControlMetrics();
}

DumpControls::~DumpControls() { InstallFormControlSeam(previous_); }

}  // namespace kestrel
