#include "cli/dump_run.h"

#include <string>

#include "cli/dump_controls.h"
#include "cli/dump_feedback.h"
#include "cli/dump_fetch.h"
#include "cli/dump_submit.h"
#include "cli/raw_write.h"

namespace kestrel {

namespace {

// Loads `address`, showing the request with options.request; false once the failure is told.
bool Load(const DumpOptions& options, const DumpAddress& address, const DumpRequest& request,
          const TempDirSources& sources, std::FILE* errors, DumpPage& page) {
  page = LoadDumpPage(options, address, sources, request);
  if (options.request && address.kind == AddressKind::Http) {
    std::fflush(errors);
    WriteRaw(errors, page.request);
  }
  if (page.doc != nullptr) return true;
  if (!page.failure.empty()) std::fprintf(errors, "kestrel-dump: %s\n", page.failure.c_str());
  return false;
}

// A page that is only part of its answer is printed, then told: a script must not take it for
// the whole page.
bool Incomplete(const DumpPage& page, std::FILE* errors) {
  if (page.incomplete.empty()) return false;
  std::fprintf(errors, "kestrel-dump: %s\n", page.incomplete.c_str());
  return true;
}

}  // namespace

int RunDump(const DumpOptions& options, const TempDirSources& sources, const DumpSink& out,
            std::FILE* errors) {
  DumpFeedback feedback(errors, options.stages);
  // Every page parsed from here on makes its form controls in here; it outlives the pages.
  const DumpControls controls;
  const DumpAddress address = ResolveDumpAddress(options.address);
  DumpPage page;
  if (!Load(options, address, {}, sources, errors, page)) return kDumpFailed;
  if (options.submit == 0) {
    WriteDump(*page.doc, options, &controls.records(), out);
    return Incomplete(page, errors) ? kDumpFailed : kDumpDone;
  }

  // The page as the window would hold it: its address in the address field, and the host of
  // the location it was loaded from (none for a file).
  const bool http = address.kind == AddressKind::Http;
  const SubmitOrigin origin{address.location.host, http ? address.canonical : options.address};
  const DumpSubmission sent = SubmitDumpForm(*page.doc, controls.controls(), options, origin);
  if (sent.result == SubmitResult::Refused) {
    std::fprintf(errors, "kestrel-dump: %s\n", sent.error.c_str());
    return kDumpMisguided;
  }
  if (sent.result == SubmitResult::Abandoned) return kDumpFailed;
  const FormSubmission& submission = sent.submission;
  if (!options.follow) {
    out.write(out.context, SubmissionLines(submission, options.out));
    return kDumpDone;
  }

  const DumpAddress target =
      ResolveDumpTarget(submission.target, address.location, page.doc->Tree.BaseHref);
  DumpRequest request;
  if (http) request.referer = address.canonical;
  if (submission.post) request.post_body = submission.body;
  // The answer replaces the page, as a load replaces the window's page.
  page.doc.reset();
  DumpPage answer;
  if (!Load(options, target, request, sources, errors, answer)) return kDumpFailed;
  WriteDump(*answer.doc, options, &controls.records(), out);
  return Incomplete(answer, errors) ? kDumpFailed : kDumpDone;
}

}  // namespace kestrel
