/*
 * Tests the portable built-in operations against a fake update source. FakeSource offers version
 * 2.3.0 over 2.2.0, and FakeUpdate reports a 30-byte download in three 10-byte chunks and counts
 * its installs. The fixture registers the operations on a router together with a resource table
 * that holds the handles of pending updates. call() turns its JSON arguments into text and gives
 * the call a ChannelOpener over a queue, so the download events a handler sends to a channel can
 * be read back with queue->take().
 */
#include "shell/builtins/portable_operations.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "answers.hpp"

namespace quorvel_shell {
namespace {

using nlohmann::json;
using testing::Answer;

// An update of three chunks; counts its installs.
class FakeUpdate final : public PendingUpdate {
 public:
  tl::expected<void, std::string> download(const DownloadEvents& events) override {
    // The fields are the kind, the announced content length, and the chunk length.
    events({DownloadEvent::Kind::Started, 30, 0});
    for (int i = 0; i < 3; ++i) events({DownloadEvent::Kind::Progress, std::nullopt, 10});
    events({DownloadEvent::Kind::Finished, std::nullopt, 0});
    downloaded = true;
    return {};
  }
  tl::expected<void, std::string> install() override {
    // Installing before any download is refused, which catches an operation that installs without
    // downloading first.
    if (!downloaded) return tl::make_unexpected(std::string("nothing downloaded"));
    ++installs;
    return {};
  }
  bool downloaded = false;
  int installs = 0;
};

class FakeSource final : public UpdateSource {
 public:
  tl::expected<std::optional<UpdateOffer>, std::string> check() override {
    // An empty optional means there is no update; this is not an error.
    if (!offer) return std::optional<UpdateOffer>();
    return std::optional<UpdateOffer>(
        UpdateOffer{"2.3.0", "2.2.0", std::nullopt, "Faster solves", update, staged_package});
  }
  bool offer = true;
  std::optional<std::string> staged_package;
  std::shared_ptr<FakeUpdate> update = std::make_shared<FakeUpdate>();
};

class PortableOperationsTest : public ::testing::Test {
 protected:
  PortableOperationsTest() { add_portable_operations(router, source, resources); }

  CommandOutcome call(std::string name, json arguments = json::object()) {
    CommandCall request;
    request.name = std::move(name);
    request.arguments = arguments.dump();
    request.channels = ChannelOpener(queue, queue->page());
    Answer answer;
    router.dispatch(std::move(request), answer.responder());
    return answer.get();
  }
  // On a refusal, this records a test failure and returns a null JSON value, so the test keeps
  // going.
  json value_of(const CommandOutcome& outcome) {
    EXPECT_TRUE(outcome) << outcome.error();
    return outcome ? json::parse(*outcome) : json();
  }

  SerialWorker serial;
  BlockingPool pool;
  CommandRouter router{serial, pool};
  std::shared_ptr<FakeSource> source = std::make_shared<FakeSource>();
  std::shared_ptr<ResourceTable> resources = std::make_shared<ResourceTable>();
  std::shared_ptr<ChannelQueue> queue = std::make_shared<ChannelQueue>(nullptr);
};

TEST_F(PortableOperationsTest, AnswersTheVersion) { EXPECT_EQ(call("app.version"), CommandOutcome("\"2.2.0\"")); }

TEST_F(PortableOperationsTest, OffersAnUpdateBehindAHandleAndReportsItsDownload) {
  // The offer's fields are in camelCase, a missing date comes out as null, and stagedPackage is
  // left out entirely when nothing is staged.
  const json offer = value_of(call("updater.check"));
  EXPECT_EQ(offer["version"], "2.3.0");
  EXPECT_EQ(offer["currentVersion"], "2.2.0");
  EXPECT_TRUE(offer["date"].is_null());
  EXPECT_EQ(offer["body"], "Faster solves");
  EXPECT_FALSE(offer.contains("stagedPackage"));
  // The rid is the handle under which the resource table keeps the pending update for the later
  // calls.
  const auto rid = offer["rid"].get<std::uint64_t>();

  // onEvent names channel 4 by its channel object. Each download event arrives there as JSON, and
  // after Finished comes one final empty delivery on the same channel.
  EXPECT_EQ(call("updater.download_and_install", {{"rid", rid}, {"onEvent", {{"__quorvelChannel", 4}}}}),
            CommandOutcome("null"));
  EXPECT_EQ(source->update->installs, 1);
  EXPECT_EQ(queue->take(), (std::vector<ChannelDelivery>{
                               {4, R"({"data":{"contentLength":30},"event":"Started"})"},
                               {4, R"({"data":{"chunkLength":10},"event":"Progress"})"},
                               {4, R"({"data":{"chunkLength":10},"event":"Progress"})"},
                               {4, R"({"data":{"chunkLength":10},"event":"Progress"})"},
                               {4, R"({"event":"Finished"})"},
                               {4, std::nullopt},
                           }));

  // Closing the handle removes the pending update. After that, both install and a second close are
  // refused with their own texts.
  EXPECT_EQ(call("resources.close", {{"rid", rid}}), CommandOutcome("null"));
  EXPECT_EQ(call("updater.install", {{"rid", rid}}),
            CommandOutcome(refuse("updater.install: argument rid names no pending update")));
  EXPECT_EQ(call("resources.close", {{"rid", rid}}),
            CommandOutcome(refuse("resources.close: argument rid names no resource")));
}

TEST_F(PortableOperationsTest, SaysWhereAnOfferedVersionAlreadyWaitsStaged) {
  source->staged_package = "/data/updates/staged.package";
  EXPECT_EQ(value_of(call("updater.check"))["stagedPackage"], "/data/updates/staged.package");
}

// An offer-less source answers null, while a source that fails has its error passed back as a
// refusal.
TEST_F(PortableOperationsTest, AnswersNullWithoutAnUpdateAndPassesFailuresOn) {
  source->offer = false;
  EXPECT_EQ(call("updater.check"), CommandOutcome("null"));

  BlockingPool other_pool;
  SerialWorker other_serial;
  CommandRouter unconfigured(other_serial, other_pool);
  add_portable_operations(unconfigured, std::make_shared<UnconfiguredUpdateSource>(), resources);
  Answer answer;
  CommandCall check;
  check.name = "updater.check";
  unconfigured.dispatch(std::move(check), answer.responder());
  EXPECT_EQ(answer.get(), CommandOutcome(refuse("updates are not configured")));
}

TEST_F(PortableOperationsTest, RefusesArgumentsItCannotRead) {
  // Each refusal names the operation and the argument: one when rid is missing, one when rid is a
  // string and not a number.
  EXPECT_EQ(call("updater.install"), CommandOutcome(refuse("updater.install: argument rid is missing")));
  EXPECT_EQ(call("updater.install", {{"rid", "1"}}),
            CommandOutcome(refuse("updater.install: argument rid must be a whole number")));
  // The rid comes from a fresh check and is valid, so only the plain number given as onEvent is at
  // fault.
  EXPECT_EQ(call("updater.download", {{"rid", value_of(call("updater.check"))["rid"]}, {"onEvent", 3}}),
            CommandOutcome(refuse("updater.download: argument onEvent must be a channel")));
}

}  // namespace
}  // namespace quorvel_shell
