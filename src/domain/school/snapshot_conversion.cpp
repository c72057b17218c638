/*
 * Converts a School to and from its flat memento records. to_memento writes one record per map
 * entry, turning sets into lists, colours into hex text and optional participant lists into a flag
 * plus a list. from_memento rebuilds every map from the records and repairs inconsistent data:
 * repeated identifiers keep the last record, unreadable colours and codes are replaced,
 * non-positive counts are dropped, and on-call counts stored without turns move into a generated
 * turn. copy_with_identity duplicates a school under a new identifier and name.
 */
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_set>

#include "domain/school/legacy_on_call_turn.hpp"
#include "domain/school/memento/school_memento.hpp"
#include "domain/school/school.hpp"

namespace quorvel_domain::school {

namespace memento = quorvel_domain::memento;

namespace {

// The two member types of either side differ only in name.
template <typename To, typename From>
To convert_member(const From& member) {
  // Each target type must provide a static from that takes the other side's member.
  return To::from(member);
}

// A stored colour that does not parse falls back to the palette colour of
// the record's position, as older files without colours were shown.
SubjectColor color_or_palette(const std::optional<std::string>& stored, std::size_t position) {
  if (stored) {
    if (auto color = SubjectColor::parse(*stored)) return *color;
  }
  // E.g. with the twelve-colour palette, position 13 falls back to palette entry 1. The position
  // is the record's index in the stored list.
  return subject_color::palette()[position % subject_color::palette().size()];
}

// The stored code when it is valid and still free, else one derived from
// the name; either way it is taken from then on.
std::string claim_code(std::string_view name, const std::optional<std::string>& stored,
                       std::unordered_set<std::string>& used) {
  std::optional<std::string> preferred;
  if (stored) {
    // A stored code that fails normalization is treated as absent, so the code is derived from the
    // name.
    if (auto normalized = normalize_subject_code(*stored)) preferred = std::move(*normalized);
  }
  std::string code = unique_subject_code(name, preferred, used);
  // Records claim codes in list order, so earlier records keep theirs. If two records both store
  // MATH, the second gets a derived code, such as MATA for a name starting with Math.
  used.insert(code);
  return code;
}

// The converter gets a mutable record so it can move strings out. It runs for every record,
// repeated ones included.
template <typename Entity, typename Records, typename Convert>
void collect_by_id(std::map<Uuid, Entity>& into, Records& records, Convert convert) {
  // A repeated identifier keeps the last record.
  for (auto& record : records) into.insert_or_assign(record.id, convert(record));
}

template <typename Id>
std::set<Id> as_set(const std::vector<Id>& ids) {
  // Lists become sets, so duplicates vanish and order is lost on a save and load round trip.
  // as_list writes them back in set order.
  return {ids.begin(), ids.end()};
}

template <typename Id>
std::vector<Id> as_list(const std::set<Id>& ids) {
  return {ids.begin(), ids.end()};
}

}  // namespace

// Maps filled through collect_by_id are std::map keyed by Uuid, so those lists come out in
// identifier order, not insertion order.
memento::SchoolMemento School::to_memento() const {
  memento::SchoolMemento m;
  m.id = id_;
  m.name = name_;
  for (const auto& [id, subject] : subjects_) {
    m.subjects.push_back({subject.id, subject.name, subject.color.as_hex(), subject.code, subject.department_id});
  }
  for (const auto& [id, teacher] : teachers_) {
    // The summed total is also written as the single weekly count. from_memento ignores it once
    // the record has turns.
    m.teachers.push_back({teacher.id, teacher.id_card, teacher.full_name, teacher.department_id,
                          teacher.total_on_call(), teacher.on_call_by_turn});
  }
  for (const auto& [id, group] : class_groups_) {
    memento::ClassGroupMemento record{group.id, group.name, group.number_of_students, group.preferred_room_id, {}};
    for (const WeeklySubjectRequirement& r : group.weekly_subject_requirements) {
      record.weekly_subject_requirements.push_back(
          {r.subject_id, r.weekly_slots_required, r.block_pattern, r.teacher_id, r.co_teacher_id});
    }
    m.class_groups.push_back(std::move(record));
  }
  for (const auto& [id, slot] : schedule_.slots_) {
    m.schedule.time_slots.push_back({slot.id, slot.day_of_week, slot.start_time, slot.end_time,
                                     slot.on_call_teachers_required, slot.kind, slot.turn_id});
  }
  for (const auto& [id, room] : rooms_) {
    m.rooms.push_back({room.id, room.name, room.capacity, as_list(room.subject_ids)});
  }
  for (const auto& [id, block] : electives_) {
    memento::ElectiveBlockMemento record{
        block.id,           block.name, {}, as_list(block.participating_class_group_ids), block.weekly_slots_required,
        block.block_pattern};
    for (const ElectiveSubjectAssignment& a : block.subject_assignments) {
      record.subject_assignments.push_back({a.subject_id, a.teacher_id, a.co_teacher_id});
    }
    m.electives.push_back(std::move(record));
  }
  for (const auto& [id, group] : simultaneous_groups_) {
    memento::SimultaneousGroupMemento record{group.id, group.name, {}};
    for (const SimultaneousMember& member : group.members) {
      record.members.push_back(convert_member<memento::SimultaneousMemberMemento>(member));
    }
    m.simultaneous_groups.push_back(std::move(record));
  }
  for (const auto& [id, group] : follows_groups_) {
    m.follows_groups.push_back({group.id, group.name, convert_member<memento::FollowsMemberMemento>(group.before),
                                convert_member<memento::FollowsMemberMemento>(group.after), group.allow_break});
  }
  for (const auto& [pair, level] : teacher_slot_avoidances_) {
    m.teacher_slot_avoidances.push_back({pair.first, pair.second, level});
  }
  for (const auto& [id, department] : departments_) m.departments.push_back({department.id, department.name});
  for (const auto& [group_id, slot_id] : class_group_slot_blocks_) {
    m.class_group_slot_blocks.push_back({group_id, slot_id});
  }
  m.roster_pins.assign(roster_pins_.begin(), roster_pins_.end());
  m.rostering_objectives = rostering_objectives_;
  for (const auto& [id, activity] : complementary_activities_) {
    // A missing participant list is stored as all_teachers true with an empty list, and Together
    // as a true flag. from_memento reverses both.
    m.complementary_activities.push_back(
        {activity.id, activity.name, activity.code, activity.color.as_hex(), activity.weekly_hours,
         !activity.participants.has_value(), activity.participants.value_or(std::vector<Uuid>{}),
         activity.scheduling == ComplementaryScheduling::Together, activity.counts_as_teaching_load});
  }
  for (const auto& [id, turn] : turns_) m.turns.push_back({turn.id, turn.name, turn.position});
  return m;
}

// Takes the memento by value so names and lists can be moved out. Turns must be collected before
// the legacy step, which tests for an empty turn map. Teachers and slots must be loaded before it
// too, since it rewrites both.
School School::from_memento(memento::SchoolMemento m) {
  School school(m.id, std::move(m.name));

  collect_by_id(school.departments_, m.departments, [](memento::DepartmentMemento& d) {
    return Department{d.id, std::move(d.name)};
  });

  std::unordered_set<std::string> subject_codes;
  // The index i is the position in the stored list and drives the palette fallback, so reordering
  // records can change fallback colours.
  for (std::size_t i = 0; i < m.subjects.size(); ++i) {
    memento::SubjectMemento& s = m.subjects[i];
    const SubjectColor color = color_or_palette(s.color, i);
    std::string code = claim_code(s.name, s.code, subject_codes);
    school.subjects_.insert_or_assign(s.id, Subject{s.id, std::move(s.name), color, std::move(code), s.department_id});
  }

  // Single weekly counts of older records; a repeated teacher keeps its last.
  std::map<Uuid, std::int32_t> legacy_on_call;
  collect_by_id(school.teachers_, m.teachers, [&legacy_on_call](memento::TeacherMemento& t) {
    // Negative weekly counts are clamped to 0. A repeated teacher overwrites its earlier legacy
    // count, matching the record that is kept.
    legacy_on_call.insert_or_assign(t.id, std::max(t.weekly_on_call, 0));
    std::map<Uuid, std::int32_t> on_call;
    for (const auto& [turn_id, count] : t.on_call_by_turn) {
      // Zero and negative per-turn counts are dropped, keeping the rule that a count of 0 is a
      // missing entry.
      if (count > 0) on_call.emplace(turn_id, count);
    }
    return Teacher{t.id, std::move(t.id_card), std::move(t.full_name), t.department_id, std::move(on_call)};
  });

  collect_by_id(school.class_groups_, m.class_groups, [](memento::ClassGroupMemento& g) {
    ClassGroup group{g.id, std::move(g.name), g.number_of_students, g.preferred_room_id, {}};
    for (const auto& r : g.weekly_subject_requirements) {
      group.weekly_subject_requirements.push_back(
          {r.subject_id, r.weekly_slots_required, r.block_pattern, r.teacher_id, r.co_teacher_id});
    }
    return group;
  });

  collect_by_id(school.rooms_, m.rooms, [](memento::RoomMemento& r) {
    return Room{r.id, std::move(r.name), r.capacity, as_set(r.subject_ids)};
  });

  collect_by_id(school.schedule_.slots_, m.schedule.time_slots, [](const memento::TimeSlotMemento& s) {
    return TimeSlot{s.id, s.day_of_week, s.start_time, s.end_time, s.on_call_teachers_required, s.kind, s.turn_id};
  });

  collect_by_id(school.electives_, m.electives, [](memento::ElectiveBlockMemento& b) {
    ElectiveBlock block{b.id,
                        std::move(b.name),
                        {},
                        as_set(b.participating_class_group_ids),
                        b.weekly_slots_required,
                        std::move(b.block_pattern)};
    for (const auto& a : b.subject_assignments) {
      block.subject_assignments.push_back({a.subject_id, a.teacher_id, a.co_teacher_id});
    }
    return block;
  });

  collect_by_id(school.simultaneous_groups_, m.simultaneous_groups, [](memento::SimultaneousGroupMemento& g) {
    SimultaneousGroup group{g.id, std::move(g.name), {}};
    for (const auto& member : g.members) group.members.push_back(convert_member<SimultaneousMember>(member));
    return group;
  });

  collect_by_id(school.follows_groups_, m.follows_groups, [](memento::FollowsGroupMemento& g) {
    return FollowsGroup{g.id, std::move(g.name), convert_member<FollowsMember>(g.before),
                        convert_member<FollowsMember>(g.after), g.allow_break};
  });

  for (const auto& a : m.teacher_slot_avoidances) {
    // A repeated teacher-slot pair keeps the last stored level.
    school.teacher_slot_avoidances_.insert_or_assign({a.teacher_id, a.time_slot_id}, a.level);
  }
  for (const auto& b : m.class_group_slot_blocks)
    school.class_group_slot_blocks_.emplace(b.class_group_id, b.time_slot_id);

  // Activities draw codes from their own pool: one may share a subject's code.
  std::unordered_set<std::string> activity_codes;
  for (std::size_t j = 0; j < m.complementary_activities.size(); ++j) {
    memento::ComplementaryActivityMemento& a = m.complementary_activities[j];
    const SubjectColor color = color_or_palette(a.color, j);
    std::string code = claim_code(a.name, a.code, activity_codes);
    std::optional<std::vector<Uuid>> participants;
    // With all_teachers set, the stored teacher list is discarded and participants stays empty,
    // which stands for every teacher.
    if (!a.all_teachers) participants = std::move(a.teacher_ids);
    school.complementary_activities_.insert_or_assign(
        a.id, ComplementaryActivity{
                  a.id, std::move(a.name), std::move(code), color, std::max(a.weekly_hours, 1), std::move(participants),
                  a.together ? ComplementaryScheduling::Together : ComplementaryScheduling::Independent,
                  a.counts_as_teaching_load});
  }

  collect_by_id(school.turns_, m.turns, [](memento::TurnMemento& t) {
    return Turn{t.id, std::move(t.name), t.position};
  });

  // Records from before turns existed: their weekly counts move into one
  // turn that every slot belongs to. Once a record has turns, the legacy
  // counts are only a written-back total and mean nothing.
  const bool has_legacy_on_call =
      std::any_of(legacy_on_call.begin(), legacy_on_call.end(), [](const auto& entry) { return entry.second >= 1; });
  // E.g. take a record with no turns and a teacher stored with 3 weekly on-call duties. It gets
  // one new turn, every slot is moved into it, and that teacher gets 3 there. With all counts at
  // 0, nothing is added.
  if (school.turns_.empty() && has_legacy_on_call) {
    const Uuid turn_id = legacy_on_call_turn_id(school.id_);
    school.turns_.emplace(turn_id, Turn{turn_id, std::string(kLegacyOnCallTurnName), 0});
    // Every slot is reassigned, including one whose stored turn_id names a turn that is not in the
    // record.
    for (auto& [slot_id, slot] : school.schedule_.slots_) slot.turn_id = turn_id;
    for (const auto& [teacher_id, count] : legacy_on_call) {
      auto teacher = school.teachers_.find(teacher_id);
      // Teachers whose count is 0 get no entry, as the per-turn map requires.
      if (count >= 1 && teacher != school.teachers_.end()) teacher->second.on_call_by_turn[turn_id] = count;
    }
  }

  // Pins and objectives are taken as stored, with no check against the loaded entities.
  school.roster_pins_.insert(m.roster_pins.begin(), m.roster_pins.end());
  school.rostering_objectives_ = m.rostering_objectives;
  return school;
}

// Every entity, identifiers included, is copied unchanged. Only the school's own identifier and
// name differ.
School School::copy_with_identity(Uuid id, std::string name) const {
  School copy = *this;
  copy.id_ = id;
  copy.name_ = std::move(name);
  return copy;
}

}  // namespace quorvel_domain::school
