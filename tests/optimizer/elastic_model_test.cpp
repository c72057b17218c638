// The elastic model's structure: which relaxations exist, with which
// domains, constraints and weights. Relaxations that follow hash-map order
// are compared as sets.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <variant>
#include <vector>

#include "model_view.hpp"
#include "optimizer/model/elastic_model.hpp"
#include "optimizer/model/model_steps.hpp"
#include "quorvel_test/rostering_input.hpp"

namespace {

using namespace quorvel_optimizer;
using namespace quorvel_test;
using namespace model_view;
using quorvel_application::optimizer::RosteringSetupError;
using quorvel_domain::school::SolverBalance;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;
using ::testing::UnorderedElementsAreArray;

// Stand for an open side of a Linear's bounds in the expectations below: i64_min where a rule has
// no lower bound, i64_max where it has no upper bound.
constexpr std::int64_t i64_min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t i64_max = std::numeric_limits<std::int64_t>::max();

// Builds the elastic model. On a setup error it records a non-fatal failure with the error's
// message and returns an empty ElasticModel, so the test goes on and its size assertions report
// the gap. include_soft stays false unless a test asks for it, and hard_pins are passed through
// unchanged.
ElasticModel built(const WeeklyRosteringArgs& args, bool include_soft = false,
                   std::vector<RosteringPin> hard_pins = {}) {
  auto elastic = build_elastic_model(args, include_soft, hard_pins);
  if (!elastic) ADD_FAILURE() << elastic.error().message();
  return elastic ? std::move(*elastic) : ElasticModel{};
}

// Copies out every relaxation whose variant holds Kind and keeps the model's order, so index 0 is
// the first of that kind the build added.
template <typename Kind>
std::vector<Kind> all_of_kind(const ElasticModel& elastic) {
  std::vector<Kind> found;
  for (const Relaxation& relaxation : elastic.relaxations) {
    if (const auto* kind = std::get_if<Kind>(&relaxation.variant)) found.push_back(*kind);
  }
  return found;
}

// Reduces each relaxation to its identity, so tests can compare relaxations as an unordered
// multiset where the build follows hash-map order.
std::vector<RelaxationIdentity> identities(const ElasticModel& elastic) {
  std::vector<RelaxationIdentity> found;
  for (const Relaxation& relaxation : elastic.relaxations) found.push_back(relaxation.identity());
  return found;
}

// A week of two days of three class slots with a break after the second,
// two teachers, two generic rooms and one lab.
struct SmallWeek {
  WeekBuilder week;
  // Holds only the class slots add_day returned for each day; the breaks are reached through
  // week.args.slots.
  std::vector<RosteringSlot> monday;
  std::vector<RosteringSlot> tuesday;
  Uuid ana, ben, maths, science, lab, group;

