/*
 * Tests start-up. create_data_dir makes the data folder and any missing parents with mode 0700,
 * and leaves a folder that already exists as it is. set_up_application opens the event and roster
 * stores under that folder and returns the shared application state. seed_default_school stores
 * the demo school when it is missing. Each failure carries its step and its cause in the text.
 */
#include "shell/startup/setup.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "application/seed/demo_identity.hpp"
#include "quorvel_test/temp_folder.hpp"
#include "shell/startup/private_directory.hpp"

namespace quorvel_shell {
namespace {

namespace fs = std::filesystem;

class StartupTest : public ::testing::Test {
 protected:
  // The mask keeps the permission bits and the setuid, setgid and sticky bits, and drops the file
  // type.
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
  // Only the folders this call created are checked; the temporary root was there before and keeps
  // its own mode.
  for (const auto& created : {root / "home", root / "home" / "share", data}) EXPECT_EQ(mode_of(created), 0700U);
}

TEST_F(StartupTest, AcceptsAnExistingDirectoryAsItIs) {
  const fs::path data = root / "quorvel";
  fs::create_directory(data);
  // Mode 0750 survives unchanged, so the folder is not tightened to 0700.
  fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  ASSERT_TRUE(create_data_dir(data));
  EXPECT_EQ(mode_of(data), 0750U);
}

TEST_F(StartupTest, AFileInTheWayStopsWithTheStepAndTheCause) {
  write_file(root / "quorvel");
  auto taken = create_data_dir(root / "quorvel");
  ASSERT_FALSE(taken);
  // When a file sits at the path itself, the cause is "File exists".
  EXPECT_EQ(taken.error().to_string(), "create data dir: " + (root / "quorvel").string() + ": File exists");

  auto below_file = create_data_dir(root / "quorvel" / "inner");
  ASSERT_FALSE(below_file);
  // When a file is in the middle of the path, the error names that file, not the full path, and
  // the cause is "Not a directory".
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
  EXPECT_NE((*state)->optimizer, nullptr);
  EXPECT_NE((*state)->active_run, nullptr);
  // Setup alone stores no school; the demo school comes only from seed_default_school.
  EXPECT_TRUE(fs::is_empty(data / "schools"));
  for (const char* folder : {"schools", "history", "rosters"}) EXPECT_TRUE(fs::is_directory(data / folder)) << folder;
  EXPECT_EQ(mode_of(data / "rosters"), 0700U);
  // A second start over the same folders changes nothing and succeeds.
  EXPECT_TRUE(set_up_application(data));
}

// A step stops at the first folder it cannot make; the later steps do not run.
TEST_F(StartupTest, AStoresFolderTakenByAFileStopsItsStep) {
  // A file named schools or history fails the event store's step. A file named rosters fails the
  // roster store's step, with a different cause.
  const struct {
    const char* folder;
    const char* failure;
  } cases[] = {{"schools", "init event store: io: {}: Not a directory"},
               {"history", "init event store: io: {}: Not a directory"},
               {"rosters", "init roster store: io: {}: File exists"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    // Each case uses its own data folder, so the file left by one case cannot affect the next.
    const fs::path data = root / c.folder;
    ASSERT_TRUE(create_data_dir(data));
    write_file(data / c.folder);
    auto stopped = set_up_application(data);
    ASSERT_FALSE(stopped);
    std::string expected = c.failure;
    // The placeholder is replaced with the path of the file that blocks the folder.
    expected.replace(expected.find("{}"), 2, (data / c.folder).string());
    EXPECT_EQ(stopped.error().to_string(), expected);
    // When the event store fails, the rosters folder is never made. This shows the event store is
    // opened first and its failure stops the setup.
    if (std::string_view(c.folder) != "rosters") {
      EXPECT_FALSE(fs::exists(data / "rosters"));
    }
  }
}

// Each test here starts from a freshly set-up application in its own data folder.
class DemoSchoolAtStartup : public StartupTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(create_data_dir(data));
    auto set_up = set_up_application(data);
    ASSERT_TRUE(set_up) << set_up.error().to_string();
    state = std::move(*set_up);
  }

  // Every file under the data folder with its bytes.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> found;
    // Keys are paths relative to the data folder, so two snapshots compare equal only if they hold
    // the same names with the same bytes.
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
      if (entry.is_regular_file())
        found[entry.path().lexically_relative(data).string()] = quorvel_persistence::testing::read_bytes(entry.path());
    }
    return found;
  }

  const std::string demo = quorvel_application::seed::kDemoSchoolId.to_string();
  const fs::path data = root / "quorvel";
  std::shared_ptr<AppState> state;
};

TEST_F(DemoSchoolAtStartup, IsStoredWhenMissingAndLeftAloneOnTheNextStart) {
  ASSERT_TRUE(seed_default_school(*state));
  const auto first = files();
  EXPECT_TRUE(first.contains("schools/" + demo + ".json"));
  EXPECT_TRUE(first.contains("history/" + demo + "/events.jsonl"));

  ASSERT_TRUE(seed_default_school(*state));
  // A second seed leaves every file byte for byte as it was.
  EXPECT_EQ(files(), first);

  // Deleted by the user, it comes back on the next start.
  ASSERT_TRUE(state->service->delete_school(quorvel_application::seed::kDemoSchoolId));
  ASSERT_TRUE(seed_default_school(*state));
  EXPECT_TRUE(fs::exists(data / "schools" / (demo + ".json")));
}

TEST_F(DemoSchoolAtStartup, ADemoHistoryWithoutItsHeadStopsStartUpWithTheStoresText) {
  ASSERT_TRUE(seed_default_school(*state));
  // Removing the school file too makes the next seed see the school as missing and try to store it
  // over the headless history.
  fs::remove(data / "history" / demo / "head.json");
  fs::remove(data / "schools" / (demo + ".json"));
  const auto before = files();

  auto seeded = seed_default_school(*state);
  ASSERT_FALSE(seeded);
  EXPECT_EQ(seeded.error().to_string(), "seed default school: persistence: io: " + (data / "history" / demo).string() +
                                            ": a history with events but no head is left as it is");
  // The refused seed writes nothing; the snapshot taken before it still matches.
  EXPECT_EQ(files(), before);
}

}  // namespace
}  // namespace quorvel_shell
