// The long-running commands over the real optimizer and CP-SAT, with two
// workers and small weeks: a run from its first progress message to the
// saved roster and its PDFs, a run stopped from the page, an exploration,
// and a solver that cannot start.

#include <gmock/gmock.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "long_running_fixture.hpp"
#include "quorvel_test/solver_hosts.hpp"

namespace quorvel_shell::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A school described as plainly as the page would build it.
struct Lesson {
  std::string subject;
  int slots;
  std::string teacher;
};
struct Group {
  std::string name;
  std::vector<Lesson> lessons;
};
struct BlockedSlot {
  std::string teacher;
  std::string day;
  std::string start;
};
struct WeekPlan {
  std::vector<std::string> days;
  std::vector<std::pair<std::string, std::string>> slots;
  std::vector<std::string> subjects;
  std::vector<std::string> teachers;
  int rooms = 1;
  std::vector<Group> groups;
  std::vector<BlockedSlot> blocked;
};

class RealSolve : public LongRunningFixture {
 protected:
  void SetUp() override { ::setenv("QUORVEL_WORKERS", "2", 1); }

  // The school of `plan`, built through the commands.
  std::string build(const WeekPlan& plan) const {
    const std::string school = new_school("Solved school");
    json detail;
    const auto change = [&](const std::string& command, json arguments) {
      arguments["schoolId"] = school;
      detail = ok(command, arguments);
    };
    const auto find = [&](const char* list, const char* key, const std::string& value) {
      for (const json& record : detail.at(list)) {
        if (record.at(key) == value) return record.at("id").get<std::string>();
      }
      ADD_FAILURE() << "no " << list << " record with " << key << " " << value;
      return std::string();
    };
    for (const auto& [start, end] : plan.slots) {
      change("add_time_slot_to_days", {{"days", plan.days},
                                       {"startTime", start},
                                       {"endTime", end},
                                       {"onCallTeachersRequired", 0},
                                       {"kind", "Class"}});
    }
    for (const std::string& subject : plan.subjects) change("create_subject", {{"name", subject}});
    for (std::size_t t = 0; t < plan.teachers.size(); ++t) {
      change("add_teacher", {{"idCard", "T" + std::to_string(t)}, {"fullName", plan.teachers[t]}});
    }
    for (int r = 0; r < plan.rooms; ++r) {
      change("add_room", {{"name", "Room " + std::to_string(r)}, {"capacity", 30}, {"subjectIds", json::array()}});
    }
    for (const Group& group : plan.groups) {
      change("add_class_group", {{"name", group.name}, {"numberOfStudents", 25}});
      const std::string group_id = find("classGroups", "name", group.name);
      for (const Lesson& lesson : group.lessons) {
        const std::string subject_id = find("subjects", "name", lesson.subject);
        change("assign_weekly_subject_requirement",
               {{"classGroupId", group_id}, {"subjectId", subject_id}, {"weeklySlots", lesson.slots}});
        change("assign_teacher_to_class_group", {{"classGroupId", group_id},
                                                 {"subjectId", subject_id},
                                                 {"teacherId", find("teachers", "fullName", lesson.teacher)}});
      }
    }
    for (const BlockedSlot& block : plan.blocked) {
      std::string slot_id;
      for (const json& slot : detail.at("bellSchedule")) {
        if (slot.at("dayOfWeek") == block.day && slot.at("startTime") == block.start) slot_id = slot.at("id");
      }
      change(
          "set_teacher_slot_avoidance",
          {{"teacherId", find("teachers", "fullName", block.teacher)}, {"timeSlotId", slot_id}, {"level", "Blocked"}});
    }
    return school;
  }

  // One class group, one teacher, one room: three lessons in six slots.
  static WeekPlan tiny_week() {
    WeekPlan plan;
    plan.days = {"Monday", "Tuesday", "Wednesday"};
    plan.slots = {{"08:00", "09:00"}, {"09:00", "10:00"}};
    plan.subjects = {"Maths"};
    plan.teachers = {"Ana Gil"};
    plan.groups = {{"1A", {{"Maths", 3, "Ana Gil"}}}};
    return plan;
  }

  std::uint64_t version_of(const std::string& school) const {
    return ok("list_school_events", {{"schoolId", school}, {"limit", 1}}).at(0).at("version").get<std::uint64_t>();
  }

  // The answer of a run started on its own thread; fails after a cap that
  // only guards against a hang.
  static json answer_of(std::future<CommandOutcome>& run) {
    if (run.wait_for(std::chrono::minutes(5)) != std::future_status::ready) {
      ADD_FAILURE() << "the run did not answer";
      std::abort();
    }
    const CommandOutcome outcome = run.get();
    EXPECT_TRUE(outcome) << outcome.error();
    return outcome ? json::parse(*outcome) : json();
  }
};

