// A right click on an image, in this process on the real windows, against a page server on
// 127.0.0.1: the picture is fetched into TEMPFILE.BIN and handed to the image viewer (a test
// program that records its arguments), a text answer becomes a page of the history, a local
// image is read as a document, and a click during a running fetch starts nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "document/heap_check.h"
#include "feedback/feedback.h"
#include "feedback/feedback_recorder.h"
#include "net/url.h"
#include "page_server.h"
#include "raw_server.h"
#include "shell/resource_ids.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"
#include "stand_ins.h"
#include "shell_workspace.h"
#include "temp_folder.h"

namespace kestrel {
namespace {

using testing_net::PageServer;
using testing_net::RawServer;
using testing_net::ServerMode;
using testing_net::ServerScript;

std::vector<std::string> g_checkpoints;

// The image checkpoints passed, in order; the parse's own are left out.
void RecordCheckpoint(std::string_view label) {
  if (label.substr(0, 3) == "img") g_checkpoints.emplace_back(label);
}

std::string TextOf(HWND window) {
  char buffer[1024] = {};
  const int length = GetWindowTextA(window, buffer, sizeof buffer);
  return std::string(buffer, length > 0 ? length : 0);
}

// Sets an environment variable for the life of the object where getenv reads it too: the C
// library keeps its own copy of the environment, which FindTempDir's sources come from, and
// _putenv_s changes both.
class ScopedCrtEnvironment {
 public:
  ScopedCrtEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* previous = std::getenv(name)) previous_ = previous;
    _putenv_s(name, value.c_str());
  }
  ~ScopedCrtEnvironment() { _putenv_s(name_.c_str(), previous_.c_str()); }
  ScopedCrtEnvironment(const ScopedCrtEnvironment&) = delete;
  ScopedCrtEnvironment& operator=(const ScopedCrtEnvironment&) = delete;

 private:
  std::string name_;
  std::string previous_;
};

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

std::string FirstConvLine() {
  const char* line = Shell().Doc->Lines.ConvLines[0].get();
  return line != nullptr ? line : "<null>";
}

class OpenImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.listening());
    ASSERT_TRUE(CreateDirectoryA(temp_dir_.c_str(), nullptr));
    // The viewer is started with the setting, then the file. (The profile functions would
    // strip a quote at each end of the value, so the log's path, which has no space, is not
    // quoted.)
    testing::WriteWholeFile(folder_.File("KST.INI"),
                            "[KST]\r\nwaittime=0\r\nimageviewer=\"" + RecorderPath() + "\" " +
                                viewer_log_ + "\r\n");
    ASSERT_TRUE(StartUp(GetModuleHandleA(nullptr), SW_SHOWNORMAL, "kst.exe"));
    recorder_.emplace();
    recorder_->set_record_stages(false);
    g_checkpoints.clear();
    previous_check_ = InstallHeapCheck(RecordCheckpoint);
  }

  void TearDown() override {
    InstallHeapCheck(previous_check_);
    recorder_.reset();
    DeleteFileA(TemporaryImage().c_str());
    RemoveDirectoryA(temp_dir_.c_str());
  }

  void Load(const std::string& address) {
    SetWindowTextA(Shell().AddressField, address.c_str());
    SendMessageA(Shell().MainWindow, WM_COMMAND, CMD_LOAD, 0);
    UpdateWindow(Shell().ViewWindow);
  }

  // A right click on the cell (`column`, `row`) of the view.
  static LPARAM CellPoint(int column, int row) {
    const ViewMetrics& metrics = Shell().Metrics;
    return MAKELPARAM(column * metrics.charW + metrics.charW / 2,
                      row * metrics.linePitch + metrics.linePitch / 2);
  }
  static void RightClick(LPARAM point) {
    SendMessageA(Shell().ViewWindow, WM_RBUTTONDOWN, MK_RBUTTON, point);
  }
  // The point inside the marker of the page's image `index`, as the painter recorded it.
  static LPARAM ImageMarker(std::size_t index) {
    const auto& table = Shell().Doc->Tree.ImageTable;
    EXPECT_LT(index, table.size());
    if (index >= table.size()) return 0;
    const ImageRecord& record = table[index];
    EXPECT_NE(record.Source, nullptr) << "the marker was painted";
    return CellPoint(record.StartColumn + 1, record.StartLine - Shell().Scroll.Top);
  }

  std::string TemporaryImage() const { return temp_dir_ + "\\TEMPFILE.BIN"; }

  // What the viewer was started with, one argument a line; nullopt when it did not start in
  // time.
  std::optional<std::string> ViewerArguments() const {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 20000) {
      const std::string text = testing::ReadWholeFile(viewer_log_);
      if (text != "<missing>") return text;
      Sleep(50);
    }
    return std::nullopt;
  }

  testing::ShellWorkspace workspace_;
  const testing::TempFolder& folder_ = workspace_.folder();
  // Fetched files go to a folder whose name holds a space.
  const std::string temp_dir_ = folder_.File("image temp");
  ScopedCrtEnvironment temp_{"TEMP", temp_dir_};
  const std::string viewer_log_ = folder_.File("viewer.log");
  PageServer server_;
  std::optional<FeedbackRecorder> recorder_;
  HeapCheckFunction previous_check_ = nullptr;
};

