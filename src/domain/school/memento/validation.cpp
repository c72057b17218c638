/*
 * Checks that every identifier a school snapshot refers to names a record the snapshot holds, and
 * collects one DomainError for each broken link. SchoolMemento::validate builds a ReferenceCheck.
 * Its constructor gathers the ids of each kind of record into sets, plus the (class group,
 * subject) pairs from the weekly requirements; run then walks every reference, one kind at a time.
 * The findings list is returned whole, and an empty list means success. Repeated ids collapse
 * inside the sets, so they are not reported here.
 */
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "domain/school/memento/school_memento.hpp"

namespace quorvel_domain::memento {

namespace {

using Kind = DomainError::Kind;

// Works for any range of records that have an id member. Two records with the same id become one
// entry.
template <typename Records>
std::set<Uuid> ids_of(const Records& records) {
  std::set<Uuid> ids;
  for (const auto& record : records) ids.insert(record.id);
  return ids;
}

// Looks up every reference of a record against the identifiers it holds.
// Each broken reference is one finding; nothing stops the walk.
class ReferenceCheck {
 public:
  // Every set is filled before run starts, so a reference may point at a record listed later in
  // the snapshot.
  explicit ReferenceCheck(const SchoolMemento& m)
      : subjects_(ids_of(m.subjects)),
        teachers_(ids_of(m.teachers)),
        class_groups_(ids_of(m.class_groups)),
        rooms_(ids_of(m.rooms)),
        time_slots_(ids_of(m.schedule.time_slots)),
        departments_(ids_of(m.departments)),
        turns_(ids_of(m.turns)),
        elective_blocks_(ids_of(m.electives)) {
    // Each pair is (group id, subject id). A group that lists the same subject twice yields a
    // single pair.
    for (const ClassGroupMemento& group : m.class_groups) {
      for (const auto& requirement : group.weekly_subject_requirements) {
        requirement_pairs_.emplace(group.id, requirement.subject_id);
      }
    }
  }

  // Findings come out in the order of these loops, then in record order. For example, a session
  // pin naming an unknown class group and an unknown time slot gives ClassGroupNotFound, then
  // TimeSlotNotFound. The findings are moved out at the end, so each ReferenceCheck serves a
  // single run.
  std::vector<DomainError> run(const SchoolMemento& m) {
    for (const TimeSlotMemento& slot : m.schedule.time_slots) {
      if (slot.turn_id) expect(turns_, *slot.turn_id, Kind::TurnNotFound);
    }
    // Every key counts, whatever its count: the keys are what would dangle.
    for (const TeacherMemento& teacher : m.teachers) {
      for (const auto& [turn_id, count] : teacher.on_call_by_turn) expect(turns_, turn_id, Kind::TurnNotFound);
    }
    for (const TeacherMemento& teacher : m.teachers) {
      if (teacher.department_id) expect(departments_, *teacher.department_id, Kind::DepartmentNotFound);
    }
    for (const SubjectMemento& subject : m.subjects) {
      if (subject.department_id) expect(departments_, *subject.department_id, Kind::DepartmentNotFound);
    }
    for (const ClassGroupMemento& group : m.class_groups) {
      if (group.preferred_room_id) expect(rooms_, *group.preferred_room_id, Kind::RoomNotFound);
      for (const auto& requirement : group.weekly_subject_requirements) {
        check_teaching(requirement.subject_id, requirement.teacher_id, requirement.co_teacher_id);
      }
    }
    for (const RoomMemento& room : m.rooms) {
      for (const Uuid& subject_id : room.subject_ids) expect(subjects_, subject_id, Kind::SubjectNotFound);
    }
    for (const ElectiveBlockMemento& block : m.electives) {
      for (const auto& assignment : block.subject_assignments) {
        check_teaching(assignment.subject_id, assignment.teacher_id, assignment.co_teacher_id);
      }
      for (const Uuid& group_id : block.participating_class_group_ids) {
        expect(class_groups_, group_id, Kind::ClassGroupNotFound);
      }
    }
    for (const SimultaneousGroupMemento& group : m.simultaneous_groups) {
      for (const auto& member : group.members) check_member(member);
    }
    for (const FollowsGroupMemento& group : m.follows_groups) {
      check_member(group.before);
      check_member(group.after);
    }
    for (const TeacherSlotAvoidanceMemento& avoidance : m.teacher_slot_avoidances) {
      expect(teachers_, avoidance.teacher_id, Kind::TeacherNotFound);
      expect(time_slots_, avoidance.time_slot_id, Kind::TimeSlotNotFound);
    }
    for (const ClassGroupSlotBlockMemento& block : m.class_group_slot_blocks) {
      expect(class_groups_, block.class_group_id, Kind::ClassGroupNotFound);
      expect(time_slots_, block.time_slot_id, Kind::TimeSlotNotFound);
    }
    for (const school::RosterPin& pin : m.roster_pins) {
      // A pin is either a session of a class group's subject or an elective block slot. Either
      // way, its time slot is checked afterwards.
      if (const auto* session = pin.get_if<school::RosterPin::Session>()) {
        expect(class_groups_, session->class_group_id, Kind::ClassGroupNotFound);
        expect(subjects_, session->subject_id, Kind::SubjectNotFound);
      } else {
        expect(elective_blocks_, std::get<school::RosterPin::ElectiveBlockSlot>(pin.variant).elective_block_id,
               Kind::ElectiveBlockNotFound);
      }
      expect(time_slots_, pin.time_slot_id(), Kind::TimeSlotNotFound);
    }
    return std::move(findings_);
  }

