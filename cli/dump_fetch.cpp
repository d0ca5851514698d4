/*
 * Turns an address into an HTTP fetch, a local file or an unsupported kind, and loads the page. An
 * HTTP answer goes into a fresh temporary file that is read as a document and removed on every way
 * out. Outcomes and body endings become one-line failure or incompleteness messages. LoadDumpPage
 * picks the path by kind.
 */
#include "cli/dump_fetch.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <utility>

#include "cli/dump_load.h"
#include "cli/interrupt_cleanup.h"
#include "cli/process_id.h"
#include "net/connect_host.h"
#include "net/http_fetch.h"

namespace kestrel {

namespace {

// Removes the answer's file on every way out, an interruption by the user included, so that
// no dump leaves a page behind.
class RemovedAtEnd {
 public:
  // The path is registered for removal on interruption; the destructor removes the file and
  // forgets the path.
  explicit RemovedAtEnd(std::string path) : path_(std::move(path)) { RemoveOnInterrupt(path_); }
  ~RemovedAtEnd() {
    std::remove(path_.c_str());
    ForgetOnInterrupt();
  }
  RemovedAtEnd(const RemovedAtEnd&) = delete;
  RemovedAtEnd& operator=(const RemovedAtEnd&) = delete;

 private:
  std::string path_;
};

// Each fetch starts the socket library itself; the dump gives it back when its one fetch is
// over.
class SocketsStoppedAtEnd {
 public:
  explicit SocketsStoppedAtEnd(ConnectState& state) : state_(state) {}
  ~SocketsStoppedAtEnd() { StopSocketsIfStarted(state_); }
  SocketsStoppedAtEnd(const SocketsStoppedAtEnd&) = delete;
  SocketsStoppedAtEnd& operator=(const SocketsStoppedAtEnd&) = delete;

