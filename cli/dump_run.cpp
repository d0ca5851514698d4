#include "cli/dump_run.h"

#include <new>
#include <string>
#include <vector>

#include "cli/control_bytes.h"
#include "cli/dump_controls.h"
#include "cli/dump_feedback.h"
#include "cli/dump_find.h"
#include "cli/dump_fetch.h"
#include "cli/dump_submit.h"
#include "cli/raw_write.h"

namespace kestrel {

namespace {

// Loads `address`, showing the request with options.request; false once the failure is told.
// Both may carry bytes of a page (a form's target, its body) or of a server.
bool Load(const DumpOptions& options, const DumpAddress& address, const DumpRequest& request,
          const TempDirSources& sources, std::FILE* errors, DumpPage& page) {
  page = LoadDumpPage(options, address, sources, request);
  if (options.request && address.kind == AddressKind::Http) {
    std::fflush(errors);
    WriteRaw(errors, RequestForTerminal(page.request));
  }
  if (page.doc != nullptr) return true;
  if (!page.failure.empty()) {
    std::fprintf(errors, "kestrel-dump: %s\n", BlankControlBytes(page.failure).c_str());
  }
  return false;
}

// A page that is only part of its answer is printed, then told: a script must not take it for
// the whole page.
bool Incomplete(const DumpPage& page, std::FILE* errors) {
  if (page.incomplete.empty()) return false;
  std::fprintf(errors, "kestrel-dump: %s\n", BlankControlBytes(page.incomplete).c_str());
  return true;
}

// A view the window could not hold is printed as far as it goes, then told, as above.
bool Cut(const DumpCut& cut, std::FILE* errors) {
  const std::vector<std::string> messages = CutMessages(cut);
  for (const std::string& message : messages) {
    std::fprintf(errors, "kestrel-dump: %s\n", message.c_str());
  }
  return !messages.empty();
}

// Prints the page, then what it lacks.
int Print(const DumpOptions& options, const MemoryControls& records, const DumpPage& page,
          const DumpSink& out, std::FILE* errors) {
  if (!options.find.empty()) {
    out.write(out.context, FindLines(*page.doc, options));
    return Incomplete(page, errors) ? kDumpFailed : kDumpDone;
  }
  const bool cut = Cut(WriteDump(*page.doc, options, &records, out), errors);
  const bool incomplete = Incomplete(page, errors);
  return cut || incomplete ? kDumpFailed : kDumpDone;
}

// Hands a page over to the process's end instead of freeing it node by node and line by line.
// A run loads at most two pages (the page and the answer to its form), and the places that
// keep them are plain pointers, which nothing frees at exit.
class LeftPage {
 public:
  LeftPage(DumpPage& page, PageAtExit at_exit) : page_(page), at_exit_(at_exit) {}
  ~LeftPage() {
    // Volatile: nothing reads the places, but they must hold the pointers for a leak checker.
    [[maybe_unused]] static Document* volatile left[2] = {};
    static int count = 0;
    if (at_exit_ != PageAtExit::LeftToTheProcess || page_.doc == nullptr || count == 2) return;
    left[count++] = page_.doc.release();
  }
  LeftPage(const LeftPage&) = delete;
  LeftPage& operator=(const LeftPage&) = delete;

 private:
  DumpPage& page_;
  PageAtExit at_exit_;
};

int Run(const DumpOptions& options, const TempDirSources& sources, const DumpSink& out,
        std::FILE* errors, PageAtExit at_exit) {
  DumpFeedback feedback(errors, options.stages);
  // Every page parsed from here on makes its form controls in here; it outlives the pages.
  const DumpControls controls;
  const DumpAddress address = ResolveDumpAddress(options.address);
  DumpPage page;
  const LeftPage left_page(page, at_exit);
  if (!Load(options, address, {}, sources, errors, page)) return kDumpFailed;
  if (options.submit == 0) return Print(options, controls.records(), page, out, errors);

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
  const LeftPage left_answer(answer, at_exit);
  if (!Load(options, target, request, sources, errors, answer)) return kDumpFailed;
  return Print(options, controls.records(), answer, out, errors);
}

}  // namespace

// Memory runs out where a page is larger than the process can hold (a 32-bit process and a
// line of a hundred megabytes): the dump says so and fails rather than aborting.
int RunDump(const DumpOptions& options, const TempDirSources& sources, const DumpSink& out,
            std::FILE* errors, PageAtExit at_exit) {
  try {
    return Run(options, sources, out, errors, at_exit);
  } catch (const std::bad_alloc&) {
    std::fputs("kestrel-dump: out of memory: the page is too large for this process\n", errors);
    return kDumpFailed;
  }
}

}  // namespace kestrel