 private:
  // A finding carries only the kind of miss, not the id that was missing.
  void expect(const std::set<Uuid>& existing, const Uuid& id, Kind missing) {
    if (!existing.contains(id)) findings_.emplace_back(missing);
  }

  // A requirement of a class group or a subject of an elective block.
  void check_teaching(const Uuid& subject_id, const std::optional<Uuid>& teacher_id,
                      const std::optional<Uuid>& co_teacher_id) {
    expect(subjects_, subject_id, Kind::SubjectNotFound);
    if (teacher_id) expect(teachers_, *teacher_id, Kind::TeacherNotFound);
    if (!co_teacher_id) return;
    expect(teachers_, *co_teacher_id, Kind::TeacherNotFound);
    // Worked cases: teacher T with co-teacher T gives CoTeacherSameAsPrimary. An unknown
    // co-teacher without a teacher gives TeacherNotFound and then CoTeacherRequiresPrimaryTeacher.
    if (!teacher_id) {
      findings_.emplace_back(Kind::CoTeacherRequiresPrimaryTeacher);
    } else if (*teacher_id == *co_teacher_id) {
      findings_.emplace_back(Kind::CoTeacherSameAsPrimary);
    }
  }

  // One finding at most per member; a requirement member's subject counts
  // only through the class group's requirements.
  template <typename Member>
  void check_member(const Member& member) {
    if (const auto* block = member.template get_if<school::assignment_member::ElectiveBlock>()) {
      expect(elective_blocks_, block->block_id, Kind::ElectiveBlockNotFound);
      return;
    }
    // Any member that is not an elective block is read as a requirement member.
    const auto& requirement = std::get<school::assignment_member::Requirement>(member.variant);
    if (!class_groups_.contains(requirement.class_group_id)) {
      findings_.emplace_back(Kind::ClassGroupNotFound);
    } else if (!requirement_pairs_.contains({requirement.class_group_id, requirement.subject_id})) {
      findings_.emplace_back(Kind::SubjectNotRequiredInClassGroup);
    }
  }

  // Filled once in the constructor and only read afterwards.
  std::set<Uuid> subjects_, teachers_, class_groups_, rooms_, time_slots_, departments_, turns_, elective_blocks_;
  std::set<std::pair<Uuid, Uuid>> requirement_pairs_;
  std::vector<DomainError> findings_;
};

}  // namespace

// Success carries nothing. Failure carries every finding, not only the first one.
quorvel_common::Result<void, std::vector<DomainError>> SchoolMemento::validate() const {
  auto findings = ReferenceCheck(*this).run(*this);
  if (findings.empty()) return {};
  return tl::make_unexpected(std::move(findings));
}

}  // namespace quorvel_domain::memento
