#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "persistence/file_system.hpp"
#include "shell/builtins/updater.hpp"
#include "shell/updates/package_signature.hpp"
#include "shell/updates/update_settings.hpp"

namespace quorvel_shell {

// The package a manifest offers, as one pending update. Nothing downloaded is
// ever run or made executable:
// - `download` streams the package into the staging folder, hashing it on
//   the way, and keeps it only when its signature verifies;
// - `install` verifies the kept file again and stages it with its record
//   (staged_update.hpp), which whatever applies the update verifies again
//   first.
// A download that is never installed is removed with the pending update.
class SignedPackageUpdate final : public PendingUpdate {
 public:
  struct Package {
    std::string version;
    std::string url;
    // The manifest's base64 signature file, kept for the staged record.
    std::string signature_text;
    PackageSignature signature;

    SignedRelease release() const { return {version, package_file_name(url)}; }
  };

  SignedPackageUpdate(Package package, UpdateKey key, const UpdateSettings& settings, std::filesystem::path staging_dir,
                      std::shared_ptr<quorvel_persistence::FileSystem> files);
  ~SignedPackageUpdate() override;

  tl::expected<void, std::string> download(const DownloadEvents& events) override;
  tl::expected<void, std::string> install() override;

 private:
  void discard_download();

  const Package package_;
  const UpdateKey key_;
  const UpdateAddressPolicy policy_;
  const std::uint64_t max_bytes_;
  const std::filesystem::path staging_dir_;
  const std::filesystem::path download_path_;
  const std::shared_ptr<quorvel_persistence::FileSystem> files_;

  // Held through a whole download or install, so the two never overlap;
  // guards downloaded_ and staged_.
  std::mutex mutex_;
  bool downloaded_ = false;
  bool staged_ = false;
};

}  // namespace quorvel_shell
