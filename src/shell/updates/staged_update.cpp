#include "shell/updates/staged_update.hpp"

#include <mutex>

#include <nlohmann/json.hpp>

#include "persistence/atomic_file.hpp"

namespace quorvel_shell {
namespace {

namespace fs = std::filesystem;
using quorvel_persistence::FileSystem;

constexpr std::uint64_t kReadChunk = 1024 * 1024;

fs::path record_path(const fs::path& dir) { return dir / "staged.json"; }
fs::path package_path(const fs::path& dir) { return dir / "staged.package"; }
fs::path waiting_path(const fs::path& dir) { return dir / "staged.package.next"; }

// The process has one staging folder, the data directory's; every change
// of its pair, and every read of it, holds this lock.
std::mutex& staging_lock() {
  static std::mutex lock;
  return lock;
}

// None when there is no record, or none that reads as one; an error when
// the file is there but cannot be read.
quorvel_persistence::IoResult<std::optional<StagedRecord>> read_record(FileSystem& files, const fs::path& dir) {
  QUORVEL_TRY_ASSIGN(present, files.exists(record_path(dir)));
  if (!present) return std::nullopt;
  QUORVEL_TRY_ASSIGN(text, files.read_file(record_path(dir)));
  const auto record = nlohmann::json::parse(text, nullptr, false);
  if (!record.is_object()) return std::nullopt;
  const auto text_of = [&record](const char* key) -> std::optional<std::string> {
    const auto found = record.find(key);
    if (found == record.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
  };
  auto version = text_of("version");
  auto url = text_of("url");
  auto signature = text_of("signature");
  if (!version || !url || !signature) return std::nullopt;
  return std::optional<StagedRecord>(StagedRecord{std::move(*version), std::move(*url), std::move(*signature)});
}

// Whether `file` is the package that `record` signs; an error when it could
// not be read.
quorvel_persistence::IoResult<bool> signed_by(FileSystem& files, const fs::path& file, const UpdateKey& key,
                                              const StagedRecord& record) {
  const auto signature = read_package_signature(record.signature);
  if (!signature) return false;
  auto verified = verify_package_file(files, file, key, *signature, {record.version, package_file_name(record.url)});
  if (verified) return true;
  if (verified.error().read_error) return tl::make_unexpected(std::move(*verified.error().read_error));
  return false;
}

// Finishes or undoes a change that a cut left half-way. A package (or a
// record) that cannot be read now is left as it is: the package may well
// be the one the record signs. REQUIRES: the staging lock held.
quorvel_persistence::IoStatus settle_waiting_package(FileSystem& files, const fs::path& dir, const UpdateKey& key) {
  QUORVEL_TRY_ASSIGN(waiting, files.exists(waiting_path(dir)));
  if (!waiting) return {};
  QUORVEL_TRY_ASSIGN(record, read_record(files, dir));
  bool signs_waiting = false;
  if (record) {
    QUORVEL_TRY_ASSIGN(signs, signed_by(files, waiting_path(dir), key, *record));
    signs_waiting = signs;
  }
  if (!signs_waiting) return quorvel_persistence::remove_durably(files, waiting_path(dir));
  QUORVEL_TRY(files.rename(waiting_path(dir), package_path(dir)));
  return files.sync_directory(dir);
}

}  // namespace

tl::unexpected<std::string> staging_failure(const quorvel_persistence::IoError& error) {
  return tl::make_unexpected("could not stage the update: " + error.message);
}

tl::expected<void, PackageRefusal> verify_package_file(FileSystem& files, const fs::path& file, const UpdateKey& key,
                                                       const PackageSignature& signature,
                                                       const SignedRelease& release) {
  PackageHasher hasher;
  for (std::uint64_t offset = 0;; offset += kReadChunk) {
    auto chunk = files.read_range(file, offset, kReadChunk);
    if (!chunk) return tl::make_unexpected(PackageRefusal{chunk.error(), staging_failure(chunk.error()).value()});
    hasher.update(reinterpret_cast<const unsigned char*>(chunk->data()), chunk->size());
    if (chunk->size() < kReadChunk) break;
  }
  if (auto verified = verify_package(key, signature, release, hasher.finish()); !verified)
    return tl::make_unexpected(PackageRefusal{std::nullopt, std::move(verified.error())});
  return {};
}

tl::expected<void, std::string> stage_update(FileSystem& files, const fs::path& staging_dir, const UpdateKey& key,
                                             const fs::path& package, const StagedRecord& record) {
  std::lock_guard lock(staging_lock());
  // The pair as it stands, whole, before it changes.
  if (auto settled = settle_waiting_package(files, staging_dir, key); !settled) return staging_failure(settled.error());
  if (auto moved = files.rename(package, waiting_path(staging_dir)); !moved) return staging_failure(moved.error());
  if (auto synced = files.sync_directory(staging_dir); !synced) return staging_failure(synced.error());
  const nlohmann::json text{{"version", record.version}, {"url", record.url}, {"signature", record.signature}};
  if (auto written = quorvel_persistence::atomic_write(files, record_path(staging_dir), text.dump(2) + "\n");
      !written)
    return staging_failure(written.error());
  // Committed: what is left is the waiting package taking its name.
  if (auto renamed = files.rename(waiting_path(staging_dir), package_path(staging_dir)); !renamed)
    return staging_failure(renamed.error());
  if (auto synced = files.sync_directory(staging_dir); !synced) return staging_failure(synced.error());
  return {};
}

std::optional<fs::path> staged_package(FileSystem& files, const fs::path& staging_dir, const UpdateKey& key,
                                       std::string_view version) {
  std::lock_guard lock(staging_lock());
  // A pair a cut left half-changed is settled first; should that fail, the
  // signature below still keeps a package of another record from being
  // offered.
  (void)settle_waiting_package(files, staging_dir, key);
  const auto read = read_record(files, staging_dir);
  if (!read || !*read) return std::nullopt;
  const StagedRecord& record = **read;
  if (record.version != version) return std::nullopt;
  const auto signs = signed_by(files, package_path(staging_dir), key, record);
  if (!signs || !*signs) return std::nullopt;
  return package_path(staging_dir);
}

}  // namespace quorvel_shell
