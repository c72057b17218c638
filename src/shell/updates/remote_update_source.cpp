/*
 * Builds the update source for a build's settings: an unconfigured source when configured() is
 * false, otherwise one whose check fetches the manifest and compares its version with this
 * build's. For a newer version, the check parses, address-checks and release-verifies the package
 * signature before offering a SignedPackageUpdate. The same key, staging folder and file system go
 * to each offered update and to the staged lookup, so a staged package is reported only when it
 * verifies against that key.
 */
#include "shell/updates/remote_update_source.hpp"

#include "shell/app_identity.hpp"
#include "shell/updates/http_get.hpp"
#include "shell/updates/signed_package_update.hpp"
#include "shell/updates/staged_update.hpp"
#include "shell/updates/update_manifest.hpp"

namespace quorvel_shell {
namespace {

class RemoteUpdateSource final : public UpdateSource {
 public:
  RemoteUpdateSource(UpdateSettings settings, std::filesystem::path staging_dir,
                     std::shared_ptr<quorvel_persistence::FileSystem> files)
      : settings_(std::move(settings)), staging_dir_(std::move(staging_dir)), files_(std::move(files)) {}

  // The key is parsed on every check, so a bad key setting fails each check before anything is
  // fetched.
  tl::expected<std::optional<UpdateOffer>, std::string> check() override {
    auto key = read_update_key(settings_.public_key);
    if (!key) return tl::make_unexpected(key.error());
    std::string text;
    // The body is collected into `text`, which http_get keeps within max_manifest_bytes; the
    // announced length is not needed.
    auto fetched = http_get(settings_.endpoint, settings_.policy, settings_.max_manifest_bytes,
                            {.started = [](std::optional<std::uint64_t>) {},
                             .chunk =
                                 [&](const unsigned char* bytes, std::size_t length) {
                                   text.append(reinterpret_cast<const char*>(bytes), length);
                                   return tl::expected<void, std::string>();
                                 }});
    if (!fetched) return tl::make_unexpected(fetched.error());
    auto manifest = read_update_manifest(text, kUpdatePlatform);
    if (!manifest) return tl::make_unexpected(manifest.error());
    // An equal or older version is no offer rather than an error; for example, a manifest at 2.3.0
    // checked by a 2.3.0 build returns an empty optional.
    if (manifest->version <= *SemanticVersion::parse(kVersion)) return std::optional<UpdateOffer>();
    if (!manifest->package)
      return tl::make_unexpected("update " + manifest->version_text + " has no package for " +
                                 std::string(kUpdatePlatform));

    auto signature = read_package_signature(manifest->package->signature);
    if (!signature) return tl::make_unexpected(signature.error());
    // The package address must pass the same policy as the endpoint before it is offered.
    if (auto allowed = check_update_address(manifest->package->url, settings_.policy); !allowed)
      return tl::make_unexpected(allowed.error());
    SignedPackageUpdate::Package package{manifest->version_text, manifest->package->url,
                                         manifest->package->signature, std::move(*signature)};
    // Refused before it is offered: a signature for another release.
    if (auto claimed = verify_release(*key, package.signature, package.release()); !claimed)
      return tl::make_unexpected(claimed.error());
    auto update = std::make_shared<SignedPackageUpdate>(std::move(package), *key, settings_, staging_dir_, files_);
    // Offered as staged only while the staged package still verifies.
    std::optional<std::string> staged;
    if (auto path = staged_package(*files_, staging_dir_, *key, manifest->version_text)) staged = path->string();
    return std::optional<UpdateOffer>(UpdateOffer{manifest->version_text, std::string(kVersion), manifest->date,
                                                  manifest->notes, std::move(update), std::move(staged)});
  }

 private:
  const UpdateSettings settings_;
  const std::filesystem::path staging_dir_;
  const std::shared_ptr<quorvel_persistence::FileSystem> files_;
};

}  // namespace

std::shared_ptr<UpdateSource> make_update_source(UpdateSettings settings, std::filesystem::path staging_dir,
                                                 std::shared_ptr<quorvel_persistence::FileSystem> files) {
  if (!settings.configured()) return std::make_shared<UnconfiguredUpdateSource>();
  return std::make_shared<RemoteUpdateSource>(std::move(settings), std::move(staging_dir), std::move(files));
}

}  // namespace quorvel_shell
