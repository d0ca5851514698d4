#include "net/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "net/temp_file.h"

namespace kestrel {
namespace {

std::string WithSeparator(std::string directory) { return directory + kDirectorySeparator; }

// A directory of the test's own, removed afterwards.
class TempDirTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("kestrel-temp-dir-" + std::string(testing::UnitTest::GetInstance()
                                                   ->current_test_info()
                                                   ->name()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::string Directory(const std::string& name) {
    const std::filesystem::path path = root_ / name;
    std::filesystem::create_directories(path);
    return path.string();
  }
  std::string Missing(const std::string& name) { return (root_ / name / "missing").string(); }

  std::filesystem::path root_;
};

TEST_F(TempDirTest, TakesTheFirstWritableCandidateInOrder) {
  TempDirSources sources;
  sources.temp = Missing("temp");
  sources.tmp = Directory("tmp");  // not tried: TEMP was set, even though it is unusable
  sources.start_directory = Missing("start");
  sources.program_path = WithSeparator(Directory("program")) + "kestrel.exe";
  sources.userprofile = Directory("profile");
  sources.last_resort = Directory("last");

  EXPECT_EQ(TempDirCandidates(sources),
            (std::vector<std::string>{WithSeparator(sources.temp),
                                      WithSeparator(sources.start_directory),
                                      WithSeparator(Directory("program")),
                                      WithSeparator(sources.userprofile),
                                      WithSeparator(sources.last_resort)}));
  // The program's folder is the first that works; CanWriteTemp takes its probe away again.
  EXPECT_EQ(FindTempDir(sources), WithSeparator(Directory("program")));
  EXPECT_FALSE(std::filesystem::exists(root_ / "program" / "tempfile.tmp"));
}

// A link planted where a temporary file is made is never written through: the probe and the
// files of a fetch refuse it, and the file it points at keeps its bytes.
TEST_F(TempDirTest, ALinkAtATemporaryNameIsNotFollowed) {
  const std::filesystem::path victim = root_ / "victim.txt";
  std::ofstream(victim) << "precious";
  const std::string directory = Directory("shared");
  std::error_code error;
  for (const char* name : {"tempfile.tmp", "TEMPFILE.HTM"}) {
    std::filesystem::create_symlink(victim, root_ / "shared" / name, error);
    if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
  }
  EXPECT_FALSE(CanWriteTemp(WithSeparator(directory)));
  for (const TempFileMode mode : {TempFileMode::Replace, TempFileMode::Exclusive}) {
    EXPECT_EQ(CreateTempFile((root_ / "shared" / "TEMPFILE.HTM").string(), mode), nullptr);
  }
  std::ifstream in(victim);
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, "precious");
}

TEST_F(TempDirTest, AnExclusiveTemporaryFileMustBeNew) {
  const std::string path = (root_ / "KD.HTM").string();
  std::FILE* file = CreateTempFile(path, TempFileMode::Exclusive);
  ASSERT_NE(file, nullptr);
  std::fputs("mine", file);
  std::fclose(file);
  EXPECT_EQ(CreateTempFile(path, TempFileMode::Exclusive), nullptr);
  // The browser's own names are emptied and written again.
  file = CreateTempFile(path, TempFileMode::Replace);
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST_F(TempDirTest, FirstNonEmptyEnvironmentNamesWin) {
  TempDirSources sources;
  sources.homepath = Directory("homepath");
  sources.windir = Directory("windir");
  EXPECT_EQ(TempDirCandidates(sources),
            (std::vector<std::string>{WithSeparator(sources.homepath),
                                      WithSeparator(sources.windir)}));
  EXPECT_EQ(FindTempDir(sources), WithSeparator(sources.homepath));
}

TEST_F(TempDirTest, NothingWritableGivesEmpty) {
  TempDirSources sources;
  sources.temp = Missing("a");
  sources.last_resort = Missing("b");
  EXPECT_EQ(FindTempDir(sources), "");
  EXPECT_FALSE(CanWriteTemp(WithSeparator(Missing("c"))));
}

TEST(TempDirCandidates, SeparatorsAreCharactersNotBytes) {
  TempDirSources sources;
  const std::string separator(1, kDirectorySeparator);
  sources.temp = "dir" + separator;  // already ends in one
  // A folder named with a kanji whose trail byte is 0x5C, the byte of a backslash.
  sources.start_directory = "C:" + separator + "\x95\x5c";
  const std::vector<std::string> candidates = TempDirCandidates(sources);
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0], "dir" + separator);
  EXPECT_EQ(candidates[1], "C:" + separator + "\x95\x5c" + separator);
}

TEST(TempDirCandidates, LeavesOutDirectoriesTooLongForAFileName) {
  TempDirSources sources;
  sources.temp = std::string(kMaxTempDirBytes - 1, 'd');
  sources.start_directory = std::string(kMaxTempDirBytes, 'd');
  const std::vector<std::string> candidates = TempDirCandidates(sources);
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_EQ(candidates[0].size(), kMaxTempDirBytes);
}

}  // namespace
}  // namespace kestrel
