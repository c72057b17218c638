// reveal_path: a folder shown in the desktop's file browser.

#include "shell/commands/long_running.hpp"
#include "shell/folders/open_folder.hpp"

namespace quorvel_shell::long_running {

// Only a folder that exists is opened (see open_folder): handing any path
// from the page to the desktop's opener would also launch files.
CommandOutcome reveal_path(const CommandCall&, const std::string& path) {
  if (auto opened = open_folder(path); !opened) return refuse(opened.error());
  return std::string("null");
}

}  // namespace quorvel_shell::long_running
