#pragma once

#include <memory>
#include <utility>

namespace quorvel_domain::school::events {

// A value kept in an allocation of its own and copied deeply. One event kind
// carries a whole school snapshot; boxing it keeps every other event small
// while events stay plain values that copy and compare by content.
template <typename T>
class Boxed {
 public:
  Boxed() : value_(std::make_unique<T>()) {}
  explicit Boxed(T value) : value_(std::make_unique<T>(std::move(value))) {}
  Boxed(const Boxed& other) : value_(std::make_unique<T>(*other.value_)) {}
  Boxed(Boxed&& other) noexcept = default;
  Boxed& operator=(const Boxed& other) {
    if (this != &other) value_ = std::make_unique<T>(*other.value_);
    return *this;
  }
  Boxed& operator=(Boxed&& other) noexcept = default;
  ~Boxed() = default;

  // Holds a value except after it was moved from; a moved-from box is only
  // assigned to or destroyed.
  const T& operator*() const { return *value_; }
  const T* operator->() const { return value_.get(); }

  bool operator==(const Boxed& other) const { return *value_ == *other.value_; }

 private:
  std::unique_ptr<T> value_;
};

}  // namespace quorvel_domain::school::events
