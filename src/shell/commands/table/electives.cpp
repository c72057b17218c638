/*
 * Declares the ten elective-block commands. A block is created from its subject assignments,
 * participating class groups and weekly slot count. Other commands rename or remove it and change
 * each of those values, its block pattern, a subject's teacher and a subject's co-teacher.
 */
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

// Same entries as the elective part of assignment_commands.
std::vector<DeclaredCommand> electives_commands() {
  using quorvel_application::dto::ElectiveSubjectAssignmentDto;
  using quorvel_domain::school::BlockPattern;
  const auto school = required<Uuid>("schoolId");
  // Read only by the three commands that act on one subject inside a block.
  const auto subject = required<Uuid>("subjectId");
  const auto block = required<Uuid>("blockId");
  // Each ElectiveSubjectAssignmentDto in subjectAssignments is converted to a domain assignment by
  // its to_assignment before the call. teacherId is optional for
  // set_elective_block_subject_teacher, while coTeacherId is required when assigning and is not
  // read when removing.
  return {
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
