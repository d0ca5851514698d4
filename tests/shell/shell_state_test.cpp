// The shell's one root of the program's records: the current location and the HTTP client's
// records hang off it too, so one reset gives a test a fresh set.
#include "shell/shell_state.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

void ExpectFresh(const ShellState& shell) {
  EXPECT_TRUE(shell.Location.scheme.empty());
  EXPECT_TRUE(shell.Location.host.empty());
  EXPECT_EQ(shell.Location.port, 0);
  EXPECT_TRUE(shell.Location.path.empty());
  EXPECT_TRUE(shell.Location.userinfo.empty());
  EXPECT_EQ(shell.Http.Location, nullptr);
  EXPECT_EQ(shell.Http.ResponseKind, ContentKind::Document);
  EXPECT_FALSE(shell.Http.Running);
  EXPECT_FALSE(shell.Http.Connection.SocketsStarted);
  EXPECT_EQ(shell.History.Current, -1);
}

TEST(ShellState, OneRecordThatAResetMakesAfresh) {
  ResetShell();
  ShellState& shell = Shell();
  EXPECT_EQ(&shell, &Shell());
  ExpectFresh(shell);

  shell.Location = UrlParts{"http", "example.test", 8080, "/dir/page.html", "user:secret"};
  shell.Http.Location = &shell.Location;
  shell.Http.ResponseKind = ContentKind::Image;
  shell.History.Current = 3;
  ResetShell();

  EXPECT_EQ(&shell, &Shell());
  ExpectFresh(Shell());
}

}  // namespace
}  // namespace kestrel
