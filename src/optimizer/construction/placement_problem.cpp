/*
 * Turns the rostering input and the model's variables into the numbered week the construction
 * searches. Slots are numbered day by day, and class groups and teachers first in input order.
 * Each requirement and each elective block becomes a member, with its room choices and open slots.
 * Members tied by simultaneous groups are joined into items, and each item gets its runs. Follows
 * rules, pins, teacher meetings, the on-call reserve and the daily minimum are then added. These
 * all read the table of Blocked (teacher, slot) pairs. Items must be formed before follows and
 * pins, and pins before meetings.
 */
#include "optimizer/construction/placement_problem.hpp"

#include <algorithm>
#include <limits>
#include <numeric>
#include <unordered_map>

#include "optimizer/model/group_constraints.hpp"
#include "optimizer/model/week_queries.hpp"

namespace quorvel_optimizer::construction {

namespace {

namespace member = quorvel_application::rostering::member;
using quorvel_application::rostering::RosteringPin;
using quorvel_domain::school::TeacherSlotAvoidanceLevel;

// Returned by lookups that miss; it also marks a member that has no item.
constexpr int unknown = -1;

// Numbers handed out in order of first sight.
class Numbering {
 public:
  // A new id gets the size before insertion, so ids A, B, A number as 0, 1, 0. An id seen before
  // keeps its number.
  int of(const Uuid& id) {
    const auto [at, added] = numbers_.try_emplace(id, static_cast<int>(numbers_.size()));
    return at->second;
  }
  // Unlike of, a miss adds nothing and gives unknown.
  int find(const Uuid& id) const {
    const auto found = numbers_.find(id);
    return found == numbers_.end() ? unknown : found->second;
  }
  int size() const { return static_cast<int>(numbers_.size()); }

