// What kestrel-dump does with its options: load the page, print it, or fill in and submit one
// of its forms and print the submission or the page it leads to.
#pragma once

#include <cstdio>

#include "cli/dump_options.h"
#include "cli/dump_output.h"
#include "net/temp_dir.h"

namespace kestrel {

// Exit statuses of kestrel-dump.
inline constexpr int kDumpDone = 0;
inline constexpr int kDumpFailed = 1;     // a load or submission failed, or output is not whole
inline constexpr int kDumpMisguided = 2;  // the command line asked for what is not there

// Runs the dump of `options` (understood by ParseDumpOptions): the page goes to `out`;
// messages, the stages and with options.request the requests go to `errors`, each error line
// after "kestrel-dump: ". Temporary files of http answers go to FindTempDir(sources).
//
// With options.submit, the page's form controls are filled in (options.edits) and the button
// pressed (SubmitDumpForm); `out` then receives SubmissionLines, or with options.follow the
// target is resolved against the page's location and base address and loaded as the browser
// loads it (an http page's own address as the referer, a POST body for that one request) and
// printed instead of the page.
//
// Returns kDumpDone; kDumpFailed when a page could not be loaded, or the page printed is only
// part of its answer (cut at the size limit, broken off, or stopped coming: told after it), or
// the view printed is only part of the page (the window's rows or a row's columns ran out:
// CutMessages, told after it), or the submission was abandoned (the messages say why), or
// memory ran out ("out of memory: ...", whatever was printed before it); kDumpMisguided when
// an edit or the button number matched nothing on the page.
//
// With PageAtExit::LeftToTheProcess the pages loaded are not torn down: the caller is about to
// end the process, which gives their memory back whole. They stay reachable, so no leak
// checker counts them.
enum class PageAtExit { Released, LeftToTheProcess };
int RunDump(const DumpOptions& options, const TempDirSources& sources, const DumpSink& out,
            std::FILE* errors, PageAtExit at_exit = PageAtExit::Released);

}  // namespace kestrel