  SmallWeek() {
    // args.slots now runs Monday at indices 0 to 3 and Tuesday at 4 to 7, with the breaks at 2 and
    // 6, as the tests below index them.
    monday = week.add_day(DayOfWeek::Monday, 3, 2);
    tuesday = week.add_day(DayOfWeek::Tuesday, 3, 2);
    ana = week.add_teacher("Ana");
    ben = week.add_teacher("Ben");
    maths = week.add_subject("Maths");
    science = week.add_subject("Science");
    week.add_room(30);
    week.add_room(30);
    // The lab is given Science, so Science lessons compete for it while Maths uses the two generic
    // rooms; the room double-booking relaxations below come from this.
    lab = week.add_room(30, {science});
    group = week.add_class_group(25, "1A");
  }
};

TEST(ElasticWeights, ScaleWithTheSolverBalanceCappedAtFour) {
  struct Case {
    std::uint8_t level;
    ElasticWeights expected;
  };
  // Each weight doubles per level from the level-2 row. Level 0 is a quarter of it (20000 becomes
  // 5000), level 4 is four times it (80000), and level 9 is held to level 4.
  const std::vector<Case> cases = {
      {2, {20000, 10000, 10000, 200000, 25000, 15000, 50000, 500}},
      {0, {5000, 2500, 2500, 50000, 6250, 3750, 12500, 125}},
      {4, {80000, 40000, 40000, 800000, 100000, 60000, 200000, 2000}},
      {9, {80000, 40000, 40000, 800000, 100000, 60000, 200000, 2000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.level));
    EXPECT_EQ(ElasticWeights::of(SolverBalance{c.level, c.level, c.level, c.level, c.level}), c.expected);
  }
  // Each of the five balance values scales its own weights. Sessions follows the first (level 0,
  // 200000 / 4), teacher block the second (level 1, 20000 / 2), weekly cap the third (level 3,
  // 10000 × 2), on-call cover the fourth (level 4, 25000 × 4) and shape preferences the fifth
  // (level 2, unchanged).
  const ElasticWeights mixed = ElasticWeights::of(SolverBalance{0, 1, 3, 4, 2});
  EXPECT_EQ(mixed.sessions, 50000);
  EXPECT_EQ(mixed.teacher_block, 10000);
  EXPECT_EQ(mixed.weekly_cap, 20000);
  EXPECT_EQ(mixed.on_call_cover, 100000);
  EXPECT_EQ(mixed.shape_preferences, 500);
}

// One relaxation of every kind, the way build_elastic_model orders them.
TEST(ElasticModel, EveryKindOfRelaxationInBuildOrder) {
  SmallWeek w;
  auto& week = w.week;
  const Uuid turn = week.add_turn();
  // Putting every slot in one turn and asking for one on-call teacher at each break makes the
  // on-call cover step produce relaxations.
  for (auto& slot : week.args.slots) {
    slot.turn_id = turn;
    if (!slot.is_class()) slot.on_call_teachers_required = 1;
  }
  // Each teacher may take one duty in that turn, so both breaks have candidates.
  for (auto& teacher : week.args.teachers) teacher.on_call_by_turn[turn] = 1;
  // These are copied after the turn was set, so they equal the slots the model records in its
  // on-call identities.
  const RosteringSlot monday_break = week.args.slots[2];
  const RosteringSlot tuesday_break = week.args.slots[6];
  // The breaks were copied before the turn was set; the class slots too.
  for (auto* day : {&w.monday, &w.tuesday}) {
    for (auto& slot : *day) slot.turn_id = turn;
  }
  week.require(w.group, w.maths, w.ana, 2);
  week.require(w.group, w.science, w.ben, 1);
  const Uuid second = week.add_class_group(25, "1B");
  week.require(second, w.science, w.ben, 1);
  // An elective block for 1B with Ana teaching Maths gives the one ElectiveBlock sessions
  // relaxation.
  const Uuid elective = week.add_elective({second}, 1, {{w.maths, w.ana}});
  // An Independent activity of one hour shared by both teachers yields one activity-hours
  // relaxation per teacher, hence the two equal identities expected below.
  const Uuid activity = week.add_activity(1, {w.ana, w.ben}, ComplementaryScheduling::Independent);
  // Blocking a slot Ana can teach gives the teacher block, and pinning 1A's Maths gives the pin.
  week.avoid(w.ana, w.monday[0], TeacherSlotAvoidanceLevel::Blocked);
  week.pin_session(w.group, w.maths, w.tuesday[0]);
  // Enabling both objectives adds a daily minimum per teacher and day and a weekly cap per
  // teacher.
  week.args.objectives.min_daily_teaching_slots = {true, 1};
  week.args.objectives.max_weekly_in_school_slots = {true, 4, false};
  // Three classes of 25 may share a slot while there are two generic rooms.
  const Uuid third = week.add_class_group(25, "1C");
  week.require(third, w.maths, w.ben, 1);

  const ElasticModel elastic = built(week.args);
  // The steps run in a fixed order; each adds its relaxations together.
  const auto kind_of = [](const Relaxation& relaxation) -> std::string_view {
    struct Name {
      std::string_view operator()(const Relaxation::TeacherBlock&) const { return "teacher block"; }
      std::string_view operator()(const Relaxation::WeeklyCap&) const { return "weekly cap"; }
      std::string_view operator()(const Relaxation::DailyMinimum&) const { return "daily minimum"; }
      std::string_view operator()(const Relaxation::Sessions&) const { return "sessions"; }
      std::string_view operator()(const Relaxation::OnCallCover&) const { return "on-call cover"; }
      std::string_view operator()(const Relaxation::ActivityHours&) const { return "activity hours"; }
      std::string_view operator()(const Relaxation::RoomPool&) const { return "room pool"; }
      std::string_view operator()(const Relaxation::RoomDoubleBooking&) const { return "double booking"; }
      std::string_view operator()(const Relaxation::Pin&) const { return "pin"; }
    };
    return std::visit(Name{}, relaxation.variant);
  };
  // Collapses runs of one kind into a single entry, so the list shows the order of the steps. A
  // kind that reappeared after another would be listed twice and fail the comparison.
  std::vector<std::string_view> seen;
  for (const Relaxation& relaxation : elastic.relaxations) {
    if (seen.empty() || seen.back() != kind_of(relaxation)) seen.push_back(kind_of(relaxation));
  }
  EXPECT_EQ(seen,
            (std::vector<std::string_view>{"sessions", "on-call cover", "double booking", "room pool", "activity hours",
                                           "teacher block", "daily minimum", "weekly cap", "pin"}));

  using Id = RelaxationIdentity;
  std::vector<Id> expected = {
      identity::Sessions{SessionItem::ClassSubject{w.group, w.maths}},
      identity::Sessions{SessionItem::ClassSubject{w.group, w.science}},
      identity::Sessions{SessionItem::ClassSubject{second, w.science}},
      identity::Sessions{SessionItem::ClassSubject{third, w.maths}},
      identity::Sessions{SessionItem::ElectiveBlock{elective}},
      identity::OnCallCover{monday_break},
      identity::OnCallCover{tuesday_break},
      identity::ActivityHours{activity},
      identity::ActivityHours{activity},
      identity::TeacherBlock{w.monday[0], w.ana},
      identity::Pin{RosteringPin::Session{w.group, w.maths, w.tuesday[0]}},
  };
  // Both teachers teach, so each gets a weekly cap and a daily minimum on both days.
  for (const Uuid& teacher : {w.ana, w.ben}) {
    expected.push_back(identity::WeeklyCap{teacher});
    for (DayNumber day : {DayNumber{0}, DayNumber{1}}) expected.push_back(identity::DailyMinimum{teacher, day});
  }
  // Every class slot gets a lab double booking, with Science wanted by 1A and 1B, and a room pool,
  // with three Maths classes against two generic rooms; the breaks get neither.
  for (const RosteringSlot& slot : w.monday) {
    expected.push_back(identity::RoomDoubleBooking{slot, w.lab});
    expected.push_back(identity::RoomPool{slot});
  }
  for (const RosteringSlot& slot : w.tuesday) {
    expected.push_back(identity::RoomDoubleBooking{slot, w.lab});
    expected.push_back(identity::RoomPool{slot});
  }
  // UnorderedElementsAreArray matches with multiplicity, so both ActivityHours entries must be
  // present.
  EXPECT_THAT(identities(elastic), UnorderedElementsAreArray(expected));

  // A second build names the same requirements, whatever its hash-map order.
  EXPECT_THAT(identities(built(week.args)), UnorderedElementsAreArray(expected));
}

TEST(ElasticModel, ThePenaltyHoldsEveryRelaxationOnceAtItsWeight) {
  SmallWeek w;
  w.week.require(w.group, w.maths, w.ana, 2);
  w.week.avoid(w.ana, w.monday[1], TeacherSlotAvoidanceLevel::Blocked);
  w.week.pin_session(w.group, w.maths, w.monday[0]);
  const ElasticModel elastic = built(w.week.args);
  // Only 1A's Maths sessions, Ana's blocked slot and the pin are relaxable; no other rule is
  // switched on.
  ASSERT_THAT(elastic.relaxations, SizeIs(3));
  // The penalty weights each relaxation's variable once: sessions at 200000, the teacher block at
  // 20000 and the pin at pin_weight.
  const Terms penalty = terms_of(elastic.penalty);
  EXPECT_EQ(penalty.constant, 0);
  EXPECT_EQ(penalty.terms, (std::map<std::int32_t, std::int64_t>{
                               {elastic.relaxations[0].variable().index, 200000},
                               {elastic.relaxations[1].variable().index, 20000},
                               {elastic.relaxations[2].variable().index, pin_weight},
                           }));
  // The rule penalty leaves out the sessions relaxation and adds only the teacher block and the
  // pin.
  EXPECT_EQ(elastic.max_rule_penalty, 20000 + pin_weight);
}

TEST(ElasticModel, WithoutPinsOrAvoidancesTheRulePenaltyCountsDutiesRoomsActivitiesAndTeachers) {
  SmallWeek w;
  auto& week = w.week;
  week.args.slots[2].on_call_teachers_required = 2;  // Monday's break
  week.args.slots[6].on_call_teachers_required = 0;  // Tuesday's break asks nothing
  week.require(w.group, w.science, w.ana, 1);
  const Uuid second = week.add_class_group(25, "1B");
  week.require(second, w.science, w.ben, 1);
  week.add_activity(3, {w.ana}, ComplementaryScheduling::Together);
  week.args.objectives.min_daily_teaching_slots = {true, 2};
  week.args.objectives.max_weekly_in_school_slots = {true, 5, false};

  const ElasticModel elastic = built(week.args);
  EXPECT_THAT(all_of_kind<Relaxation::Pin>(elastic), IsEmpty());
  EXPECT_THAT(all_of_kind<Relaxation::TeacherBlock>(elastic), IsEmpty());
  ASSERT_THAT(all_of_kind<Relaxation::OnCallCover>(elastic), SizeIs(1));
  EXPECT_EQ(all_of_kind<Relaxation::OnCallCover>(elastic)[0].slot, week.args.slots[2]);
  // max_rule_penalty adds, for each relaxation, its weight times the upper bound of its slack.
  // Monday's break needs two duties, so its cover slack reaches 2.
  const std::int64_t on_call = 25000 * 2;
  const std::int64_t double_booking = 6 * 50000 * 1;  // the lab, two candidates in each class slot
  // The Together activity of three hours has one shared relaxation whose slack reaches 3.
  const std::int64_t activity = 15000 * 3;
  const std::int64_t daily = 2 * 2 * 10000 * 2;  // two teachers, two days of three teachable slots
  const std::int64_t weekly = 2 * 10000 * 8;     // eight slots in the week
  // No pins or teacher blocks exist, so these five parts are the whole sum: 50000 + 300000 + 45000
  // + 80000 + 160000 = 635000.
  EXPECT_EQ(elastic.max_rule_penalty, on_call + double_booking + activity + daily + weekly);
}

TEST(ElasticModel, SessionsOfEveryRequirementAndBlockAreRelaxable) {
  SmallWeek w;
  auto& week = w.week;
  // A zero or negative wanted count still gets a sessions relaxation, with its slack fixed to 0.
  week.require(w.group, w.maths, w.ana, 0);
  week.require(w.group, w.science, w.ben, -3);
  const Uuid group_b = week.add_class_group();
  week.require(group_b, w.maths, w.ana, 2);
  // Block sessions come after every class requirement, whether or not the block has subjects.
  const Uuid bare = week.add_elective({w.group}, 2, {});
  const Uuid wired = week.add_elective({group_b}, 1, {{w.maths, w.ben}, {w.science, w.ana}});

  const ElasticModel elastic = built(week.args);
  const auto sessions = all_of_kind<Relaxation::Sessions>(elastic);
  ASSERT_THAT(sessions, SizeIs(5));
  const auto& model = elastic.model.model();
  EXPECT_EQ(domain_of(model, sessions[0].slack), std::make_pair(std::int64_t{0}, std::int64_t{0}));
  EXPECT_EQ(domain_of(model, sessions[1].slack), std::make_pair(std::int64_t{0}, std::int64_t{0}));
  EXPECT_EQ(domain_of(model, sessions[2].slack), std::make_pair(std::int64_t{0}, std::int64_t{2}));
  EXPECT_EQ(sessions[3].item, SessionItem(SessionItem::ElectiveBlock{bare}));
  EXPECT_EQ(sessions[4].item, SessionItem(SessionItem::ElectiveBlock{wired}));

  // placed + dropped == wanted
  std::map<std::int32_t, std::int64_t> count_terms;
  // 1B's lessons plus its slack must equal exactly 2, so each dropped lesson is one unit of slack.
  for (const auto& session : elastic.variables.class_sessions) {
    if (session.class_group_id == group_b) count_terms[session.var.index] = 1;
  }
  count_terms[sessions[2].slack.index] = 1;
  EXPECT_THAT(linear_constraints(model), Contains(Linear{count_terms, 2, 2}));
  // In each class slot: the lab (Science and the elective's Science) and
  // the generic rooms (two classes and the elective's Maths for two rooms).
  EXPECT_EQ(elastic.max_rule_penalty, 6 * 50000 + 6 * 50000);

  // Each subject of the wired block meets exactly when the block does: with
  // its one room choice (a generic room, the lab), through the block's own
  // variable, which needs no tie. The block without subjects gets no wiring.
  const auto& wired_vars = elastic.variables.elective_blocks[1];
  // There is one block variable per class slot and one subject variable per subject and slot: 2 ×
  // 6 = 12.
  ASSERT_THAT(wired_vars.slot_vars, SizeIs(6));
  ASSERT_THAT(wired_vars.subject_vars, SizeIs(12));
  for (const auto& subject_var : wired_vars.subject_vars) {
    const auto block_slot = std::ranges::find_if(
        wired_vars.slot_vars, [&](const SlotVariable& slot_var) { return slot_var.slot == subject_var.slot; });
    ASSERT_NE(block_slot, wired_vars.slot_vars.end());
    // The subject variable and its presence are the block's slot variable itself, so they cannot
    // diverge.
    EXPECT_EQ(subject_var.var, block_slot->var);
    EXPECT_EQ(subject_var.presence, block_slot->var);
  }
  for (const auto& slot_var : elastic.variables.elective_blocks[0].slot_vars) {
    EXPECT_THAT(constraints_on(model, slot_var.var), SizeIs(1));  // the weekly count only
  }
}

TEST(ElasticModel, OnCallCoverAndTheHardLimitPerTurn) {
  SmallWeek w;
  auto& week = w.week;
  const Uuid morning = week.add_turn();
  const Uuid other = week.add_turn();
  week.args.slots[2].turn_id = morning;
  week.args.slots[2].on_call_teachers_required = 2;
  week.args.slots[6].turn_id = other;
  // Ana may take one morning duty and none in the other turn, so she gets no duty variable at
  // Tuesday's break; Ben gets one at each break.
  week.args.teachers[0].on_call_by_turn = {{morning, 1}, {other, 0}};
  week.args.teachers[1].on_call_by_turn = {{morning, 2}, {other, 1}};

  const ElasticModel elastic = built(week.args);
  const auto covers = all_of_kind<Relaxation::OnCallCover>(elastic);
  // Only the morning break gets a cover relaxation, and its slack reaches the break's requirement
  // of 2.
  ASSERT_THAT(covers, SizeIs(1));
  const auto& model = elastic.model.model();
  EXPECT_EQ(domain_of(model, covers[0].slack), std::make_pair(std::int64_t{0}, std::int64_t{2}));
  const auto& duties = elastic.variables.on_call_sessions;
  ASSERT_THAT(duties, SizeIs(3));  // Ana in the morning break, Ben in both
  std::map<std::int32_t, std::int64_t> cover = {{covers[0].slack.index, 1}};
  for (const auto& duty : duties) {
    if (duty.slot == week.args.slots[2]) cover[duty.var.index] = 1;
  }
  // In the cover rule, the morning duties plus the slack must reach at least 2.
  EXPECT_THAT(constraints_on(model, covers[0].slack), ElementsAre(Linear{cover, 2, i64_max}));
  // Each teacher's per-turn limit is a hard constraint bounded by on_call_by_turn; with one break
  // per turn, each limit holds a single duty variable.
  const auto limits = linear_constraints(model);
  EXPECT_THAT(limits, Contains(Linear{{{duties[0].var.index, 1}}, i64_min, 1}));
  EXPECT_THAT(limits, Contains(Linear{{{duties[1].var.index, 1}}, i64_min, 2}));
  EXPECT_THAT(limits, Contains(Linear{{{duties[2].var.index, 1}}, i64_min, 1}));
}

TEST(ElasticModel, ClashRulesOnlyWhereTwoVariablesMeet) {
  SmallWeek w;
  auto& week = w.week;
  week.require(w.group, w.maths, w.ana, 1);
  const Uuid group_b = week.add_class_group();
  week.require(group_b, w.maths, w.ana, 1);
  // Blocking Tuesday's last slot for 1B leaves Ana a single variable there.
  week.block(group_b, w.tuesday[2]);

  const ElasticModel elastic = built(week.args);
  // Collects every at-most-one set in the model, each as a set of variable indices.
  const auto sets = at_most_ones(elastic.model.model());
  for (const RosteringSlot& slot : w.monday) {
    const auto& teaching = elastic.variables.slot_index.by_teacher.at({slot, w.ana});
    // Ana could teach 1A or 1B in each Monday slot, so her two variables there form one clash
    // rule.
    EXPECT_THAT(sets, Contains(indices(teaching)));
  }
  // Tuesday's last slot: Ana can only teach 1A there, so no rule.
  EXPECT_THAT(elastic.variables.slot_index.by_teacher.at({w.tuesday[2], w.ana}), SizeIs(1));
  // No set of one variable is emitted. The five teacher sets are Monday's three and Tuesday's
  // first two.
  for (const auto& set : sets) EXPECT_GE(set.size(), 2u);
  // 1A: one requirement, one variable per slot: no group rule, but one
  // Spread rule per day for each group.
  EXPECT_THAT(sets, SizeIs(5 + 4));
}

TEST(ElasticModel, RoomDoubleBookingOnlyForRoomsWithTwoCandidates) {
  SmallWeek w;
  auto& week = w.week;
  // Three groups take Science and so compete for the lab; the third is blocked all Monday.
  for (int g = 0; g < 3; ++g) {
    const Uuid group = g == 0 ? w.group : week.add_class_group();
    week.require(group, w.science, g == 0 ? w.ana : w.ben, 1);
    if (g == 2) {
      for (const RosteringSlot& slot : w.monday) week.block(group, slot);
    }
  }
  const ElasticModel elastic = built(week.args);
  const auto bookings = all_of_kind<Relaxation::RoomDoubleBooking>(elastic);
  // There is one relaxation per class slot for the lab: Monday slots have two candidates, Tuesday
  // slots three.
  ASSERT_THAT(bookings, SizeIs(6));
  const auto& model = elastic.model.model();
  for (const auto& booking : bookings) {
    const bool monday = booking.slot.day_of_week == DayOfWeek::Monday;
    // The slack covers every booking past the first: 2 − 1 = 1 on Monday and 3 − 1 = 2 on Tuesday.
    const std::int64_t extra = monday ? 1 : 2;
    EXPECT_EQ(domain_of(model, booking.slack), std::make_pair(std::int64_t{0}, extra));
    std::map<std::int32_t, std::int64_t> terms = {{booking.slack.index, -1}};
    for (BoolVar var : elastic.variables.slot_index.by_room.at({booking.slot, w.lab})) terms[var.index] = 1;
    // The lab's variables minus the slack stay at most 1.
    EXPECT_THAT(constraints_on(model, booking.slack), ElementsAre(Linear{terms, i64_min, 1}));
  }
  // Three Monday slots at 1 and three Tuesday slots at 2 give 50000 × 9 = 450000.
  EXPECT_EQ(elastic.max_rule_penalty, 50000 * (3 * 1 + 3 * 2));
}

TEST(ElasticModel, RoomPoolOnlyWhereTheCandidatesOutnumberTheRooms) {
  // Five classes of 30 and three rooms of at least 30 in the only slot: one
  // rule, sum - slack <= 3, slack at most 2.
  WeekBuilder week;
  const auto monday = week.add_day(DayOfWeek::Monday, 1);
  const Uuid subject = week.add_subject();
  // The room of 10 holds none of these classes and is left out of the count.
  for (std::int32_t capacity : {30, 35, 40, 10}) week.add_room(capacity);
  for (int g = 0; g < 5; ++g) week.require(week.add_class_group(30), subject, week.add_teacher(), 1);
  const ElasticModel elastic = built(week.args);
  const auto pools = all_of_kind<Relaxation::RoomPool>(elastic);
  ASSERT_THAT(pools, SizeIs(1));
  const auto& model = elastic.model.model();
  EXPECT_EQ(domain_of(model, pools[0].slack), std::make_pair(std::int64_t{0}, std::int64_t{2}));
  std::map<std::int32_t, std::int64_t> terms = {{pools[0].slack.index, -1}};
  for (const auto& session : elastic.variables.class_sessions) terms[session.var.index] = 1;
  EXPECT_THAT(constraints_on(model, pools[0].slack), ElementsAre(Linear{terms, i64_min, 3}));
  // The slack's upper bound of 2 times the room weight of 50000.
  EXPECT_EQ(elastic.max_rule_penalty, 2 * 50000);

  // Thresholds per class size: 40 students fit one room, 20 fit all four.
  WeekBuilder mixed;
  mixed.add_day(DayOfWeek::Monday, 1);
  const Uuid other = mixed.add_subject();
  for (std::int32_t capacity : {40, 25, 25, 25}) mixed.add_room(capacity);
  std::vector<Uuid> big;
  for (int g = 0; g < 3; ++g) {
    big.push_back(mixed.add_class_group(40));
    mixed.require(big.back(), other, mixed.add_teacher(), 1);
  }
  // With four candidate rooms, the 20-student class is never outnumbered and gets no rule of its
  // own.
  mixed.require(mixed.add_class_group(20), other, mixed.add_teacher(), 1);
  const ElasticModel split = built(mixed.args);
  const auto split_pools = all_of_kind<Relaxation::RoomPool>(split);
  ASSERT_THAT(split_pools, SizeIs(1));
  EXPECT_EQ(domain_of(split.model.model(), split_pools[0].slack), std::make_pair(std::int64_t{0}, std::int64_t{2}));
  std::map<std::int32_t, std::int64_t> big_terms = {{split_pools[0].slack.index, -1}};
  for (const auto& session : split.variables.class_sessions) {
    if (std::find(big.begin(), big.end(), session.class_group_id) != big.end()) big_terms[session.var.index] = 1;
  }
  // Only the three 40-student classes enter the rule, against the one room of 40, so the slack
  // reaches 3 − 1 = 2.
  EXPECT_THAT(constraints_on(split.model.model(), split_pools[0].slack), ElementsAre(Linear{big_terms, i64_min, 1}));

  // Never outnumbered: no relaxation, no rule.
  WeekBuilder roomy;
  roomy.add_day(DayOfWeek::Monday, 2);
  const Uuid third = roomy.add_subject();
  roomy.add_room(30);
  roomy.add_room(30);
  for (int g = 0; g < 2; ++g) roomy.require(roomy.add_class_group(30), third, roomy.add_teacher(), 1);
  // There are two classes and two rooms in each of the two slots.
  EXPECT_THAT(all_of_kind<Relaxation::RoomPool>(built(roomy.args)), IsEmpty());
  (void)monday;
}

TEST(ElasticModel, ActivityHoursPerTeacherOrSharedAndTheirName) {
  SmallWeek w;
  auto& week = w.week;
  const Uuid tutoring = week.add_activity(2, {w.ana, w.ben}, ComplementaryScheduling::Independent, true, "Tutoring");
  const Uuid meeting = week.add_activity(1, {w.ana, w.ben}, ComplementaryScheduling::Together, false, "Meeting");
  const ElasticModel elastic = built(week.args);
  const auto hours = all_of_kind<Relaxation::ActivityHours>(elastic);
  // Independent gives one relaxation per teacher and Together one shared by both: 2 + 1.
  ASSERT_THAT(hours, SizeIs(3));
  EXPECT_EQ(hours[0].activity_id, tutoring);
  EXPECT_EQ(hours[1].activity_id, tutoring);
  EXPECT_EQ(hours[2].activity_id, meeting);
  EXPECT_EQ(hours[2].activity_name, "Meeting");
  const auto& model = elastic.model.model();
  // Ana's Tutoring slack reaches its 2 hours.
  EXPECT_EQ(domain_of(model, hours[0].slack), std::make_pair(std::int64_t{0}, std::int64_t{2}));
  // Takes Ana's slot variables for Tutoring, the first activity, where she is the first teacher.
  const auto& ana_slots =
      std::get<ComplementaryVariable::Independent>(elastic.variables.complementary[0].variant).per_teacher[0];
  std::map<std::int32_t, std::int64_t> terms = {{hours[0].slack.index, 1}};
  for (const auto& slot_var : ana_slots.slot_vars) terms[slot_var.var.index] = 1;
  // Her hours plus the slack must equal exactly 2.
  EXPECT_THAT(constraints_on(model, hours[0].slack), ElementsAre(Linear{terms, 2, 2}));
  // 15000 times each slack bound: 2 and 2 for Tutoring, and 1 for Meeting.
  EXPECT_EQ(elastic.max_rule_penalty, 15000 * (2 + 2 + 1));
}

TEST(ElasticModel, TeacherBlocksOnlyForBlockedSlotsTheTeacherCouldUse) {
  SmallWeek w;
  auto& week = w.week;
  week.require(w.group, w.maths, w.ana, 1);
  week.require(w.group, w.science, w.ana, 1);
  // Only Blocked avoidances become teacher blocks; the Soft and Strong ones below do not.
  week.avoid(w.ana, w.monday[0], TeacherSlotAvoidanceLevel::Blocked);
  week.avoid(w.ana, w.monday[1], TeacherSlotAvoidanceLevel::Soft);
  week.avoid(w.ana, w.monday[2], TeacherSlotAvoidanceLevel::Strong);
  week.avoid(w.ben, w.monday[0], TeacherSlotAvoidanceLevel::Blocked);  // Ben teaches nothing
  const ElasticModel elastic = built(week.args);
  const auto blocks = all_of_kind<Relaxation::TeacherBlock>(elastic);
  ASSERT_THAT(blocks, SizeIs(1));
  EXPECT_EQ(blocks[0].teacher_id, w.ana);
  EXPECT_EQ(blocks[0].slot, w.monday[0]);
  std::vector<Linear> expected;
  for (BoolVar var : elastic.variables.slot_index.by_teacher.at({w.monday[0], w.ana})) {
    // Each lesson Ana could give at the blocked slot forces the indicator: var − indicator ≤ 0.
    expected.push_back(Linear{{{var.index, 1}, {blocks[0].indicator.index, -1}}, i64_min, 0});
  }
  EXPECT_THAT(constraints_on(elastic.model.model(), blocks[0].indicator), UnorderedElementsAreArray(expected));
  // Her Maths and Science lessons for 1A are the two variables at that slot.
  EXPECT_THAT(expected, SizeIs(2));
}

TEST(ElasticModel, DailyMinimumsAndWeeklyCapsTreatZeroAsOne) {
  struct Case {
    std::int32_t minimum;
    std::int32_t maximum;
    std::int64_t expected_minimum;
    std::int64_t expected_cap;
  };
  // A minimum or maximum of 0 is read as 1; other values pass unchanged.
  for (const Case& c : std::vector<Case>{{0, 0, 1, 1}, {1, 1, 1, 1}, {3, 4, 3, 4}, {4, 9, 4, 9}}) {
    SCOPED_TRACE(c.minimum);
    SmallWeek w;
    auto& week = w.week;
    week.require(w.group, w.maths, w.ana, 2);
    week.avoid(w.ana, w.tuesday[0], TeacherSlotAvoidanceLevel::Blocked);
    week.args.objectives.min_daily_teaching_slots = {true, c.minimum};
    week.args.objectives.max_weekly_in_school_slots = {true, c.maximum, false};
    const ElasticModel elastic = built(week.args);
    const auto& model = elastic.model.model();

    // Ana can teach three slots on Monday and two on Tuesday (one Blocked).
    std::vector<DayNumber> days;
    // A day gets a minimum only if Ana can reach it there: Monday's three slots admit a minimum up
    // to 3, and Tuesday's two admit one up to 2.
    for (const auto& daily : all_of_kind<Relaxation::DailyMinimum>(elastic)) {
      EXPECT_EQ(daily.teacher_id, w.ana);
      days.push_back(daily.day);
      EXPECT_EQ(domain_of(model, daily.slack), std::make_pair(std::int64_t{0}, c.expected_minimum));
      const auto rule = constraints_on(model, daily.slack);
      ASSERT_THAT(rule, SizeIs(1));
      EXPECT_EQ(rule[0].lower, c.expected_minimum);
      EXPECT_EQ(rule[0].terms.size(), daily.day == 0 ? 4u : 3u);  // the slots' lessons and the slack
    }
    std::sort(days.begin(), days.end());
    const std::vector<DayNumber> expected_days =
        c.expected_minimum <= 2 ? std::vector<DayNumber>{0, 1}
                                : (c.expected_minimum <= 3 ? std::vector<DayNumber>{0} : std::vector<DayNumber>{});
    EXPECT_EQ(days, expected_days);

    const auto caps = all_of_kind<Relaxation::WeeklyCap>(elastic);
    ASSERT_THAT(caps, SizeIs(1));  // Ben occupies nothing
    EXPECT_EQ(caps[0].teacher_id, w.ana);
    // The cap's slack reaches the eight slots of the week, whatever the cap is.
    EXPECT_EQ(domain_of(model, caps[0].slack), std::make_pair(std::int64_t{0}, std::int64_t{8}));
    const auto cap_rule = constraints_on(model, caps[0].slack);
    ASSERT_THAT(cap_rule, SizeIs(1));
    EXPECT_EQ(cap_rule[0].upper, c.expected_cap);
    EXPECT_EQ(cap_rule[0].terms.size(), 7u);  // six slots' lessons and the slack
  }
}

TEST(ElasticModel, PinsHoldOrAreReleasedAndStalePinsFailTheBuild) {
  SmallWeek w;
  auto& week = w.week;
  week.require(w.group, w.maths, w.ana, 2);
  week.block(w.group, w.tuesday[1]);
  const Uuid block = week.add_elective({}, 1, {{w.science, w.ben}});
  week.pin_session(w.group, w.maths, w.monday[0]);
  week.pin_elective(block, w.tuesday[2]);

  const ElasticModel elastic = built(week.args);
  const auto pins = all_of_kind<Relaxation::Pin>(elastic);
  ASSERT_THAT(pins, SizeIs(2));
  EXPECT_EQ(pins[0].pin, week.args.pins[0]);
  // Builds the expression that holds when the pin is met, from the same variables the model uses.
  const auto target = pin_target_expr(week.args.elective_blocks, elastic.variables, week.args.pins[0]);
  ASSERT_TRUE(target.has_value());
  std::map<std::int32_t, std::int64_t> terms = terms_of(*target).terms;
  terms[pins[0].indicator.index] = 1;
  // The pin is met or its indicator is set: target plus indicator is at least 1.
  EXPECT_THAT(constraints_on(elastic.model.model(), pins[0].indicator), ElementsAre(Linear{terms, 1, i64_max}));
  // Both pins can be released at pin_weight each, so the sum is twice that.
  EXPECT_EQ(elastic.max_rule_penalty, 2 * pin_weight);

  // As hard pins they are plain constraints and relax nothing.
  WeeklyRosteringArgs unpinned = week.args;
  unpinned.pins.clear();
  // Passes the same pins as hard pins, with args.pins cleared so only the hard ones act.
  const ElasticModel hard = built(unpinned, false, week.args.pins);
  EXPECT_THAT(all_of_kind<Relaxation::Pin>(hard), IsEmpty());
  // The target alone must reach 1, with no indicator to release it.
  EXPECT_THAT(linear_constraints(hard.model.model()), Contains(Linear{terms_of(*target).terms, 1, i64_max}));

  const Uuid gone = id(0, 999);
  const std::vector<std::pair<const char*, RosteringPin>> stale = {
      {"a removed class group", RosteringPin::Session{gone, w.maths, w.monday[0]}},
      {"a removed requirement", RosteringPin::Session{w.group, w.science, w.monday[0]}},
      {"a slot the group has blocked", RosteringPin::Session{w.group, w.maths, w.tuesday[1]}},
      {"a removed elective block", RosteringPin::ElectiveBlockSlot{gone, w.monday[0]}},
      {"a break slot", RosteringPin::ElectiveBlockSlot{block, week.args.slots[2]}},
  };
  for (const auto& [name, pin] : stale) {
    SCOPED_TRACE(name);
    // StalePin names the pin's group for a session pin and its block for a block pin, even when
    // what no longer fits is the subject or the slot.
    const Uuid& pinned = std::holds_alternative<RosteringPin::Session>(pin.variant)
                             ? std::get<RosteringPin::Session>(pin.variant).class_group_id
                             : std::get<RosteringPin::ElectiveBlockSlot>(pin.variant).elective_block_id;
    const RosteringSetupError expected = RosteringSetupError::StalePin{pinned};
    WeeklyRosteringArgs school_pin = week.args;
    school_pin.pins.push_back(pin);
    // Each stale pin fails the build in the same way, both as a school pin and as a hard pin.
    const auto as_school_pin = build_elastic_model(school_pin, false, {});
    ASSERT_FALSE(as_school_pin.has_value());
    EXPECT_EQ(as_school_pin.error(), expected);
    const std::vector<RosteringPin> hard_pins = {pin};
    const auto as_hard_pin = build_elastic_model(week.args, false, hard_pins);
    ASSERT_FALSE(as_hard_pin.has_value());
    EXPECT_EQ(as_hard_pin.error(), expected);
  }
}

TEST(ElasticModel, SetupErrorsOfTheVariablesComeBackUnchanged) {
  SmallWeek w;
  w.week.require(w.group, w.maths, std::nullopt, 1);
  // The missing teacher surfaces as the same MissingClassTeacher error, even with soft terms
  // included.
  const auto elastic = build_elastic_model(w.week.args, true, {});
  ASSERT_FALSE(elastic.has_value());
  EXPECT_EQ(elastic.error(), RosteringSetupError(RosteringSetupError::MissingClassTeacher{w.group, w.maths}));
}

TEST(ElasticModel, AvoidanceWatchesForSoftAndStrongAvoidancesTheTeacherCouldMeet) {
  SmallWeek w;
  auto& week = w.week;
  week.require(w.group, w.maths, w.ana, 1);
  week.avoid(w.ana, w.monday[0], TeacherSlotAvoidanceLevel::Strong);
  week.avoid(w.ana, w.monday[1], TeacherSlotAvoidanceLevel::Blocked);
  week.avoid(w.ben, w.monday[0], TeacherSlotAvoidanceLevel::Soft);
  week.avoid(w.ana, w.tuesday[0], TeacherSlotAvoidanceLevel::Soft);
  const ElasticModel elastic = built(week.args);
  const auto& index = elastic.variables.slot_index.by_teacher;
  // Watches come only for Soft and Strong avoidances at slots where the teacher has lessons, in
  // this order. Ana's Blocked slot and Ben, who teaches nothing, get none. Each watch holds the
  // teacher's variables at that slot.
  EXPECT_THAT(
      avoidance_watches(week.args, elastic.variables.slot_index),
      ElementsAre(AvoidanceWatch{index.at({w.monday[0], w.ana})}, AvoidanceWatch{index.at({w.tuesday[0], w.ana})}));
}

}  // namespace