TEST_F(RealSolve, ARunStreamsRisingProgressAndSavesTheRosterItAnswers) {
  const std::string school = build(tiny_week());
  const json answer = ok("run_optimizer", json::parse(run_arguments(school, 20)));

  EXPECT_EQ(answer.at("metadata").at("status"), "Optimal");
  EXPECT_EQ(answer.at("assignments").size(), 3U);
  EXPECT_EQ(answer.at("version"), version_of(school));
  EXPECT_EQ(ok("get_saved_roster", {{"schoolId", school}}), answer);
  const json listed = ok("list_roster_results", {{"schoolId", school}});
  ASSERT_EQ(listed.size(), 1U);
  EXPECT_EQ(listed[0].at("version"), answer.at("version"));
  EXPECT_EQ(listed[0].at("sessionsPlaced"), 3);
  EXPECT_EQ(listed[0].at("sessionsTotal"), 3);

  const auto& logs = delivered();
  const ChannelLog& progress = logs.at(kProgressChannel);
  ASSERT_FALSE(progress.messages.empty());
  for (std::size_t k = 0; k < progress.messages.size(); ++k) {
    EXPECT_EQ(progress.messages[k].at("solutionIndex"), k + 1);
  }
  const ChannelLog& activity = logs.at(kActivityChannel);
  ASSERT_FALSE(activity.messages.empty());
  EXPECT_EQ(activity.messages.back().at("kind"), "rosterFound");
  EXPECT_TRUE(progress.ended && activity.ended);
}

TEST_F(RealSolve, TheSavedRosterIsExportedAsPdfsIntoTheChosenFolder) {
  const std::string school = build(tiny_week());
  ok("run_optimizer", json::parse(run_arguments(school, 20)));
  const fs::path chosen = temp.path() / "exports";
  fs::create_directory(chosen);
  const json summary =
      ok("export_roster_pdfs", {{"schoolId", school}, {"outputDir", chosen.string()}, {"labels", export_labels()}});
  const fs::path written = summary.at("outputDir").get<std::string>();
  EXPECT_EQ(written.parent_path(), chosen);
  EXPECT_EQ(summary.at("classCount"), 1);
  EXPECT_EQ(summary.at("teacherCount"), 1);
  EXPECT_EQ(summary.at("roomCount"), 1);
  std::size_t pdfs = 0;
  for (const auto& entry : fs::recursive_directory_iterator(written)) {
    if (entry.path().extension() == ".pdf") {
      ++pdfs;
      EXPECT_EQ(quorvel_persistence::testing::read_bytes(entry.path()).substr(0, 5), "%PDF-") << entry.path();
    }
  }
  EXPECT_EQ(pdfs, 3U + summary.at("onCallCount").get<std::size_t>());
}

