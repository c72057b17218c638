#pragma once

#include <utility>

#include <tl/expected.hpp>

namespace quorvel_common {

// Errors are values across every layer: an operation returns its value or the
// error of its own layer. A result left unread is a failure that went
// unnoticed, so the compiler refuses to let one drop; where a caller means to
// drop one (replay drops refused events), it says so with a cast to void.
template <typename T, typename E>
class [[nodiscard]] Result : public tl::expected<T, E> {
 public:
  using tl::expected<T, E>::expected;
  Result(tl::expected<T, E> other) : tl::expected<T, E>(std::move(other)) {}  // the same value
};

using tl::make_unexpected;
using tl::unexpected;

}  // namespace quorvel_common

// The early returns of every layer. The error is returned as it is; the
// caller's result type converts it when it holds a wider error.

// Returns the error of `expr`, a Result, when it failed.
#define QUORVEL_TRY(expr)                                                                                         \
  do {                                                                                                            \
    if (auto quorvel_try_ = (expr); !quorvel_try_) return ::tl::make_unexpected(std::move(quorvel_try_).error()); \
  } while (false)

// Declares `var` as the value of `expr`, a Result, or returns its error.
#define QUORVEL_TRY_ASSIGN(var, expr)                                                 \
  auto var##_result_ = (expr);                                                        \
  if (!var##_result_) return ::tl::make_unexpected(std::move(var##_result_).error()); \
  auto var = std::move(*var##_result_)
