/*
 * Tests the JSON text built for optimizer progress, activity events, stored solutions and repair
 * alternatives. Each function returns text, so whole strings are compared and key order is fixed:
 * a tagged variant writes its camelCase "kind" first, followed by its fields in a set order. NaN
 * and both infinities are written as null. Finite whole doubles keep a ".0", so a client sees the
 * same number shape every time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "application/dto/optimizer_results.hpp"
#include "quorvel_test/roster_samples.hpp"

namespace {

using quorvel_application::dto::activity_message;
using quorvel_application::dto::alternatives_result;
using quorvel_application::dto::progress_message;
using quorvel_application::dto::solution_result;
using quorvel_application::optimizer::RosterActivity;
using quorvel_application::optimizer::RosterProgress;
using quorvel_application::optimizer::RosterProof;
using quorvel_application::roster::RosterRepair;
using quorvel_application::roster::RosterSolution;

// NaN and infinity constants feed the non-finite cases.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The first case shows whole figures written with a fraction part (1000.0, 0.0). The second shows
// the largest 32-bit index, 4294967295, kept exact, NaN and both infinities written as null, and
// 1e-7 written in exponent form.
TEST(ProgressMessage, KeysInOrderAndNullForNonFiniteFigures) {
  EXPECT_EQ(progress_message(RosterProgress{3, 1250.5, 1000.0, 2.25, 0.0, 9000.0}),
            R"({"solutionIndex":3,"objectiveValue":1250.5,"bestObjectiveBound":1000.0,"elapsedSecs":2.25,)"
            R"("idealObjective":0.0,"worstObjective":9000.0})");
  EXPECT_EQ(progress_message(RosterProgress{4294967295u, kNaN, -kInf, 1e-7, kInf, kNaN}),
            R"({"solutionIndex":4294967295,"objectiveValue":null,"bestObjectiveBound":null,"elapsedSecs":1e-7,)"
            R"("idealObjective":null,"worstObjective":null})");
}

// Covers each activity variant, with its tag first. An empty PatternCut writes its lists as []
// instead of leaving them out. An infinite elapsed time becomes null. The nested repair keeps its
// own kind tag and writes the empty roomId as null. A default ElasticSnapshot writes every counter
// as 0 and elapsedSecs as 0.0.
TEST(ActivityMessage, EveryVariantWithItsTagFirst) {
  const std::vector<std::pair<RosterActivity, std::string>> cases = {
      {RosterActivity::PlanProposed{1, 0.5}, R"({"kind":"planProposed","iteration":1,"elapsedSecs":0.5})"},
      {RosterActivity::ConflictFound{2, 1.0}, R"({"kind":"conflictFound","iteration":2,"elapsedSecs":1.0})"},
      {RosterActivity::PatternCut{3, 1.5, 4, {0, 4}, {"1A Maths", "Bloc \"B\""}},
       R"({"kind":"patternCut","iteration":3,"elapsedSecs":1.5,"pinCount":4,"days":[0,4],)"
       R"("items":["1A Maths","Bloc \"B\""]})"},
      {RosterActivity::PatternCut{3, 1.5, 0, {}, {}},
       R"({"kind":"patternCut","iteration":3,"elapsedSecs":1.5,"pinCount":0,"days":[],"items":[]})"},
      {RosterActivity::PinnedTimedOut{4, 2.0}, R"({"kind":"pinnedTimedOut","iteration":4,"elapsedSecs":2.0})"},
      {RosterActivity::PlansExhausted{5, 2.5, true},
       R"({"kind":"plansExhausted","iteration":5,"elapsedSecs":2.5,"proof":true})"},
      {RosterActivity::PlansExhausted{5, 2.5, false},
       R"({"kind":"plansExhausted","iteration":5,"elapsedSecs":2.5,"proof":false})"},
      {RosterActivity::RosterFound{6, kInf}, R"({"kind":"rosterFound","iteration":6,"elapsedSecs":null})"},
      {RosterActivity::RepairSuggested{3.0, RosterRepair::AddRoomCapacity{"Lab", 4, std::nullopt}},
       R"({"kind":"repairSuggested","elapsedSecs":3.0,)"
       R"("repair":{"kind":"addRoomCapacity","room":"Lab","missing":4,"roomId":null}})"},
      {RosterActivity::ProofFound{3.5, RosterProof::RuleMustBend},
       R"({"kind":"proofFound","elapsedSecs":3.5,"proof":"ruleMustBend"})"},
      {RosterActivity::ProofFound{3.5, RosterProof::SessionMustDrop},
       R"({"kind":"proofFound","elapsedSecs":3.5,"proof":"sessionMustDrop"})"},
      {RosterActivity::ElasticSnapshot{4.0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
       R"({"kind":"elasticSnapshot","elapsedSecs":4.0,"sessionsPlaced":1,"sessionsTotal":2,"teacherBlocksKept":3,)"
       R"("teacherBlocksTotal":4,"avoidancesKept":5,"avoidancesTotal":6,"weeklyCapMet":7,"weeklyCapTotal":8,)"
       R"("dailyMinimumMet":9,"dailyMinimumTotal":10,"onCallCovered":11,"onCallTotal":12,"activityHoursMet":13,)"
       R"("activityHoursTotal":14,"roomSlotsOk":15,"roomSlotsTotal":16,"pinsKept":17,"pinsTotal":18})"},
      {RosterActivity::ElasticSnapshot{},
       R"({"kind":"elasticSnapshot","elapsedSecs":0.0,"sessionsPlaced":0,"sessionsTotal":0,"teacherBlocksKept":0,)"
       R"("teacherBlocksTotal":0,"avoidancesKept":0,"avoidancesTotal":0,"weeklyCapMet":0,"weeklyCapTotal":0,)"
       R"("dailyMinimumMet":0,"dailyMinimumTotal":0,"onCallCovered":0,"onCallTotal":0,"activityHoursMet":0,)"
       R"("activityHoursTotal":0,"roomSlotsOk":0,"roomSlotsTotal":0,"pinsKept":0,"pinsTotal":0})"},
  };
  // Comparing against the activity message text alone means any change in key order or number
  // format fails.
  for (const auto& [activity, text] : cases) EXPECT_EQ(activity_message(activity), text);
}

// A complete roster must match the samples' compact stored form. Then the non-finite metadata
// figures and a cleared version must turn into nulls in place, with their keys still present.
TEST(SolutionResult, TheStoredFormCompactWithNullForNonFiniteFigures) {
  RosterSolution roster = roster_samples::full_roster();
  EXPECT_EQ(solution_result(roster), roster_samples::compact(roster));
  roster.metadata.objective_value = kNaN;
  roster.metadata.worst_objective = -kInf;
  roster.version.reset();
  const std::string text = solution_result(roster);
  EXPECT_NE(text.find(R"("objectiveValue":null,)"), std::string::npos) << text;
  // The match includes the closing brace of the metadata, so worstObjective must stay its last key
  // with version right after it.
  EXPECT_NE(text.find(R"("worstObjective":null},"version":null,)"), std::string::npos) << text;
  // An empty optional writes the bare JSON literal null, and a filled one writes the same text as
  // the roster passed directly.
  EXPECT_EQ(solution_result(std::optional<RosterSolution>()), "null");
  EXPECT_EQ(solution_result(std::optional<RosterSolution>(roster)), text);
}

// The outer array has one entry per alternative and each entry is an array of repairs. An empty
// alternative stays [], and repairs keep their given order, each tagged by kind.
TEST(AlternativesResult, OneArrayOfRepairsPerAlternative) {
  EXPECT_EQ(alternatives_result({}), "[]");
  EXPECT_EQ(alternatives_result({{RosterRepair::RaiseWeeklyCap{"Ana", 2}},
                                 {},
                                 {RosterRepair::AddRooms{0, "09:00", 1}, RosterRepair::RaiseWeeklyCap{"Eva", 1}}}),
            R"([[{"kind":"raiseWeeklyCap","teacher":"Ana","extra":2}],[],)"
            R"([{"kind":"addRooms","day":0,"start":"09:00","missing":1},)"
            R"({"kind":"raiseWeeklyCap","teacher":"Eva","extra":1}]])");
}

}  // namespace
