/*
 * Elective-block commands of SchoolService each record one SchoolEvent for the given school and
 * return record's result. Add and rename check the name first; add then draws the block's
 * identifier. Every other command records its arguments unchanged, one property per event:
 * subjects, participants, weekly slots, block pattern and subject teachers can each be set
 * separately. Co-teachers are assigned and removed per subject within a block, keyed by the block
 * and subject identifiers.
 */
#include "application/service/school_service.hpp"

namespace quorvel_application::service {

// The school holds participants as a set; the event keeps the list as it
// came (order and repeats), and replay makes the same set of it.

ServiceResult<SchoolDetail> SchoolService::add_elective_block(
    const Uuid& school_id, const std::string& name, const std::vector<ElectiveSubjectAssignment>& subject_assignments,
    const std::vector<Uuid>& participating_class_group_ids, std::int32_t weekly_slots_required) const {
  // The name check runs before the identifier is drawn, so a refused name uses no identifier and
  // records nothing.
  QUORVEL_TRY(require_name(name));
  const Uuid block_id = new_id();
  // Subject assignments and class groups are put into the event as given; weekly_slots_required
  // gets no range check here.
  return record(school_id, SchoolEvent::ElectiveBlockAdded{block_id, name, subject_assignments,
                                                           participating_class_group_ids, weekly_slots_required});
}

ServiceResult<SchoolDetail> SchoolService::rename_elective_block(const Uuid& school_id, const Uuid& block_id,
                                                                 const std::string& new_name) const {
  QUORVEL_TRY(require_name(new_name));
  return record(school_id, SchoolEvent::ElectiveBlockRenamed{block_id, new_name});
}

ServiceResult<SchoolDetail> SchoolService::set_elective_block_subjects(
    const Uuid& school_id, const Uuid& block_id,
    const std::vector<ElectiveSubjectAssignment>& subject_assignments) const {
  // The whole assignment list goes into a single event.
  return record(school_id, SchoolEvent::ElectiveBlockSubjectsSet{block_id, subject_assignments});
}

ServiceResult<SchoolDetail> SchoolService::set_elective_block_participants(
    const Uuid& school_id, const Uuid& block_id, const std::vector<Uuid>& participating_class_group_ids) const {
  return record(school_id, SchoolEvent::ElectiveBlockParticipantsSet{block_id, participating_class_group_ids});
}

ServiceResult<SchoolDetail> SchoolService::set_elective_block_weekly_slots(const Uuid& school_id, const Uuid& block_id,
                                                                           std::int32_t weekly_slots_required) const {
  return record(school_id, SchoolEvent::ElectiveBlockWeeklySlotsSet{block_id, weekly_slots_required});
}

ServiceResult<SchoolDetail> SchoolService::set_elective_block_block_pattern(const Uuid& school_id, const Uuid& block_id,
                                                                            const BlockPattern& block_pattern) const {
  return record(school_id, SchoolEvent::ElectiveBlockBlockPatternSet{block_id, block_pattern});
}

ServiceResult<SchoolDetail> SchoolService::set_elective_block_subject_teacher(
    const Uuid& school_id, const Uuid& block_id, const Uuid& subject_id, const std::optional<Uuid>& teacher_id) const {
  // teacher_id may be empty; it goes into the event as given, keyed by block and subject.
  return record(school_id, SchoolEvent::ElectiveBlockSubjectTeacherSet{block_id, subject_id, teacher_id});
}

ServiceResult<SchoolDetail> SchoolService::assign_co_teacher_to_elective_subject(const Uuid& school_id,
                                                                                 const Uuid& block_id,
                                                                                 const Uuid& subject_id,
                                                                                 const Uuid& co_teacher_id) const {
  // One co-teacher is named per call; removal takes only the block and subject, with no teacher
  // identifier.
  return record(school_id, SchoolEvent::ElectiveSubjectCoTeacherAssigned{block_id, subject_id, co_teacher_id});
}

ServiceResult<SchoolDetail> SchoolService::remove_co_teacher_from_elective_subject(const Uuid& school_id,
                                                                                   const Uuid& block_id,
                                                                                   const Uuid& subject_id) const {
  return record(school_id, SchoolEvent::ElectiveSubjectCoTeacherRemoved{block_id, subject_id});
}

ServiceResult<SchoolDetail> SchoolService::remove_elective_block(const Uuid& school_id, const Uuid& block_id) const {
  // Removal carries only the block identifier.
  return record(school_id, SchoolEvent::ElectiveBlockRemoved{block_id});
}

}  // namespace quorvel_application::service
