#pragma once

#include <filesystem>

#include "persistence/persistence_error.hpp"

namespace quorvel_shell {

// Creates `path` and every missing parent with mode 0700 (school data names
// people, so no other user may list or read it); an existing directory is
// accepted as it is. Anything else in the way, or a failed mkdir, is an
// error naming the path.
quorvel_persistence::IoStatus create_private_directory(const std::filesystem::path& path);

}  // namespace quorvel_shell
