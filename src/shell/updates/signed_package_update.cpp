#include "shell/updates/signed_package_update.hpp"

#include <atomic>

#include "shell/startup/private_directory.hpp"
#include "shell/updates/http_get.hpp"
#include "shell/updates/staged_update.hpp"

namespace quorvel_shell {
namespace {

namespace fs = std::filesystem;

// Each pending update of this process downloads into a file of its own.
fs::path next_download_path(const fs::path& staging_dir) {
  static std::atomic<unsigned> next{1};
  return staging_dir / ("download-" + std::to_string(next++) + ".part");
}

}  // namespace

SignedPackageUpdate::SignedPackageUpdate(Package package, UpdateKey key, const UpdateSettings& settings,
                                         fs::path staging_dir, std::shared_ptr<quorvel_persistence::FileSystem> files)
    : package_(std::move(package)),
      key_(key),
      policy_(settings.policy),
      max_bytes_(settings.max_package_bytes),
      staging_dir_(std::move(staging_dir)),
      download_path_(next_download_path(staging_dir_)),
      files_(std::move(files)) {}

SignedPackageUpdate::~SignedPackageUpdate() {
  std::lock_guard lock(mutex_);
  discard_download();
}

void SignedPackageUpdate::discard_download() {
  downloaded_ = false;
  (void)files_->remove_file(download_path_);
}

tl::expected<void, std::string> SignedPackageUpdate::download(const DownloadEvents& events) {
  std::lock_guard lock(mutex_);
  discard_download();
  if (auto made = create_private_directory(staging_dir_); !made) return staging_failure(made.error());
  auto opened = files_->open_for_writing(download_path_, quorvel_persistence::WriteMode::Truncate);
  if (!opened) return staging_failure(opened.error());
  const std::unique_ptr<quorvel_persistence::WritableFile> file = std::move(*opened);

  PackageHasher hasher;
  auto fetched =
      http_get(package_.url, policy_, max_bytes_,
               {.started =
                    [&](std::optional<std::uint64_t> length) {
                      events({DownloadEvent::Kind::Started, length, 0});
                    },
                .chunk = [&](const unsigned char* bytes, std::size_t length) -> tl::expected<void, std::string> {
                  if (auto written = file->write({reinterpret_cast<const char*>(bytes), length}); !written)
                    return staging_failure(written.error());
                  hasher.update(bytes, length);
                  events({DownloadEvent::Kind::Progress, std::nullopt, length});
                  return {};
                }});
  // On the device before it can be staged, which commits to it.
  if (fetched) {
    if (auto synced = file->sync(); !synced) fetched = staging_failure(synced.error());
  }
  if (fetched) {
    if (auto closed = file->close(); !closed) fetched = staging_failure(closed.error());
  }
  if (fetched) fetched = verify_package(key_, package_.signature, package_.release(), hasher.finish());
  if (!fetched) {
    discard_download();
    return fetched;
  }
  downloaded_ = true;
  staged_ = false;
  events({DownloadEvent::Kind::Finished, std::nullopt, 0});
  return {};
}

tl::expected<void, std::string> SignedPackageUpdate::install() {
  std::lock_guard lock(mutex_);
  if (staged_) return {};
  if (!downloaded_) return tl::make_unexpected(std::string("no update has been downloaded"));
  // The file has lain on disk since its download. One that cannot be read
  // now is kept for the next try; one that no longer verifies is dropped.
  if (auto verified = verify_package_file(*files_, download_path_, key_, package_.signature, package_.release());
      !verified) {
    if (!verified.error().read_error) discard_download();
    return tl::make_unexpected(std::move(verified.error().message));
  }
  if (auto staged = stage_update(*files_, staging_dir_, key_, download_path_,
                                 {package_.version, package_.url, package_.signature_text});
      !staged) {
    // Once moved, the download is the staging folder's (which settles it):
    // a new download is needed to try again.
    if (auto still_here = files_->exists(download_path_); still_here && !*still_here) downloaded_ = false;
    return staged;
  }
  downloaded_ = false;
  staged_ = true;
  return {};
}

}  // namespace quorvel_shell
