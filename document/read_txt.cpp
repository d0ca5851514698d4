#include "document/read_txt.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

#include "document/file_read.h"
#include "document/pipeline.h"
#include "feedback/feedback.h"
#include "text/utf8.h"

namespace kestrel {

namespace {

// Only the entries up to LineCount can be set: the one at LineCount and all after it are null.
int UsedEntries(const LineStore& lines) {
  return std::clamp(lines.LineCount + 1, 0, kMaxLines);
}

void ReleaseRawBuffer(LineStore& lines) {
  lines.RawBuffer.reset();
  std::fill_n(lines.RawLines.begin(), UsedEntries(lines), nullptr);
}

// Cuts RawBuffer (size bytes and a NUL) into lines at `separator`. Returns false when the
// whole text turned out to be one line without a separator.
bool CutLines(LineStore& lines, std::size_t size, char separator) {
  char* const end = lines.RawBuffer.get() + size;
  char* line = lines.RawBuffer.get();
  lines.RawLines[0] = line;
  std::size_t max_width = 0;
  bool separated = false;
  int count = 0;
  while (true) {
    char* found = static_cast<char*>(std::memchr(line, separator, end - line));
    const std::size_t scan = found != nullptr ? found - line : end - line;
    // A NUL byte inside the text ends the line it is in, and the text with it.
    if (found != nullptr && std::memchr(line, '\0', scan) != nullptr) found = nullptr;
    ++count;
    if (found == nullptr) {
      max_width = std::max(max_width, static_cast<std::size_t>(end - line));
      if (count < kMaxLines) lines.RawLines[count] = nullptr;
      break;
    }
    separated = true;
    *found = '\0';
    std::size_t width = found - line;
    if (width > 0 && found[-1] == '\r') {
      found[-1] = '\0';
      --width;
      lines.NewlineKind = LineEndKind::CrLf;
    }
    max_width = std::max(max_width, width);
    if (count == kMaxLines) break;
    line = found + 1;
    if (*line == '\0') {
      lines.RawLines[count] = nullptr;
      break;
    }
    lines.RawLines[count] = line;
  }
  lines.LineCount = count;
  lines.MaxLineWidth = static_cast<std::int32_t>(
      std::min<std::size_t>(max_width, std::numeric_limits<std::int32_t>::max()));
  return separated;
}

// Files are read in pieces of this size, so that reading can stop at the line cap.
constexpr std::size_t kReadPiece = std::size_t{1} << 20;

// Reads up to `size` bytes of `file` into `buffer`, piece by piece, and stops early once the
// first `kept` bytes (what the size limit keeps, or all) hold kMaxLines line feeds, or once
// `kept` bytes are in: the store keeps no line past the cap and no byte past the limit, so a
// file of a million lines is read no further than its first 65535. Sets `whole` to whether
// the read went on to the end of the file (or of `size`). Returns the bytes read.
std::size_t ReadUpToLineCap(std::FILE* file, char* buffer, std::size_t size, std::size_t kept,
                            bool& whole) {
  std::size_t total = 0;
  int feeds = 0;
  whole = true;
  while (total < size) {
    const std::size_t wanted = std::min(kReadPiece, size - total);
    const std::size_t got = std::fread(buffer + total, 1, wanted, file);
    const char* counted = buffer + total;
    const char* const counted_end = buffer + std::min(total + got, kept);
    while (counted < counted_end && feeds < kMaxLines) {
      const void* feed = std::memchr(counted, '\n', static_cast<std::size_t>(counted_end - counted));
      if (feed == nullptr) break;
      ++feeds;
      counted = static_cast<const char*>(feed) + 1;
    }
    total += got;
    if (got < wanted) break;  // the end of the file, or a failed read
    if (total < size && (feeds >= kMaxLines || total >= kept)) {
      whole = false;
      break;
    }
  }
  return total;
}

}  // namespace

void ReleaseDerivedLines(LineStore& lines) {
  const int used = UsedEntries(lines);
  for (int i = 0; i < used; ++i) {
    lines.ConvLines[i].reset();
    lines.SgmlLines[i].reset();
  }
}

bool SplitLines(Document& doc, std::unique_ptr<char[]> buffer, std::size_t size) {
  LineStore& lines = doc.Lines;
  ReleaseRawBuffer(lines);
  buffer[size] = '\0';
  lines.RawBuffer = std::move(buffer);
  ShowStage("Newline");
  if (lines.RawBuffer[0] == '\0') return false;

  ReleaseDerivedLines(lines);
  lines.NewlineKind = LineEndKind::Lf;
  if (!CutLines(lines, size, '\n')) {
    // Not one LF: the text may be split at CR instead (old Macintosh files).
    lines.NewlineKind = LineEndKind::Cr;
    CutLines(lines, size, '\r');
  }
  return true;
}

void ReadTxtFromBuffer(Document& doc, std::unique_ptr<char[]> buffer, std::size_t size) {
  RunPipeline(doc, std::move(buffer), size, PipelineChoices{});
}

bool ReadTxtBytes(Document& doc, std::string_view path, std::unique_ptr<char[]>& buffer,
                  std::size_t& read) {
  ShowStage("ReadTxt");
  const std::string path_text(path);
  OpenFile file = OpenDenyingWriters(path_text);
  if (!file) {
    ShowMessageBox(SjisFromUtf8("オープンできません ") + path_text);
    return false;
  }
  LineStore& lines = doc.Lines;
  ReleaseRawBuffer(lines);

  std::uint64_t size = 0;
  if (!LookUpFileSize(path_text, size)) {
    file.reset();
    ShowMessageBox(SjisFromUtf8("ファイルが見つからない"));
    return false;
  }
  buffer.reset();
  // A file the address space cannot hold (only possible on 32 bits) is out of memory too.
  if (size < std::numeric_limits<std::size_t>::max()) {
    buffer.reset(new (std::nothrow) char[static_cast<std::size_t>(size) + 1]);
  }
  if (!buffer) {
    ReleaseDerivedLines(lines);
    lines.LineCount = 0;
    lines.MaxLineWidth = 0;
    file.reset();
    ShowMessageBox(SjisFromUtf8("メモリ不足 ") + std::to_string(size));
    return false;
  }

  // A negative limit from the settings dialog is no limit, like 0.
  const std::uint64_t limit =
      doc.SizeLimitKB > 0 ? static_cast<std::uint64_t>(doc.SizeLimitKB) * 1024 : 0;
  const auto whole_size = static_cast<std::size_t>(size);
  const std::size_t kept =
      limit > 0 && limit < whole_size ? static_cast<std::size_t>(limit) : whole_size;
  bool whole = true;
  read = ReadUpToLineCap(file.get(), buffer.get(), whole_size, kept, whole);
  const bool failed = std::ferror(file.get()) != 0;
  file.reset();
  if (failed) {
    read = 0;
  } else if (limit > 0) {
    // A read stopped early says what the whole file would have given: its size.
    const std::size_t file_bytes = whole ? read : whole_size;
    if (file_bytes > limit) {
      ShowStatus(std::to_string(doc.SizeLimitKB) + " KB Over.  " + std::to_string(file_bytes) +
                 " ");
      read = std::min(read, static_cast<std::size_t>(limit));
    }
  }
  return true;
}

bool ReadTxt(Document& doc, std::string_view path) {
  std::unique_ptr<char[]> buffer;
  std::size_t read = 0;
  if (!ReadTxtBytes(doc, path, buffer, read)) return false;
  ReadTxtFromBuffer(doc, std::move(buffer), read);
  return true;
}

std::string TitleText(const LineStore& lines, std::optional<std::string_view> display_name) {
  std::string title(kProductName);
  if (!display_name) return title;
  title += ':';
  title += *display_name;
  title += ' ';
  title += std::to_string(lines.LineCount);
  title += SjisFromUtf8("行 ");
  title += std::to_string(lines.MaxLineWidth);
  title += SjisFromUtf8("桁");
  return title;
}

}  // namespace kestrel