 private:
  std::unordered_map<Uuid, int> numbers_;
};

// Groups and teachers are numbered from the input lists before any member is built, so their
// numbers follow input order. Rooms are numbered in the order room_need first meets them.
struct Numberings {
  Numbering groups;
  Numbering teachers;
  Numbering rooms;
};

// Days are taken in ascending order, and each day's slots in the order ordered_class_slots_by_day
// gives them. slots, day_of, position_of and touches_next all grow in the same order, so the slot
// number indexes each of them.
void number_slots(PlacementProblem& problem, const WeeklyRosteringArgs& args, SlotMap<int>& slot_numbers) {
  const auto by_day = ordered_class_slots_by_day(args);
  std::vector<DayNumber> day_order;
  for (const auto& entry : by_day) day_order.push_back(entry.first);
  std::sort(day_order.begin(), day_order.end());
  for (DayNumber day : day_order) {
    std::vector<int> day_slots;
    for (const RosteringSlot& slot : by_day.at(day)) {
      // Two input slots equal in every field are one slot.
      if (!slot_numbers.try_emplace(slot, problem.slot_count()).second) continue;
      day_slots.push_back(problem.slot_count());
      problem.slots.push_back(slot);
      // The day's index is taken before the day is pushed at the end, so it is the index this day
      // is about to get.
      problem.day_of.push_back(static_cast<int>(problem.days.size()));
      problem.position_of.push_back(static_cast<int>(day_slots.size()) - 1);
    }
    // The last slot of a day never touches a next one. A slot ending at 8:50 touches a following
    // slot starting at 8:50, but not one starting at 8:55.
    for (std::size_t k = 0; k < day_slots.size(); ++k) {
      const bool touches =
          k + 1 < day_slots.size() && problem.slots[static_cast<std::size_t>(day_slots[k])].end ==
                                          problem.slots[static_cast<std::size_t>(day_slots[k + 1])].start;
      problem.touches_next.push_back(touches);
    }
    problem.days.push_back(std::move(day_slots));
  }
}

// One lesson's room choices, taken from its variables in creation order, and
// its variable of each choice in each slot.
template <typename Lesson>
RoomNeed room_need(std::span<const Lesson* const> lessons, const SlotMap<int>& slot_numbers, int slot_count,
                   Numbering& rooms) {
  RoomNeed need;
  std::vector<RoomChoice> choices;
  // Distinct room choices, in the order the lessons first show them.
  for (const Lesson* lesson : lessons) {
    if (std::ranges::find(choices, lesson->room) == choices.end()) choices.push_back(lesson->room);
  }
  for (const RoomChoice& choice : choices) {
    if (const auto* dedicated = std::get_if<RoomChoice::Dedicated>(&choice.variant)) {
      need.rooms.push_back(rooms.of(dedicated->room_id));
    } else {
      // A generic choice sets the seat count. If several generic choices differ, the last one's
      // count stands.
      need.students = std::get<RoomChoice::Pooled>(choice.variant).students;
    }
  }
  // A lesson offered both reserved and generic rooms does not occur (a
  // subject is room-bound or not); treat it as generic only.
  if (!need.rooms.empty() && std::ranges::any_of(choices, [](const RoomChoice& c) {
        return std::holds_alternative<RoomChoice::Pooled>(c.variant);
      })) {
    need.rooms.clear();
    choices.erase(
        std::remove_if(choices.begin(), choices.end(),
                       [](const RoomChoice& c) { return std::holds_alternative<RoomChoice::Dedicated>(c.variant); }),
        choices.end());
  }
  // A generic need has a single choice, so its table holds one cell per slot. With no lessons at
  // all, the need is generic with no seats and every cell is empty.
  need.vars.assign(static_cast<std::size_t>(slot_count * need.choices()), std::nullopt);
  for (const Lesson* lesson : lessons) {
    const auto slot = slot_numbers.find(lesson->slot);
    const auto choice = std::ranges::find(choices, lesson->room);
    if (slot == slot_numbers.end() || choice == choices.end()) continue;
    auto& var =
        need.vars[static_cast<std::size_t>(slot->second * need.choices() + static_cast<int>(choice - choices.begin()))];
    // When two lessons share a slot and a choice, the first one's variable is kept.
    if (!var) var = lesson->var;
  }
  return need;
}

// A non-Spread pattern always gets one run a day, and so does a Spread requirement. A Spread block
// wanting 6 sessions in a 5-day week gets no daily limit.
bool one_a_day(const BlockPattern& pattern, int wanted, std::size_t class_days, bool is_block) {
  if (!pattern.is_spread()) return true;
  // An elective block asking for more sessions than there are days has no
  // daily limit; a requirement keeps it.
  return !is_block || wanted <= static_cast<int>(class_days);
}

// A co-teacher equal to the teacher is not listed twice. Clashes between members are left to the
// distinctness check in form_items.
void add_teacher(Member& member, Numberings& numbers, const Uuid& teacher, const std::optional<Uuid>& co_teacher) {
  member.teachers.push_back(numbers.teachers.of(teacher));
  if (co_teacher && *co_teacher != teacher) member.teachers.push_back(numbers.teachers.of(*co_teacher));
}

using RequirementMembers = RequirementMap<int>;

// A requirement whose class group and subject occur twice shares its
// variables with the other in the model; neither becomes a member.
void add_requirements(PlacementProblem& problem, const WeeklyRosteringArgs& args, const Variables& variables,
                      const SlotMap<int>& slot_numbers, Numberings& numbers, RequirementMembers& by_key) {
  // Session variables grouped by class group and subject, so each requirement finds its lessons by
  // key.
  RequirementMap<std::vector<const ClassSessionVariable*>> sessions;
  for (const ClassSessionVariable& session : variables.class_sessions) {
    sessions[{session.class_group_id, session.subject_id}].push_back(&session);
  }
  // Counts how often each (group, subject) key occurs across all groups. A count above 1 drops
  // every requirement with that key.
  RequirementMap<int> seen;
  for (const auto& group : args.class_groups) {
    for (const auto& requirement : group.weekly_subject_requirements) ++seen[{group.id, requirement.subject_id}];
  }
  for (std::size_t g = 0; g < args.class_groups.size(); ++g) {
    const auto& group = args.class_groups[g];
    for (std::size_t r = 0; r < group.weekly_subject_requirements.size(); ++r) {
      const auto& requirement = group.weekly_subject_requirements[r];
      const RequirementKey key{group.id, requirement.subject_id};
      // A requirement without a teacher also becomes no member, so lookups on it miss.
      if (seen[key] > 1 || !requirement.teacher_id) continue;
      Member added;
      added.source = g;
      added.requirement = r;
      added.groups = {numbers.groups.of(group.id)};
      add_teacher(added, numbers, *requirement.teacher_id, requirement.co_teacher_id);
      const auto found = sessions.find(key);
      const std::vector<const ClassSessionVariable*> none;
      const auto& lessons = found == sessions.end() ? none : found->second;
      added.needs.push_back(
          room_need<ClassSessionVariable>(lessons, slot_numbers, problem.slot_count(), numbers.rooms));
      // A requirement is open only in slots where it has at least one session variable.
      added.open.assign(static_cast<std::size_t>(problem.slot_count()), false);
      for (const ClassSessionVariable* lesson : lessons) {
        const auto slot = slot_numbers.find(lesson->slot);
        if (slot != slot_numbers.end()) added.open[static_cast<std::size_t>(slot->second)] = true;
      }
      // A negative weekly count is treated as 0.
      added.wanted = std::max(requirement.weekly_slots_required, 0);
      added.pattern = requirement.block_pattern;
      added.one_a_day = one_a_day(added.pattern, added.wanted, problem.days.size(), false);
      by_key[key] = static_cast<int>(problem.members.size());
      problem.members.push_back(std::move(added));
    }
  }
}

void add_blocks(PlacementProblem& problem, const WeeklyRosteringArgs& args, const Variables& variables,
                const SlotMap<int>& slot_numbers, Numberings& numbers, std::unordered_map<Uuid, int>& by_id) {
  // Input blocks and block variables are paired by index. Any surplus on the longer side is
  // ignored.
  const std::size_t pairs = std::min(args.elective_blocks.size(), variables.elective_blocks.size());
  for (std::size_t b = 0; b < pairs; ++b) {
    const auto& block = args.elective_blocks[b];
    const ElectiveBlockVariables& block_vars = variables.elective_blocks[b];
    Member added;
    added.is_block = true;
    added.source = b;
    for (const Uuid& group : block.participating_class_group_ids) added.groups.push_back(numbers.groups.of(group));
    // Sorted so group lists compare position by position. Duplicate ids are not removed here.
    std::sort(added.groups.begin(), added.groups.end());
    added.block_vars.assign(static_cast<std::size_t>(problem.slot_count()), std::nullopt);
    added.open.assign(static_cast<std::size_t>(problem.slot_count()), false);
    for (const SlotVariable& slot_var : block_vars.slot_vars) {
      const auto slot = slot_numbers.find(slot_var.slot);
      // Only the first slot variable that falls in a slot is kept.
      if (slot == slot_numbers.end() || added.block_vars[static_cast<std::size_t>(slot->second)]) continue;
      added.block_vars[static_cast<std::size_t>(slot->second)] = slot_var.var;
      added.open[static_cast<std::size_t>(slot->second)] = true;
    }
    // The model wires each subject (not each assignment) to the block: a
    // subject offered twice still meets once, under its first assignment.
    std::vector<Uuid> subjects_seen;
    for (const auto& assignment : block.subject_assignments) {
      // An assignment without a teacher, or one repeating a subject already taken, adds neither
      // teachers nor a room need.
      if (!assignment.teacher_id || std::ranges::find(subjects_seen, assignment.subject_id) != subjects_seen.end()) {
        continue;
      }
      subjects_seen.push_back(assignment.subject_id);
      std::vector<const ElectiveSubjectVariable*> lessons;
      for (const ElectiveSubjectVariable& subject : block_vars.subject_vars) {
        // A subject's lessons are the block's subject variables matching its subject, teacher and
        // co-teacher exactly.
        if (subject.subject_id == assignment.subject_id && subject.teacher_id == *assignment.teacher_id &&
            subject.co_teacher_id == assignment.co_teacher_id) {
          lessons.push_back(&subject);
        }
      }
      add_teacher(added, numbers, *assignment.teacher_id, assignment.co_teacher_id);
      added.needs.push_back(
          room_need<ElectiveSubjectVariable>(lessons, slot_numbers, problem.slot_count(), numbers.rooms));
    }
    // A slot stays open only if every subject has a variable there for at least one room choice.
    // One subject without a lesson in a slot closes that slot for the whole block.
    for (int slot = 0; slot < problem.slot_count(); ++slot) {
      for (const RoomNeed& need : added.needs) {
        bool any = false;
        for (int choice = 0; choice < need.choices(); ++choice) any = any || need.var(slot, choice).has_value();
        if (!any) added.open[static_cast<std::size_t>(slot)] = false;
      }
    }
    added.wanted = std::max(block.weekly_slots_required, 0);
    added.pattern = block.block_pattern;
    added.one_a_day = one_a_day(added.pattern, added.wanted, problem.days.size(), true);
    // If two blocks share an id, lookups by that id find the first.
    by_id.try_emplace(block.id, static_cast<int>(problem.members.size()));
    problem.members.push_back(std::move(added));
  }
}

// The member a group member designates: its number, `unknown` when the input
// has no such requirement or block (the model then leaves it without
// variables).
struct MemberLookup {
  const RequirementMembers& requirements;
  const std::unordered_map<Uuid, int>& blocks;

