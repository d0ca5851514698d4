// Whole pages through kestrel-dump's own steps, compared with the output a person reviewed:
// tests/fixtures/pages/NAME.html is dumped with the options in NAME.args and must give
// NAME.expected.txt byte for byte, form controls drawn in their cells included. After a
// reviewed change, scripts/regen-golden writes the expected files again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "run_dump.h"

namespace kestrel {
namespace {

using testing_cli::FileBytes;
using testing_cli::RunDumpWith;
using testing_cli::TestFolder;

std::vector<std::string> Words(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

TEST(GoldenPages, DumpsMatchTheReviewedOutput) {
  const std::filesystem::path folder = std::filesystem::path(KESTREL_FIXTURES) / "pages";
  std::vector<std::filesystem::path> pages;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".html") pages.push_back(entry.path());
  }
  std::sort(pages.begin(), pages.end());
  ASSERT_GE(pages.size(), 5u);
  const TestFolder work;
  for (const auto& page : pages) {
    SCOPED_TRACE(page.filename().string());
    std::filesystem::path args = page;
    args.replace_extension(".args");
    std::vector<std::string> arguments = Words(FileBytes(args));
    arguments.push_back(page.string());
    const testing_cli::DumpRun run = RunDumpWith(arguments, work.path());
    ASSERT_EQ(run.status, 0) << run.errors;
    std::filesystem::path expected = page;
    expected.replace_extension(".expected.txt");
    ASSERT_TRUE(std::filesystem::exists(expected));
    EXPECT_EQ(run.out, FileBytes(expected));
  }
}

}  // namespace
}  // namespace kestrel
