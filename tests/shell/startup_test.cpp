#include "shell/startup/setup.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "quorvel_test/temp_folder.hpp"
#include "shell/startup/private_directory.hpp"

namespace quorvel_shell {
namespace {

namespace fs = std::filesystem;

class StartupTest : public ::testing::Test {
 protected:

  static unsigned mode_of(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
  }
  static void write_file(const fs::path& path) { quorvel_persistence::testing::write_bytes(path, "taken"); }

  quorvel_persistence::testing::TempFolder temp;
  const fs::path& root = temp.path();
};

TEST_F(StartupTest, CreatesTheDataDirectoryAndItsMissingParentsPrivate) {
  const fs::path data = root / "home" / "share" / "quorvel";
  ASSERT_TRUE(create_data_dir(data));
  for (const auto& created : {root / "home", root / "home" / "share", data}) EXPECT_EQ(mode_of(created), 0700U);
}

TEST_F(StartupTest, AcceptsAnExistingDirectoryAsItIs) {
  const fs::path data = root / "quorvel";
  fs::create_directory(data);
  fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  ASSERT_TRUE(create_data_dir(data));
  EXPECT_EQ(mode_of(data), 0750U);
}

TEST_F(StartupTest, AFileInTheWayStopsWithTheStepAndTheCause) {
  write_file(root / "quorvel");
  auto taken = create_data_dir(root / "quorvel");
  ASSERT_FALSE(taken);
  EXPECT_EQ(taken.error().to_string(), "create data dir: " + (root / "quorvel").string() + ": File exists");

  auto below_file = create_data_dir(root / "quorvel" / "inner");
  ASSERT_FALSE(below_file);
  EXPECT_EQ(below_file.error().to_string(), "create data dir: " + (root / "quorvel").string() + ": Not a directory");
}

TEST_F(StartupTest, OpensBothStoresWithTheirFolders) {
  const fs::path data = root / "quorvel";
  ASSERT_TRUE(create_data_dir(data));
  auto state = set_up_application(data);
  ASSERT_TRUE(state) << state.error().to_string();
  EXPECT_EQ((*state)->data_dir, data);
  EXPECT_NE((*state)->events, nullptr);
  EXPECT_NE((*state)->rosters, nullptr);
  EXPECT_NE((*state)->service, nullptr);
  for (const char* folder : {"schools", "history", "rosters"}) EXPECT_TRUE(fs::is_directory(data / folder)) << folder;
  EXPECT_EQ(mode_of(data / "rosters"), 0700U);
  // A second start over the same folders changes nothing and succeeds.
  EXPECT_TRUE(set_up_application(data));
}

TEST_F(StartupTest, ARostersFolderTakenByAFileStopsTheRosterStoreStep) {
  const fs::path data = root / "quorvel";
  ASSERT_TRUE(create_data_dir(data));
  write_file(data / "rosters");
  auto rosters = set_up_application(data);
  ASSERT_FALSE(rosters);
  EXPECT_EQ(rosters.error().to_string(),
            "init roster store: io: " + (data / "rosters").string() + ": File exists");
}

}  // namespace
}  // namespace quorvel_shell
