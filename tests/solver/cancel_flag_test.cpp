/*
 * Tests a cancellation flag whose copies share one state and one callback slot. Registering after
 * a cancel runs the callback at once and returns an inactive registration. A cancel runs the
 * slot's callback once, then drops it. A new registration drops the previous callback unrun, and
 * ending any registration empties the slot, even one a later registration filled. Probe counts
 * runs and counts callbacks still alive through the use count of a shared token each callback
 * captures.
 */
#include "application/optimizer/cancel_flag.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

namespace {

using quorvel_application::optimizer::CancelFlag;
using quorvel_application::optimizer::CancelRegistration;

// Counts runs and destructions of the callbacks it makes.
struct Probe {
  std::atomic<int> runs{0};
  std::shared_ptr<int> alive = std::make_shared<int>(0);

  CancelFlag::Callback callback() {
    // The captured token copy raises alive's use count for as long as this callback exists.
    return [this, token = alive] { ++runs; };
  }
  // Subtract one for Probe's own reference.
  long holders() const { return alive.use_count() - 1; }
};

TEST(CancelFlag, IsSharedByEveryCopyAndNeverReset) {
  CancelFlag flag;
  const CancelFlag copy = flag;
  EXPECT_FALSE(flag.is_cancelled());
  copy.cancel();
  EXPECT_TRUE(flag.is_cancelled());
  flag.cancel();
  EXPECT_TRUE(copy.is_cancelled());
}

TEST(CancelFlag, CancelBeforeRegisterRunsTheCallbackAtOnce) {
  CancelFlag flag;
  flag.cancel();
  Probe probe;
  {
    const auto registration = flag.register_callback(probe.callback());
    EXPECT_FALSE(registration.active());
    EXPECT_EQ(probe.runs, 1);
    // The flag kept no copy of the callback after running it.
    EXPECT_EQ(probe.holders(), 0);
  }
  EXPECT_EQ(probe.runs, 1);
}

TEST(CancelFlag, CancelRunsTheRegisteredCallbackOnce) {
  CancelFlag flag;
  Probe probe;
  const auto registration = flag.register_callback(probe.callback());
  EXPECT_TRUE(registration.active());
  EXPECT_EQ(probe.runs, 0);
  flag.cancel();
  // The second cancel finds the slot empty, so the run count stays 1.
  flag.cancel();
  EXPECT_EQ(probe.runs, 1);
  EXPECT_EQ(probe.holders(), 0);
}

TEST(CancelFlag, ASecondRegistrationReplacesTheFirstUnrun) {
  CancelFlag flag;
  Probe first;
  Probe second;
  const auto one = flag.register_callback(first.callback());
  const auto two = flag.register_callback(second.callback());
  EXPECT_EQ(first.holders(), 0);  // destroyed without running
  flag.cancel();
  EXPECT_EQ(first.runs, 0);
  EXPECT_EQ(second.runs, 1);
}

TEST(CancelFlag, EndingARegistrationEmptiesTheSlot) {
  CancelFlag flag;
  Probe probe;
  { const auto registration = flag.register_callback(probe.callback()); }
  EXPECT_EQ(probe.holders(), 0);
  flag.cancel();
  EXPECT_EQ(probe.runs, 0);
}

TEST(CancelFlag, EndingAFirstOverlappingRegistrationRemovesTheSecondsCallback) {
  CancelFlag flag;
  Probe first;
  Probe second;
  std::optional<CancelRegistration> one(flag.register_callback(first.callback()));
  const auto two = flag.register_callback(second.callback());
  one.reset();
  EXPECT_EQ(second.holders(), 0);
  flag.cancel();
  // Ending the first registration cleared the second's callback, so the cancel finds nothing to
  // run.
  EXPECT_EQ(first.runs + second.runs, 0);
}

TEST(CancelFlag, EndingARegistrationAfterCancelDoesNothing) {
  CancelFlag flag;
  Probe probe;
  {
    const auto registration = flag.register_callback(probe.callback());
    flag.cancel();
  }
  EXPECT_EQ(probe.runs, 1);
}

TEST(CancelFlag, CancelRacingRegisterRunsTheCallbackExactlyOnce) {
  // The rounds vary how the cancel in the other thread interleaves with register_callback. In
  // either order the callback must run exactly once.
  for (int round = 0; round < 2000; ++round) {
    CancelFlag flag;
    Probe probe;
    std::atomic<bool> go{false};
    std::thread canceller([&] {
      // Spin until the main thread is about to register, so the two calls overlap as closely as
      // possible.
      while (!go.load()) {
      }
      flag.cancel();
    });
    go.store(true);
    {
      const auto registration = flag.register_callback(probe.callback());
      // The join happens while the registration is alive, so the cancel always precedes its end.
      canceller.join();
    }
    ASSERT_EQ(probe.runs, 1) << "round " << round;
    ASSERT_TRUE(flag.is_cancelled());
  }
}

}  // namespace
