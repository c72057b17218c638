/*
 * Builds the labels, values and description shapes that history rows use, reading each entity from
 * the school as it stood before the event. Each label function looks an entity up by id and falls
 * back to short_id when the lookup returns null; each ref function pairs that label with the type
 * key the interface reads. Value builders turn domain values into HistoryValue variants, and
 * change builders assemble Described records through Described::value and the with_ calls. The
 * lookups at the end return null instead of failing when any link is missing.
 */
#include "application/history/history_labels.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "application/dto/time_text.hpp"

namespace quorvel_application::history {

namespace {

namespace school = quorvel_domain::school;

// Works for any entity with a `name` member; teachers and time slots are labelled elsewhere
// because they have no such member to show.
template <typename Entity>
std::string name_or_short_id(const Entity* entity, const Uuid& id) {
  return entity != nullptr ? entity->name : short_id(id);
}

}  // namespace

// Keeps at most the first six characters of the id's text form, so an id whose text starts
// "3f9a1c2e" shows as "#3f9a1c".
std::string short_id(const Uuid& id) { return fmt::format("#{}", std::string_view(id.to_string()).substr(0, 6)); }

std::string subject_label(const School& s, const Uuid& id) { return name_or_short_id(s.find_subject(id), id); }
// A teacher shows its full_name, not a name field.
std::string teacher_label(const School& s, const Uuid& id) {
  const school::Teacher* teacher = s.find_teacher(id);
  return teacher != nullptr ? teacher->full_name : short_id(id);
}
std::string department_label(const School& s, const Uuid& id) { return name_or_short_id(s.find_department(id), id); }
std::string turn_label(const School& s, const Uuid& id) { return name_or_short_id(s.find_turn(id), id); }
std::string class_group_label(const School& s, const Uuid& id) { return name_or_short_id(s.find_class_group(id), id); }
std::string room_label(const School& s, const Uuid& id) { return name_or_short_id(s.find_room(id), id); }
std::string elective_label(const School& s, const Uuid& id) { return name_or_short_id(s.find_elective(id), id); }
std::string simultaneous_label(const School& s, const Uuid& id) {
  return name_or_short_id(s.find_simultaneous_group(id), id);
}
std::string follows_label(const School& s, const Uuid& id) { return name_or_short_id(s.find_follows_group(id), id); }
std::string complementary_label(const School& s, const Uuid& id) {
  return name_or_short_id(s.find_complementary_activity(id), id);
}
// Slots are found in the school's schedule rather than by a find_ method on the school.
std::string time_slot_label(const School& s, const Uuid& id) {
  const school::TimeSlot* slot = s.schedule().find(id);
  return slot != nullptr ? time_slot_text(slot->day_of_week, slot->start_time, slot->end_time) : short_id(id);
}
// The two times are joined by an en dash, giving "Monday 08:00–08:55".
std::string time_slot_text(DayOfWeek day, TimeOfDay start, TimeOfDay end) {
  return std::string(to_string(day)) + " " + dto::format_time(start) + "\u2013" + dto::format_time(end);
}

EntityRef subject_ref(const School& s, const Uuid& id) { return EntityRef::of("subject", subject_label(s, id)); }
EntityRef teacher_ref(const School& s, const Uuid& id) { return EntityRef::of("teacher", teacher_label(s, id)); }
EntityRef department_ref(const School& s, const Uuid& id) {
  return EntityRef::of("department", department_label(s, id));
}
EntityRef turn_ref(const School& s, const Uuid& id) { return EntityRef::of("turn", turn_label(s, id)); }
EntityRef class_group_ref(const School& s, const Uuid& id) {
  return EntityRef::of("classGroup", class_group_label(s, id));
}
EntityRef room_ref(const School& s, const Uuid& id) { return EntityRef::of("room", room_label(s, id)); }
EntityRef time_slot_ref(const School& s, const Uuid& id) { return EntityRef::of("timeSlot", time_slot_label(s, id)); }
EntityRef elective_block_ref(const School& s, const Uuid& id) {
  return EntityRef::of("electiveBlock", elective_label(s, id));
}
EntityRef simultaneous_group_ref(const School& s, const Uuid& id) {
  return EntityRef::of("simultaneousGroup", simultaneous_label(s, id));
}
EntityRef follows_group_ref(const School& s, const Uuid& id) {
  return EntityRef::of("followsGroup", follows_label(s, id));
}
EntityRef complementary_ref(const School& s, const Uuid& id) {
  return EntityRef::of("complementaryActivity", complementary_label(s, id));
}
// The label is the name held by the school passed in, so it is the name from before the event.
EntityRef school_ref(const School& s) { return EntityRef::of("school", s.name()); }

HistoryValue text(std::string value) { return HistoryValue::Text{std::move(value)}; }

// Blocked leaves the switch and reaches the final return, as does any value outside the three
// enumerators.
HistoryValue level_value(TeacherSlotAvoidanceLevel level) {
  switch (level) {
    case TeacherSlotAvoidanceLevel::Soft:
      return HistoryValue::Level{"soft"};
    case TeacherSlotAvoidanceLevel::Strong:
      return HistoryValue::Level{"strong"};
    case TeacherSlotAvoidanceLevel::Blocked:
      break;
  }
  return HistoryValue::Level{"blocked"};
}

// The level shown when no level is set.
HistoryValue cleared_level() { return HistoryValue::Level{"none"}; }

HistoryValue label_value(const EntityRef& entity) { return HistoryValue::Label{entity.label, entity.entity_type}; }

HistoryValue turn_value(const School& s, const std::optional<Uuid>& turn_id) {
  // With no turn, the value is the Text "—" rather than a Label, so the two cases differ in kind
  // as well as content.
  if (!turn_id) return text(std::string(kNone));
  return label_value(turn_ref(s, *turn_id));
}

HistoryValue pattern_value(const BlockPattern& pattern) {
  // A spread pattern carries no blocks or gaps at all.
  if (pattern.is_spread()) return HistoryValue::Pattern{true, {}, {}};
  const std::vector<std::uint8_t>& blocks = pattern.blocks();
  std::vector<std::uint8_t> gaps = pattern.gaps();
  // The empty check keeps the unsigned size()-1 from wrapping. Blocks {2,1,2} with stored gaps {1}
  // give gaps {1,0}; blocks {3} with gaps {1,2} give gaps {}.
  gaps.resize(blocks.empty() ? 0 : blocks.size() - 1, 0);
  return HistoryValue::Pattern{false, blocks, std::move(gaps)};
}

Described color_change(EntityRef entity, const std::optional<SubjectColor>& before, const SubjectColor& after) {
  std::optional<HistoryValue> old;
  // Without a before colour, `old` stays empty, so with_before leaves before unset and the key is
  // left out of the JSON.
  if (before) old = HistoryValue::Color{before->as_hex()};
  return Described::value(std::move(entity), "color", HistoryValue::Color{after.as_hex()}).with_before(std::move(old));
}

Described pattern_change(EntityRef entity, const BlockPattern* before, const BlockPattern& after) {
  std::optional<HistoryValue> old;
  if (before != nullptr) old = pattern_value(*before);
  return Described::value(std::move(entity), "blockPattern", pattern_value(after)).with_before(std::move(old));
}

// No field is named: the slot is the only related entity and the level is the value after.
Described slot_level(EntityRef entity, EntityRef slot, HistoryValue level) {
  Described described{std::move(entity),          std::nullopt,      std::nullopt,
                      std::move(level),           {std::move(slot)}, std::nullopt,
                      HistoryChangeKind::ValueSet};
  return described;
}

Described describe_pins(const School& s, const std::vector<RosterPin>& pins, HistoryChangeKind kind) {
  // With no pins, the requested kind is dropped: the row names the school, has kind Other and
  // carries no count.
  if (pins.empty())
    return {school_ref(s), std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt, HistoryChangeKind::Other};
  Described described{{}, std::nullopt, std::nullopt, std::nullopt, {}, static_cast<std::int32_t>(pins.size()), kind};
  // Two session pins for class 1A in Maths, on Monday and Tuesday, give entity 1A, related [Maths,
  // Monday slot, Tuesday slot] and count 2. The subject comes before the slots.
  if (const auto* lesson = pins.front().get_if<RosterPin::Session>()) {
    described.entity = class_group_ref(s, lesson->class_group_id);
    described.related.push_back(subject_ref(s, lesson->subject_id));
  } else {
    // Any first pin that is not a Session is read as an elective block slot.
    described.entity = elective_block_ref(s, pins.front().get_if<RosterPin::ElectiveBlockSlot>()->elective_block_id);
  }
  for (const RosterPin& pin : pins) described.related.push_back(time_slot_ref(s, pin.time_slot_id()));
  return described;
}

// Null when the class group is missing or when it has no requirement for the subject.
const school::WeeklySubjectRequirement* requirement_of(const School& s, const Uuid& class_group_id,
                                                       const Uuid& subject_id) {
  const school::ClassGroup* group = s.find_class_group(class_group_id);
  return group == nullptr ? nullptr : group->requirement_for(subject_id);
}

const school::ElectiveBlock* elective_of(const School& s, const Uuid& block_id) { return s.find_elective(block_id); }

// Null when the block is missing or no assignment has the subject. Otherwise points at the first
// assignment whose subject_id matches.
const school::ElectiveSubjectAssignment* elective_assignment_of(const School& s, const Uuid& block_id,
                                                                const Uuid& subject_id) {
  const school::ElectiveBlock* block = elective_of(s, block_id);
  if (block == nullptr) return nullptr;
  const auto found =
      std::ranges::find(block->subject_assignments, subject_id, &school::ElectiveSubjectAssignment::subject_id);
  return found == block->subject_assignments.end() ? nullptr : &*found;
}

}  // namespace quorvel_application::history
