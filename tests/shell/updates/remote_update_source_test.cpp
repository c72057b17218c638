// The update source against a loopback server: the manifest, the offer, the
// download with its events, verification and staging.

#include "shell/updates/remote_update_source.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "quorvel_test/fault_file_system.hpp"
#include "quorvel_test/temp_folder.hpp"
#include "update_server.hpp"
#include "update_signer.hpp"

namespace quorvel_shell {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using quorvel_persistence::testing::FaultInjectingFileSystem;
using quorvel_persistence::testing::read_bytes;
using quorvel_persistence::testing::TempFolder;
using quorvel_persistence::testing::write_bytes;
using testing::UpdateServer;
using testing::release_comment;
using testing::UpdateSigner;

std::string manifest(const std::string& version, const std::string& url, const std::string& signature) {
  return json{{"version", version},
              {"notes", "Faster solves"},
              {"date", "2025-03-01T10:00:00Z"},
              {"packages", {{"linux-x86_64", {{"url", url}, {"signature", signature}}}}}}
      .dump();
}

struct Events {
  std::vector<DownloadEvent::Kind> kinds;
  std::optional<std::uint64_t> announced;
  std::uint64_t received = 0;

  DownloadEvents sink() {
    return [this](const DownloadEvent& event) {
      kinds.push_back(event.kind);
      if (event.kind == DownloadEvent::Kind::Started) announced = event.content_length;
      received += event.chunk_length;
    };
  }
};

class RemoteUpdateSourceTest : public ::testing::Test {
 protected:
  RemoteUpdateSourceTest() {
    // Large enough to arrive in several chunks.
    for (int i = 0; package.size() < 300 * 1024; ++i) package += "line " + std::to_string(i) + " of the package\n";
    settings.endpoint = server.address("/latest.json");
    settings.public_key = signer.public_key_setting();
    settings.policy.allow_loopback_http = true;
  }

  std::shared_ptr<UpdateSource> source(
      std::shared_ptr<quorvel_persistence::FileSystem> files = quorvel_persistence::FileSystem::standard()) {
    return make_update_source(settings, staging(), std::move(files));
  }
  // `bytes` (the package when none) signed as the release `version` whose
  // file is `file_name`.
  std::string signed_as(const std::string& version, const std::string& file_name = "package.tar.gz",
                        const std::optional<std::string>& bytes = std::nullopt) const {
    return signer.sign(bytes.value_or(package), testing::release_comment(version, file_name));
  }
  fs::path staging() const { return folder.path() / "updates"; }

  void offer(const std::string& version, const std::string& signature) {
    server.serve("/package.tar.gz", package);
    server.serve("/latest.json", manifest(version, server.address("/package.tar.gz"), signature));
  }

  UpdateOffer checked(
      std::shared_ptr<quorvel_persistence::FileSystem> files = quorvel_persistence::FileSystem::standard()) {
    auto offered = source(std::move(files))->check();
    EXPECT_TRUE(offered) << offered.error();
    EXPECT_TRUE(offered && *offered);
    return offered && *offered ? **offered : UpdateOffer{};
  }

