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

// Every page of the folder, by name, so that a failure says which page changed.
std::vector<std::string> PageNames() {
  const std::filesystem::path folder = std::filesystem::path(KESTREL_FIXTURES) / "pages";
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".html") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class GoldenPage : public testing::TestWithParam<std::string> {};

TEST_P(GoldenPage, DumpsAsReviewed) {
  const std::filesystem::path folder = std::filesystem::path(KESTREL_FIXTURES) / "pages";
  const std::filesystem::path page = folder / (GetParam() + ".html");
  const std::filesystem::path expected = folder / (GetParam() + ".expected.txt");
  ASSERT_TRUE(std::filesystem::exists(expected)) << "no reviewed output for " << page;
  const std::string reviewed = FileBytes(expected);
  // A page that shows nothing would match an empty file whatever the painters did.
  ASSERT_FALSE(reviewed.empty());
  std::vector<std::string> arguments = Words(FileBytes(folder / (GetParam() + ".args")));
  arguments.push_back(page.string());
  const TestFolder work;
  const testing_cli::DumpRun run = RunDumpWith(arguments, work.path());
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.out, reviewed);
}

INSTANTIATE_TEST_SUITE_P(Pages, GoldenPage, testing::ValuesIn(PageNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace kestrel
