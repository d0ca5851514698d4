/*
 * Checks the text LeftoverMessageText builds: a known window is named and its second argument
 * dropped, while any other window is shown by that argument instead.
 */
#include "shell/message_loop.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

TEST(LeftoverMessageText, NamesTheWindowTheMessageWasFor) {
  // Names shorter than "child" are padded to its five characters, so "main" and "edit" are
  // followed by two spaces.
  EXPECT_EQ(LeftoverMessageText(LeftoverTarget::MainWindow, 0x1234, 15), "main  15");
  EXPECT_EQ(LeftoverMessageText(LeftoverTarget::ViewWindow, 0x1234, 512), "child 512");
  EXPECT_EQ(LeftoverMessageText(LeftoverTarget::AddressField, 0x1234, 0), "edit  0");
  EXPECT_EQ(LeftoverMessageText(LeftoverTarget::Other, 65554, 275), "65554 275");
  // The last argument is printed unsigned and in full, up to 4294967295.
  EXPECT_EQ(LeftoverMessageText(LeftoverTarget::Other, 0, 4294967295u), "0 4294967295");
}

}  // namespace
}  // namespace kestrel