TEST_F(OpenImageTest, ARightClickFetchesThePictureWithTheRefererAndStartsTheViewer) {
  const std::string picture = "GIF89a picture bytes";
  server_.Serve("/first.html", HtmlAnswer("<p>the first page\n"));
  server_.Serve("/dir/page.html",
                HtmlAnswer("<html><body><img src=\"pics/i.gif\" alt=\"picture\">\n"
                           "<p>text</body></html>\n"));
  server_.Serve("/dir/pics/i.gif",
                "HTTP/1.0 200 OK\r\nContent-Type: image/gif\r\n\r\n" + picture);
  const std::string page = server_.Address("/dir/page.html");

  // The first page: there is no history entry before it, so no Referer.
  Load(page);
  ASSERT_EQ(FirstConvLine(), "<html><body><img src=\"pics/i.gif\" alt=\"picture\">\n");
  const UrlParts location = Shell().Location;
  RightClick(ImageMarker(0));
  ASSERT_TRUE(server_.WaitForRequests(2, 20000));
  const std::string request = server_.Requests()[1];
  EXPECT_EQ(FirstLine(request), "GET /dir/pics/i.gif HTTP/1.0\r") << request;
  EXPECT_EQ(request.find("Referer:"), std::string::npos) << request;

  const auto arguments = ViewerArguments();
  ASSERT_TRUE(arguments.has_value()) << "the viewer did not start";
  EXPECT_EQ(*arguments, TemporaryImage() + "\n") << "the path, spaces and all, as one argument";
  EXPECT_EQ(testing::ReadWholeFile(TemporaryImage()), picture);
  EXPECT_EQ(g_checkpoints, (std::vector<std::string>{"img purl", "img", "img succ"}));
  EXPECT_TRUE(recorder_->Saw("status: pics/i.gif"));
  EXPECT_TRUE(recorder_->Saw("trace 80: path  =/dir/pics/i.gif\n"));

  // The page stays, in the view, the history, the address field and the location.
  EXPECT_EQ(FirstConvLine(), "<html><body><img src=\"pics/i.gif\" alt=\"picture\">\n");
  EXPECT_EQ(TextOf(Shell().AddressField), page);
  EXPECT_EQ(Shell().History.Current, 0);
  EXPECT_TRUE(Shell().History.Slots[1].Address.empty());
  EXPECT_EQ(Shell().Location.scheme, location.scheme);
  EXPECT_EQ(Shell().Location.host, location.host);
  EXPECT_EQ(Shell().Location.port, location.port);
  EXPECT_EQ(Shell().Location.path, location.path);

  // After another page the Referer is the entry before the current page. This time the click
  // is on the source row that names the picture.
  Load(server_.Address("/first.html"));
  Load(page);
  SendMessageA(Shell().MainWindow, WM_COMMAND, CMD_VIEW_SOURCE, 0);
  UpdateWindow(Shell().ViewWindow);
  DeleteFileA(viewer_log_.c_str());
  RightClick(CellPoint(30, 0));
  ASSERT_TRUE(server_.WaitForRequests(5, 20000));
  const std::string second = server_.Requests()[4];
  EXPECT_EQ(FirstLine(second), "GET /dir/pics/i.gif HTTP/1.0\r") << second;
  EXPECT_NE(second.find("\r\nReferer: " + server_.Address("/first.html") + "\r\n"),
            std::string::npos)
      << second;
  EXPECT_TRUE(ViewerArguments().has_value());
}

TEST_F(OpenImageTest, AnImageOfAnotherServerLeavesThePagesLocationAlone) {
  PageServer other;
  ASSERT_TRUE(other.listening());
  other.Serve("/j.gif", "HTTP/1.0 200 OK\r\nContent-Type: image/gif\r\n\r\nGIF89a");
  server_.Serve("/dir/page.html",
                HtmlAnswer("<html><body><img src=\"" + other.Address("/j.gif") +
                           "\" alt=\"elsewhere\"></body></html>\n"));
  Load(server_.Address("/dir/page.html"));
  const UrlParts location = Shell().Location;
  RightClick(ImageMarker(0));
  ASSERT_TRUE(other.WaitForRequests(1, 20000));
  EXPECT_EQ(FirstLine(other.Requests()[0]), "GET /j.gif HTTP/1.0\r");
  ASSERT_TRUE(ViewerArguments().has_value());
  // The page's own links still resolve against its server: scheme, host, port and path.
  EXPECT_EQ(Shell().Location.scheme, location.scheme);
  EXPECT_EQ(Shell().Location.host, location.host);
  EXPECT_EQ(Shell().Location.port, server_.port());
  EXPECT_EQ(Shell().Location.path, "/dir/page.html");
}