  template <typename Designated>
  int operator()(const Designated& designated) const {
    if (const auto* requirement = std::get_if<member::Requirement>(&designated.variant)) {
      const auto found = requirements.find({requirement->class_group_id, requirement->subject_id});
      return found == requirements.end() ? unknown : found->second;
    }
    const auto found = blocks.find(std::get<member::ElectiveBlock>(designated.variant).block_id);
    return found == blocks.end() ? unknown : found->second;
  }
};

// Each step points x at its grandparent. This halves path lengths so that later finds are shorter.
int find_root(std::vector<int>& parent, int x) {
  while (parent[static_cast<std::size_t>(x)] != x) {
    parent[static_cast<std::size_t>(x)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(x)])];
    x = parent[static_cast<std::size_t>(x)];
  }
  return x;
}

// Takes a copy, so the caller's order is untouched. An empty list counts as distinct.
bool all_distinct(std::vector<int> numbers) {
  std::sort(numbers.begin(), numbers.end());
  return std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end();
}

// Spread gives one single-session unit per wanted session. A block pattern keeps, in order, each
// nonzero block that still fits under wanted. For blocks 2, 2, 1 and wanted 3, the result is 2
// then 1: the second 2 would reach 4. The total can stay below wanted.
std::vector<int> unit_lengths(const Member& first, int wanted, std::size_t class_days) {
  std::vector<int> lengths;
  if (first.pattern.is_spread()) {
    lengths.assign(static_cast<std::size_t>(wanted), 1);
  } else {
    int total = 0;
    for (std::uint8_t length : first.pattern.blocks()) {
      if (length == 0 || total + length > wanted) continue;
      lengths.push_back(length);
      total += length;
    }
  }
  // One run a day: runs beyond the number of days could never be placed.
  if (first.one_a_day && lengths.size() > class_days) lengths.resize(class_days);
  return lengths;
}

