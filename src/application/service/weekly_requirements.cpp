/*
 * Maps weekly-requirement and class-group assignment commands onto SchoolEvents. Each command
 * produces one event, which is passed to record with the school id, and record's result is
 * returned. Nothing here reads or checks the arguments; each command copies them into its event as
 * given. Most events name a requirement by its class group and subject pair.
 */
#include "application/service/school_service.hpp"

namespace quorvel_application::service {

ServiceResult<SchoolDetail> SchoolService::assign_weekly_subject_requirement(const Uuid& school_id,
                                                                             const Uuid& class_group_id,
                                                                             const Uuid& subject_id,
                                                                             std::int32_t weekly_slots) const {
  // weekly_slots is passed through unchecked, so zero or negative counts reach the event exactly
  // as given.
  return record(school_id, SchoolEvent::WeeklySubjectRequirementAssigned{class_group_id, subject_id, weekly_slots});
}

ServiceResult<SchoolDetail> SchoolService::remove_weekly_subject_requirement(const Uuid& school_id,
                                                                             const Uuid& class_group_id,
                                                                             const Uuid& subject_id) const {
  // Only the pair is named; removing a requirement needs no weekly count.
  return record(school_id, SchoolEvent::WeeklySubjectRequirementRemoved{class_group_id, subject_id});
}

ServiceResult<SchoolDetail> SchoolService::set_subject_requirement_block_pattern(
    const Uuid& school_id, const Uuid& class_group_id, const Uuid& subject_id,
    const BlockPattern& block_pattern) const {
  return record(school_id, SchoolEvent::SubjectRequirementBlockPatternSet{class_group_id, subject_id, block_pattern});
}

ServiceResult<SchoolDetail> SchoolService::assign_teacher_to_class_group(const Uuid& school_id,
                                                                         const Uuid& class_group_id,
                                                                         const Uuid& subject_id,
                                                                         const Uuid& teacher_id) const {
  return record(school_id, SchoolEvent::TeacherAssignedToClassGroup{class_group_id, subject_id, teacher_id});
}

// Keyed by teacher rather than by subject, unlike remove_teacher_from_class_group_subject below,
// which names the subject and no teacher.
ServiceResult<SchoolDetail> SchoolService::remove_teacher_from_class_group(const Uuid& school_id,
                                                                           const Uuid& class_group_id,
                                                                           const Uuid& teacher_id) const {
  return record(school_id, SchoolEvent::TeacherRemovedFromClassGroup{class_group_id, teacher_id});
}

ServiceResult<SchoolDetail> SchoolService::remove_teacher_from_class_group_subject(const Uuid& school_id,
                                                                                   const Uuid& class_group_id,
                                                                                   const Uuid& subject_id) const {
  return record(school_id, SchoolEvent::TeacherRemovedFromClassGroupSubject{class_group_id, subject_id});
}

// Takes the same class group and subject pair as assign_teacher_to_class_group. Removing the
// co-teacher likewise needs only the pair, not the co-teacher's id.
ServiceResult<SchoolDetail> SchoolService::assign_co_teacher_to_class_group(const Uuid& school_id,
                                                                            const Uuid& class_group_id,
                                                                            const Uuid& subject_id,
                                                                            const Uuid& co_teacher_id) const {
  return record(school_id, SchoolEvent::CoTeacherAssignedToClassGroup{class_group_id, subject_id, co_teacher_id});
}

ServiceResult<SchoolDetail> SchoolService::remove_co_teacher_from_class_group(const Uuid& school_id,
                                                                              const Uuid& class_group_id,
                                                                              const Uuid& subject_id) const {
  return record(school_id, SchoolEvent::CoTeacherRemovedFromClassGroup{class_group_id, subject_id});
}

// One event covers the whole target list, so copying to several class groups is recorded as a
// single change. Duplicates, or the source group itself, in to_class_group_ids are passed on
// unchanged.
ServiceResult<SchoolDetail> SchoolService::copy_class_group_assignments(
    const Uuid& school_id, const Uuid& from_class_group_id, const std::vector<Uuid>& to_class_group_ids) const {
  return record(school_id, SchoolEvent::ClassGroupAssignmentsCopied{from_class_group_id, to_class_group_ids});
}

ServiceResult<SchoolDetail> SchoolService::clear_class_assignments(const Uuid& school_id) const {
  // The event carries no fields, so nothing in it narrows the change to one class group or
  // subject.
  return record(school_id, SchoolEvent::ClassAssignmentsCleared{});
}

}  // namespace quorvel_application::service
