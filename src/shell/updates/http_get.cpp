/*
 * Downloads one update file over HTTP with libsoup, following redirects by hand so that every
 * address, the first and each redirect target, passes check_update_address before it is requested.
 * Each hop gets a fresh session with its content decoder removed and no proxy for loopback
 * addresses. A successful answer's body goes through read_body, which calls started() and then
 * hands it to the HttpBody in chunks of up to 64 KiB, enforcing max_bytes and any announced
 * length. Failures come back as text naming the address.
 */
#include "shell/updates/http_get.hpp"

#include <libsoup/soup.h>

#include <array>
#include <memory>

#include "shell/app_identity.hpp"

namespace quorvel_shell {
namespace {

// Five redirects are followed: the limit is checked when a redirect answer arrives with redirects
// already at five, so the sixth redirect answer is refused.
constexpr int kMaxRedirects = 5;
// The session's socket I/O timeout in seconds, so a slow but steady download is not cut off, only
// one that stalls.
constexpr guint kIdleSeconds = 60;

struct Unref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using Owned = std::unique_ptr<T, Unref>;

struct FreeError {
  void operator()(GError* error) const { g_error_free(error); }
};
using ErrorHolder = std::unique_ptr<GError, FreeError>;

std::string failure(const std::string& address, const GError* error) {
  return "update request to " + address + " failed: " + (error != nullptr ? error->message : "unknown error");
}

Owned<SoupSession> new_session(const std::string& address) {
  const std::string agent = std::string(kProductName) + "/" + std::string(kVersion);
  Owned<SoupSession> session(
      SOUP_SESSION(g_object_new(SOUP_TYPE_SESSION, "timeout", kIdleSeconds, "user-agent", agent.c_str(), nullptr)));
  // Bodies arrive as sent, so the announced length matches what is counted.
  soup_session_remove_feature_by_type(session.get(), SOUP_TYPE_CONTENT_DECODER);
  // A loopback HTTP address is fetched directly, without asking any proxy resolver.
  if (is_loopback_http(address)) soup_session_set_proxy_resolver(session.get(), nullptr);
  return session;
}

tl::expected<void, std::string> read_body(const std::string& address, GInputStream* stream,
                                          std::optional<std::uint64_t> announced, std::uint64_t max_bytes,
                                          const HttpBody& body) {
  const auto too_large = [&] {
    return tl::make_unexpected("update file at " + address + " is larger than " + std::to_string(max_bytes) + " bytes");
  };
  // A Content-Length over the limit is refused before started() or any read; without one, the
  // limit is checked as bytes arrive.
  if (announced && *announced > max_bytes) return too_large();
  body.started(announced);
  std::array<unsigned char, 64 * 1024> buffer{};
  std::uint64_t received = 0;
  for (;;) {
    GError* raw_error = nullptr;
    const gssize read = g_input_stream_read(stream, buffer.data(), buffer.size(), nullptr, &raw_error);
    const ErrorHolder error(raw_error);
    if (read < 0) return tl::make_unexpected(failure(address, error.get()));
    if (read == 0) break;
    received += static_cast<std::uint64_t>(read);
    // Checked after each read, so at most one buffer past max_bytes is read before refusing, and
    // that chunk is never handed on.
    if (received > max_bytes) return too_large();
    // A chunk the body refuses ends the download with the body's own error.
    if (auto taken = body.chunk(buffer.data(), static_cast<std::size_t>(read)); !taken) return taken;
  }
  // The count must match Content-Length exactly; for example, 1000 announced and a stream ending
  // at 600 gives "ended after 600 of 1000 bytes".
  if (announced && received != *announced)
    return tl::make_unexpected("update file at " + address + " ended after " + std::to_string(received) + " of " +
                               std::to_string(*announced) + " bytes");
  return {};
}

}  // namespace

tl::expected<void, std::string> http_get(const std::string& address, const UpdateAddressPolicy& policy,
                                         std::uint64_t max_bytes, const HttpBody& body) {
  std::string current = address;
  for (int redirects = 0;; ++redirects) {
    // Checked again on every hop, so a redirect cannot reach an address the policy refuses.
    if (auto allowed = check_update_address(current, policy); !allowed) return allowed;
    // A new session on each hop, since the proxy choice depends on the address being fetched.
    const Owned<SoupSession> session = new_session(current);
    Owned<SoupMessage> message(soup_message_new("GET", current.c_str()));
    if (!message) return tl::make_unexpected("update address is not a valid address: " + current);
    // Redirects are left to this loop, so libsoup never follows one without the policy check.
    soup_message_add_flags(message.get(), SOUP_MESSAGE_NO_REDIRECT);

    GError* raw_error = nullptr;
    Owned<GInputStream> stream(soup_session_send(session.get(), message.get(), nullptr, &raw_error));
    const ErrorHolder error(raw_error);
    if (!stream) return tl::make_unexpected(failure(current, error.get()));

    const guint status = soup_message_get_status(message.get());
    SoupMessageHeaders* headers = soup_message_get_response_headers(message.get());
    if (SOUP_STATUS_IS_REDIRECTION(status)) {
      const char* location = soup_message_headers_get_one(headers, "Location");
      if (location == nullptr || redirects == kMaxRedirects)
        return tl::make_unexpected("update request to " + current + " was redirected too often or nowhere");
      GError* resolve_raw = nullptr;
      // A relative Location is resolved against the address just requested, so a bare path keeps
      // the current scheme and host.
      gchar* resolved = g_uri_resolve_relative(current.c_str(), location, G_URI_FLAGS_NONE, &resolve_raw);
      const ErrorHolder resolve_error(resolve_raw);
      if (resolved == nullptr) return tl::make_unexpected(failure(current, resolve_error.get()));
      current = resolved;
      g_free(resolved);
      continue;
    }
    if (!SOUP_STATUS_IS_SUCCESSFUL(status)) {
      const char* reason = soup_message_get_reason_phrase(message.get());
      return tl::make_unexpected("update server answered " + std::to_string(status) + " " +
                                 (reason != nullptr ? reason : "") + " for " + current);
    }
    std::optional<std::uint64_t> announced;
    // Only a Content-Length body announces its size; chunked or close-delimited bodies leave it
    // empty, and read_body then checks max_bytes alone.
    if (soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH)
      announced = static_cast<std::uint64_t>(soup_message_headers_get_content_length(headers));
    return read_body(current, stream.get(), announced, max_bytes, body);
  }
}

}  // namespace quorvel_shell
