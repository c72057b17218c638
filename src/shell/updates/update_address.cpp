#include "shell/updates/update_address.hpp"

#include <glib.h>

#include <memory>
#include <optional>

namespace quorvel_shell {
namespace {

struct Parts {
  std::string scheme;
  std::string host;
};

// The address's scheme (lower case) and host, when it parses as an absolute
// address with a host.
std::optional<Parts> parts_of(std::string_view address) {
  const std::string text(address);
  std::unique_ptr<GUri, decltype(&g_uri_unref)> uri(g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr), &g_uri_unref);
  if (!uri || g_uri_get_host(uri.get()) == nullptr || *g_uri_get_host(uri.get()) == '\0') return std::nullopt;
  std::unique_ptr<gchar, decltype(&g_free)> scheme(g_ascii_strdown(g_uri_get_scheme(uri.get()), -1), &g_free);
  return Parts{scheme.get(), g_uri_get_host(uri.get())};
}

}  // namespace

tl::expected<void, std::string> check_update_address(std::string_view address, const UpdateAddressPolicy& policy) {
  const auto parts = parts_of(address);
  if (!parts) return tl::make_unexpected("update address is not a valid address: " + std::string(address));
  if (parts->scheme == "https") return {};
  if (policy.allow_loopback_http && is_loopback_http(address)) return {};
  return tl::make_unexpected("update address must use HTTPS: " + std::string(address));
}

bool is_loopback_http(std::string_view address) {
  const auto parts = parts_of(address);
  return parts && parts->scheme == "http" && parts->host == "127.0.0.1";
}

}  // namespace quorvel_shell