// Members tied by simultaneous groups become one item. An item that can
// never meet (a member the input lacks, two members that clash with each
// other, different weekly shapes) gets no units.
void form_items(PlacementProblem& problem, const WeeklyRosteringArgs& args, const MemberLookup& lookup,
                const std::vector<bool>& teacher_blocked, std::vector<int>& item_of_member) {
  const auto member_count = static_cast<int>(problem.members.size());
  // Each member starts as its own root; simultaneous groups merge them.
  std::vector<int> parent(static_cast<std::size_t>(member_count));
  std::iota(parent.begin(), parent.end(), 0);
  std::vector<bool> closed(static_cast<std::size_t>(member_count), false);
  for (const auto& group : args.simultaneous_groups) {
    std::vector<int> found;
    bool lacks_requirement = false;
    for (const auto& designated : group.members) {
      const int number = lookup(designated);
      if (number != unknown) {
        found.push_back(number);
      } else if (std::holds_alternative<member::Requirement>(designated.variant)) {
        lacks_requirement = true;  // its empty occupancy holds every other member to nothing
      }
    }
    // A missing requirement counts as one occupancy of its own. A group with one found member and
    // nothing missing ties nothing and is skipped.
    const std::size_t occupancies = found.size() + (lacks_requirement ? 1 : 0);
    if (occupancies < 2) continue;
    // Each found member's root is hung under the first member's root.
    for (std::size_t i = 1; i < found.size(); ++i) {
      parent[static_cast<std::size_t>(find_root(parent, found[i]))] = find_root(parent, found[0]);
    }
    if (lacks_requirement) {
      // Every member sharing a group with a missing requirement is closed, so its item gets no
      // units.
      for (int number : found) closed[static_cast<std::size_t>(number)] = true;
    }
  }
  std::unordered_map<int, int> item_of_root;
  item_of_member.assign(static_cast<std::size_t>(member_count), unknown);
  // Members are scanned in ascending order, so items are numbered by their lowest member. Each
  // item lists its members ascending.
  for (int m = 0; m < member_count; ++m) {
    const int root = find_root(parent, m);
    const auto [at, added] = item_of_root.try_emplace(root, static_cast<int>(problem.items.size()));
    if (added) problem.items.emplace_back();
    problem.items[static_cast<std::size_t>(at->second)].members.push_back(m);
    item_of_member[static_cast<std::size_t>(m)] = at->second;
  }
  const auto slot_count = static_cast<std::size_t>(problem.slot_count());
  for (Item& item : problem.items) {
    const Member& first = problem.members[static_cast<std::size_t>(item.members.front())];
    std::vector<int> all_groups;
    std::vector<int> all_teachers;
    bool placeable = true;
    // The item meets as often as its least-wanted member, in slots open to every member.
    int wanted = first.wanted;
    item.open.assign(slot_count, true);
    for (int m : item.members) {
      const Member& each = problem.members[static_cast<std::size_t>(m)];
      all_groups.insert(all_groups.end(), each.groups.begin(), each.groups.end());
      all_teachers.insert(all_teachers.end(), each.teachers.begin(), each.teachers.end());
      // Members with a different pattern or daily limit from the first cannot share units, and
      // make the item unplaceable.
      placeable = placeable && !closed[static_cast<std::size_t>(m)] && each.pattern == first.pattern &&
                  each.one_a_day == first.one_a_day;
      wanted = std::min(wanted, each.wanted);
      for (std::size_t s = 0; s < slot_count; ++s) item.open[s] = item.open[s] && each.open[s];
    }
    // Two members sharing a class group or a teacher would clash in every slot, so the item is
    // unplaceable.
    placeable = placeable && all_distinct(all_groups) && all_distinct(all_teachers);
    std::sort(all_groups.begin(), all_groups.end());
    std::sort(all_teachers.begin(), all_teachers.end());
    item.groups = all_groups;
    item.teachers = all_teachers;
    // A slot Blocked for any of the item's teachers closes for the item.
    for (std::size_t s = 0; s < slot_count; ++s) {
      for (int teacher : item.teachers) {
        if (teacher_blocked[static_cast<std::size_t>(teacher) * slot_count + s]) item.open[s] = false;
      }
    }
    item.one_run_a_day = first.one_a_day;
    // An unplaceable item keeps an empty run list and is never placed.
    if (placeable) item.unit_lengths = unit_lengths(first, wanted, problem.days.size());
  }
}

