#include "document/name_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrel {
namespace {

TEST(NameTable, OneCopyPerNameTellingCaseAndLengthApart) {
  TreeStorage storage;
  NameTable names;
  char* first = names.Intern(storage, "href", 4);
  EXPECT_STREQ(first, "href");
  EXPECT_EQ(names.Intern(storage, "href", 4), first);
  // The bytes given, not the NUL after them, make the name.
  EXPECT_EQ(names.Intern(storage, "hrefs", 4), first);
  const struct {
    const char* name;
    std::size_t length;
  } others[] = {{"HREF", 4}, {"hre", 3}, {"hrefs", 5}, {"", 0}};
  for (const auto& other : others) {
    char* copy = names.Intern(storage, other.name, other.length);
    EXPECT_EQ(std::string(copy), std::string(other.name, other.length));
    EXPECT_NE(copy, first);
  }
}

// More names than the table has slots: those that collide are stored again, and every
// answer still spells its own name.
TEST(NameTable, CollidingNamesStillAnswerThemselves) {
  TreeStorage storage;
  NameTable names;
  std::vector<std::string> spelled;
  for (int i = 0; i < 2000; ++i) spelled.push_back("n" + std::to_string(i));
  for (int round = 0; round < 2; ++round) {
    for (const std::string& name : spelled) {
      EXPECT_EQ(names.Intern(storage, name.data(), name.size()), name);
    }
  }
}

}  // namespace
}  // namespace kestrel
