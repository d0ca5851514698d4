// Host look-ups that take their time: the window is pumped while the answer is awaited, and a
// Quit meanwhile ends the wait at once.
#include "net/host_look_up.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "feedback/feedback.h"
#include "feedback/feedback_recorder.h"
#include "net/connect_host.h"

namespace kestrel {
namespace {

// A look-up that answers only when the test lets it. It outlives every test, since a look-up
// abandoned by Quit ends after its test.
struct Gate {
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;
};
Gate& TheGate() {
  static Gate* gate = new Gate;  // never destroyed: a detached look-up may still wait on it
  return *gate;
}

void OpenGate() {
  Gate& gate = TheGate();
  const std::lock_guard lock(gate.mutex);
  gate.open = true;
  gate.opened.notify_all();
}

bool GatedLookUp(const std::string& host, std::uint32_t& address) {
  Gate& gate = TheGate();
  std::unique_lock lock(gate.mutex);
  gate.opened.wait(lock, [&] { return gate.open; });
  if (host != "slow.test") return false;
  address = 0x0A0B0C0D;
  return true;
}

class HostLookUpTest : public testing::Test {
 protected:
  void SetUp() override {
    {
      const std::lock_guard lock(TheGate().mutex);
      TheGate().open = false;
    }
  }
  void TearDown() override { OpenGate(); }
};

// Counts the pumps and opens the gate at the third, as a name server that answers late.
struct LatePump {
  LatePump() {
    table.pump_messages = [](void* context) {
      if (++static_cast<LatePump*>(context)->pumps == 3) OpenGate();
      return PumpResult::Continue;
    };
  }
  int pumps = 0;
  Feedback table = SilentFeedback(this);
};

TEST_F(HostLookUpTest, ALateAnswerArrivesWhileTheWindowIsPumped) {
  struct Case {
    const char* host;
    LookUpResult result;
  };
  for (const Case c : {Case{"slow.test", LookUpResult::Found},
                       Case{"absent.test", LookUpResult::NotFound}}) {
    SCOPED_TRACE(c.host);
    {
      const std::lock_guard lock(TheGate().mutex);
      TheGate().open = false;
    }
    LatePump pump;
    const Feedback* previous = InstallFeedback(&pump.table);
    std::uint32_t address = 0;
    EXPECT_EQ(LookUpPumping(GatedLookUp, c.host, address), c.result);
    InstallFeedback(previous);
    EXPECT_GE(pump.pumps, 3);
    EXPECT_EQ(address, c.result == LookUpResult::Found ? 0x0A0B0C0Du : 0u);
  }
}

TEST_F(HostLookUpTest, QuitEndsTheWaitAndTheLookUpIsLeftToFinish) {
  FeedbackRecorder recorder;
  recorder.set_pumps_before_quit(2);
  std::uint32_t address = 0;
  EXPECT_EQ(LookUpPumping(GatedLookUp, "slow.test", address), LookUpResult::Quit);
  EXPECT_EQ(address, 0u);
  EXPECT_EQ(std::count(recorder.lines().begin(), recorder.lines().end(), "pump"), 3);
}

TEST_F(HostLookUpTest, ConnectHostGivesUpQuietlyWhenTheUserQuitsDuringTheLookUp) {
  FeedbackRecorder recorder;
  recorder.set_pumps_before_quit(1);
  ConnectState state;
  state.LookUp = GatedLookUp;
  bool quit = false;
  EXPECT_EQ(ConnectHost(state, "slow.test", 80, &quit), kNoSocket);
  StopSocketsIfStarted(state);
  EXPECT_TRUE(quit);
  for (const std::string& line : recorder.lines()) {
    EXPECT_NE(line.rfind("box:", 0), 0u) << line;
  }
}

}  // namespace
}  // namespace kestrel
