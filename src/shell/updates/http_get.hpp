#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <tl/expected.hpp>

#include "shell/updates/update_address.hpp"

namespace quorvel_shell {

// What a GET hands its caller: the announced length once the answer's
// headers are in, then the body chunk by chunk. A chunk handler's error ends
// the transfer with that error.
struct HttpBody {
  std::function<void(std::optional<std::uint64_t> content_length)> started;
  std::function<tl::expected<void, std::string>(const unsigned char* bytes, std::size_t length)> chunk;
};

// Fetches `address` over libsoup on the calling thread. Redirects are
// followed (at most five), each target checked by the policy; any answer
// but a success, a body longer than `max_bytes`, or 60 s without progress
// is an error.
tl::expected<void, std::string> http_get(const std::string& address, const UpdateAddressPolicy& policy,
                                         std::uint64_t max_bytes, const HttpBody& body);

}  // namespace quorvel_shell
