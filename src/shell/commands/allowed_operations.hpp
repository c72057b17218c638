#pragma once

#include <span>
#include <string_view>

namespace quorvel_shell {

// The built-in operations that the window's own content may call, named
// "module.operation". The table is data: every call of a built-in operation
// is checked against it before anything runs, and anything outside it is
// refused, whether or not this platform implements it.
std::span<const std::string_view> allowed_operations();

bool is_allowed_operation(std::string_view name);

}  // namespace quorvel_shell
