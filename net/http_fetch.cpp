#include "net/http_fetch.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <new>
#include <optional>

#include "feedback/feedback.h"
#include "net/connect_host.h"
#include "net/request_buffer.h"
#include "net/temp_file.h"
#include "net/wait_pump.h"
#include "text/utf8.h"

namespace kestrel {

namespace {

// One fetch at a time on a session: a second one started from the message pumping of the
// first would tear its echo, file and location apart.
class RunningFlag {
 public:
  explicit RunningFlag(bool& running) : running_(running) { running_ = true; }
  ~RunningFlag() { running_ = false; }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;

 private:
  bool& running_;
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

// One HTTP/1.0 transaction, phase by phase. Each phase answers Go to hand on to the next, or
// Stop to end the fetch there with nothing to show; a pump that answers Quit stops it through
// Quit(), which the caller then reports once.
class Transaction {
 public:
  enum class Phase { Go, Stop };

  Transaction(HttpSession& session, std::string_view url, std::string_view host,
              std::uint16_t port, std::string_view path, const std::string& file_name,
              const HeldKeys& keys, std::string_view referer)
      : session_(session), url_(url), host_(host), port_(port), path_(path),
        file_name_(file_name), keys_(keys), referer_(referer) {}

  // Runs every phase; the fetch's result: 1 when at least one byte arrived and the answer
  // was stored, else 0.
  int Run() {
    if (Connect() == Phase::Stop || Send() == Phase::Stop ||
        WaitBeforeReceiving() == Phase::Stop || ReceiveHeader() == Phase::Stop ||
        ReceiveBody() == Phase::Stop) {
      return 0;
    }
    return Finish();
  }

  bool quit() const { return quit_; }

 private:
  Phase Quit() {
    quit_ = true;
    return Phase::Stop;
  }

  // Connects to the server actually talked to: a look-up goes to the archive or the search
  // host, and a host of the replacement table gets a second chance at its replacement.
  Phase Connect() {
    const FetchHosts& hosts = session_.Hosts;
    target_host_ = host_;
    std::uint16_t target_port = port_;
    if (keys_.shift) {
      target_host_ = keys_.alt ? hosts.search_host : hosts.archive_host;
      target_port = hosts.lookup_port;
    }
    SocketHandle socket = ConnectHost(session_.Connection, target_host_, target_port, &quit_);
    if (socket == kNoSocket && !quit_ && !hosts.replaced_host.empty() &&
        target_host_ == hosts.replaced_host) {
      socket = ConnectHost(session_.Connection, hosts.replacement_host, target_port, &quit_);
    }
    if (socket == kNoSocket) return Phase::Stop;
    socket_ = socket;
    connection_.emplace(socket);
    return Phase::Go;
  }

  // Builds the request and sends it: the request line, the header lines and a POST's body.
  Phase Send() {
    ShowStatus(url_);
    const FetchHosts& hosts = session_.Hosts;
    UrlParts& location = *session_.Location;
    const bool post = session_.PostBody.has_value();
    RequestBuffer buffer;
    try {
      buffer.bytes.reserve(1024);
    } catch (const std::bad_alloc&) {
      ShowMessageBox(SjisFromUtf8("送信バッファを確保できない"));
      return Phase::Stop;
    }
    try {
      const RequestLine request =
          BuildRequestLine(keys_, hosts, post ? "POST" : "GET", url_, path_);
      if (request.lookup) {
        // Links in the page that comes back belong to the look-up server.
        location.scheme = "http";
        location.host.assign(CutToCharacters(request.lookup_host, kMaxHostBytes));
        location.path.assign(CutToCharacters(request.lookup_path, kMaxPathBytes));
        ShowStatus(request.line);
      }
      ShowStage(request.stage);
      TraceLine(100, "send  =" + request.line + " ");

      if (session_.SentRequest != nullptr) session_.SentRequest->append(request.line);
      if (!hosts.send_alone_host.empty() && target_host_ == hosts.send_alone_host) {
        if (SendAll(socket_, request.line) == SendResult::Quit) buffer.quit = true;
      } else {
        QueueSend(buffer, socket_, request.line);
      }
      const std::vector<std::string> tail =
          BuildRequestTail(location.userinfo, referer_, host_, port_,
                           post ? &*session_.PostBody : nullptr);
      for (const std::string& piece : tail) {
        if (session_.SentRequest != nullptr) session_.SentRequest->append(piece);
        QueueSend(buffer, socket_, piece);
      }
    } catch (const std::bad_alloc&) {
      ShowMessageBox("memerr");
      return Phase::Stop;
    }
    if (!buffer.quit && SendAll(socket_, buffer.bytes) == SendResult::Quit) buffer.quit = true;
    return buffer.quit ? Quit() : Phase::Go;
  }

  // Makes the answer's file and pauses for the "waittime" setting before the first read.
  Phase WaitBeforeReceiving() {
    file_.emplace(file_name_, session_.FileMode);
    if (!file_->is_open()) ShowMessageBox("tmpfile create error");
    ShowStage("RECV HD");
    if (WaitPump(session_.WaitTime) == PumpResult::Quit) return Quit();
    start_ = Clock::now();
    return Phase::Go;
  }

