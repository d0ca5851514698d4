#include "net/http_fetch.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <new>

#include "feedback/feedback.h"
#include "net/connect_host.h"
#include "net/request_buffer.h"
#include "net/temp_file.h"
#include "net/wait_pump.h"
#include "text/utf8.h"

namespace kestrel {

namespace {

// One fetch at a time: the view's echo, the temporary file and the location belong to the
// fetch under way, and a second one started from its message pumping would tear them apart.
bool fetch_running = false;

class RunningFlag {
 public:
  RunningFlag() { fetch_running = true; }
  ~RunningFlag() { fetch_running = false; }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;
};

// Owns the connection: every way out of a fetch shuts it down and closes it.
class Connection {
 public:
  explicit Connection(SocketHandle socket) : socket_(socket) {}
  ~Connection() { Close(); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  void Close() {
    ShutDownAndClose(socket_);
    socket_ = kNoSocket;
  }

 private:
  SocketHandle socket_;
};

// The temporary file the answer goes to; absent when it could not be created.
class ResponseFile {
 public:
  ResponseFile(const std::string& name, TempFileMode mode) : file_(CreateTempFile(name, mode)) {}
  ~ResponseFile() { Close(); }
  ResponseFile(const ResponseFile&) = delete;
  ResponseFile& operator=(const ResponseFile&) = delete;

  bool is_open() const { return file_ != nullptr; }
  std::int64_t size() const { return size_; }
  void Write(std::string_view bytes) {
    if (file_ == nullptr || bytes.empty()) return;
    size_ += static_cast<std::int64_t>(std::fwrite(bytes.data(), 1, bytes.size(), file_));
  }
  void Close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
  }

