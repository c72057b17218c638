// When a silent solver host is overdue, worked out from what its solve has
// seen, without waiting for any of it.

#include "kelvane/native/host_deadline.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <optional>
#include <string>

namespace {

using kelvane::native::HostDeadline;
using kelvane::native::HostTimes;
using Clock = HostDeadline::Clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

// An arbitrary send time; every expected deadline is measured as an offset from it.
const Clock::time_point sent = Clock::time_point() + std::chrono::hours(1);

// The expected graces are 5 s for limits up to 20 s, and past that a quarter of the limit rounded
// up to whole seconds: 21 gives 6, 36 gives 9, 60 gives 15. A negative limit gets the 5 s floor.
TEST(HostDeadline, TheGracePastATimeLimitGrowsWithTheLimit) {
  const struct {
    double limit;
    Clock::duration grace;
  } cases[] = {
      {0.0, seconds(5)},  {0.5, seconds(5)},  {8.0, seconds(5)},   {20.0, seconds(5)},
      {21.0, seconds(6)}, {36.0, seconds(9)}, {60.0, seconds(15)}, {-3.0, seconds(5)},
  };
  for (const auto& c : cases) EXPECT_EQ(HostDeadline::limit_grace(c.limit), c.grace) << c.limit;
}

// Going by the rows, the HostTimes fields are the send time, when the search began, when a stop
// came and the time limit in seconds. Without a start, the due time is 30 s plus any limit plus 5
// s: 30 + 5 = 35, or 30 + 2 + 5 = 37. A stop before the start counts from the start: 20 + 5 = 25.
// A limit counts from the start plus its grace: 1 + 0.5 + 5 = 6.5. When both apply, the earlier
// wins: 0.5 + 5 = 5.5 beats 3 + 5 = 8. An infinite limit gives no deadline.
TEST(HostDeadline, AStopOrALimitCountsOnlyOnceTheSearchBegan) {
  const std::string of_the_stop = "did not answer within 5 s of the stop";
  const std::string of_beginning = "did not answer the stop within 5 s of beginning its search";
  const std::string never_began = "did not begin its search within 30 s";
  const struct {
    const char* name;
    HostTimes times;
    std::optional<Clock::duration> due;  // after `sent`; none: nothing bounds the host
    std::string missed;
  } cases[] = {
      {"neither a stop nor a limit", {sent, std::nullopt, std::nullopt, std::nullopt}, std::nullopt, ""},
      {"neither, the search began", {sent, sent + seconds(1), std::nullopt, std::nullopt}, std::nullopt, ""},
      {"a stop before the start, the search never began",
       {sent, std::nullopt, sent, std::nullopt},
       seconds(35),
       never_began},
      {"a stop before the start, a search slow to begin",
       {sent, sent + seconds(20), sent, std::nullopt},
       seconds(25),
       of_beginning},
      {"a stop while the model is parsed",
       {sent, sent + seconds(20), sent + seconds(12), std::nullopt},
       seconds(25),
       of_beginning},
      {"a stop after the search began",
       {sent, sent + seconds(1), sent + seconds(8), std::nullopt},
       seconds(13),
       of_the_stop},
      {"a short limit",
       {sent, sent + seconds(1), std::nullopt, 0.5},
       seconds(1) + milliseconds(5500),
       "did not answer within 5 s of its time limit"},
      {"a long limit",
       {sent, sent + seconds(2), std::nullopt, 60.0},
       seconds(77),
       "did not answer within 15 s of its time limit"},
      {"a limit, the search never began", {sent, std::nullopt, std::nullopt, 2.0}, seconds(37), never_began},
      {"a limit passed before a stop's grace",
       {sent, sent, sent + seconds(3), 0.5},
       milliseconds(5500),
       "did not answer within 5 s of its time limit"},
      {"a stop before a long limit", {sent, sent, sent + seconds(3), 60.0}, seconds(8), of_the_stop},
      {"a stop at the moment the search began",
       {sent, sent + seconds(2), sent + seconds(2), std::nullopt},
       seconds(7),
       of_the_stop},
      {"a limit too long to hold a host to",
       {sent, sent, std::nullopt, std::numeric_limits<double>::infinity()},
       std::nullopt,
       ""},
  };
  // Every row is checked, and a row's name is printed on failure.
  for (const auto& c : cases) {
    const auto due = HostDeadline::due(c.times);
    ASSERT_EQ(due.has_value(), c.due.has_value()) << c.name;
    // The presence was already asserted; a row without a deadline has nothing more to compare.
    if (!due) continue;
    // The deadline is checked as an offset from sent, matching how the rows are written.
    EXPECT_EQ(due->at - sent, *c.due) << c.name;
    EXPECT_EQ(due->missed, c.missed) << c.name;
  }
}

}  // namespace
