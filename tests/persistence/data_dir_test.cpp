/*
 * Checks that data_dir takes its folder from XDG_DATA_HOME when that is an absolute path, else
 * from HOME under .local/share, else from the temporary folder, each ending in quorvel.
 * ScopedVariable sets each case's environment for one pass and restores the old values when the
 * pass ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "persistence/data_dir.hpp"

namespace {

using quorvel_persistence::data_dir;

// Sets or clears an environment variable for one test and restores it.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied before setenv runs, because setenv may overwrite the string getenv
    // pointed to.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the test passes string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDir, FollowsXdgDataHomeThenHomeThenTheTemporaryFolder) {
  struct Case {
    std::optional<std::string> xdg_data_home;
    std::optional<std::string> home;
    std::filesystem::path expected;
  };
  const std::filesystem::path temporary = std::filesystem::temp_directory_path() / "quorvel";
  // An empty or relative XDG_DATA_HOME, like "relative/xdg", falls back to HOME just as an unset
  // one does; only an empty or unset HOME falls to the temporary folder.
  const Case cases[] = {
      {"/data/xdg", "/home/ana", "/data/xdg/quorvel"},
      {std::nullopt, "/home/ana", "/home/ana/.local/share/quorvel"},
      {"", "/home/ana", "/home/ana/.local/share/quorvel"},
      {"relative/xdg", "/home/ana", "/home/ana/.local/share/quorvel"},
      {std::nullopt, std::nullopt, temporary},
      {std::nullopt, "", temporary},
  };
  for (const Case& c : cases) {
    // Both guards live inside the loop, so each case's variables are restored before the next case
    // sets its own.
    ScopedVariable xdg("XDG_DATA_HOME", c.xdg_data_home);
    ScopedVariable home("HOME", c.home);
    EXPECT_EQ(data_dir(), c.expected) << c.xdg_data_home.value_or("<unset>") << " / " << c.home.value_or("<unset>");
  }
}

}  // namespace