void add_follows(PlacementProblem& problem, const WeeklyRosteringArgs& args, const MemberLookup& lookup,
                 const std::vector<int>& item_of_member) {
  for (const auto& group : args.follows_groups) {
    const int before = lookup(group.before);
    const int after = lookup(group.after);
    // The member with more weekly sessions is held to the other. If before has 4 and after has 2,
    // the after member is tied. On equal counts the before member is tied.
    const bool after_is_tied =
        member_weekly_sessions(args, group.before.variant) > member_weekly_sessions(args, group.after.variant);
    const int tied = after_is_tied ? after : before;
    const int other = after_is_tied ? before : after;
    if (tied == unknown) continue;  // nothing to tie
    if (other == unknown) {
      // Nothing can ever stand beside the tied member's sessions.
      problem.items[static_cast<std::size_t>(item_of_member[static_cast<std::size_t>(tied)])].unit_lengths.clear();
      continue;
    }
    // The rule stores member numbers, not item numbers.
    problem.follows.push_back({tied, other, after_is_tied, group.allow_break});
  }
}

void add_pins(PlacementProblem& problem, const WeeklyRosteringArgs& args, const RequirementMembers& requirements,
              const std::unordered_map<Uuid, int>& blocks, const SlotMap<int>& slot_numbers,
              const std::vector<int>& item_of_member) {
  // A pin whose requirement or block is not a member, or whose slot is not a class slot, is
  // dropped.
  for (const RosteringPin& pin : args.pins) {
    int number = unknown;
    const RosteringSlot* slot = nullptr;
    if (const auto* session = std::get_if<RosteringPin::Session>(&pin.variant)) {
      const auto found = requirements.find({session->class_group_id, session->subject_id});
      if (found != requirements.end()) number = found->second;
      slot = &session->slot;
    } else {
      const auto& meeting = std::get<RosteringPin::ElectiveBlockSlot>(pin.variant);
      const auto found = blocks.find(meeting.elective_block_id);
      if (found != blocks.end()) number = found->second;
      slot = &meeting.slot;
    }
    const auto slot_number = slot_numbers.find(*slot);
    if (number == unknown || slot_number == slot_numbers.end()) continue;
    // The pin refers to the item holding the member. Several pins may name the same item.
    problem.pins.push_back({item_of_member[static_cast<std::size_t>(number)], slot_number->second});
  }
}

