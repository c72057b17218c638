#include "persistence/data_dir.hpp"

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace quorvel_persistence {
namespace {

constexpr std::string_view kApplicationFolder = "quorvel";

// An environment variable that names an absolute folder; relative values are
// ignored, as the XDG base directory rules ask.
const char* absolute_folder(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || value[0] != '/') return nullptr;
  return value;
}

}  // namespace

std::filesystem::path data_dir() {
  if (const char* data_home = absolute_folder("XDG_DATA_HOME"))
    return std::filesystem::path(data_home) / kApplicationFolder;
  if (const char* home = absolute_folder("HOME"))
    return std::filesystem::path(home) / ".local" / "share" / kApplicationFolder;
  std::error_code error;
  std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  if (error) temporary = "/tmp";
  return temporary / kApplicationFolder;
}

}  // namespace quorvel_persistence
