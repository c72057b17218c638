#pragma once

#include <filesystem>

namespace quorvel_persistence {

// The per-user folder that holds every school and roster:
// $XDG_DATA_HOME/quorvel when that variable names an absolute folder, else
// $HOME/.local/share/quorvel, else the system's temporary folder joined with
// "quorvel". Only computes the path; the shell creates it.
std::filesystem::path data_dir();

}  // namespace quorvel_persistence