 private:
  ConnectState& state_;
};

}  // namespace

DumpAddress ResolveDumpTarget(std::string text, const UrlParts& location, const char* base_href) {
  DumpAddress address;
  address.location = location;
  std::string fragment;
  // A ParseUrl result of 0 marks the address as unsupported.
  if (ParseUrl(text, address.location, base_href, address.url, &fragment, KeepPath::No) == 0) {
    address.kind = AddressKind::Unsupported;
  } else if (address.url.scheme == "http") {
    address.kind = AddressKind::Http;
    address.canonical = CanonicalAddress(address.url);
  } else {
    // Any other scheme keeps the kind it had and uses the parsed path, cut by CutToCharacters to
    // kMaxPathBytes.
    address.file.assign(CutToCharacters(address.url.path, kMaxPathBytes));
  }
  return address;
}

DumpAddress ResolveDumpAddress(std::string text) {
  DumpAddress address = ResolveDumpTarget(text, UrlParts{}, nullptr);
  // For an address given directly, a local file keeps the text exactly as typed instead of the
  // parsed path.
  if (address.kind == AddressKind::Local) address.file = std::move(text);
  return address;
}

std::string DumpTemporaryName() {
  // Random bits, with the process id and the clock for a random device that is not random.
  std::random_device device;
  std::uint32_t bits = device();
  bits ^= CurrentProcessId() * 2654435761u;
  bits ^= static_cast<std::uint32_t>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  char name[16];
  // "KD", eight hex digits and ".HTM" come to 14 characters, plus the terminator 15, which fits in
  // 16.
  std::snprintf(name, sizeof name, "KD%08X.HTM", static_cast<unsigned>(bits));
  return name;
}

HttpDump LoadHttpForDump(const DumpOptions& options, const DumpAddress& address,
                         const TempDirSources& sources, const DumpRequest& request) {
  HttpDump dump;
  dump.file = FindTempDir(sources) + DumpTemporaryName();
  // Declared before the fetch, so the file is removed on every return or exception, and only after
  // LoadForDump has read it.
  const RemovedAtEnd removed(dump.file);

  UrlParts location = address.location;
  HttpSession session;
  session.Location = &location;
  session.WaitTime = options.wait_seconds;
  session.SentRequest = &dump.request;
  session.PostBody = request.post_body;
  // The file is the dump's own: made new, for its owner only, never through a planted link.
  session.FileMode = TempFileMode::Exclusive;
  // The limit converts from kilobytes in 64 bits; for example, 512 becomes 524288 bytes. Zero or a
  // negative value falls back to kMaxBodyBytes.
  session.BodyLimit = options.size_limit_kb > 0 ? std::int64_t{options.size_limit_kb} * 1024
                                                 : kMaxBodyBytes;
  session.IdleTimeoutSeconds = options.timeout_seconds;
  int received = 0;
  {
    // The scope ends right after the fetch, so the socket library is stopped before the results
    // are read, even if HttpFetch throws.
    const SocketsStoppedAtEnd stopped(session.Connection);
    received = HttpFetch(session, address.canonical, address.url.host, address.url.port,
                         address.url.path, dump.file, HeldKeys{}, request.referer);
  }
  // body_end is recorded before any early return, so HttpDumpFailure can report a timeout on a
  // fetch that got nothing.
  dump.body_end = session.LastBodyEnd;
  if (received == 0) {
    dump.outcome = HttpDumpOutcome::NotFetched;
    return dump;
  }
  dump.kind = session.ResponseKind;
  if (dump.kind != ContentKind::Document) {
    dump.outcome = HttpDumpOutcome::NotDocument;
    return dump;
  }
  // The page is read back from the temporary file by loading it as a local address.
  DumpOptions from_file = options;
  from_file.address = dump.file;
  dump.doc = LoadForDump(from_file);
  dump.outcome = dump.doc != nullptr ? HttpDumpOutcome::Loaded : HttpDumpOutcome::NotRead;
  return dump;
}

std::string HttpDumpFailure(const HttpDump& dump, std::string_view address) {
  const std::string named(address);
  switch (dump.outcome) {
    case HttpDumpOutcome::Loaded:
      return {};
    case HttpDumpOutcome::NotFetched:
      // A fetch that timed out is reported differently from any other failure.
      if (dump.body_end == BodyEnd::TimedOut) return "no answer from " + named + " in time";
      return "cannot fetch " + named;
    case HttpDumpOutcome::NotDocument:
      return named + " is not a text document (" +
             (dump.kind == ContentKind::Image ? "image" : "download") + ")";
    case HttpDumpOutcome::NotRead:
      return "cannot read the answer to " + named;
  }
  // Reached only for a value outside the enum.
  return {};
}

std::string HttpDumpIncomplete(const HttpDump& dump, std::string_view address) {
  const std::string named(address);
  switch (dump.body_end) {
    case BodyEnd::Complete:
      return {};
    case BodyEnd::Limited:
      return "the answer from " + named + " was cut at the size limit";
    case BodyEnd::Cut:
      return "the connection to " + named + " broke off in the answer";
    case BodyEnd::TimedOut:
      return "the answer from " + named + " stopped coming";
  }
  return {};
}

DumpPage LoadDumpPage(const DumpOptions& options, const DumpAddress& address,
                      const TempDirSources& sources, const DumpRequest& request) {
  DumpPage page;
  switch (address.kind) {
    case AddressKind::Unsupported:
      break;
    case AddressKind::Http: {
      HttpDump fetched = LoadHttpForDump(options, address, sources, request);
      page.request = std::move(fetched.request);
      page.failure = HttpDumpFailure(fetched, address.canonical);
      // Whether the body was cut short is reported only for a page that loaded; a failure message
      // already covers the other cases.
      if (fetched.outcome == HttpDumpOutcome::Loaded) {
        page.incomplete = HttpDumpIncomplete(fetched, address.canonical);
      }
      page.doc = std::move(fetched.doc);
      break;
    }
    case AddressKind::Local: {
      DumpOptions from_file = options;
      from_file.address = address.file;
      page.doc = LoadForDump(from_file);
      // A local file that cannot be read is reported by its path as given.
      if (page.doc == nullptr) page.failure = "cannot read " + address.file;
      break;
    }
  }
  return page;
}

}  // namespace kestrel
