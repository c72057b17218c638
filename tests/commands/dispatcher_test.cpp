// The dispatcher and the handler frame every command shares.

#include <filesystem>
#include <new>
#include <set>
#include <tuple>

#include "application/service/school_service.hpp"
#include "exporters/pdf_roster_exporter.hpp"

#include "command_fixture.hpp"
#include "shell/commands/command_table.hpp"
#include "shell/commands/handler_frame.hpp"

namespace quorvel_shell::testing {
namespace {

using nlohmann::json;

// Adds nothing to CommandFixture. Each test below drives the dispatcher through the fixture's
// call, ok, refused and refuse helpers, and reaches the managed state through `state`.
class DispatcherTest : public CommandFixture {};

// Each near miss differs from list_schools only by letter case, a trailing space, a dropped or
// changed letter, or is empty. Every one must be refused with the name quoted exactly as sent, so
// lookup neither folds case, trims, nor matches prefixes.
TEST_F(DispatcherTest, AnswersOnlyTheExactName) {
  EXPECT_TRUE(call("list_schools"));
  for (const std::string near : {"List_schools", "list_schools ", "list_school", "list_schoolz", ""}) {
    EXPECT_EQ(call(near), refuse("Command " + near + " not found")) << near;
  }
}

// list_schools declares no arguments, so the payload is never read. Malformed JSON, an array, a
// number or null all still answer the one school new_school made.
TEST_F(DispatcherTest, ACommandWithoutArgumentsTakesAnyPayload) {
  const std::string school = new_school();
  for (const std::string payload : {"{}", R"({"extra":1,"id":null})", "[]", "5", "null", "not JSON"}) {
    const CommandOutcome answer = call("list_schools", payload);
    ASSERT_TRUE(answer) << payload;
    EXPECT_EQ(json::parse(*answer), json::array({{{"id", school}, {"name", "Test school"}}})) << payload;
  }
}

// Argument failures answer a plain string, "invalid args `key` for command `name`: reason". The
// three reasons checked are an absent key, a null where a UUID string is required, and a body that
// does not parse as JSON.
TEST_F(DispatcherTest, ArgumentErrorsArePlainStringsNamingTheKeyAndTheCommand) {
  EXPECT_EQ(refused("get_school"),
            "invalid args `id` for command `get_school`: command get_school missing required key id");
  EXPECT_EQ(refused("get_school", {{"id", nullptr}}),
            "invalid args `id` for command `get_school`: invalid type: null, expected a formatted UUID string");
  // A payload that is not JSON counts as raw bytes: every argument fails.
  EXPECT_EQ(call("get_school", "{"),
            refuse("invalid args `id` for command `get_school`: command get_school expected a value for key id but "
                   "the IPC call used a bytes payload"));
}

// A blank name is refused by the service itself, which answers an object with kind and detail
// rather than a string. delete_school returns nothing and answers the literal JSON null. The
// get_school that follows shows the school is really gone.
TEST_F(DispatcherTest, ServiceErrorsAreObjectsAndUnitResultsAreNull) {
  EXPECT_EQ(refused("create_school", {{"name", "  "}}),
            json({{"kind", "invalidArgument"}, {"detail", "name is required"}}));
  const std::string school = new_school();
  EXPECT_EQ(call("delete_school", json{{"id", school}}.dump()), CommandOutcome("null"));
  EXPECT_EQ(refused("get_school", {{"id", school}}), json({{"kind", "persistence"}, {"detail", "school not found"}}));
}

// The two additions leave exactly two events. Sending limit and beforeVersion as null must return
// that same list, while an explicit limit of 0 returns an empty array. So null is read as an
// absent argument, not as zero.
TEST_F(DispatcherTest, AnOptionalArgumentSentAsNullIsNone) {
  const std::string school = new_school();
  ok("add_department", {{"schoolId", school}, {"name", "Science"}});
  ok("add_department", {{"schoolId", school}, {"name", "Arts"}});
  const json whole = ok("list_school_events", {{"schoolId", school}});
  ASSERT_EQ(whole.size(), 2U);
  EXPECT_EQ(ok("list_school_events", {{"schoolId", school}, {"limit", nullptr}, {"beforeVersion", nullptr}}), whole);
  EXPECT_EQ(ok("list_school_events", {{"schoolId", school}, {"limit", 0}}), json::array());
}

// With the state dropped, get_school still reports its missing id, so arguments are parsed before
// the state is looked up. Only list_schools, which takes no arguments, reaches the state check.
TEST_F(DispatcherTest, WithoutTheStateACommandSaysSoAfterReadingItsArguments) {
  state.reset();
  EXPECT_EQ(call("get_school"), refuse("invalid args `id` for command `get_school`: command get_school missing "
                                       "required key id"));
  EXPECT_EQ(call("list_schools"), refuse("state not managed for key `state` on command `list_schools`"));
}

// Stores whose every call throws, as a file system error or exhausted memory
// surface from inside a service call.
class ThrowingEvents final : public quorvel_application::event_store::EventStore {
  using Uuid = quorvel_common::Uuid;
  using SchoolMemento = quorvel_domain::memento::SchoolMemento;
  using EventEnvelope = quorvel_application::event_store::EventEnvelope;
  using VersionedSchool = quorvel_application::event_store::VersionedSchool;
  template <typename T>
  using Result = quorvel_application::repository::RepositoryResult<T>;

