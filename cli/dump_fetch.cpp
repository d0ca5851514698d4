#include "cli/dump_fetch.h"

#include <cstdio>
#include <utility>

#include "cli/dump_load.h"
#include "cli/process_id.h"
#include "net/connect_host.h"
#include "net/http_fetch.h"

namespace kestrel {

namespace {

// Removes the answer's file on every way out, so that no dump leaves a page behind.
class RemovedAtEnd {
 public:
  explicit RemovedAtEnd(std::string path) : path_(std::move(path)) {}
  ~RemovedAtEnd() { std::remove(path_.c_str()); }
  RemovedAtEnd(const RemovedAtEnd&) = delete;
  RemovedAtEnd& operator=(const RemovedAtEnd&) = delete;

 private:
  std::string path_;
};

// Each fetch starts the socket library itself; the dump gives it back when its one fetch is
// over.
class SocketsStoppedAtEnd {
 public:
  SocketsStoppedAtEnd() = default;
  ~SocketsStoppedAtEnd() { StopSocketsIfStarted(); }
  SocketsStoppedAtEnd(const SocketsStoppedAtEnd&) = delete;
  SocketsStoppedAtEnd& operator=(const SocketsStoppedAtEnd&) = delete;
};

}  // namespace

DumpAddress ResolveDumpTarget(std::string text, const UrlParts& location, const char* base_href) {
  DumpAddress address;
  address.location = location;
  std::string fragment;
  if (ParseUrl(text, address.location, base_href, address.url, &fragment, KeepPath::No) == 0) {
    address.kind = AddressKind::Unsupported;
  } else if (address.url.scheme == "http") {
    address.kind = AddressKind::Http;
    address.canonical = CanonicalAddress(address.url);
  } else {
    address.file.assign(CutToCharacters(address.url.path, kMaxPathBytes));
  }
  return address;
}

DumpAddress ResolveDumpAddress(std::string text) {
  DumpAddress address = ResolveDumpTarget(text, UrlParts{}, nullptr);
  if (address.kind == AddressKind::Local) address.file = std::move(text);
  return address;
}

std::string DumpTemporaryName() {
  char name[16];
  std::snprintf(name, sizeof name, "KD%06X.HTM",
                static_cast<unsigned>(CurrentProcessId() & 0xFFFFFFu));
  return name;
}

HttpDump LoadHttpForDump(const DumpOptions& options, const DumpAddress& address,
                         const TempDirSources& sources, const DumpRequest& request) {
  HttpDump dump;
  dump.file = FindTempDir(sources) + DumpTemporaryName();
  const RemovedAtEnd removed(dump.file);

  UrlParts location = address.location;
  HttpSession session;
  session.Location = &location;
  session.WaitTime = options.wait_seconds;
  session.SentRequest = &dump.request;
  session.PostBody = request.post_body;
  int received = 0;
  {
    const SocketsStoppedAtEnd stopped;
    received = HttpFetch(session, address.canonical, address.url.host, address.url.port,
                         address.url.path, dump.file, HeldKeys{}, request.referer);
  }
  if (received == 0) {
    dump.outcome = HttpDumpOutcome::NotFetched;
    return dump;
  }
  dump.kind = session.ResponseKind;
  if (dump.kind != ContentKind::Document) {
    dump.outcome = HttpDumpOutcome::NotDocument;
    return dump;
  }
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
      return "cannot fetch " + named;
    case HttpDumpOutcome::NotDocument:
      return named + " is not a text document (" +
             (dump.kind == ContentKind::Image ? "image" : "download") + ")";
    case HttpDumpOutcome::NotRead:
      return "cannot read the answer to " + named;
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
      page.doc = std::move(fetched.doc);
      break;
    }
    case AddressKind::Local: {
      DumpOptions from_file = options;
      from_file.address = address.file;
      page.doc = LoadForDump(from_file);
      if (page.doc == nullptr) page.failure = "cannot read " + address.file;
      break;
    }
  }
  return page;
}

}  // namespace kestrel
