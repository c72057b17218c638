/*
 * Channel sends go through a shared Stream that stamps each delivery with its page and channel id
 * and pushes it into the window's ChannelQueue. The queue drops deliveries stamped with an old
 * page, calls wake only for the first push since the last take, and take drains everything in
 * order. delivery_script turns one drained batch into a single script call whose entries are [id,
 * message] or [id] for an end mark.
 */
#include "shell/channels/channel.hpp"

#include <nlohmann/json.hpp>

namespace quorvel_shell {

std::optional<ChannelId> channel_named_by(const nlohmann::json& value) {
  if (!value.is_object() || value.size() != 1) return std::nullopt;
  const auto member = value.find(kChannelKey);
  // Exactly one member is required: {"__quorvelChannel": 7} names 7, while an extra member or a
  // negative id names nothing.
  if (member == value.end() || !member->is_number_integer() || member->get<std::int64_t>() < 0) return std::nullopt;
  return member->get<ChannelId>();
}

std::string delivery_script(const std::vector<ChannelDelivery>& batch) {
  // Reserves 64 characters for the wrapper and 24 per entry for its id and punctuation, plus each
  // message's length.
  std::size_t size = 64;
  for (const auto& delivery : batch) size += 24 + (delivery.message ? delivery.message->size() : 0);
  std::string script;
  script.reserve(size);
  script += "window.__quorvelDeliver&&window.__quorvelDeliver([";
  bool first = true;
  for (const auto& delivery : batch) {
    if (!first) script += ',';
    first = false;
    script += '[';
    script += std::to_string(delivery.channel);
    // An end mark is written as [id] alone: a message {"a":1} on channel 3 then its end gives
    // ([[3,{"a":1}],[3]]).
    if (delivery.message) {
      script += ',';
      script += *delivery.message;
    }
    script += ']';
  }
  script += "]);";
  return script;
}

std::uint64_t ChannelQueue::page() const {
  quorvel_common::MutexLock lock(mutex_);
  return page_;
}

void ChannelQueue::page_changed() {
  quorvel_common::MutexLock lock(mutex_);
  ++page_;
  queue_.clear();
}

std::vector<ChannelDelivery> ChannelQueue::take() {
  quorvel_common::MutexLock lock(mutex_);
  std::vector<ChannelDelivery> batch(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
  queue_.clear();
  // Clearing the flag makes the next push call wake again.
  wake_pending_ = false;
  return batch;
}

void ChannelQueue::push(std::uint64_t page, ChannelDelivery delivery) {
  bool wake = false;
  {
    quorvel_common::MutexLock lock(mutex_);
    if (page != page_) return;
    queue_.push_back(std::move(delivery));
    // Only the first push since the last take wakes the window; later ones are picked up by the
    // take already scheduled.
    wake = !wake_pending_;
    wake_pending_ = true;
  }
  // wake runs outside the queue's lock.
  if (wake && wake_) wake_();
}

struct Channel::Stream {
  std::shared_ptr<ChannelQueue> queue;
  std::uint64_t page = 0;
  ChannelId id = 0;
  // So that no send slips in behind the end mark.
  quorvel_common::Mutex mutex;
  bool ended QUORVEL_GUARDED_BY(mutex) = false;

  bool send(std::optional<std::string> message) {
    quorvel_common::MutexLock lock(mutex);
    // A Stream from a default ChannelOpener has no queue and refuses every send.
    if (ended || !queue) return false;
    // An empty message is the end mark, so a second end returns false and queues nothing.
    ended = !message;
    queue->push(page, ChannelDelivery{id, std::move(message)});
    return true;
  }

  // The last copy going ends the stream unless end already did, which makes this a no-op.
  ~Stream() { send(std::nullopt); }
};

Channel::Channel(std::shared_ptr<ChannelQueue> queue, std::uint64_t page, ChannelId id)
    : stream_(std::make_shared<Stream>()) {
  stream_->queue = std::move(queue);
  stream_->page = page;
  stream_->id = id;
}

ChannelId Channel::id() const { return stream_->id; }

bool Channel::send(std::string json_text) const { return stream_->send(std::move(json_text)); }

void Channel::end() const { stream_->send(std::nullopt); }

}  // namespace quorvel_shell
