#include "shell/runtime/blocking_pool.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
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
    pool.submit([&, i] {
      all_started.arrive_and_wait();
      done[i].set_value();
    });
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
  pool.submit([&] {
    first_may_finish.wait();
    ++finished;
  });
  pool.submit([&] {
    EXPECT_EQ(finished.load(), 1);
    second_done.set_value();
  });
  first_may_finish.open();
  ASSERT_EQ(second_done.get_future().wait_for(std::chrono::minutes(1)), std::future_status::ready);
}

TEST(BlockingPoolTest, IdleThreadsTakeLaterJobs) {
  BlockingPool pool(2, std::chrono::milliseconds(50));
  for (int round = 0; round < 20; ++round) {
    std::promise<void> done;
    pool.submit([&] { done.set_value(); });
    ASSERT_EQ(done.get_future().wait_for(std::chrono::minutes(1)), std::future_status::ready);
  }
}

}  // namespace
}  // namespace quorvel_shell