// Eight class groups with 28 lessons each over a 30-slot week, every
// teacher teaching four of them, without a time limit: the search usually
// goes on until the stop, but a fast machine may prove its best first, and
// the answer then is that proven roster.
TEST_F(RealSolve, AStopAfterTheFirstProgressEndsTheRunAndKeepsTheBestRoster) {
  WeekPlan plan;
  plan.days = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"};
  plan.slots = {{"08:00", "09:00"}, {"09:00", "10:00"}, {"10:00", "11:00"},
                {"11:00", "12:00"}, {"12:00", "13:00"}, {"13:00", "14:00"}};
  plan.rooms = 8;
  const std::pair<const char*, int> load[] = {{"Maths", 5},   {"Language", 5}, {"Science", 4},
                                              {"History", 4}, {"English", 4},  {"Art", 6}};
  for (const auto& [subject, slots] : load) {
    plan.subjects.emplace_back(subject);
    plan.teachers.push_back(std::string(subject) + " one");
    plan.teachers.push_back(std::string(subject) + " two");
  }
  for (const char* name : {"1A", "1B", "1C", "1D", "2A", "2B", "2C", "2D"}) {
    Group group{name, {}};
    for (const auto& [subject, slots] : load) {
      group.lessons.push_back({subject, slots, std::string(subject) + (name[0] == '1' ? " one" : " two")});
    }
    plan.groups.push_back(group);
  }
  const std::string school = build(plan);

  auto run = start("run_optimizer", run_arguments(school));
  ASSERT_TRUE(eventually([&] {
    const auto& logs = delivered();
    return logs.contains(kProgressChannel) && !logs.at(kProgressChannel).messages.empty();
  }));
  const auto stopped_at = std::chrono::steady_clock::now();
  EXPECT_EQ(call("stop_optimizer"), CommandOutcome("null"));
  const json answer = answer_of(run);
  std::printf("the stopped run answered %.2f s after the stop\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - stopped_at).count());

  // Stopped in the main pass, the best roster may still leave lessons out;
  // stopped later, it is the main pass's or better; not stopped, proven.
  EXPECT_THAT(answer.at("metadata").at("status").get<std::string>(),
              ::testing::AnyOf("Feasible", "Incomplete", "Optimal"));
  EXPECT_FALSE(answer.at("assignments").empty());
  EXPECT_EQ(ok("get_saved_roster", {{"schoolId", school}}), answer);
  EXPECT_EQ(ok("list_roster_results", {{"schoolId", school}}).size(), 1U);
  EXPECT_TRUE(delivered().at(kProgressChannel).ended);
}

TEST_F(RealSolve, ExplorationOffersRepairSetsOnlyWhereTheSchoolNeedsThem) {
  WeekPlan plan = tiny_week();
  const std::string feasible = build(plan);
  EXPECT_EQ(ok("explore_roster_alternatives", {{"schoolId", feasible}, {"maxSeconds", 30}}), json::array());

  // Three lessons, and the teacher can work in two slots only.
  plan.blocked = {{"Ana Gil", "Monday", "08:00"},
                  {"Ana Gil", "Monday", "09:00"},
                  {"Ana Gil", "Tuesday", "08:00"},
                  {"Ana Gil", "Tuesday", "09:00"}};
  const std::string blocked = build(plan);
  const json sets = ok("explore_roster_alternatives", {{"schoolId", blocked}, {"maxSeconds", 30}});
  ASSERT_GE(sets.size(), 1U);
  EXPECT_LE(sets.size(), 3U);
  for (const json& repairs : sets) EXPECT_FALSE(repairs.empty());
  // Nothing was streamed or saved.
  EXPECT_TRUE(delivered().empty());
  EXPECT_EQ(ok("get_saved_roster", {{"schoolId", blocked}}), nullptr);
}

TEST_F(RealSolve, ASolverThatCannotStartFailsTheRunWithItsReason) {
  const std::string school = build(tiny_week());
  ::setenv("QUORVEL_SOLVER_PYTHON", "/nonexistent/python", 1);
  ::testing::internal::CaptureStderr();
  const json error = refused("run_optimizer", json::parse(run_arguments(school, 20)));
  ::testing::internal::GetCapturedStderr();
  ::unsetenv("QUORVEL_SOLVER_PYTHON");
  EXPECT_EQ(error.at("kind"), "setup");
  EXPECT_THAT(error.at("detail").get<std::string>(),
              ::testing::StartsWith("solver task failed: cannot start the solver host /nonexistent/python"));
  EXPECT_EQ(ok("get_saved_roster", {{"schoolId", school}}), nullptr);
}

// A solver host whose result cannot be read ends the run with the
// optimizer's error, once, instead of the program; the next run solves.
TEST_F(RealSolve, AResultTheSolverCannotReadFailsTheRunAndTheNextRunSolves) {
  const std::string school = build(tiny_week());
  const auto host = quorvel_test::write_unreadable_result_host(temp.path());
  ::setenv("QUORVEL_SOLVER_PYTHON", host.c_str(), 1);
  ::testing::internal::CaptureStderr();
  const json error = refused("run_optimizer", json::parse(run_arguments(school, 20)));
  ::testing::internal::GetCapturedStderr();
  ::unsetenv("QUORVEL_SOLVER_PYTHON");
  EXPECT_EQ(error,
            json({{"kind", "setup"}, {"detail", "solver task failed: the solver host's result could not be read"}}));
  EXPECT_EQ(ok("get_saved_roster", {{"schoolId", school}}), nullptr);

  const json solved = ok("run_optimizer", json::parse(run_arguments(school, 20)));
  EXPECT_EQ(solved.at("metadata").at("status"), "Optimal");
  EXPECT_EQ(ok("get_saved_roster", {{"schoolId", school}}), solved);
}

// A solver host that reads no stop and never gives its result: the stop
// still ends the run a few seconds later, which answers with the best
// roster the search streamed, saved as a stopped run's; the next run starts
// a fresh host and solves.
TEST_F(RealSolve, AStopEndsARunWhoseHostIgnoresItKeepingTheStreamedRoster) {
  const std::string school = build(tiny_week());
  const auto host = quorvel_test::write_silent_after_solutions_host(temp.path());
  ::setenv("QUORVEL_SOLVER_PYTHON", host.c_str(), 1);
  ::testing::internal::CaptureStderr();
  auto run = start("run_optimizer", run_arguments(school, 2));
  ASSERT_TRUE(eventually([&] {
    const auto& logs = delivered();
    return logs.contains(kProgressChannel) && !logs.at(kProgressChannel).messages.empty();
  }));
  EXPECT_EQ(call("stop_optimizer"), CommandOutcome("null"));
  const json answer = answer_of(run);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  ::unsetenv("QUORVEL_SOLVER_PYTHON");
  EXPECT_THAT(errors, ::testing::HasSubstr("and was ended (killed by signal 15); its last solution is kept"));
  EXPECT_THAT(answer.at("metadata").at("status").get<std::string>(), ::testing::AnyOf("Feasible", "Incomplete"));
  EXPECT_FALSE(answer.at("assignments").empty());
  EXPECT_EQ(ok("get_saved_roster", {{"schoolId", school}}), answer);
  EXPECT_TRUE(delivered().at(kProgressChannel).ended);

  const json solved = ok("run_optimizer", json::parse(run_arguments(school, 20)));
  EXPECT_EQ(solved.at("metadata").at("status"), "Optimal");
  EXPECT_EQ(ok("get_saved_roster", {{"schoolId", school}}), solved);
}

}  // namespace
}  // namespace quorvel_shell::testing
