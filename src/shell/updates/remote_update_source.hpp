#pragma once

#include <filesystem>
#include <memory>

#include "persistence/file_system.hpp"
#include "shell/builtins/updater.hpp"
#include "shell/updates/update_settings.hpp"

namespace quorvel_shell {

// The update source of a build's settings: without an endpoint or a key,
// every check fails with "updates are not configured"; otherwise each check
// reads the manifest at the endpoint and offers its package when its version
// is newer than this program's, saying where it waits when that version is
// already staged. Downloads are staged in `staging_dir`.
std::shared_ptr<UpdateSource> make_update_source(
    UpdateSettings settings, std::filesystem::path staging_dir,
    std::shared_ptr<quorvel_persistence::FileSystem> files = quorvel_persistence::FileSystem::standard());

}  // namespace quorvel_shell
