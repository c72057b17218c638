/*
 * Creates the model's placement variables from the weekly args and indexes them by what they
 * occupy. build_variables computes the week facts once, then creates variables in a fixed order:
 * class sessions with one literal per room choice per unblocked class slot, then elective blocks
 * with a literal per slot plus per-subject room-choice literals, then on-call duties, then
 * complementary activities. Last, it builds the slot index from the finished records. When a
 * lesson has more than two room choices, its choices share one presence literal per slot, so
 * teacher and class-group occupancy count that slot once. A setup error from the class or elective
 * step ends the build, and the variables already added stay in the model.
 */
#include "optimizer/model/variables.hpp"

#include <algorithm>
#include <unordered_set>

#include "optimizer/model/variable_walks.hpp"

namespace quorvel_optimizer {

namespace {

using quorvel_application::rostering::RosteringClassGroup;
using quorvel_application::rostering::RosteringComplementaryActivity;
using quorvel_application::rostering::RosteringElectiveBlock;
using quorvel_application::rostering::RosteringRoom;
using quorvel_application::rostering::RosteringTeacher;
using quorvel_common::make_unexpected;
using quorvel_domain::school::ComplementaryScheduling;
using SetupError = RosteringSetupError;

using BlockedPairs = std::unordered_set<SlotResource, SlotResourceHash>;

// Everything the steps read besides the args, computed once.
struct WeekFacts {
  // Kept in input order; every per-slot variable list follows this order.
  std::vector<RosteringSlot> class_slots;  // input order
  BlockedPairs blocked;                    // (slot, class group)
  std::unordered_set<Uuid> teacher_ids;
};

WeekFacts week_facts(const WeeklyRosteringArgs& args) {
  WeekFacts facts;
  for (const RosteringSlot& slot : args.slots) {
    if (slot.is_class()) facts.class_slots.push_back(slot);
  }
  // Pairs are (slot, class group); a duplicate block collapses into one entry.
  for (const auto& block : args.class_group_slot_blocks) facts.blocked.insert({block.slot, block.class_group_id});
  for (const RosteringTeacher& teacher : args.teachers) facts.teacher_ids.insert(teacher.id);
  return facts;
}

// Generic rooms are those reserved for no subject.
std::vector<GenericRoom> generic_rooms_of(const std::vector<RosteringRoom>& rooms) {
  std::vector<GenericRoom> generic;
  for (const RosteringRoom& room : rooms) {
    if (room.subject_ids.empty()) generic.push_back({room.id, room.capacity});
  }
  // Sorted by capacity descending, with room id breaking ties. relax_room_pool relies on this
  // order when it takes the big-enough prefix with partition_point.
  std::sort(generic.begin(), generic.end(), [](const GenericRoom& a, const GenericRoom& b) {
    if (a.capacity != b.capacity) return a.capacity > b.capacity;
    return a.room_id < b.room_id;
  });
  return generic;
}

// A subject counts as room-bound as soon as any room lists it, even if no listed room is big
// enough.
bool subject_is_room_bound(const std::vector<RosteringRoom>& rooms, const Uuid& subject_id) {
  return std::any_of(rooms.begin(), rooms.end(),
                     [&](const RosteringRoom& room) { return room.subject_ids.contains(subject_id); });
}

// A zero or negative student count becomes 0 seats.
std::uint32_t seats_for(std::int32_t students) { return students > 0 ? static_cast<std::uint32_t>(students) : 0; }

// A room-bound subject may only use its own rooms, and only those the class
// fits in; any other subject shares the generic rooms.
std::optional<std::vector<RoomChoice>> class_room_choices(const WeeklyRosteringArgs& args,
                                                          const std::vector<GenericRoom>& generic,
                                                          const RosteringClassGroup& group, const Uuid& subject_id) {
  std::vector<RoomChoice> choices;
  if (subject_is_room_bound(args.rooms, subject_id)) {
    for (const RosteringRoom& room : args.rooms) {
      // A bound subject never falls back to generic rooms; only its own rooms that hold the whole
      // group qualify.
      if (room.subject_ids.contains(subject_id) && room.capacity >= group.number_of_students) {
        choices.emplace_back(RoomChoice::Dedicated{room.id});
      }
    }
  } else if (std::any_of(generic.begin(), generic.end(),
                         [&](const GenericRoom& room) { return room.capacity >= group.number_of_students; })) {
    // One Pooled choice stands for all generic rooms, whichever fits. Whether enough rooms remain
    // is checked later per slot by relax_room_pool.
    choices.emplace_back(RoomChoice::Pooled{seats_for(group.number_of_students)});
  }
  // nullopt when a bound subject has no room large enough, or when an unbound subject has no
  // generic room that fits.
  if (choices.empty()) return std::nullopt;
  return choices;
}

// Elective subject groups have no size: any reserved room serves, and a
// subject without one needs only that some generic room exists.
std::optional<std::vector<RoomChoice>> elective_room_choices(const WeeklyRosteringArgs& args,
                                                             const std::vector<GenericRoom>& generic,
                                                             const Uuid& subject_id) {
  std::vector<RoomChoice> choices;
  for (const RosteringRoom& room : args.rooms) {
    if (room.subject_ids.contains(subject_id)) choices.emplace_back(RoomChoice::Dedicated{room.id});
  }
  // A Pooled choice of 0 seats falls only under the 0-seat threshold in relax_room_pool, where it
  // is counted against all generic rooms.
  if (choices.empty() && !generic.empty()) choices.emplace_back(RoomChoice::Pooled{0});
  if (choices.empty()) return std::nullopt;
  return choices;
}

// The lessons [first, end) of one requirement or elective subject, created
// room choice by room choice over the same slots: with one or two room
// choices each is its own presence (with two, a shared literal costs the
// solver's presolve as much as it saves); with more, the choices of a slot
// share a new literal equal to their sum.
template <typename Lesson>
void give_presence(CpModelBuilder& model, std::vector<Lesson>& lessons, std::size_t first, std::size_t choices,
                   RoomChoiceReading reading) {
  // The lessons of this requirement were appended last, choice by choice: choice c at slot s sits
  // at first + c x per_choice + s.
  const std::size_t end = lessons.size();
  // Here each lesson's own literal is its presence.
  if (choices <= 2 || reading == RoomChoiceReading::WrittenOut) {
    for (std::size_t k = first; k < end; ++k) lessons[k].presence = lessons[k].var;
    return;
  }
  // For example, 3 choices over 10 slots give 30 lessons and per_choice 10, and slot 4 uses the
  // lessons at first + 4, first + 14 and first + 24.
  const std::size_t per_choice = (end - first) / choices;
  for (std::size_t slot = 0; slot < per_choice; ++slot) {
    const BoolVar presence = model.new_bool_var();
    LinearExpr rooms;
    for (std::size_t choice = 0; choice < choices; ++choice) {
      Lesson& lesson = lessons[first + choice * per_choice + slot];
      lesson.presence = presence;
      // Only choice 0 carries presence, so walkers that read presence visit each slot once.
      lesson.carries_presence = choice == 0;
      rooms += lesson.var;
    }
    rooms += -LinearExpr(presence);
    // The room literals sum exactly to the 0/1 presence, so at most one room choice meets in a
    // slot, and presence is 1 exactly when one does.
    model.add_linear_constraint(rooms, kelvane::builder::ClosedInterval{0, 0});
  }
}

std::optional<SetupError> create_class_sessions(CpModelBuilder& model, const WeeklyRosteringArgs& args,
                                                const WeekFacts& facts, RoomChoiceReading reading,
                                                Variables& variables) {
  for (const RosteringClassGroup& group : args.class_groups) {
    for (const auto& requirement : group.weekly_subject_requirements) {
      // Stops at the first requirement without a teacher, and later requirements get no variables.
      if (!requirement.teacher_id) return SetupError::MissingClassTeacher{group.id, requirement.subject_id};
      if (!facts.teacher_ids.contains(*requirement.teacher_id)) {
        return SetupError::UnknownPreassignedTeacher{*requirement.teacher_id};
      }
      auto choices = class_room_choices(args, variables.generic_rooms, group, requirement.subject_id);
      if (!choices) return SetupError::NoRoomForClassGroup{group.id, requirement.subject_id};
      // Marks where this requirement's lessons begin, for give_presence.
      const std::size_t first = variables.class_sessions.size();
      for (const RoomChoice& room : *choices) {
        for (const RosteringSlot& slot : facts.class_slots) {
          // A blocked slot is skipped for every choice, so each choice covers the same slot list,
          // which the index arithmetic in give_presence depends on.
          if (facts.blocked.contains({slot, group.id})) continue;
          variables.class_sessions.push_back({slot,
                                              room,
                                              group.id,
                                              requirement.subject_id,
                                              *requirement.teacher_id,
                                              model.new_bool_var(),
                                              requirement.co_teacher_id,
                                              {}});
        }
      }
      give_presence(model, variables.class_sessions, first, choices->size(), reading);
    }
  }
  return std::nullopt;
}

// A block slot is dropped when any participating group is blocked in it.
bool blocked_for_any(const WeekFacts& facts, const RosteringElectiveBlock& block, const RosteringSlot& slot) {
  return std::any_of(block.participating_class_group_ids.begin(), block.participating_class_group_ids.end(),
                     [&](const Uuid& group) {
                       return facts.blocked.contains({slot, group});
                     });
}

// True only when exactly one assignment of the block has this subject.
bool offered_once(const RosteringElectiveBlock& block, const Uuid& subject_id) {
  return std::count_if(block.subject_assignments.begin(), block.subject_assignments.end(),
                       [&](const auto& assignment) { return assignment.subject_id == subject_id; }) == 1;
}

std::optional<SetupError> create_elective_blocks(CpModelBuilder& model, const WeeklyRosteringArgs& args,
                                                 const WeekFacts& facts, RoomChoiceReading reading,
                                                 Variables& variables) {
  for (const RosteringElectiveBlock& block : args.elective_blocks) {
    ElectiveBlockVariables block_vars;
    block_vars.block_id = block.id;
    for (const RosteringSlot& slot : facts.class_slots) {
      if (!blocked_for_any(facts, block, slot)) block_vars.slot_vars.push_back({slot, model.new_bool_var()});
    }
    for (const auto& assignment : block.subject_assignments) {
      if (!assignment.teacher_id) return SetupError::MissingElectiveTeacher{block.id, assignment.subject_id};
      if (!facts.teacher_ids.contains(*assignment.teacher_id)) {
        return SetupError::UnknownPreassignedTeacher{*assignment.teacher_id};
      }
      auto choices = elective_room_choices(args, variables.generic_rooms, assignment.subject_id);
      if (!choices) return SetupError::NoRoomForElectiveBlock{block.id, assignment.subject_id};
      const std::size_t first = block_vars.subject_vars.size();
      // A subject meets exactly when its block does (the block's wiring), so
      // the block's variable is its presence, and with one room choice its
      // room choice too. Not so for a subject the block offers twice: the
      // wiring lets only one of its offers meet.
      const bool meets_with_block = reading == RoomChoiceReading::Presence && offered_once(block, assignment.subject_id);
      // With one room choice the block literal itself is used. relax_elective_sessions detects
      // this case with is_exactly and adds no equality for it.
      const bool is_block = meets_with_block && choices->size() == 1;
      for (const RoomChoice& room : *choices) {
        for (const SlotVariable& block_slot : block_vars.slot_vars) {
          // When the subject meets with the block, presence is the block literal and only the
          // first room choice carries it. Otherwise every choice carries presence, until
          // give_presence reassigns it.
          block_vars.subject_vars.push_back({block_slot.slot,
                                             room,
                                             assignment.subject_id,
                                             *assignment.teacher_id,
                                             is_block ? block_slot.var : model.new_bool_var(),
                                             assignment.co_teacher_id,
                                             meets_with_block ? block_slot.var : BoolVar{},
                                             !meets_with_block || room == choices->front()});
        }
      }
      // A subject that meets with its block already has its presence and needs no new literal.
      if (!meets_with_block) give_presence(model, block_vars.subject_vars, first, choices->size(), reading);
    }
    // Copied so that the index can mark every participating group busy in the block's slots.
    block_vars.class_group_ids.assign(block.participating_class_group_ids.begin(),
                                      block.participating_class_group_ids.end());
    variables.elective_blocks.push_back(std::move(block_vars));
  }
  return std::nullopt;
}

// A teacher gets duty variables only in the turns they owe duty in.
void create_on_call_duties(CpModelBuilder& model, const WeeklyRosteringArgs& args, Variables& variables) {
  for (const RosteringTeacher& teacher : args.teachers) {
    // Teachers who owe no duty get no variables.
    if (teacher.total_on_call() == 0) continue;
    for (const RosteringSlot& slot : args.slots) {
      // Slots without a turn hold no duty.
      if (!slot.turn_id) continue;
      const auto owed = teacher.on_call_by_turn.find(*slot.turn_id);
      // Each slot of a turn where the teacher owes at least one duty gets a literal. How many
      // duties are owed is not read here.
      if (owed == teacher.on_call_by_turn.end() || owed->second < 1) continue;
      variables.on_call_sessions.push_back({slot, teacher.id, model.new_bool_var()});
    }
  }
}

std::vector<SlotVariable> one_per_slot(CpModelBuilder& model, const std::vector<RosteringSlot>& slots) {
  std::vector<SlotVariable> vars;
  vars.reserve(slots.size());
  for (const RosteringSlot& slot : slots) vars.push_back({slot, model.new_bool_var()});
  return vars;
}

void create_complementary_activities(CpModelBuilder& model, const WeeklyRosteringArgs& args, const WeekFacts& facts,
                                     Variables& variables) {
  for (const RosteringComplementaryActivity& activity : args.complementary_activities) {
    // An activity with no hours, no teachers or no class slot gets no record at all.
    if (activity.weekly_hours < 1 || activity.teacher_ids.empty() || facts.class_slots.empty()) continue;
    const auto hours = static_cast<std::uint32_t>(activity.weekly_hours);
    // Together shares one literal per class slot among all its teachers, while Independent gives
    // each teacher their own literal per class slot.
    if (activity.scheduling == ComplementaryScheduling::Together) {
      variables.complementary.emplace_back(ComplementaryVariable::Together{
          activity.id, activity.teacher_ids, one_per_slot(model, facts.class_slots), hours});
    } else {
      ComplementaryVariable::Independent independent{activity.id, {}, hours};
      for (const Uuid& teacher : activity.teacher_ids) {
        independent.per_teacher.push_back({teacher, one_per_slot(model, facts.class_slots)});
      }
      variables.complementary.emplace_back(std::move(independent));
    }
  }
}

// Where a lesson sits: its room by its room choice, and its teachers' time
// by its presence, once (`first_in_slot`, the choice that carries it).
template <typename Lesson>
void index_lesson(SlotIndex& index, const Lesson& lesson, bool first_in_slot) {
  // Dedicated choices occupy (slot, room), and pooled ones are listed per slot with their seat
  // count for the room-pool rule.
  if (const auto* dedicated = std::get_if<RoomChoice::Dedicated>(&lesson.room.variant)) {
    index.by_room[{lesson.slot, dedicated->room_id}].push_back(lesson.var);
  } else {
    const auto& pooled = std::get<RoomChoice::Pooled>(lesson.room.variant);
    index.pooled_by_slot[lesson.slot].push_back({pooled.students, lesson.var});
  }
  // Room occupancy is recorded for every room choice, but a teacher's time only once per slot,
  // through the presence.
  if (!first_in_slot) return;
  for_each_lesson_teacher(lesson, [&](const Uuid& teacher) {
    index.by_teacher[{lesson.slot, teacher}].push_back(lesson.presence);
  });
}

SlotIndex occupancy_index(const Variables& variables) {
  SlotIndex index;
  for (const ClassSessionVariable& session : variables.class_sessions) {
    index_lesson(index, session, session.carries_presence);
    if (session.carries_presence) {
      // A class group's time is recorded once per slot, through the presence.
      index.by_class_group[{session.slot, session.class_group_id}].push_back(session.presence);
    }
  }
  for (const ElectiveBlockVariables& block : variables.elective_blocks) {
    for (const ElectiveSubjectVariable& subject : block.subject_vars) {
      index_lesson(index, subject, subject.carries_presence);
    }
    for (const Uuid& group : block.class_group_ids) {
      for (const SlotVariable& slot_var : block.slot_vars) {
        // Participating groups are marked busy through the block's slot literal, not through its
        // subjects' literals.
        index.by_class_group[{slot_var.slot, group}].push_back(slot_var.var);
      }
    }
  }
  for (const OnCallVariable& duty : variables.on_call_sessions) {
    // Duty and activity literals occupy the teacher directly, with no room.
    index.by_teacher[{duty.slot, duty.teacher_id}].push_back(duty.var);
  }
  for (const ComplementaryVariable& activity : variables.complementary) {
    for_each_activity_teacher_slot(activity, [&](const Uuid& teacher, const SlotVariable& slot_var) {
      index.by_teacher[{slot_var.slot, teacher}].push_back(slot_var.var);
    });
  }
  return index;
}

}  // namespace

// Both variant alternatives hold activity_id, so either one answers.
const Uuid& ComplementaryVariable::activity_id() const {
  return std::visit([](const auto& activity) -> const Uuid& { return activity.activity_id; }, variant);
}

quorvel_common::Result<Variables, RosteringSetupError> build_variables(CpModelBuilder& model,
                                                                       const WeeklyRosteringArgs& args,
                                                                       RoomChoiceReading reading) {
  const WeekFacts facts = week_facts(args);
  Variables variables;
  variables.generic_rooms = generic_rooms_of(args.rooms);
  if (auto error = create_class_sessions(model, args, facts, reading, variables)) {
    return make_unexpected(std::move(*error));
  }
  if (auto error = create_elective_blocks(model, args, facts, reading, variables)) {
    return make_unexpected(std::move(*error));
  }
  create_on_call_duties(model, args, variables);
  create_complementary_activities(model, args, facts, variables);
  // The index is built last because it reads every record created above.
  variables.slot_index = occupancy_index(variables);
  for (const RosteringClassGroup& group : args.class_groups) {
    // emplace keeps the first entry when a class group id appears twice.
    if (group.preferred_room_id) variables.preferred_rooms.emplace(group.id, *group.preferred_room_id);
  }
  return variables;
}

}  // namespace quorvel_optimizer
