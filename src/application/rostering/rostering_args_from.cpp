/*
 * Builds the optimizer's WeeklyRosteringArgs from a School by copying each entity into its
 * rostering form. Time slots are copied by value, and references to them by id are resolved
 * through a map built first. Records that name a slot, elective, class group or requirement the
 * school does not hold are dropped rather than failing the build. Slot order is shuffled on every
 * call, so two builds from the same school can list their slots differently.
 */
#include "application/rostering/rostering_args_from.hpp"

#include <algorithm>
#include <random>
#include <unordered_map>

namespace quorvel_application::rostering {

namespace school = quorvel_domain::school;

namespace {

using SlotsById = std::unordered_map<Uuid, RosteringSlot>;

// Keyed by slot id; if two schedule slots shared an id, emplace would keep the first.
SlotsById slots_by_id(const school::School& s) {
  SlotsById slots;
  for (const school::TimeSlot* slot : s.schedule().time_slots()) {
    slots.emplace(slot->id, RosteringSlot{slot->day_of_week, slot->start_time, slot->end_time,
                                          slot->on_call_teachers_required, slot->kind, slot->turn_id});
  }
  return slots;
}

// The slots in an order of their own for every build.
std::vector<RosteringSlot> unordered_slots(const SlotsById& by_id) {
  std::vector<RosteringSlot> slots;
  slots.reserve(by_id.size());
  for (const auto& [id, slot] : by_id) slots.push_back(slot);
  // Seeded once per thread from random_device, so the order differs between builds and is not
  // reproducible.
  static thread_local std::mt19937_64 shuffle_order{std::random_device{}()};
  std::shuffle(slots.begin(), slots.end(), shuffle_order);
  return slots;
}

// Null for an unknown slot id; every caller skips the record that named it.
const RosteringSlot* find_slot(const SlotsById& slots, const Uuid& id) {
  auto it = slots.find(id);
  return it == slots.end() ? nullptr : &it->second;
}

template <typename Member, typename SchoolMember>
std::optional<Member> resolve_member(const school::School& s, const SchoolMember& member) {
  // An elective member resolves only when the school still holds the block.
  if (const auto* block = member.template get_if<school::assignment_member::ElectiveBlock>()) {
    if (s.find_elective(block->block_id) == nullptr) return std::nullopt;
    return Member(member::ElectiveBlock{block->block_id});
  }
  // Any member that is not an elective block is taken as a requirement; std::get would throw on
  // any other alternative.
  const auto& requirement = std::get<school::assignment_member::Requirement>(member.variant);
  const school::ClassGroup* group = s.find_class_group(requirement.class_group_id);
  // A requirement resolves only when its class group exists and still requires that subject.
  if (group == nullptr || group->requirement_for(requirement.subject_id) == nullptr) return std::nullopt;
  return Member(member::Requirement{requirement.class_group_id, requirement.subject_id});
}

RosteringTeacher copy_teacher(const school::Teacher& t) {
  return {t.id, t.full_name, t.department_id, t.on_call_by_turn};
}

RosteringClassGroup copy_class_group(const school::ClassGroup& g) {
  RosteringClassGroup group{g.id, g.name, g.number_of_students, g.preferred_room_id, {}};
  for (const school::WeeklySubjectRequirement& r : g.weekly_subject_requirements) {
    group.weekly_subject_requirements.push_back(
        {r.subject_id, r.weekly_slots_required, r.block_pattern, r.teacher_id, r.co_teacher_id});
  }
  return group;
}

RosteringElectiveBlock copy_elective_block(const school::ElectiveBlock& b) {
  RosteringElectiveBlock block{b.id,
                               b.name,
                               {},
                               {b.participating_class_group_ids.begin(), b.participating_class_group_ids.end()},
                               b.weekly_slots_required,
                               b.block_pattern};
  for (const school::ElectiveSubjectAssignment& a : b.subject_assignments) {
    block.subject_assignments.push_back({a.subject_id, a.teacher_id, a.co_teacher_id});
  }
  return block;
}

RosteringComplementaryActivity copy_activity(const school::ComplementaryActivity& a,
                                             const std::vector<Uuid>& all_teacher_ids) {
  // Without a participant list, every teacher takes part, in the school's teacher order; a present
  // list is kept as given, even an empty one.
  return {a.id,           a.name,
          a.weekly_hours, a.participants ? *a.participants : all_teacher_ids,
          a.scheduling,   a.counts_as_teaching_load};
}

}  // namespace

std::optional<RosteringFollowsMember> rostering_follows_member(const school::School& s,
                                                               const school::FollowsMember& member) {
  return resolve_member<RosteringFollowsMember>(s, member);
}

std::optional<RosteringSimultaneousMember> rostering_simultaneous_member(const school::School& s,
                                                                         const school::SimultaneousMember& member) {
  return resolve_member<RosteringSimultaneousMember>(s, member);
}

WeeklyRosteringArgs rostering_args_from(const school::School& s) {
  WeeklyRosteringArgs args;
  // The id map stays for resolving avoidances, blocks and pins below, while args.slots gets a
  // shuffled copy.
  const SlotsById slots = slots_by_id(s);
  args.slots = unordered_slots(slots);

  // Collected before the activities, which default their participants to this list.
  std::vector<Uuid> all_teacher_ids;
  for (const school::Teacher* t : s.teachers()) {
    args.teachers.push_back(copy_teacher(*t));
    all_teacher_ids.push_back(t->id);
  }
  for (const school::Subject* subject : s.subjects()) {
    args.subjects.push_back({subject->id, subject->name, subject->department_id});
  }
  for (const school::ComplementaryActivity* a : s.complementary_activities()) {
    args.complementary_activities.push_back(copy_activity(*a, all_teacher_ids));
  }
  for (const school::ClassGroup* g : s.class_groups()) args.class_groups.push_back(copy_class_group(*g));
  for (const school::Room* r : s.rooms()) {
    args.rooms.push_back({r->id, r->name, r->capacity, {r->subject_ids.begin(), r->subject_ids.end()}});
  }
  for (const school::ElectiveBlock* b : s.electives()) args.elective_blocks.push_back(copy_elective_block(*b));

  for (const school::SimultaneousGroup* g : s.simultaneous_groups()) {
    RosteringSimultaneousGroup group{g->id, g->name, {}};
    for (const school::SimultaneousMember& m : g->members) {
      if (auto resolved = rostering_simultaneous_member(s, m)) group.members.push_back(*resolved);
    }
    // A group with fewer than two resolvable members is dropped. Example: 3 members, 2 of them
    // unresolved, leaves 1, so the group is skipped.
    if (group.members.size() >= 2) args.simultaneous_groups.push_back(std::move(group));
  }
  for (const school::FollowsGroup* g : s.follows_groups()) {
    auto before = rostering_follows_member(s, g->before);
    // A follows group needs both its before and after members to resolve, or it is skipped.
    if (!before) continue;
    auto after = rostering_follows_member(s, g->after);
    if (!after) continue;
    args.follows_groups.push_back({g->id, g->name, *before, *after, g->allow_break});
  }

  // Avoidances and class slot blocks carry the resolved slot by value; those whose slot id is
  // unknown are left out.
  for (const school::TeacherSlotAvoidance& a : s.teacher_slot_avoidances()) {
    if (const RosteringSlot* slot = find_slot(slots, a.time_slot_id)) {
      args.teacher_slot_avoidances.push_back({a.teacher_id, *slot, a.level});
    }
  }
  for (const school::ClassGroupSlotBlock& b : s.class_group_slot_blocks()) {
    if (const RosteringSlot* slot = find_slot(slots, b.time_slot_id)) {
      args.class_group_slot_blocks.push_back({b.class_group_id, *slot});
    }
  }
  for (const school::RosterPin& p : s.roster_pins()) {
    const RosteringSlot* slot = find_slot(slots, p.time_slot_id());
    if (slot == nullptr) continue;
    // A pin is either a class session pin or an elective block pin; both keep the resolved slot.
    if (const auto* session = p.get_if<school::RosterPin::Session>()) {
      args.pins.push_back(RosteringPin::Session{session->class_group_id, session->subject_id, *slot});
    } else {
      const auto& block = std::get<school::RosterPin::ElectiveBlockSlot>(p.variant);
      args.pins.push_back(RosteringPin::ElectiveBlockSlot{block.elective_block_id, *slot});
    }
  }
  args.objectives = s.rostering_objectives();
  return args;
}

}  // namespace quorvel_application::rostering