  // Builds the same filesystem_error as the expected text in the test below, so both what()
  // strings match whatever the library writes on this platform.
  [[noreturn]] static void unreadable() {
    throw std::filesystem::filesystem_error("cannot read", "/data/schools", std::make_error_code(std::errc::io_error));
  }

 public:
  // Three throw styles give three answer texts below: bad_alloc's what(), the filesystem_error's
  // what(), and a thrown int, which carries no message at all.
  Result<std::vector<SchoolMemento>> list_streams(const KeepsRosters&) override { throw std::bad_alloc(); }
  Result<VersionedSchool> load(const Uuid&) override { unreadable(); }
  Result<VersionedSchool> load_at(const Uuid&, std::uint64_t) override { unreadable(); }
  Result<void> create(const Uuid&, const SchoolMemento&) override { throw 7; }
  Result<void> append(const Uuid&, const EventEnvelope&, const SchoolMemento&) override { unreadable(); }
  Result<std::vector<EventEnvelope>> read_events(const Uuid&, std::optional<std::uint64_t>,
                                                 std::optional<std::size_t>) override {
    unreadable();
  }
  Result<void> delete_school(const Uuid&) override { unreadable(); }
  Result<bool> holds_school(const Uuid&) override { unreadable(); }
};

// An exception inside the call is the command's answer, of a kind the page
// shows as it is; the next command is served as usual.
TEST_F(DispatcherTest, AnExceptionInsideACallIsAnsweredAsAPersistenceFailure) {
  // Created while the healthy service is in place, so get_school has a real id to ask for.
  const std::string school = new_school();
  // Kept so the original service can be put back at the end, showing the next command is served
  // normally.
  const auto healthy = state->service;
  // Only the event store is replaced. The existing rosters store is shared, and a new exporter is
  // supplied.
  state->service = std::make_shared<const quorvel_application::service::SchoolService>(
      std::make_shared<ThrowingEvents>(), state->rosters, std::make_shared<quorvel_exporters::PdfRosterExporter>());
  const std::string unreadable =
      std::filesystem::filesystem_error("cannot read", "/data/schools", std::make_error_code(std::errc::io_error))
          .what();
  // Each tuple holds a command, its arguments and the expected detail, "the command <name> failed:
  // " followed by the exception's text. The thrown int gives "unknown exception".
  for (const auto& [command, arguments, text] :
       {std::tuple{"list_schools", json::object(), std::string("the command list_schools failed: std::bad_alloc")},
        {"get_school", json{{"id", school}}, "the command get_school failed: " + unreadable},
        {"create_school", json{{"name", "New"}}, "the command create_school failed: unknown exception"}}) {
    EXPECT_EQ(refused(command, arguments), json({{"kind", "persistence"}, {"detail", text}})) << command;
  }
  state->service = healthy;
  EXPECT_EQ(ok("get_school", {{"id", school}})["name"], "Test school");
}

// A service error whose text is not UTF-8 cannot be written as an object; the
// writer's own message answers as a plain string instead.
TEST(ServiceFailure, AnUnwritableErrorAnswersTheWritersMessage) {
  using quorvel_application::service::ServiceError;
  // The expected text lists detail before kind because the object's keys are written in sorted
  // order.
  EXPECT_EQ(commands::service_failure(ServiceError::persistence("school not found")),
            CommandOutcome(tl::unexpected<std::string>(R"({"detail":"school not found","kind":"persistence"})")));
  // The byte 0xff never occurs in valid UTF-8, so writing this error as JSON fails.
  const CommandOutcome unwritable = commands::service_failure(ServiceError::persistence("bad \xff byte"));
  ASSERT_FALSE(unwritable);
  // The error string is itself JSON, a quoted string that holds the writer's own message.
  const json message = json::parse(unwritable.error());
  ASSERT_TRUE(message.is_string());
  EXPECT_NE(message.get<std::string>().find("invalid UTF-8"), std::string::npos) << message;
}

TEST(CommandTable, DeclaresEachOfTheInterfacesCommandsOnce) {
  const auto& table = commands::command_table();
  std::set<std::string> names;
  std::set<std::string> long_running;
  for (const auto& command : table) {
    names.insert(command.name);
    if (command.mode == CommandMode::LongRunning) long_running.insert(command.name);
    EXPECT_TRUE(command.handler) << command.name;
  }
  // A table size of 114 and 114 distinct names together show that no command is declared twice.
  EXPECT_EQ(table.size(), 114U);
  EXPECT_EQ(names.size(), 114U);
  EXPECT_EQ(long_running,
            (std::set<std::string>{"run_optimizer", "explore_roster_alternatives", "export_roster_pdfs"}));
  // The written table must agree with the in-memory one: run_optimizer comes first, and its second
  // argument is maxSeconds, an optional f64.
  const json written = json::parse(commands::command_table_json());
  ASSERT_EQ(written.at("commands").size(), 114U);
  EXPECT_EQ(written["commands"][0]["name"], "run_optimizer");
  EXPECT_EQ(written["commands"][0]["arguments"][1], json({{"key", "maxSeconds"}, {"kind", "f64"}, {"optional", true}}));
}

}  // namespace
}  // namespace quorvel_shell::testing