// The activities whose teachers meet together, with the slots they may
// meet in: offered to the activity, where none of them is Blocked and no
// pin of theirs stands.
void add_meetings(PlacementProblem& problem, const Variables& variables, const SlotMap<int>& slot_numbers,
                  const Numbering& teachers, const std::vector<bool>& teacher_blocked) {
  const auto slot_count = static_cast<std::size_t>(problem.slot_count());
  // Marks each (teacher, slot) that some pinned item's teacher holds. This reads problem.pins, so
  // add_pins must run first.
  std::vector<bool> pinned(static_cast<std::size_t>(problem.teacher_count) * slot_count, false);
  for (const PinnedSlot& pin : problem.pins) {
    for (int t : problem.items[static_cast<std::size_t>(pin.item)].teachers) {
      pinned[static_cast<std::size_t>(t) * slot_count + static_cast<std::size_t>(pin.slot)] = true;
    }
  }
  // Only Together activities with at least one weekly hour become meetings. activity keeps the
  // index among all complementary variables, not among meetings.
  for (std::size_t a = 0; a < variables.complementary.size(); ++a) {
    const auto* together = std::get_if<ComplementaryVariable::Together>(&variables.complementary[a].variant);
    if (!together || together->weekly_hours == 0) continue;
    Meeting meeting;
    meeting.activity = a;
    meeting.hours = static_cast<int>(together->weekly_hours);
    // Unknown teacher ids are dropped and repeats are removed.
    for (const Uuid& id : together->teacher_ids) {
      const int t = teachers.find(id);
      if (t != unknown && std::find(meeting.teachers.begin(), meeting.teachers.end(), t) == meeting.teachers.end()) {
        meeting.teachers.push_back(t);
      }
    }
    meeting.open.assign(slot_count, false);
    for (const SlotVariable& slot_var : together->slot_vars) {
      const auto found = slot_numbers.find(slot_var.slot);
      if (found == slot_numbers.end()) continue;
      const auto s = static_cast<std::size_t>(found->second);
      // A slot with a variable opens unless one of the meeting's teachers is Blocked or pinned
      // there. A meeting with no known teachers opens wherever it is offered.
      meeting.open[s] = std::none_of(meeting.teachers.begin(), meeting.teachers.end(), [&](int t) {
        const std::size_t at = static_cast<std::size_t>(t) * slot_count + s;
        return teacher_blocked[at] || pinned[at];
      });
    }
    problem.meetings.push_back(std::move(meeting));
  }
}