 private:
  std::FILE* file_;
  std::int64_t size_ = 0;
};

using Clock = std::chrono::steady_clock;

std::int64_t MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// The result of one read. Quit: a pump answered Quit while the fetch waited; timed out: the
// server sent nothing for the session's idle time.
struct ReadResult {
  long count = 0;  // bytes read; 0 when the server closed the connection, -1 on an error
  bool quit = false;
  bool timed_out = false;
};

// Waits for the server's bytes without blocking the window: a server that sends nothing must
// not keep the user from working or quitting, nor a program without a user waiting forever.
ReadResult ReadSome(SocketHandle socket, char* buffer, std::size_t capacity,
                    int idle_timeout_seconds) {
  const Clock::time_point start = Clock::now();
  while (true) {
    switch (WaitReadable(socket, kPumpIntervalMs)) {
      case WaitResult::Ready:
        return {ReceiveSome(socket, buffer, capacity), false, false};
      case WaitResult::TimedOut:
        if (PumpMessages() == PumpResult::Quit) return {0, true, false};
        if (idle_timeout_seconds > 0 &&
            MillisecondsSince(start) >= std::int64_t{idle_timeout_seconds} * 1000) {
          return {0, false, true};
        }
        break;
      case WaitResult::Failed:
        return {-1, false, false};
    }
  }
}

// What the status band says of a body that did not end with the server's close.
std::string BodyEndText(BodyEnd end, std::int64_t total) {
  char count[32];
  std::snprintf(count, sizeof count, "%lld", static_cast<long long>(total));
  if (end == BodyEnd::Limited) {
    return SjisFromUtf8("受信を打ち切りました (上限): ") + count + SjisFromUtf8(" バイト");
  }
  if (end == BodyEnd::TimedOut) {
    return SjisFromUtf8("応答が止まりました: ") + count + SjisFromUtf8(" バイト");
  }
  return SjisFromUtf8("受信が途中で切れました: ") + count + SjisFromUtf8(" バイト");
}

}  // namespace

bool FetchRunning() { return fetch_running; }

int HttpFetch(HttpSession& session, std::string_view url, std::string_view host,
              std::uint16_t port, std::string_view path, const std::string& file_name,
              const HeldKeys& keys, std::string_view referer) {
  if (fetch_running) return 0;
  const RunningFlag running;
  session.QuitRequested = false;
  session.LastBodyEnd = BodyEnd::Complete;
  UrlParts& location = *session.Location;
  const FetchHosts& hosts = session.Hosts;

  // The server actually talked to: a look-up goes to the archive or the search host.
  std::string_view target_host = host;
  std::uint16_t target_port = port;
  if (keys.shift) {
    target_host = keys.alt ? hosts.search_host : hosts.archive_host;
    target_port = hosts.lookup_port;
  }
  SocketHandle socket = ConnectHost(target_host, target_port, &session.QuitRequested);
  if (socket == kNoSocket && !session.QuitRequested && !hosts.replaced_host.empty() &&
      target_host == hosts.replaced_host) {
    socket = ConnectHost(hosts.replacement_host, target_port, &session.QuitRequested);
  }
  if (socket == kNoSocket) return 0;
  Connection connection(socket);

  ShowStatus(url);
  const bool post = session.PostBody.has_value();
  RequestBuffer request_buffer;
  try {
    request_buffer.bytes.reserve(1024);
  } catch (const std::bad_alloc&) {
    ShowMessageBox(SjisFromUtf8("送信バッファを確保できない"));
    return 0;
  }

  try {
    const RequestLine request =
        BuildRequestLine(keys, hosts, post ? "POST" : "GET", url, path);
    if (request.lookup) {
      // Links in the page that comes back belong to the look-up server.
      location.scheme = "http";
      location.host.assign(CutToCharacters(request.lookup_host, kMaxHostBytes));
      location.path.assign(CutToCharacters(request.lookup_path, kMaxPathBytes));
      ShowStatus(request.line);
    }
    ShowStage(request.stage);
    TraceLine(100, "send  =" + request.line + " ");

    if (session.SentRequest != nullptr) session.SentRequest->append(request.line);
    if (!hosts.send_alone_host.empty() && target_host == hosts.send_alone_host) {
      if (SendAll(socket, request.line) == SendResult::Quit) request_buffer.quit = true;
    } else {
      QueueSend(request_buffer, socket, request.line);
    }
    const std::vector<std::string> tail =
        BuildRequestTail(location.userinfo, referer, host, port,
                         post ? &*session.PostBody : nullptr);
    for (const std::string& piece : tail) {
      if (session.SentRequest != nullptr) session.SentRequest->append(piece);
      QueueSend(request_buffer, socket, piece);
    }
  } catch (const std::bad_alloc&) {
    ShowMessageBox("memerr");
    return 0;
  }
  if (!request_buffer.quit && SendAll(socket, request_buffer.bytes) == SendResult::Quit) {
    request_buffer.quit = true;
  }
  std::string().swap(request_buffer.bytes);
  if (request_buffer.quit) {
    session.QuitRequested = true;
    return 0;
  }

  ResponseFile file(file_name, session.FileMode);
  if (!file.is_open()) ShowMessageBox("tmpfile create error");

  ShowStage("RECV HD");
  if (WaitPump(session.WaitTime) == PumpResult::Quit) {
    session.QuitRequested = true;
    return 0;
  }
  const Clock::time_point start = Clock::now();
  std::int64_t total = 0;
  std::array<char, kBodyReadBytes> buffer;

  // Header phase: small reads, each echoed, until the blank line after the header.
  HeaderCollector collector;
  EchoCursor cursor;
  bool connection_ended = false;
  while (true) {
    const ReadResult read =
        ReadSome(socket, buffer.data(), kHeaderReadBytes, session.IdleTimeoutSeconds);
    if (read.quit) {
      session.QuitRequested = true;
      return 0;
    }
    if (read.timed_out) {
      session.LastBodyEnd = BodyEnd::TimedOut;
      ShowStatus(BodyEndText(BodyEnd::TimedOut, total));
      return 0;
    }
    if (read.count <= 0) {
      connection_ended = true;
      break;
    }
    if (PumpMessages() == PumpResult::Quit) {
      session.QuitRequested = true;
      return 0;
    }
    const std::string_view bytes(buffer.data(), static_cast<std::size_t>(read.count));
    EchoHeaderBytes(session.Echo, cursor, bytes);
    total += read.count;
    ShowStatus(ProgressText(MillisecondsSince(start) / 1000, total));
    const HeaderCollector::Step step = collector.Add(bytes);
    if (step == HeaderCollector::Step::Full) {
      ShowMessageBox("recv buf error");
      return 0;
    }
    if (step == HeaderCollector::Step::Ended) {
      file.Write(collector.body());
      break;
    }
  }

  ShowStage("RECV BD");
  session.ResponseKind = ClassifyContent(collector.header);

  // Body phase: large reads straight to the file until the server closes, the connection
  // fails or the body reaches its limit.
  const std::int64_t limit = std::max<std::int64_t>(session.BodyLimit, 0);
  while (!connection_ended && file.size() < limit) {
    const std::size_t room =
        static_cast<std::size_t>(std::min<std::int64_t>(kBodyReadBytes, limit - file.size()));
    const ReadResult read = ReadSome(socket, buffer.data(), room, session.IdleTimeoutSeconds);
    if (read.quit) {
      session.QuitRequested = true;
      return 0;
    }
    if (read.timed_out) {
      session.LastBodyEnd = BodyEnd::TimedOut;
      break;
    }
    if (read.count < 0) session.LastBodyEnd = BodyEnd::Cut;
    if (read.count <= 0) break;
    if (PumpMessages() == PumpResult::Quit) {
      session.QuitRequested = true;
      return 0;
    }
    total += read.count;
    ShowStatus(ProgressText(MillisecondsSince(start) / 1000, total));
    file.Write(std::string_view(buffer.data(), static_cast<std::size_t>(read.count)));
    ShowStage(SizeStageText(file.size()));
  }
  if (!connection_ended && session.LastBodyEnd == BodyEnd::Complete && file.size() >= limit &&
      file.is_open()) {
    session.LastBodyEnd = BodyEnd::Limited;
  }

  // Nothing reached the file although bytes arrived: the header end was never found, or the
  // answer had no body. Store what makes sense of it rather than an empty page.
  if (file.is_open() && file.size() == 0 && total > 0) {
    const HeaderRepair repair = RepairMissingHeaderEnd(collector.header);
    ShowMessageBox(repair.message);
    if (repair.as_document) session.ResponseKind = ContentKind::Document;
    file.Write(std::string_view(collector.header).substr(repair.body_start));
  }

  if (collector.bare_line_feeds && file.size() > 0) ShowMessageBox("linefeed illeg");
  ShowStatus(TransferRateText(total, MillisecondsSince(start)));
  if (session.LastBodyEnd != BodyEnd::Complete) ShowStatus(BodyEndText(session.LastBodyEnd, total));

  file.Close();
  std::string().swap(collector.header);
  ShowStage("CLOSE  ");
  connection.Close();
  if (WaitPump(session.WaitTime) == PumpResult::Quit) session.QuitRequested = true;
  return total > 0 ? 1 : 0;
}

}  // namespace kestrel
