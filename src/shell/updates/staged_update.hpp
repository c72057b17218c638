#pragma once

// The update staged for whatever applies it, in the staging folder:
// "staged.package" and its record "staged.json" (version, package address
// and the manifest's signature file). The two change as one pair: the new
// package waits as "staged.package.next" until the record that names it is
// written, which commits the change, and only then takes the staged name.
// Whoever finds a package waiting first finishes that change when the
// record's signature verifies the package, and undoes it otherwise; so a
// cut at any step leaves the old pair or the new one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "persistence/file_system.hpp"
#include "shell/updates/package_signature.hpp"

namespace quorvel_shell {

struct StagedRecord {
  std::string version;
  std::string url;
  // The manifest's base64 signature file.
  std::string signature;
};

// "could not stage the update: {}" with the file system's message.
tl::unexpected<std::string> staging_failure(const quorvel_persistence::IoError& error);

// Why a package file is not taken: it could not be read (which may pass:
// the file is kept), or it was read and the signature does not cover it.
struct PackageRefusal {
  std::optional<quorvel_persistence::IoError> read_error;
  std::string message;
};

// Reads `file` through and checks that `signature` (by `key`) covers it as
// `release`.
tl::expected<void, PackageRefusal> verify_package_file(quorvel_persistence::FileSystem& files,
                                                       const std::filesystem::path& file, const UpdateKey& key,
                                                       const PackageSignature& signature, const SignedRelease& release);

// Makes `package`, a verified file inside `staging_dir`, the staged package
// with `record`; the file is moved, not copied.
tl::expected<void, std::string> stage_update(quorvel_persistence::FileSystem& files,
                                             const std::filesystem::path& staging_dir, const UpdateKey& key,
                                             const std::filesystem::path& package, const StagedRecord& record);

// The staged package's path when the version staged is `version` and the
// package verifies against its record's signature, read again now.
std::optional<std::filesystem::path> staged_package(quorvel_persistence::FileSystem& files,
                                                    const std::filesystem::path& staging_dir, const UpdateKey& key,
                                                    std::string_view version);

}  // namespace quorvel_shell
