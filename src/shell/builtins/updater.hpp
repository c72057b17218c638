#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

namespace quorvel_shell {

// What the page hears while an update downloads, in this order: Started
// (with the length when announced), Progress once per chunk, Finished.
struct DownloadEvent {
  enum class Kind { Started, Progress, Finished };
  Kind kind = Kind::Started;
  std::optional<std::uint64_t> content_length;  // Started
  std::uint64_t chunk_length = 0;               // Progress
};
using DownloadEvents = std::function<void(const DownloadEvent&)>;

// An update on offer, held for the page as a resource handle until it closes it.
class PendingUpdate {
 public:
  virtual ~PendingUpdate() = default;
  virtual tl::expected<void, std::string> download(const DownloadEvents& events) = 0;
  // Installs what `download` fetched.
  virtual tl::expected<void, std::string> install() = 0;
};

struct UpdateOffer {
  std::string version;
  std::string current_version;
  std::optional<std::string> date;
  std::optional<std::string> notes;
  std::shared_ptr<PendingUpdate> update;
  // Where this version's verified package already waits, staged by an
  // earlier install; such an offer is nothing new to download. The program
  // never applies a staged package itself.
  std::optional<std::string> staged_package;
};

// Where updates come from: none on offer, an offer, or a failure text.
class UpdateSource {
 public:
  virtual ~UpdateSource() = default;
  virtual tl::expected<std::optional<UpdateOffer>, std::string> check() = 0;
};

// The failure of every check in a build without an update address or key;
// the interface takes this text to mean that the build has no updater.
inline constexpr std::string_view kUpdatesNotConfigured = "updates are not configured";

// The source of a build that has no update endpoint or no key.
class UnconfiguredUpdateSource final : public UpdateSource {
 public:
  tl::expected<std::optional<UpdateOffer>, std::string> check() override {
    return tl::make_unexpected(std::string(kUpdatesNotConfigured));
  }
};

}  // namespace quorvel_shell
