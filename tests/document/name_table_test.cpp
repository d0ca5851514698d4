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

// Find answers what Intern would, without storing: null for a name not stored (or no longer
// held after a colliding name took its place), the stored copy otherwise.
TEST(NameTable, FindAnswersWhatInternWouldWithoutStoring) {
  TreeStorage storage;
  NameTable names;
  EXPECT_EQ(names.Find("td", 2), nullptr);
  EXPECT_EQ(names.Find("td", 2), nullptr);  // the first look-up stored nothing
  char* stored = names.Intern(storage, "td", 2);
  EXPECT_EQ(names.Find("td", 2), stored);
  EXPECT_EQ(names.Find("tdx", 2), stored);
  EXPECT_EQ(names.Find("TD", 2), nullptr);
  EXPECT_EQ(names.Find("t", 1), nullptr);
  // Enough other names that one takes the slot of "td" (n405 does): "td" is then stored
  // again, and Find follows.
  for (int i = 0; i < 2000; ++i) {
    const std::string other = "n" + std::to_string(i);
    names.Intern(storage, other.data(), other.size());
  }
  EXPECT_EQ(names.Find("td", 2), nullptr);
  char* again = names.Intern(storage, "td", 2);
  EXPECT_NE(again, stored);
  EXPECT_EQ(names.Find("td", 2), again);
}

}  // namespace
}  // namespace kestrel
