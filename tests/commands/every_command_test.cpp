// Every synchronous command of the school service through the dispatcher's
// entry point, on a copy of the furnished school: a call that succeeds, and
// calls that fail (a refusal of the service or the school, each required
// argument missing or null, an unknown school), none of which may record
// anything.

#include <algorithm>
#include <set>

#include "command_rows.hpp"
#include "furnished_school.hpp"
#include "shell/commands/command_table.hpp"

namespace quorvel_shell::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const std::string kUnknownSchool = "00000000-0000-4000-8000-00000000fffe";

const commands::DeclaredCommand& declared(const std::string& name) {
  for (const auto& command : commands::command_table()) {
    if (command.name == name) return command;
  }
  throw std::out_of_range("no command " + name);
}

std::string argument_error(const std::string& command, const std::string& key, const std::string& message) {
  return "invalid args `" + key + "` for command `" + command + "`: " + message;
}

class EveryCommandTest : public FurnishedFixture, public ::testing::WithParamInterface<std::size_t> {
 protected:
  const CommandRow& row() const { return command_rows().at(GetParam()); }
  json arguments() const { return row().arguments(furnished); }
};

TEST_P(EveryCommandTest, SucceedsOnTheFurnishedSchool) {
  const std::size_t before = session.event_count(school);
  const json answer = session.ok(row().command, arguments());
  if (HasFailure()) return;
  row().check(answer, furnished, session);
  if (row().events) {
    EXPECT_EQ(session.event_count(school), before + *row().events);
  }
}

TEST_P(EveryCommandTest, ARefusedCallRecordsNothing) {
  const std::string& name = row().command;
  const std::string recorded = session.recorded(school);
  const json valid = arguments();

  if (row().refusal) {
    EXPECT_EQ(session.refused(name, row().refusal->arguments(furnished)), row().refusal->error);
  }
  for (const auto& argument : declared(name).arguments) {
    if (argument.optional) continue;
    json missing = valid;
    missing.erase(argument.key);
    EXPECT_EQ(session.refused(name, missing),
              argument_error(name, argument.key, "command " + name + " missing required key " + argument.key));
    json null = valid;
    null[argument.key] = nullptr;
    const json refused = session.refused(name, null);
    ASSERT_TRUE(refused.is_string()) << refused;
    EXPECT_TRUE(refused.get<std::string>().starts_with(argument_error(name, argument.key, "invalid type: null")))
        << refused;
  }
  // A changing command names its school first; an unknown one is not found
  // and gets no files.
  if (row().events == 1U && valid.contains("schoolId")) {
    json elsewhere = valid;
    elsewhere["schoolId"] = kUnknownSchool;
    EXPECT_EQ(session.refused(name, elsewhere), json({{"kind", "persistence"}, {"detail", "school not found"}}));
    EXPECT_FALSE(fs::exists(session.data_dir() / "history" / kUnknownSchool));
  }
  EXPECT_EQ(session.recorded(school), recorded);
}

// A missing optional argument and one sent as null are the same call.
TEST_P(EveryCommandTest, AnOptionalArgumentMissingOrNullAnswersAlike) {
  for (const auto& argument : declared(row().command).arguments) {
    if (!argument.optional) continue;
    json missing = arguments();
    missing.erase(argument.key);
    json null = arguments();
    null[argument.key] = nullptr;
    const CommandSession without = fresh_copy("missing-" + argument.key);
    const CommandSession with_null = fresh_copy("null-" + argument.key);
    const CommandOutcome answer = without.call(row().command, missing.dump());
    EXPECT_TRUE(answer) << argument.key << ": " << answer.error();
    EXPECT_EQ(answer, with_null.call(row().command, null.dump())) << argument.key;
  }
}

std::string row_name(const ::testing::TestParamInfo<std::size_t>& info) {
  return command_rows().at(info.param).command;
}

INSTANTIATE_TEST_SUITE_P(Rows, EveryCommandTest, ::testing::Range<std::size_t>(0, command_rows().size()), row_name);

TEST(CommandRows, CoverEverySynchronousServiceCommandOnce) {
  std::multiset<std::string> rows;
  for (const auto& row : command_rows()) rows.insert(row.command);
  std::multiset<std::string> service_commands;
  for (const auto& command : commands::command_table()) {
    const bool shell_body = command.name == "stop_optimizer" || command.name == "reveal_path";
    if (command.mode == CommandMode::Sync && !shell_body) service_commands.insert(command.name);
  }
  EXPECT_EQ(rows, service_commands);
  EXPECT_EQ(rows.size(), 109U);
}

}  // namespace
}  // namespace quorvel_shell::testing