// A slot that requires more cover than it has candidates keeps none back:
// lessons there are not worth losing for cover it cannot get.
void reserve_on_call(PlacementProblem& problem, const Variables& variables, const SlotMap<int>& slot_numbers,
                     const Numbering& teachers, const std::vector<bool>& teacher_blocked) {
  const auto slot_count = static_cast<std::size_t>(problem.slot_count());
  OnCallReserve& reserve = problem.on_call;
  reserve.candidate.assign(static_cast<std::size_t>(problem.teacher_count) * slot_count, false);
  // The maximum stands for a slot with no cover to keep.
  reserve.spare.assign(slot_count, std::numeric_limits<int>::max());
  std::vector<int> candidates(slot_count, 0);
  for (const OnCallVariable& duty : variables.on_call_sessions) {
    const auto slot = slot_numbers.find(duty.slot);
    const int teacher = teachers.find(duty.teacher_id);
    if (slot == slot_numbers.end() || teacher == unknown) continue;
    const std::size_t at = static_cast<std::size_t>(teacher) * slot_count + static_cast<std::size_t>(slot->second);
    // A Blocked teacher is no candidate, and a repeated duty for the same teacher and slot is
    // counted once.
    if (teacher_blocked[at] || reserve.candidate[at]) continue;
    reserve.candidate[at] = true;
    ++candidates[static_cast<std::size_t>(slot->second)];
  }
  for (std::size_t s = 0; s < slot_count; ++s) {
    const int required = problem.slots[s].on_call_teachers_required;
    // With 5 candidates and 2 required, lessons may take 3 of them. With 1 candidate and 2
    // required, the slot keeps the maximum.
    if (required >= 1 && candidates[s] >= required) reserve.spare[s] = candidates[s] - required;
  }
}

// The days on which the model asks a teacher for the daily minimum: those
// with at least that many slots the teacher could teach in and has not
// Blocked.
void ask_daily_minimum(PlacementProblem& problem, const WeeklyRosteringArgs& args, const Variables& variables,
                       const SlotMap<int>& slot_numbers, const Numbering& teachers,
                       const std::vector<bool>& teacher_blocked) {
  const auto& setting = args.objectives.min_daily_teaching_slots;
  // When disabled, minimum stays 0 and applies stays empty.
  if (!setting.enabled) return;
  DailyMinimum& daily = problem.daily_minimum;
  // A configured minimum below 1 is raised to 1.
  daily.minimum = std::max(setting.minimum, 1);
  const auto slot_count = static_cast<std::size_t>(problem.slot_count());
  const std::size_t day_count = problem.days.size();
  std::vector<int> teachable(static_cast<std::size_t>(problem.teacher_count) * day_count, 0);
  for (const auto& [key, literals] : teaching_presence_by_slot_teacher(args, variables)) {
    const auto slot = slot_numbers.find(key.slot);
    const int teacher = teachers.find(key.id);
    // A slot counts as teachable only with at least one teaching literal, a class-slot number and
    // a known teacher, and only if the teacher has not Blocked it.
    if (literals.empty() || slot == slot_numbers.end() || teacher == unknown) continue;
    if (teacher_blocked[static_cast<std::size_t>(teacher) * slot_count + static_cast<std::size_t>(slot->second)])
      continue;
    ++teachable[static_cast<std::size_t>(teacher) * day_count +
                static_cast<std::size_t>(problem.day_of[static_cast<std::size_t>(slot->second)])];
  }
  daily.applies.assign(teachable.size(), false);
  // With a minimum of 3, a teacher with 2 teachable slots on a day is not asked for the minimum on
  // that day.
  for (std::size_t k = 0; k < teachable.size(); ++k) daily.applies[k] = teachable[k] >= daily.minimum;
}

}  // namespace

