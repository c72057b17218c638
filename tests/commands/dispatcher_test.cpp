// The dispatcher and the handler frame every command shares.

#include <set>

#include "command_fixture.hpp"
#include "shell/commands/command_table.hpp"
#include "shell/commands/handler_frame.hpp"

namespace quorvel_shell::testing {
namespace {

using nlohmann::json;

class DispatcherTest : public CommandFixture {};

TEST_F(DispatcherTest, AnswersOnlyTheExactName) {
  EXPECT_TRUE(call("list_schools"));
  for (const std::string near : {"List_schools", "list_schools ", "list_school", "list_schoolz", ""}) {
    EXPECT_EQ(call(near), refuse("Command " + near + " not found")) << near;
  }
}

TEST_F(DispatcherTest, ACommandWithoutArgumentsTakesAnyPayload) {
  const std::string school = new_school();
  for (const std::string payload : {"{}", R"({"extra":1,"id":null})", "[]", "5", "null", "not JSON"}) {
    const CommandOutcome answer = call("list_schools", payload);
    ASSERT_TRUE(answer) << payload;
    EXPECT_EQ(json::parse(*answer), json::array({{{"id", school}, {"name", "Test school"}}})) << payload;
  }
}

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

TEST_F(DispatcherTest, ServiceErrorsAreObjectsAndUnitResultsAreNull) {
  EXPECT_EQ(refused("create_school", {{"name", "  "}}),
            json({{"kind", "invalidArgument"}, {"detail", "name is required"}}));
  const std::string school = new_school();
  EXPECT_EQ(call("delete_school", json{{"id", school}}.dump()), CommandOutcome("null"));
  EXPECT_EQ(refused("get_school", {{"id", school}}), json({{"kind", "persistence"}, {"detail", "school not found"}}));
}

TEST_F(DispatcherTest, AnOptionalArgumentSentAsNullIsNone) {
  const std::string school = new_school();
  ok("add_department", {{"schoolId", school}, {"name", "Science"}});
  ok("add_department", {{"schoolId", school}, {"name", "Arts"}});
  const json whole = ok("list_school_events", {{"schoolId", school}});
  ASSERT_EQ(whole.size(), 2U);
  EXPECT_EQ(ok("list_school_events", {{"schoolId", school}, {"limit", nullptr}, {"beforeVersion", nullptr}}), whole);
  EXPECT_EQ(ok("list_school_events", {{"schoolId", school}, {"limit", 0}}), json::array());
}

TEST_F(DispatcherTest, WithoutTheStateACommandSaysSoAfterReadingItsArguments) {
  state.reset();
  EXPECT_EQ(call("get_school"), refuse("invalid args `id` for command `get_school`: command get_school missing "
                                       "required key id"));
  EXPECT_EQ(call("list_schools"), refuse("state not managed for key `state` on command `list_schools`"));
}

// A service error whose text is not UTF-8 cannot be written as an object; the
// writer's own message answers as a plain string instead.
TEST(ServiceFailure, AnUnwritableErrorAnswersTheWritersMessage) {
  using quorvel_application::service::ServiceError;
  EXPECT_EQ(commands::service_failure(ServiceError::persistence("school not found")),
            CommandOutcome(tl::unexpected<std::string>(R"({"detail":"school not found","kind":"persistence"})")));
  const CommandOutcome unwritable = commands::service_failure(ServiceError::persistence("bad \xff byte"));
  ASSERT_FALSE(unwritable);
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
  EXPECT_EQ(table.size(), 114U);
  EXPECT_EQ(names.size(), 114U);
  EXPECT_EQ(long_running,
            (std::set<std::string>{"run_optimizer", "explore_roster_alternatives", "export_roster_pdfs"}));
  const json written = json::parse(commands::command_table_json());
  ASSERT_EQ(written.at("commands").size(), 114U);
  EXPECT_EQ(written["commands"][0]["name"], "run_optimizer");
  EXPECT_EQ(written["commands"][0]["arguments"][1], json({{"key", "maxSeconds"}, {"kind", "f64"}, {"optional", true}}));
}

}  // namespace
}  // namespace quorvel_shell::testing
