#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace quorvel_persistence::testing {

// A fresh folder under the system's temporary folder, removed with
// everything in it when the test ends.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Whole-file helpers for setting up and inspecting fixtures.
std::string read_bytes(const std::filesystem::path& file);
void write_bytes(const std::filesystem::path& file, const std::string& bytes);

// Every file below `folder`, by its path relative to it, with its bytes:
// what "nothing changed" compares.
std::map<std::string, std::string> files_below(const std::filesystem::path& folder);

}  // namespace quorvel_persistence::testing