  // Small reads, each echoed, until the blank line after the header; what followed it goes to
  // the file.
  Phase ReceiveHeader() {
    EchoCursor cursor;
    while (true) {
      const ReadResult read =
          ReadSome(socket_, buffer_.data(), kHeaderReadBytes, session_.IdleTimeoutSeconds);
      if (read.quit) return Quit();
      if (read.timed_out) {
        session_.LastBodyEnd = BodyEnd::TimedOut;
        ShowStatus(BodyEndText(BodyEnd::TimedOut, total_));
        return Phase::Stop;
      }
      if (read.count <= 0) {
        connection_ended_ = true;
        break;
      }
      if (PumpMessages() == PumpResult::Quit) return Quit();
      const std::string_view bytes(buffer_.data(), static_cast<std::size_t>(read.count));
      EchoHeaderBytes(session_.Echo, cursor, bytes);
      total_ += read.count;
      ShowStatus(ProgressText(MillisecondsSince(start_) / 1000, total_));
      const HeaderCollector::Step step = collector_.Add(bytes);
      if (step == HeaderCollector::Step::Full) {
        ShowMessageBox("recv buf error");
        return Phase::Stop;
      }
      if (step == HeaderCollector::Step::Ended) {
        file_->Write(collector_.body());
        break;
      }
    }
    ShowStage("RECV BD");
    session_.ResponseKind = ClassifyContent(collector_.header);
    return Phase::Go;
  }

  // Large reads straight to the file until the server closes, the connection fails, the
  // server falls silent or the body reaches its limit.
  Phase ReceiveBody() {
    ResponseFile& file = *file_;
    const std::int64_t limit = std::max<std::int64_t>(session_.BodyLimit, 0);
    while (!connection_ended_ && file.size() < limit) {
      const std::size_t room =
          static_cast<std::size_t>(std::min<std::int64_t>(kBodyReadBytes, limit - file.size()));
      const ReadResult read = ReadSome(socket_, buffer_.data(), room, session_.IdleTimeoutSeconds);
      if (read.quit) return Quit();
      if (read.timed_out) {
        session_.LastBodyEnd = BodyEnd::TimedOut;
        break;
      }
      if (read.count < 0) session_.LastBodyEnd = BodyEnd::Cut;
      if (read.count <= 0) break;
      if (PumpMessages() == PumpResult::Quit) return Quit();
      total_ += read.count;
      ShowStatus(ProgressText(MillisecondsSince(start_) / 1000, total_));
      file.Write(std::string_view(buffer_.data(), static_cast<std::size_t>(read.count)));
      ShowStage(SizeStageText(file.size()));
    }
    if (!connection_ended_ && session_.LastBodyEnd == BodyEnd::Complete &&
        file.size() >= limit && file.is_open()) {
      session_.LastBodyEnd = BodyEnd::Limited;
    }
    return Phase::Go;
  }

  // Repairs an answer whose header end was never found, reports the transfer, closes the
  // file and the connection and pauses again.
  int Finish() {
    ResponseFile& file = *file_;
    // Nothing reached the file although bytes arrived: the header end was never found, or
    // the answer had no body. Store what makes sense of it rather than an empty page.
    if (file.is_open() && file.size() == 0 && total_ > 0) {
      const HeaderRepair repair = RepairMissingHeaderEnd(collector_.header);
      ShowMessageBox(repair.message);
      if (repair.as_document) session_.ResponseKind = ContentKind::Document;
      file.Write(std::string_view(collector_.header).substr(repair.body_start));
    }
    if (collector_.bare_line_feeds && file.size() > 0) ShowMessageBox("linefeed illeg");
    ShowStatus(TransferRateText(total_, MillisecondsSince(start_)));
    if (session_.LastBodyEnd != BodyEnd::Complete) {
      ShowStatus(BodyEndText(session_.LastBodyEnd, total_));
    }
    file.Close();
    std::string().swap(collector_.header);
    ShowStage("CLOSE  ");
    connection_->Close();
    // The answer stays stored even when the user quits during the pause after it.
    if (WaitPump(session_.WaitTime) == PumpResult::Quit) quit_ = true;
    return total_ > 0 ? 1 : 0;
  }

  HttpSession& session_;
  const std::string_view url_;
  const std::string_view host_;
  const std::uint16_t port_;
  const std::string_view path_;
  const std::string& file_name_;
  const HeldKeys& keys_;
  const std::string_view referer_;

  bool quit_ = false;
  std::string_view target_host_;
  SocketHandle socket_ = kNoSocket;
  std::optional<Connection> connection_;
  std::optional<ResponseFile> file_;
  Clock::time_point start_;
  std::int64_t total_ = 0;
  std::array<char, kBodyReadBytes> buffer_;
  HeaderCollector collector_;
  bool connection_ended_ = false;
};

}  // namespace

int HttpFetch(HttpSession& session, std::string_view url, std::string_view host,
              std::uint16_t port, std::string_view path, const std::string& file_name,
              const HeldKeys& keys, std::string_view referer) {
  if (session.Running) return 0;
  const RunningFlag running(session.Running);
  session.QuitRequested = false;
  session.LastBodyEnd = BodyEnd::Complete;
  Transaction transaction(session, url, host, port, path, file_name, keys, referer);
  const int result = transaction.Run();
  session.QuitRequested = transaction.quit();
  return result;
}

}  // namespace kestrel
