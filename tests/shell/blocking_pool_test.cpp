#include "shell/runtime/blocking_pool.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <system_error>
#include <vector>

#include "answers.hpp"

namespace quorvel_shell {
namespace {

TEST(BlockingPoolTest, RunsBlockingJobsSideBySide) {
  constexpr int kJobs = 8;
  BlockingPool pool;
  // Each job waits until every job has started: only side-by-side jobs end.
  std::latch all_started(kJobs);
  std::vector<std::promise<void>> done(kJobs);
  for (int i = 0; i < kJobs; ++i) {
    ASSERT_TRUE(pool.submit([&, i] {
      all_started.arrive_and_wait();
      done[i].set_value();
    }));
  }
  for (auto& job : done) {
    ASSERT_EQ(job.get_future().wait_for(std::chrono::minutes(1)), std::future_status::ready);
  }
}

TEST(BlockingPoolTest, QueuesJobsOnceEveryThreadIsBusy) {
  BlockingPool pool(1);
  testing::Gate first_may_finish;
  std::atomic<int> finished = 0;
  std::promise<void> second_done;
  ASSERT_TRUE(pool.submit([&] {
    first_may_finish.wait();
    ++finished;
  }));
  ASSERT_TRUE(pool.submit([&] {
    EXPECT_EQ(finished.load(), 1);
    second_done.set_value();
  }));
  first_may_finish.open();
  ASSERT_EQ(second_done.get_future().wait_for(std::chrono::minutes(1)), std::future_status::ready);
}

TEST(BlockingPoolTest, IdleThreadsTakeLaterJobs) {
  BlockingPool pool(2, std::chrono::milliseconds(50));
  for (int round = 0; round < 20; ++round) {
    std::promise<void> done;
    ASSERT_TRUE(pool.submit([&] { done.set_value(); }));
    ASSERT_EQ(done.get_future().wait_for(std::chrono::minutes(1)), std::future_status::ready);
  }
}

// A thread that cannot be started takes its job back with it: the job never
// runs, its error says why, and the pool still counts no thread, so the one
// thread it may have starts for the next job.
TEST(BlockingPoolTest, AJobWhoseThreadCannotStartIsGivenBackAndNeverRuns) {
  std::atomic<bool> no_threads = true;
  BlockingPool pool(1, std::chrono::seconds(10), [&](std::function<void()> body) {
    if (no_threads) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    start_detached_thread(std::move(body));
  });
  std::atomic<int> dropped_runs = 0;
  const auto dropped = pool.submit([&] { ++dropped_runs; });
  ASSERT_FALSE(dropped);
  EXPECT_EQ(dropped.error(), "the blocking pool could not start a thread: " +
                                 std::make_error_code(std::errc::resource_unavailable_try_again).message());
  no_threads = false;
  std::promise<void> done;
  ASSERT_TRUE(pool.submit([&] { done.set_value(); }));
  ASSERT_EQ(done.get_future().wait_for(std::chrono::minutes(1)), std::future_status::ready);
  EXPECT_EQ(dropped_runs, 0);
}

}  // namespace
}  // namespace quorvel_shell
