/*
 * Declares the shell commands that tie a school's class groups to subjects: weekly slot counts,
 * block patterns, teacher and co-teacher assignments, copying one class group's assignments to
 * others, and clearing class assignments for the whole school.
 */
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

std::vector<DeclaredCommand> weekly_requirements_commands() {
  using quorvel_domain::school::BlockPattern;
  const auto school = required<Uuid>("schoolId");
  const auto class_group = required<Uuid>("classGroupId");
  // Most entries name a requirement by class group and subject together, so these descriptors are
  // built once and reused.
  const auto subject = required<Uuid>("subjectId");
  // remove_teacher_from_class_group names a teacher and no subject, while
  // remove_teacher_from_class_group_subject names a subject and no teacher;
  // copy_class_group_assignments uses fromClassGroupId and toClassGroupIds instead of
  // classGroupId, and clear_class_assignments takes the school alone.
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
  };
}

}  // namespace quorvel_shell::commands::table