PlacementProblem placement_problem(const WeeklyRosteringArgs& args, const Variables& variables) {
  PlacementProblem problem;
  SlotMap<int> slot_numbers;
  number_slots(problem, args, slot_numbers);
  Numberings numbers;
  // Numbering every input group and teacher first fixes their numbers to input order. Teachers met
  // only in requirements or blocks are numbered after them.
  for (const auto& group : args.class_groups) numbers.groups.of(group.id);
  for (const auto& teacher : args.teachers) numbers.teachers.of(teacher.id);
  RequirementMembers requirements;
  std::unordered_map<Uuid, int> blocks;
  add_requirements(problem, args, variables, slot_numbers, numbers, requirements);
  add_blocks(problem, args, variables, slot_numbers, numbers, blocks);
  // Counts are read only after blocks are added, since both member passes can add teachers and
  // rooms.
  problem.group_count = numbers.groups.size();
  problem.teacher_count = numbers.teachers.size();
  problem.room_count = numbers.rooms.size();
  // Negative capacities become 0. The reverse-iterator sort puts the largest capacity first.
  for (const GenericRoom& room : variables.generic_rooms) {
    problem.generic_capacities.push_back(static_cast<std::uint32_t>(std::max(room.capacity, 0)));
  }
  std::sort(problem.generic_capacities.rbegin(), problem.generic_capacities.rend());

  const auto slot_count = static_cast<std::size_t>(problem.slot_count());
  // Only the Blocked level closes a (teacher, slot). Avoidances naming an unknown teacher or a
  // non-class slot are ignored.
  std::vector<bool> teacher_blocked(static_cast<std::size_t>(problem.teacher_count) * slot_count, false);
  for (const auto& avoidance : args.teacher_slot_avoidances) {
    if (avoidance.level != TeacherSlotAvoidanceLevel::Blocked) continue;
    const int teacher = numbers.teachers.find(avoidance.teacher_id);
    const auto slot = slot_numbers.find(avoidance.slot);
    if (teacher == unknown || slot == slot_numbers.end()) continue;
    teacher_blocked[static_cast<std::size_t>(teacher) * slot_count + static_cast<std::size_t>(slot->second)] = true;
  }
  const MemberLookup lookup{requirements, blocks};
  std::vector<int> item_of_member;
  // form_items fills item_of_member, which add_follows and add_pins need, so it must run before
  // them.
  form_items(problem, args, lookup, teacher_blocked, item_of_member);
  add_follows(problem, args, lookup, item_of_member);
  add_pins(problem, args, requirements, blocks, slot_numbers, item_of_member);
  // add_meetings reads the pins added just before it.
  add_meetings(problem, variables, slot_numbers, numbers.teachers, teacher_blocked);
  reserve_on_call(problem, variables, slot_numbers, numbers.teachers, teacher_blocked);
  ask_daily_minimum(problem, args, variables, slot_numbers, numbers.teachers, teacher_blocked);
  return problem;
}

}  // namespace quorvel_optimizer::construction
