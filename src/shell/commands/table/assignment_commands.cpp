/*
 * Declares the commands that set what each class group is taught and by whom: weekly subject
 * requirements, teacher and co-teacher assignments, copying and clearing assignments, and elective
 * blocks. Each entry binds a command name to a service method and lists the arguments it reads, in
 * order. The shared descriptors fix the keys schoolId, classGroupId, subjectId and blockId for
 * every command that uses them.
 */
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

// Twenty declarations; the ten elective-block entries match electives_commands entry for entry.
std::vector<DeclaredCommand> assignment_commands() {
  using quorvel_application::dto::ElectiveSubjectAssignmentDto;
  using quorvel_domain::school::BlockPattern;
  const auto school = required<Uuid>("schoolId");
  // copy_class_group_assignments does not use this descriptor; it reads its source as
  // fromClassGroupId and its targets as the list toClassGroupIds.
  const auto class_group = required<Uuid>("classGroupId");
  // remove_teacher_from_class_group reads teacherId instead of a subject, unlike
  // remove_teacher_from_class_group_subject, which reads the subject and no teacher.
  const auto subject = required<Uuid>("subjectId");
  // Elective-block commands address the block by blockId, and those that act on one subject in the
  // block also read subjectId.
  const auto block = required<Uuid>("blockId");
  // set_elective_block_subject_teacher reads teacherId through optional rather than required. Each
  // ElectiveSubjectAssignmentDto in a subjectAssignments vector is turned into a domain assignment
  // by its to_assignment, in order.
  return {
      service_command("assign_weekly_subject_requirement", QUORVEL_SERVICE(assign_weekly_subject_requirement), school,
                      class_group, subject, required<I32>("weeklySlots")),
      service_command("remove_weekly_subject_requirement", QUORVEL_SERVICE(remove_weekly_subject_requirement), school,
                      class_group, subject),
      service_command("set_subject_requirement_block_pattern", QUORVEL_SERVICE(set_subject_requirement_block_pattern),
                      school, class_group, subject, required<BlockPattern>("blockPattern")),
      service_command("assign_teacher_to_class_group", QUORVEL_SERVICE(assign_teacher_to_class_group), school,
                      class_group, subject, required<Uuid>("teacherId")),
      service_command("remove_teacher_from_class_group", QUORVEL_SERVICE(remove_teacher_from_class_group), school,
                      class_group, required<Uuid>("teacherId")),
      service_command("remove_teacher_from_class_group_subject",
                      QUORVEL_SERVICE(remove_teacher_from_class_group_subject), school, class_group, subject),
      service_command("assign_co_teacher_to_class_group", QUORVEL_SERVICE(assign_co_teacher_to_class_group), school,
                      class_group, subject, required<Uuid>("coTeacherId")),
      service_command("remove_co_teacher_from_class_group", QUORVEL_SERVICE(remove_co_teacher_from_class_group), school,
                      class_group, subject),
      service_command("copy_class_group_assignments", QUORVEL_SERVICE(copy_class_group_assignments), school,
                      required<Uuid>("fromClassGroupId"), required<std::vector<Uuid>>("toClassGroupIds")),
      service_command("clear_class_assignments", QUORVEL_SERVICE(clear_class_assignments), school),
      service_command("add_elective_block", QUORVEL_SERVICE(add_elective_block), school, required<Text>("name"),
                      required<std::vector<ElectiveSubjectAssignmentDto>>("subjectAssignments"),
                      required<std::vector<Uuid>>("participatingClassGroupIds"), required<I32>("weeklySlotsRequired")),
      service_command("rename_elective_block", QUORVEL_SERVICE(rename_elective_block), school, block,
                      required<Text>("newName")),
      service_command("remove_elective_block", QUORVEL_SERVICE(remove_elective_block), school, block),
      service_command("set_elective_block_subjects", QUORVEL_SERVICE(set_elective_block_subjects), school, block,
                      required<std::vector<ElectiveSubjectAssignmentDto>>("subjectAssignments")),
      service_command("set_elective_block_participants", QUORVEL_SERVICE(set_elective_block_participants), school,
                      block, required<std::vector<Uuid>>("participatingClassGroupIds")),
      service_command("set_elective_block_weekly_slots", QUORVEL_SERVICE(set_elective_block_weekly_slots), school,
                      block, required<I32>("weeklySlotsRequired")),
      service_command("set_elective_block_block_pattern", QUORVEL_SERVICE(set_elective_block_block_pattern), school,
                      block, required<BlockPattern>("blockPattern")),
      service_command("set_elective_block_subject_teacher", QUORVEL_SERVICE(set_elective_block_subject_teacher), school,
                      block, subject, optional<Uuid>("teacherId")),
      service_command("assign_co_teacher_to_elective_subject", QUORVEL_SERVICE(assign_co_teacher_to_elective_subject),
                      school, block, subject, required<Uuid>("coTeacherId")),
      service_command("remove_co_teacher_from_elective_subject",
                      QUORVEL_SERVICE(remove_co_teacher_from_elective_subject), school, block, subject),
  };
}

}  // namespace quorvel_shell::commands::table
