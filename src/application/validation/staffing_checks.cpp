/*
 * Staffing and simultaneous-group checks over the rostering input. A TeacherRoll of every teacher
 * id lets the two staffing checks test the teacher of each requirement or elective subject. The
 * simultaneous checks resolve each member through resolve_member and skip those that resolve to
 * nothing. They then compare either the members' pattern keys or their teachers.
 */
#include "application/validation/staffing_checks.hpp"

#include <algorithm>
#include <unordered_set>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "application/validation/group_members.hpp"

namespace quorvel_application::validation {

using namespace rostering;

namespace {

class TeacherRoll {
 public:
  explicit TeacherRoll(const WeeklyRosteringArgs& args) {
    for (const RosteringTeacher& t : args.teachers) ids_.insert(t.id);
  }
  bool staffs(const std::optional<Uuid>& teacher_id) const { return teacher_id && ids_.contains(*teacher_id); }

 private:
  std::unordered_set<Uuid> ids_;
};

// The teachers of a member in the order they are listed: teacher then
// co-teacher, subject assignment by subject assignment for a block.
std::vector<Uuid> member_teachers(const ResolvedMember& member) {
  std::vector<Uuid> teachers;
  // A member whose teacher is also its co-teacher lists that teacher twice, and the clash check
  // then reports that teacher.
  auto add = [&](const std::optional<Uuid>& teacher, const std::optional<Uuid>& co_teacher) {
    if (teacher) teachers.push_back(*teacher);
    if (co_teacher) teachers.push_back(*co_teacher);
  };
  if (member.requirement) {
    add(member.requirement->teacher_id, member.requirement->co_teacher_id);
  } else {
    for (const RosteringElectiveSubjectAssignment& a : member.block->subject_assignments)
      add(a.teacher_id, a.co_teacher_id);
  }
  return teachers;
}

}  // namespace

std::string pattern_key(const BlockPattern& pattern) {
  if (pattern.is_spread()) return "spread";
  // Sorting a copy makes block order irrelevant: blocks 2, 1, 2 and blocks 1, 2, 2 both give
  // "1+2+2".
  std::vector<std::uint8_t> blocks = pattern.blocks();
  std::sort(blocks.begin(), blocks.end());
  std::string key = fmt::format("{}", fmt::join(blocks, "+"));
  // The suffix is left off when the gap total is 0, so blocks 3 and 1 with no gap give the plain
  // key "1+3".
  if (const auto gap_days = pattern.required_gap_days(); gap_days != 0) key += fmt::format("|gap{}", gap_days);
  return key;
}

std::vector<ValidationIssue> SubjectStaffing::evaluate(const ValidationContext& context) const {
  // The roll is built once per evaluation, so each teacher lookup is a set probe.
  const TeacherRoll roll(context.args);
  std::vector<ValidationIssue> issues;
  for (const RosteringClassGroup& group : context.args.class_groups) {
    for (const RosteringWeeklySubjectRequirement& r : group.weekly_subject_requirements) {
      if (!roll.staffs(r.teacher_id)) {
        issues.push_back(
            ValidationIssue("VALIDATION_SUBJECT_UNSTAFFED", group.id).reference("subjectId", r.subject_id));
      }
    }
  }
  return issues;
}

std::vector<ValidationIssue> ElectiveStaffing::evaluate(const ValidationContext& context) const {
  const TeacherRoll roll(context.args);
  std::vector<ValidationIssue> issues;
  for (const RosteringElectiveBlock& block : context.args.elective_blocks) {
    for (const RosteringElectiveSubjectAssignment& a : block.subject_assignments) {
      if (!roll.staffs(a.teacher_id)) {
        issues.push_back(
            ValidationIssue("VALIDATION_ELECTIVE_UNSTAFFED", block.id).reference("subjectId", a.subject_id));
      }
    }
  }
  return issues;
}

std::vector<ValidationIssue> SimultaneousPatternMismatch::evaluate(const ValidationContext& context) const {
  std::vector<ValidationIssue> issues;
  for (const RosteringSimultaneousGroup& group : context.args.simultaneous_groups) {
    std::vector<std::string> keys;
    for (const RosteringSimultaneousMember& m : group.members) {
      // Members that resolve to nothing give no key and so cannot cause a mismatch.
      if (auto member = resolve_member(context.args, m.variant)) keys.push_back(pattern_key(member->block_pattern()));
    }
    // Every key is compared with the first; with zero or one key no issue can arise.
    if (std::any_of(keys.begin(), keys.end(), [&](const std::string& key) { return key != keys.front(); })) {
      issues.push_back(ValidationIssue("VALIDATION_SIMULTANEOUS_PATTERN_MISMATCH", group.id));
    }
  }
  return issues;
}

std::vector<ValidationIssue> SimultaneousTeacherClash::evaluate(const ValidationContext& context) const {
  std::vector<ValidationIssue> issues;
  for (const RosteringSimultaneousGroup& group : context.args.simultaneous_groups) {
    // Teachers seen so far across all members of this group.
    std::unordered_set<Uuid> seen;
    std::optional<Uuid> clash;
    for (const RosteringSimultaneousMember& m : group.members) {
      auto member = resolve_member(context.args, m.variant);
      if (!member) continue;
      for (const Uuid& teacher : member_teachers(*member)) {
        // The insert fails when the teacher was already seen, in an earlier member or earlier in
        // this one.
        if (!seen.insert(teacher).second) {
          clash = teacher;
          break;
        }
      }
      // This also leaves the member loop, so only the first repeated teacher is reported.
      if (clash) break;
    }
    if (clash) {
      issues.push_back(
          ValidationIssue("VALIDATION_SIMULTANEOUS_TEACHER_CLASH", group.id).reference("teacherId", *clash));
    }
  }
  return issues;
}

}  // namespace quorvel_application::validation