TEST_F(OpenImageTest, AnImageAnsweredWithAPageShowsItAndAddsItToTheHistory) {
  server_.Serve("/page.html",
                HtmlAnswer("<html><body><img src=\"gone.gif\" alt=\"gone\"></body></html>\n"));
  server_.Serve("/gone.gif", HtmlAnswer("<html><body>no such picture</body></html>\n"));
  const std::string page = server_.Address("/page.html");
  Load(page);
  RightClick(ImageMarker(0));
  ASSERT_TRUE(server_.WaitForRequests(2, 20000));

  EXPECT_EQ(FirstConvLine(), "<html><body>no such picture</body></html>\n");
  EXPECT_EQ(TextOf(Shell().MainWindow).rfind("Kestrel:TEMPFILE.BIN", 0), 0u)
      << TextOf(Shell().MainWindow);
  EXPECT_EQ(Shell().History.Current, 1);
  // The entry keeps the port, so that it leads back to this server.
  EXPECT_EQ(Shell().History.Slots[1].Address, server_.Address("/gone.gif"));
  EXPECT_EQ(TextOf(Shell().AddressField), page) << "the address field keeps the page's";
  EXPECT_EQ(g_checkpoints, (std::vector<std::string>{"img purl", "img", "img fail"}));
  EXPECT_EQ(testing::ReadWholeFile(viewer_log_), "<missing>") << "no viewer for a page";

  // Back returns to the page.
  SendMessageA(Shell().MainWindow, WM_COMMAND, CMD_BACK, 0);
  EXPECT_EQ(Shell().History.Current, 0);
  EXPECT_EQ(FirstConvLine(), "<html><body><img src=\"gone.gif\" alt=\"gone\"></body></html>\n");
}

TEST_F(OpenImageTest, ALocalImageIsReadAsADocument) {
  testing::WriteWholeFile(folder_.File("pic.gif"), "GIF89a local picture\n");
  const std::string page = folder_.File("page.htm");
  testing::WriteWholeFile(page,
                          "<html><body><img src=\"pic.gif\" alt=\"local\"></body></html>\n");
  Load(page);
  RightClick(ImageMarker(0));
  EXPECT_EQ(FirstConvLine(), "GIF89a local picture\n");
  EXPECT_EQ(TextOf(Shell().MainWindow).rfind("Kestrel:pic.gif", 0), 0u)
      << TextOf(Shell().MainWindow);
  EXPECT_EQ(Shell().History.Current, 1);
  EXPECT_EQ(Shell().History.Slots[1].Address, folder_.File("pic.gif"));
  EXPECT_EQ(TextOf(Shell().AddressField), page);
  EXPECT_EQ(g_checkpoints, (std::vector<std::string>{"img", "img fail"}));
  EXPECT_EQ(testing::ReadWholeFile(viewer_log_), "<missing>");
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(OpenImageTest, ARightClickDuringARunningFetchStartsNothing) {
  server_.Serve("/page.html",
                HtmlAnswer("<html><body><img src=\"i.gif\" alt=\"picture\"></body></html>\n"));
  server_.Serve("/i.gif", "HTTP/1.0 200 OK\r\nContent-Type: image/gif\r\n\r\nGIF89a");
  Load(server_.Address("/page.html"));
  ASSERT_EQ(server_.Requests().size(), 1u);

  // A server that never answers, and a fetch that gives up on it after a second. The click
  // waits in the queue until the fetch pumps messages; the program's own pump runs them.
  ServerScript silent;
  silent.mode = ServerMode::Silent;
  RawServer stalled(silent);
  ASSERT_TRUE(stalled.listening());
  Shell().Http.IdleTimeoutSeconds = 1;
  recorder_.reset();
  PostMessageA(Shell().ViewWindow, WM_RBUTTONDOWN, MK_RBUTTON, ImageMarker(0));
  Load("http://127.0.0.1:" + std::to_string(stalled.port()) + "/slow.html");
  stalled.Finish();
  // The click was taken by the fetch's pumping, and did nothing.
  MSG left;
  EXPECT_FALSE(PeekMessageA(&left, Shell().ViewWindow, WM_RBUTTONDOWN, WM_RBUTTONDOWN, PM_NOREMOVE));
  EXPECT_TRUE(g_checkpoints.empty());
  EXPECT_EQ(server_.Requests().size(), 1u);
}

}  // namespace
}  // namespace kestrel
