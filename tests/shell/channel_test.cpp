/*
 * Tests the channels that carry messages to the page. Each Channel handle pushes text tagged with
 * its channel id into a shared ChannelQueue, and take drains everything queued so far. A delivery
 * with no message marks the end of a stream. page_changed discards deliveries meant for the
 * previous document. The queue's callback fires when it should wake the window. The file also
 * checks delivery_script, which builds the script that hands deliveries to the page, and
 * channel_named_by, which reads a channel reference from JSON.
 */
#include "shell/channels/channel.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

namespace quorvel_shell {
namespace {

class ChannelTest : public ::testing::Test {
 protected:
  std::shared_ptr<ChannelQueue> queue = std::make_shared<ChannelQueue>([this] { ++wakes; });
  int wakes = 0;
};

TEST_F(ChannelTest, DeliversMessagesInOrderAndNothingAfterTheEnd) {
  const Channel channel(queue, queue->page(), 7);
  EXPECT_TRUE(channel.send("1"));
  EXPECT_TRUE(channel.send(R"({"a":2})"));
  channel.end();
  EXPECT_FALSE(channel.send("3"));
  // Ending twice still queues a single end marker, and a send after the end is refused and adds
  // nothing.
  channel.end();
  EXPECT_EQ(queue->take(), (std::vector<ChannelDelivery>{{7, "1"}, {7, R"({"a":2})"}, {7, std::nullopt}}));
  EXPECT_TRUE(queue->take().empty());
}

TEST_F(ChannelTest, TheLastHandleGoneEndsTheStream) {
  {
    const Channel channel(queue, queue->page(), 3);
    // The copy shares the original's stream, so the end marker is queued only once both handles
    // are gone.
    const Channel copy = channel;
    copy.send("1");
  }
  EXPECT_EQ(queue->take(), (std::vector<ChannelDelivery>{{3, "1"}, {3, std::nullopt}}));
}

TEST_F(ChannelTest, WakesTheWindowOnlyWhenAnEmptyQueueFillsUp) {
  const Channel channel(queue, queue->page(), 1);
  channel.send("1");
  channel.send("2");
  // The second send finds the queue already non-empty and does not wake again. Once take empties
  // the queue, the next send wakes a second time.
  EXPECT_EQ(wakes, 1);
  queue->take();
  channel.send("3");
  EXPECT_EQ(wakes, 2);
}

TEST_F(ChannelTest, ANewDocumentDropsWhatWasQueuedForTheOldOne) {
  const Channel old_page(queue, queue->page(), 1);
  old_page.send("queued");
  queue->page_changed();
  // A channel opened before page_changed is tied to the old page: both its queued message and its
  // later send are dropped, and only the new page's message survives.
  old_page.send("late");
  const Channel new_page(queue, queue->page(), 1);
  new_page.send("fresh");
  EXPECT_EQ(queue->take(), (std::vector<ChannelDelivery>{{1, "fresh"}}));
}

TEST_F(ChannelTest, KeepsEachSendersOrderUnderConcurrentSends) {
  constexpr int kSenders = 4;
  constexpr int kMessages = 2000;
  std::vector<Channel> channels;
  for (int sender = 0; sender < kSenders; ++sender) channels.emplace_back(queue, queue->page(), sender);
  std::vector<std::thread> threads;
  for (int sender = 0; sender < kSenders; ++sender) {
    threads.emplace_back([&, sender] {
      for (int i = 0; i < kMessages; ++i) channels[sender].send(std::to_string(i));
    });
  }
  for (auto& thread : threads) thread.join();
  std::vector<int> next(kSenders, 0);
  for (const auto& delivery : queue->take()) {
    ASSERT_TRUE(delivery.message);
    // Deliveries from different senders may interleave, but each sender's numbers must arrive as
    // 0, 1, 2 and so on in order.
    EXPECT_EQ(*delivery.message, std::to_string(next[delivery.channel]++));
  }
  EXPECT_EQ(next, std::vector<int>(kSenders, kMessages));
}

TEST(DeliveryScriptTest, PutsMessagesInAsLiteralsAndEndsAsSingleEntries) {
  // Message texts are put into the script as raw JSON, not quoted again, so {"index":0} stays an
  // object. An end marker is the channel id alone in its own array.
  EXPECT_EQ(delivery_script({{2, R"({"index":0})"}, {2, "\"x\""}, {2, std::nullopt}}),
            R"(window.__quorvelDeliver&&window.__quorvelDeliver([[2,{"index":0}],[2,"x"],[2]]);)");
}

TEST(ChannelNamedByTest, ReadsOnlyTheChannelObject) {
  using nlohmann::json;
  // Only an object holding exactly this one key with a non-negative integer counts as a channel
  // reference. A negative number, a string, an extra key, an empty object, a bare number or null
  // all give nothing.
  EXPECT_EQ(channel_named_by(json{{"__quorvelChannel", 5}}), std::optional<ChannelId>(5));
  for (const json& other : {json(5), json{{"__quorvelChannel", -1}}, json{{"__quorvelChannel", "5"}},
                            json{{"__quorvelChannel", 5}, {"x", 1}}, json::object(), json()}) {
    EXPECT_EQ(channel_named_by(other), std::nullopt) << other.dump();
  }
}

}  // namespace
}  // namespace quorvel_shell