  std::vector<std::string> staged_files() const {
    std::vector<std::string> names;
    if (fs::exists(staging()))
      for (const auto& entry : fs::directory_iterator(staging())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder folder;
  UpdateServer server;
  UpdateSigner signer;
  UpdateSettings settings;
  std::string package;
};

TEST_F(RemoteUpdateSourceTest, OffersOnlyANewerVersion) {
  for (const char* version : {"2.2.0", "2.1.9", "2.2.0-rc.1", "1.0.0"}) {
    offer(version, signed_as(version));
    const auto offered = source()->check();
    ASSERT_TRUE(offered) << offered.error();
    EXPECT_FALSE(*offered) << version;
  }
  offer("2.2.1-beta.1", signed_as("2.2.1-beta.1"));
  const UpdateOffer update = checked();
  EXPECT_EQ(update.version, "2.2.1-beta.1");
  EXPECT_EQ(update.current_version, "2.2.0");
  EXPECT_EQ(update.notes, "Faster solves");
  EXPECT_EQ(update.date, "2025-03-01T10:00:00Z");
  // Checking fetches the manifest only.
  EXPECT_EQ(server.requests("/package.tar.gz"), 0);
}

TEST_F(RemoteUpdateSourceTest, DownloadsVerifiesAndStagesThePackageWithoutRunningIt) {
  const std::string signature = signed_as("2.3.0");
  offer("2.3.0", signature);
  const UpdateOffer update = checked();
  EXPECT_EQ(update.update->install().error(), "no update has been downloaded");

  Events events;
  ASSERT_TRUE(update.update->download(events.sink()));
  ASSERT_GE(events.kinds.size(), 4u);
  EXPECT_EQ(events.kinds.front(), DownloadEvent::Kind::Started);
  EXPECT_EQ(events.kinds.back(), DownloadEvent::Kind::Finished);
  EXPECT_EQ(events.announced, package.size());
  EXPECT_EQ(events.received, package.size());
  EXPECT_EQ(staged_files().size(), 1u);

  ASSERT_TRUE(update.update->install());
  EXPECT_EQ(staged_files(), (std::vector<std::string>{"staged.json", "staged.package"}));
  EXPECT_EQ(read_bytes(staging() / "staged.package"), package);
  const json record = json::parse(read_bytes(staging() / "staged.json"));
  EXPECT_EQ(record["version"], "2.3.0");
  EXPECT_EQ(record["url"], server.address("/package.tar.gz"));
  EXPECT_EQ(record["signature"], signature);
  struct stat staged {};
  ASSERT_EQ(::stat((staging() / "staged.package").c_str(), &staged), 0);
  EXPECT_EQ(staged.st_mode & 0111, 0u);
  struct stat folder_mode {};
  ASSERT_EQ(::stat(staging().c_str(), &folder_mode), 0);
  EXPECT_EQ(folder_mode.st_mode & 0777, 0700u);

  // Installing again (the close hook after "install now") changes nothing.
  EXPECT_TRUE(update.update->install());
  EXPECT_EQ(server.requests("/package.tar.gz"), 1);

  // The program never applies what it staged: the next check says where the
  // staged version waits instead of offering it as new; a newer one is new.
  EXPECT_EQ(checked().staged_package, (staging() / "staged.package").string());
  offer("2.4.0", signed_as("2.4.0"));
  EXPECT_EQ(checked().staged_package, std::nullopt);
}

// A staged package is offered as staged only while it still verifies
// against its record's signature: one changed on disk since is not.
TEST_F(RemoteUpdateSourceTest, AStagedPackageThatNoLongerVerifiesIsNotOfferedAsStaged) {
  offer("2.3.0", signed_as("2.3.0"));
  const UpdateOffer update = checked();
  ASSERT_TRUE(update.update->download([](const DownloadEvent&) {}));
  ASSERT_TRUE(update.update->install());
  EXPECT_EQ(checked().staged_package, (staging() / "staged.package").string());
  write_bytes(staging() / "staged.package", package + "\n");
  EXPECT_EQ(checked().staged_package, std::nullopt);
}

// A newer package staged over a staged one, the writer cut at every step
// of its file system as a kill would cut it: the next check finds the old
// pair or the new one, never one release's package under another's record,
// and offers as staged only the release whose package is there.
TEST_F(RemoteUpdateSourceTest, AStagingCutAtAnyStepLeavesTheOldPairOrTheNew) {
  const std::string old_package = package;
  const std::string new_package = package + "and one line more of the next release\n";
  const auto files = std::make_shared<FaultInjectingFileSystem>();
  // 2.3.0 staged, 2.4.0 downloaded and about to be staged.
  const auto prepare = [&] {
    fs::remove_all(staging());
    package = old_package;
    offer("2.3.0", signed_as("2.3.0"));
    const UpdateOffer old_offer = checked();
    EXPECT_TRUE(old_offer.update->download([](const DownloadEvent&) {}));
    EXPECT_TRUE(old_offer.update->install());
    package = new_package;
    offer("2.4.0", signed_as("2.4.0"));
    const UpdateOffer new_offer = checked(files);
    EXPECT_TRUE(new_offer.update->download([](const DownloadEvent&) {}));
    return new_offer.update;
  };
  // Which release each check offers as staged, and whether the staged
  // package is that release's.
  const auto staged_releases = [&] {
    std::vector<std::string> staged;
    for (const auto& [version, bytes] : {std::pair{"2.3.0", old_package}, {"2.4.0", new_package}}) {
      package = bytes;
      offer(version, signed_as(version));
      if (!checked().staged_package) continue;
      staged.push_back(version);
      EXPECT_EQ(read_bytes(staging() / "staged.package"), bytes) << version;
    }
    return staged;
  };

  std::vector<quorvel_persistence::testing::Call> steps;
  {
    const auto update = prepare();
    files->reset();
    ASSERT_TRUE(update->install());
    steps = files->calls();
    EXPECT_EQ(staged_releases(), std::vector<std::string>{"2.4.0"});
  }
  for (std::size_t step = 0; step < steps.size(); ++step) {
    for (const bool partial : {false, true}) {
      if (partial && steps[step].step != quorvel_persistence::testing::Step::Write) continue;
      const auto update = prepare();
      files->reset();
      files->cut_at(step, partial);
      const bool reported = !update->install();
      files->reset();
      EXPECT_TRUE(reported) << "cut at step " << step;
      const auto staged = staged_releases();
      EXPECT_EQ(staged.size(), 1u) << "cut at step " << step << (partial ? " half-written" : "");
    }
  }
}

// The index of the first call of `step` on a file named `name` since the
// last reset.
std::size_t first_call(const FaultInjectingFileSystem& files, quorvel_persistence::testing::Step step,
                       const std::string& name) {
  const auto calls = files.calls();
  for (std::size_t index = 0; index < calls.size(); ++index) {
    if (calls[index].step == step && fs::path(calls[index].file).filename() == name) return index;
  }
  ADD_FAILURE() << "no " << quorvel_persistence::testing::step_name(step) << " of " << name;
  return calls.size();
}

// An install that fails can be tried again: a download that could not be
// read is kept, and one the failed staging took away is no longer taken as
// downloaded, so a new download stages.
TEST_F(RemoteUpdateSourceTest, AnInstallThatFailedCanBeTriedAgain) {
  using quorvel_persistence::testing::Step;
  offer("2.3.0", signed_as("2.3.0"));
  const auto files = std::make_shared<FaultInjectingFileSystem>();
  const fs::path staged = staging() / "staged.package";
  {
    const UpdateOffer update = checked(files);
    ASSERT_TRUE(update.update->download([](const DownloadEvent&) {}));
    files->reset();
    files->fail_call(0);  // the read of the download before it is staged
    const auto failed = update.update->install();
    ASSERT_FALSE(failed);
    EXPECT_EQ(files->calls().at(0).step, Step::ReadRange);
    EXPECT_TRUE(failed.error().starts_with("could not stage the update: ")) << failed.error();
    files->reset();
    ASSERT_TRUE(update.update->install());
    EXPECT_EQ(checked().staged_package, staged.string());
  }

  fs::remove_all(staging());
  const UpdateOffer probe = checked(files);
  ASSERT_TRUE(probe.update->download([](const DownloadEvent&) {}));
  files->reset();
  ASSERT_TRUE(probe.update->install());
  // The failing call: the first after the download moved into the folder.
  const std::size_t after_move = first_call(*files, Step::Rename, "staged.package.next") + 1;
  fs::remove_all(staging());
  const UpdateOffer update = checked(files);
  ASSERT_TRUE(update.update->download([](const DownloadEvent&) {}));
  files->reset();
  files->fail_call(after_move);
  ASSERT_FALSE(update.update->install());
  files->reset();
  EXPECT_EQ(update.update->install().error(), "no update has been downloaded");
  ASSERT_TRUE(update.update->download([](const DownloadEvent&) {}));
  ASSERT_TRUE(update.update->install());
  EXPECT_EQ(checked().staged_package, staged.string());
  EXPECT_EQ(read_bytes(staged), package);
}

// A staging cut once its record committed leaves the package waiting under
// its next name. A look that cannot read that package leaves it waiting;
// the next look that can finishes the staging.
TEST_F(RemoteUpdateSourceTest, AWaitingPackageThatCannotBeReadIsKept) {
  using quorvel_persistence::testing::Step;
  offer("2.3.0", signed_as("2.3.0"));
  {
    const UpdateOffer update = checked();
    ASSERT_TRUE(update.update->download([](const DownloadEvent&) {}));
    ASSERT_TRUE(update.update->install());
  }
  const fs::path staged = staging() / "staged.package";
  const fs::path waiting = staging() / "staged.package.next";
  const auto files = std::make_shared<FaultInjectingFileSystem>();
  fs::rename(staged, waiting);
  files->reset();
  EXPECT_EQ(checked(files).staged_package, staged.string());
  const std::size_t read = first_call(*files, Step::ReadRange, waiting.filename().string());

  fs::rename(staged, waiting);
  files->reset();
  files->fail_call(read);
  EXPECT_EQ(checked(files).staged_package, std::nullopt);
  EXPECT_TRUE(files->fault_fired());
  EXPECT_EQ(read_bytes(waiting), package);
  files->reset();
  EXPECT_EQ(checked(files).staged_package, staged.string());
  EXPECT_EQ(read_bytes(staged), package);
}

TEST_F(RemoteUpdateSourceTest, KeepsNothingOfAPackageWhoseSignatureFails) {
  // Another key's signature is refused before anything is offered.
  offer("2.3.0", UpdateSigner().sign(package, release_comment("2.3.0", "package.tar.gz")));
  EXPECT_EQ(source()->check().error(), "update package was signed with another key");
  EXPECT_EQ(server.requests("/package.tar.gz"), 0);

  Events events;
  offer("2.3.0", signed_as("2.3.0", "package.tar.gz", package + "tampered"));
  const UpdateOffer tampered = checked();
  EXPECT_EQ(tampered.update->download(events.sink()).error(), "update package signature does not verify");
  EXPECT_EQ(tampered.update->install().error(), "no update has been downloaded");
  EXPECT_EQ(staged_files(), std::vector<std::string>{});
}

// The manifest is not signed; what its package's signature names is. An
// older release's package offered as a newer version, or one release's
// package under another name, is refused before it is offered.
TEST_F(RemoteUpdateSourceTest, RefusesAReplayedOlderPackageAndARenamedOne) {
  const struct {
    const char* what;
    std::string manifest_version;
    std::string trusted_comment;
    std::string error;
  } cases[] = {
      {"an older package as a newer version", "9.0.0", release_comment("2.1.0", "package.tar.gz"),
       "update signature is for version 2.1.0, not 9.0.0"},
      {"a renamed package", "2.3.0", release_comment("2.3.0", "quorvel-2.3.0-debug.tar.gz"),
       "update signature is for the file quorvel-2.3.0-debug.tar.gz, not package.tar.gz"},
      {"a signature that names no release", "2.3.0", "timestamp:1700000000",
       "update signature does not name the package's version and file"},
      {"a release named twice", "2.3.0", release_comment("2.3.0", "package.tar.gz") + "\tversion:2.1.0",
       "update signature does not name the package's version and file"},
  };
  for (const auto& c : cases) {
    offer(c.manifest_version, signer.sign(package, c.trusted_comment));
    const auto offered = source()->check();
    ASSERT_FALSE(offered) << c.what;
    EXPECT_EQ(offered.error(), c.error) << c.what;
  }
  // An older release's package under its own version is no update.
  offer("2.1.0", signed_as("2.1.0"));
  const auto older = source()->check();
  ASSERT_TRUE(older) << older.error();
  EXPECT_FALSE(*older);
  EXPECT_EQ(server.requests("/package.tar.gz"), 0);
  EXPECT_EQ(staged_files(), std::vector<std::string>{});
}

TEST_F(RemoteUpdateSourceTest, DropsAnUninstalledDownloadWithThePendingUpdate) {
  offer("2.3.0", signed_as("2.3.0"));
  {
    const UpdateOffer update = checked();
    ASSERT_TRUE(update.update->download([](const DownloadEvent&) {}));
    EXPECT_EQ(staged_files().size(), 1u);
  }
  EXPECT_EQ(staged_files(), std::vector<std::string>{});
}

TEST_F(RemoteUpdateSourceTest, ReportsWhatWentWrongWithTheEndpoint) {
  EXPECT_EQ(source()->check().error(), "update server answered 404 Not Found for " + server.address("/latest.json"));

  server.serve("/latest.json", "{}", 500);
  EXPECT_EQ(source()->check().error(),
            "update server answered 500 Internal Server Error for " + server.address("/latest.json"));

  server.serve("/latest.json", "<html>");
  EXPECT_EQ(source()->check().error(), "update manifest is not valid: not JSON");

  settings.max_manifest_bytes = 10;
  server.serve("/latest.json", std::string(11, ' '));
  EXPECT_EQ(source()->check().error(), "update file at " + server.address("/latest.json") + " is larger than 10 bytes");

  settings.policy.allow_loopback_http = false;
  EXPECT_EQ(source()->check().error(), "update address must use HTTPS: " + server.address("/latest.json"));

  settings = UpdateSettings{};
  EXPECT_EQ(source()->check().error(), "updates are not configured");
  settings.endpoint = "https://updates.example/latest.json";
  EXPECT_EQ(source()->check().error(), "updates are not configured");
  settings.public_key = "c2hvcnQ=";
  EXPECT_EQ(source()->check().error(), "update public key is not valid: expected a comment line and a key line");
}

TEST_F(RemoteUpdateSourceTest, FollowsRedirectsOnlyToAllowedAddresses) {
  offer("2.3.0", signed_as("2.3.0"));
  server.redirect("/moved.json", server.address("/latest.json"));
  settings.endpoint = server.address("/moved.json");
  EXPECT_EQ(checked().version, "2.3.0");

  server.redirect("/moved.json", "http://updates.example/latest.json");
  EXPECT_EQ(source()->check().error(), "update address must use HTTPS: http://updates.example/latest.json");

  server.redirect("/loop.json", server.address("/loop.json"));
  settings.endpoint = server.address("/loop.json");
  EXPECT_EQ(source()->check().error(),
            "update request to " + server.address("/loop.json") + " was redirected too often or nowhere");
  EXPECT_EQ(server.requests("/loop.json"), 6);
}

TEST_F(RemoteUpdateSourceTest, RefusesAPackageOutsideTheAllowedAddressesOrSize) {
  server.serve("/latest.json", R"({"version":"2.3.0","packages":{}})");
  EXPECT_EQ(source()->check().error(), "update 2.3.0 has no package for linux-x86_64");

  server.serve("/latest.json", manifest("2.3.0", "http://updates.example/p.tar.gz", signed_as("2.3.0", "p.tar.gz")));
  EXPECT_EQ(source()->check().error(), "update address must use HTTPS: http://updates.example/p.tar.gz");

  offer("2.3.0", signed_as("2.3.0"));
  settings.max_package_bytes = 1000;
  const UpdateOffer update = checked();
  EXPECT_EQ(update.update->download([](const DownloadEvent&) {}).error(),
            "update file at " + server.address("/package.tar.gz") + " is larger than 1000 bytes");
  EXPECT_EQ(staged_files(), std::vector<std::string>{});
}

}  // namespace
}  // namespace quorvel_shell
