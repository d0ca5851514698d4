// kestrel-dump's http addresses: the page is fetched into a temporary file of the dump's own,
// read from there exactly like a local file, and the file is removed again.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/dump_options.h"
#include "document/document.h"
#include "net/http_fetch.h"
#include "net/http_response.h"
#include "net/temp_dir.h"
#include "net/url.h"

namespace kestrel {

enum class AddressKind {
  Local,        // a file path, read as it was given
  Http,         // fetched first
  Unsupported,  // a scheme other than "http" and "file"
};

// What an address resolves to.
struct DumpAddress {
  AddressKind kind = AddressKind::Local;
  ResolvedUrl url;
  // The location the resolution left behind; its userinfo becomes the Authorization line, and
  // the addresses of the page loaded from here resolve against it.
  UrlParts location;
  // The address as the browser writes it: "http://HOST/PATH", with ":PORT" after the host
  // unless the port is 80, and without a fragment. Http only.
  std::string canonical;
  // The file to read. Local only.
  std::string file;
};

// Resolves a typed `text` with ParseUrl against a fresh location and no base address. A local
// file is read by the name as given. Unsupported schemes show the message box of ParseUrl
// ("スキーマ %s は、サポートされていない").
DumpAddress ResolveDumpAddress(std::string text);

// Resolves `text`, an address met on a page (a form's target), as the browser does: with
// ParseUrl against the page's `location` and its base address `base_href` (null for none),
// without the fragment. A local file is the resolved path, cut to kMaxPathBytes as the
// browser cuts it. Unsupported schemes as for ResolveDumpAddress.
DumpAddress ResolveDumpTarget(std::string text, const UrlParts& location, const char* base_href);

// What a load started from a page adds to its request.
struct DumpRequest {
  std::string referer;                   // the page's address; empty: no Referer line
  std::optional<std::string> post_body;  // a form body: the request is a POST of it
};

// A temporary file name of the dump's own: "KD", eight random upper-case hexadecimal digits,
// ".HTM". Nobody can prepare a file or a link by that name in advance, and the fetch makes it
// new (it fails rather than write into a file that is there), so a dump never writes into the
// browser's TEMPFILE.HTM, another dump's file or a file a link points at.
std::string DumpTemporaryName();

enum class HttpDumpOutcome {
  Loaded,       // the answer was read through the pipeline
  NotFetched,   // nothing arrived (HttpFetch's message boxes say why)
  NotDocument,  // the answer is an image or another download, not a page
  NotRead,      // the answer arrived but its file could not be read back
};

struct HttpDump {
  HttpDumpOutcome outcome = HttpDumpOutcome::NotFetched;
  std::unique_ptr<Document> doc;  // Loaded only
  ContentKind kind = ContentKind::Document;
  std::string request;  // the request bytes handed to the socket, in order
  std::string file;     // where the answer was kept while it was read; removed again
  // How the body ended: anything but Complete means the page shows only what arrived.
  BodyEnd body_end = BodyEnd::Complete;
};

// Fetches `address` (kind Http) as the browser does (but into a file made new for the dump,
// with the body bounded by options.size_limit_kb or kMaxBodyBytes and the idle time of
// options.timeout_seconds), with no keys held, the referer and the
// form body of `request` (a POST body for this one request only), and the pause of
// options.wait_seconds before and after receiving, into
// DumpTemporaryName() in FindTempDir(sources) (the current directory when none is usable);
// then, for a document, runs LoadForDump on that file with the rest of `options`. The file is
// removed before returning, whatever the outcome. The socket library is started by the fetch
// and stopped again here. Failures have shown their message boxes through the Feedback seam.
HttpDump LoadHttpForDump(const DumpOptions& options, const DumpAddress& address,
                         const TempDirSources& sources, const DumpRequest& request = {});

// The line kestrel-dump prints on stderr (without "kestrel-dump: " and the line end) when
// `dump` did not load: "cannot fetch ADDRESS", "ADDRESS is not a text document (image)" or
// "(download)", "cannot read the answer to ADDRESS". Empty when it loaded.
std::string HttpDumpFailure(const HttpDump& dump, std::string_view address);

// The line kestrel-dump prints on stderr after a page that is not the whole answer: "the answer
// from ADDRESS was cut at the size limit", "the connection to ADDRESS broke off in the answer"
// or "the answer from ADDRESS stopped coming". Empty for a whole answer.
std::string HttpDumpIncomplete(const HttpDump& dump, std::string_view address);

// A page the dump prints, loaded from an address of any kind.
struct DumpPage {
  std::unique_ptr<Document> doc;  // null when it did not load
  std::string request;            // http: the request bytes sent
  // Why it did not load, for stderr: HttpDumpFailure's line or "cannot read FILE". Empty
  // when it loaded, and for an unsupported scheme, whose message box has said it.
  std::string failure;
  // Loaded, but not the whole answer: HttpDumpIncomplete's line.
  std::string incomplete;
};

// Loads `address` with the rest of `options`: http through LoadHttpForDump with `request`,
// a local file through LoadForDump.
DumpPage LoadDumpPage(const DumpOptions& options, const DumpAddress& address,
                      const TempDirSources& sources, const DumpRequest& request = {});

}  // namespace kestrel
