#pragma once

// Channels carry a stream of messages from the shell to one handler on the
// page while a command runs. The page creates the channel and passes it in
// the command's arguments as {"__quorvelChannel": <id>}; the shell sends JSON
// texts over it from any thread and ends it once. Every window has one
// ChannelQueue: sends append to it, and the window's main loop takes what has
// gathered and delivers it to the page as one script call, in order.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "common/mutex.hpp"

namespace quorvel_shell {

using ChannelId = std::uint64_t;

// The key of the object by which a page names one of its channels.
inline constexpr std::string_view kChannelKey = "__quorvelChannel";

// The channel a JSON value names, if it is a channel object.
std::optional<ChannelId> channel_named_by(const nlohmann::json& value);

// One entry for the page: a message, or the end mark of its channel.
struct ChannelDelivery {
  ChannelId channel = 0;
  std::optional<std::string> message;  // none: the stream has ended

  bool operator==(const ChannelDelivery&) const = default;
};

// The script that hands one batch to the page's bridge. Messages are JSON
// texts and go into the script as literals, so the page parses each once.
std::string delivery_script(const std::vector<ChannelDelivery>& batch);

class ChannelQueue {
 public:
  // `wake` is called, from the sending thread, whenever a delivery arrives in
  // an empty queue: the window then schedules a `take` on its main loop.
  explicit ChannelQueue(std::function<void()> wake) : wake_(std::move(wake)) {}

  // The document now in the window. Channels belong to the document whose
  // request named them; a new document drops what was queued for the old one
  // and what is sent to its channels later.
  std::uint64_t page() const;
  void page_changed();

  // Everything queued, oldest first.
  std::vector<ChannelDelivery> take();

  // Appends unless `page` is no longer the window's document.
  void push(std::uint64_t page, ChannelDelivery delivery);

 private:
  std::function<void()> wake_;
  mutable quorvel_common::Mutex mutex_;
  std::uint64_t page_ QUORVEL_GUARDED_BY(mutex_) = 0;
  std::deque<ChannelDelivery> queue_ QUORVEL_GUARDED_BY(mutex_);
  bool wake_pending_ QUORVEL_GUARDED_BY(mutex_) = false;
};

// A handle on one channel; copies share it. The stream ends at `end()` or
// when the last copy goes, and nothing is delivered after its end.
class Channel {
 public:
  Channel(std::shared_ptr<ChannelQueue> queue, std::uint64_t page, ChannelId id);

  ChannelId id() const;
  // Queues one message, which must be a JSON text; false once the stream has
  // ended (the message is dropped).
  bool send(std::string json_text) const;
  void end() const;

 private:
  struct Stream;
  std::shared_ptr<Stream> stream_;
};

// Opens the channels that one request names, for the document that sent it.
class ChannelOpener {
 public:
  ChannelOpener() = default;
  ChannelOpener(std::shared_ptr<ChannelQueue> queue, std::uint64_t page) : queue_(std::move(queue)), page_(page) {}

  Channel open(ChannelId id) const { return Channel(queue_, page_, id); }

 private:
  std::shared_ptr<ChannelQueue> queue_;
  std::uint64_t page_ = 0;
};

}  // namespace quorvel_shell
