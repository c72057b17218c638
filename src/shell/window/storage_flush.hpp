#pragma once

#include <chrono>
#include <filesystem>

namespace quorvel_shell {

// WebKit writes the page's storage (the interface's settings) to the data
// directory only as a closing process lets go of its web view. A process
// whose window has closed holds this lock from then until it ends; a process
// that starts waits for it before opening the storage, so that it reads what
// the closing one wrote. Two windows open at once each keep their own copy,
// as before.

// Takes the lock for the rest of the process (an advisory lock on a file of
// the data directory, released when the process ends).
void hold_storage_flush_lock(const std::filesystem::path& data_dir);

// Waits until no process holds the lock, or `limit` has passed (a process
// that cannot end keeps no other from starting).
void wait_for_storage_flush(const std::filesystem::path& data_dir, std::chrono::milliseconds limit);

}  // namespace quorvel_shell
