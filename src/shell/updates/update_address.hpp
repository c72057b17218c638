#pragma once

#include <string>
#include <string_view>

#include <tl/expected.hpp>

namespace quorvel_shell {

// Where update files may come from: HTTPS only. The test program alone may
// also fetch over plain HTTP from 127.0.0.1, where its tests serve them.
struct UpdateAddressPolicy {
  bool allow_loopback_http = false;
};

tl::expected<void, std::string> check_update_address(std::string_view address, const UpdateAddressPolicy& policy);

// True for a plain-HTTP address on 127.0.0.1 (never sent through a proxy).
bool is_loopback_http(std::string_view address);

}  // namespace quorvel_shell
