#pragma once

#include <memory>
#include <utility>

#include "common/json/read.hpp"
#include "common/json/writer.hpp"
#include "common/result.hpp"

namespace quorvel_domain::school::events {

// A value kept in an allocation of its own and copied deeply. One event kind
// carries a whole school snapshot; boxing it keeps every other event small
// while events stay plain values that copy and compare by content.
template <typename T>
class Boxed {
 public:
  Boxed() : value_(std::make_unique<T>()) {}
  explicit Boxed(T value) : value_(std::make_unique<T>(std::move(value))) {}
  Boxed(const Boxed& other) : value_(copy_of(other)) {}
  Boxed(Boxed&& other) noexcept = default;
  Boxed& operator=(const Boxed& other) {
    if (this != &other) value_ = copy_of(other);
    return *this;
  }
  Boxed& operator=(Boxed&& other) noexcept = default;
  ~Boxed() = default;

  // Holds a value except after it was moved from; a moved-from box may be
  // copied, compared, assigned to or destroyed, but not read.
  const T& operator*() const { return *value_; }
  const T* operator->() const { return value_.get(); }

  bool operator==(const Boxed& other) const {
    if (!value_ || !other.value_) return value_ == other.value_;
    return *value_ == *other.value_;
  }

 private:
  static std::unique_ptr<T> copy_of(const Boxed& other) {
    return other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
  }
  std::unique_ptr<T> value_;
};

// JSON: the boxed value's own form.
template <typename T>
void write_json(quorvel_common::json::Writer& out, const Boxed<T>& box) {
  write_json(out, *box);
}
template <typename T>
auto to_json_value(const Boxed<T>& box) -> decltype(to_json_value(*box)) {
  return to_json_value(*box);
}
template <typename T>
quorvel_common::json::Status read_value(const quorvel_common::json::Value& node,
                                        const quorvel_common::json::ReadContext& ctx, Boxed<T>& out) {
  T value{};
  QUORVEL_TRY(read_value(node, ctx, value));
  out = Boxed<T>(std::move(value));
  return {};
}

}  // namespace quorvel_domain::school::events
