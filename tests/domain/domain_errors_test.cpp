#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "domain/errors.hpp"

namespace {

using quorvel_domain::DomainError;
using Kind = DomainError::Kind;

struct Row {
  Kind kind;
  std::string_view name;
  std::string_view display;
};

// The 65 variants in their fixed order, with the texts users and logs see.
// The two variants with a group name show it after the text; here it is
// empty.
const Row kRows[] = {
    {Kind::DuplicatedSubject, "DuplicatedSubject", "DUPLICATED_SUBJECT: subject already exists"},
    {Kind::DuplicatedSubjectName, "DuplicatedSubjectName",
     "DUPLICATED_SUBJECT_NAME: another subject already has that name"},
    {Kind::InvalidSubjectColor, "InvalidSubjectColor", "INVALID_SUBJECT_COLOR: must be a hex color like #RRGGBB"},
    {Kind::InvalidSubjectCode, "InvalidSubjectCode", "INVALID_SUBJECT_CODE: must be 1 to 4 letters"},
    {Kind::DuplicatedSubjectCode, "DuplicatedSubjectCode",
     "DUPLICATED_SUBJECT_CODE: another subject already has that code"},
    {Kind::DuplicatedTeacher, "DuplicatedTeacher", "DUPLICATED_TEACHER: teacher already exists"},
    {Kind::DuplicatedDepartment, "DuplicatedDepartment", "DUPLICATED_DEPARTMENT: department already exists"},
    {Kind::DuplicatedDepartmentName, "DuplicatedDepartmentName",
     "DUPLICATED_DEPARTMENT_NAME: another department already has that name"},
    {Kind::DuplicatedClassGroupName, "DuplicatedClassGroupName",
     "DUPLICATED_CLASS_GROUP_NAME: class group name already in use"},
    {Kind::DuplicatedRoomName, "DuplicatedRoomName", "DUPLICATED_ROOM_NAME: room name already in use"},
    {Kind::InvalidNumberOfStudents, "InvalidNumberOfStudents", "INVALID_NUMBER_OF_STUDENTS: must be between 1 and 100"},
    {Kind::InvalidRoomCapacity, "InvalidRoomCapacity", "INVALID_ROOM_CAPACITY: must be greater than 0"},
    {Kind::PreferredRoomTooSmall, "PreferredRoomTooSmall",
     "PREFERRED_ROOM_TOO_SMALL: the preferred room cannot hold the whole class group"},
    {Kind::PreferredRoomSubjectSpecific, "PreferredRoomSubjectSpecific",
     "PREFERRED_ROOM_SUBJECT_SPECIFIC: a subject-specific room cannot be a preferred room"},
    {Kind::InvalidTeacherIdCard, "InvalidTeacherIdCard", "INVALID_TEACHER_ID_CARD: must be between 1 and 32 characters"},
    {Kind::DuplicatedTeacherIdCard, "DuplicatedTeacherIdCard",
     "DUPLICATED_TEACHER_ID_CARD: another teacher already has this ID"},
    {Kind::InvalidTimeSlotRange, "InvalidTimeSlotRange", "INVALID_TIME_SLOT_RANGE: end must be after start"},
    {Kind::InvalidOnCallCount, "InvalidOnCallCount",
     "INVALID_ON_CALL_COUNT: on-call teacher count must be zero or positive"},
    {Kind::OverlappingTimeSlot, "OverlappingTimeSlot", "OVERLAPPING_TIME_SLOT: overlaps another slot on the same day"},
    {Kind::SubjectNotFound, "SubjectNotFound", "SUBJECT_NOT_FOUND: subject does not exist"},
    {Kind::TeacherNotFound, "TeacherNotFound", "TEACHER_NOT_FOUND: teacher does not exist"},
    {Kind::DepartmentNotFound, "DepartmentNotFound", "DEPARTMENT_NOT_FOUND: department does not exist"},
    {Kind::ClassGroupNotFound, "ClassGroupNotFound", "CLASS_GROUP_NOT_FOUND: class group does not exist"},
    {Kind::RoomNotFound, "RoomNotFound", "ROOM_NOT_FOUND: room does not exist"},
    {Kind::TimeSlotNotFound, "TimeSlotNotFound", "TIME_SLOT_NOT_FOUND: time slot does not exist"},
    {Kind::SchoolNotFound, "SchoolNotFound", "SCHOOL_NOT_FOUND: school does not exist"},
    {Kind::SubjectNotRequiredInClassGroup, "SubjectNotRequiredInClassGroup",
     "SUBJECT_NOT_REQUIRED_IN_CLASS_GROUP: assign a weekly requirement first"},
    {Kind::ElectiveBlockNotFound, "ElectiveBlockNotFound", "ELECTIVE_BLOCK_NOT_FOUND: elective block does not exist"},
    {Kind::DuplicatedElectiveBlockName, "DuplicatedElectiveBlockName",
     "DUPLICATED_ELECTIVE_BLOCK_NAME: another elective block already has that name"},
    {Kind::ElectiveBlockRequiresSubjects, "ElectiveBlockRequiresSubjects",
     "ELECTIVE_BLOCK_REQUIRES_SUBJECTS: elective block must contain at least one subject"},
    {Kind::ElectiveBlockRequiresParticipants, "ElectiveBlockRequiresParticipants",
     "ELECTIVE_BLOCK_REQUIRES_PARTICIPANTS: elective block must have at least one participating class group"},
    {Kind::ElectiveBlockSubjectNotInBlock, "ElectiveBlockSubjectNotInBlock",
     "ELECTIVE_BLOCK_SUBJECT_NOT_IN_BLOCK: subject is not part of the elective block"},
    {Kind::DuplicatedSubjectInElectiveBlock, "DuplicatedSubjectInElectiveBlock",
     "DUPLICATED_SUBJECT_IN_ELECTIVE_BLOCK: subject appears more than once in the elective block"},
    {Kind::DuplicatedTeacherInElectiveBlock, "DuplicatedTeacherInElectiveBlock",
     "DUPLICATED_TEACHER_IN_ELECTIVE_BLOCK: a teacher cannot teach more than one subject in the same elective block"},
    {Kind::CoTeacherRequiresPrimaryTeacher, "CoTeacherRequiresPrimaryTeacher",
     "CO_TEACHER_REQUIRES_PRIMARY_TEACHER: assign a primary teacher before setting a co-teacher"},
    {Kind::CoTeacherSameAsPrimary, "CoTeacherSameAsPrimary",
     "CO_TEACHER_SAME_AS_PRIMARY: the co-teacher must differ from the primary teacher"},
    {Kind::FixedBlocksSumMismatch, "FixedBlocksSumMismatch",
     "FIXED_BLOCKS_SUM_MISMATCH: fixed blocks must be positive and sum to the weekly slots"},
    {Kind::FixedBlocksGapsMismatch, "FixedBlocksGapsMismatch",
     "FIXED_BLOCKS_GAPS_MISMATCH: each required free day must sit between two blocks"},
    {Kind::SpreadExceedsClassDays, "SpreadExceedsClassDays",
     "SPREAD_EXCEEDS_CLASS_DAYS: spread places one lesson per day, so weekly slots cannot exceed the class days"},
    {Kind::FixedBlocksExceedClassDays, "FixedBlocksExceedClassDays",
     "FIXED_BLOCKS_EXCEED_CLASS_DAYS: each block needs its own day, so the block count cannot exceed the class days"},
    {Kind::WeeklySlotsExceedScheduleCapacity, "WeeklySlotsExceedScheduleCapacity",
     "WEEKLY_SLOTS_EXCEED_SCHEDULE_CAPACITY: weekly slots cannot exceed the class slots available in the bell "
     "schedule"},
    {Kind::SimultaneousGroupNotFound, "SimultaneousGroupNotFound",
     "SIMULTANEOUS_GROUP_NOT_FOUND: simultaneous group does not exist"},
    {Kind::DuplicatedSimultaneousGroupName, "DuplicatedSimultaneousGroupName",
     "DUPLICATED_SIMULTANEOUS_GROUP_NAME: another simultaneous group already has that name"},
    {Kind::SimultaneousGroupRequiresTwoMembers, "SimultaneousGroupRequiresTwoMembers",
     "SIMULTANEOUS_GROUP_REQUIRES_TWO_MEMBERS: a simultaneous group needs at least two members"},
    {Kind::DuplicatedSimultaneousMember, "DuplicatedSimultaneousMember",
     "DUPLICATED_SIMULTANEOUS_MEMBER: the same assignment appears more than once in the group"},
    {Kind::MemberAlreadyInSimultaneousGroup, "MemberAlreadyInSimultaneousGroup",
     "MEMBER_ALREADY_IN_SIMULTANEOUS_GROUP: an assignment can belong to only one simultaneous group"},
    {Kind::SimultaneousMembersSlotCountMismatch, "SimultaneousMembersSlotCountMismatch",
     "SIMULTANEOUS_MEMBERS_SLOT_COUNT_MISMATCH: all members of a simultaneous group must require the same weekly "
     "slots"},
    {Kind::SimultaneousMembersShareClassGroup, "SimultaneousMembersShareClassGroup",
     "SIMULTANEOUS_MEMBERS_SHARE_CLASS_GROUP: members of a simultaneous group cannot involve the same class group"},
    {Kind::RequirementLockedBySimultaneousGroup, "RequirementLockedBySimultaneousGroup",
     "REQUIREMENT_LOCKED_BY_SIMULTANEOUS_GROUP: weekly slots are locked by simultaneous group "},
    {Kind::ElectiveBlockLockedBySimultaneousGroup, "ElectiveBlockLockedBySimultaneousGroup",
     "ELECTIVE_BLOCK_LOCKED_BY_SIMULTANEOUS_GROUP: weekly slots are locked by simultaneous group "},
    {Kind::FollowsGroupNotFound, "FollowsGroupNotFound", "FOLLOWS_GROUP_NOT_FOUND: follows group does not exist"},
    {Kind::DuplicatedFollowsGroupName, "DuplicatedFollowsGroupName",
     "DUPLICATED_FOLLOWS_GROUP_NAME: another follows group already has that name"},
    {Kind::FollowsMembersMustDiffer, "FollowsMembersMustDiffer",
     "FOLLOWS_MEMBERS_MUST_DIFFER: an assignment cannot be required to follow itself"},
    {Kind::FollowsMembersMustShareClassGroup, "FollowsMembersMustShareClassGroup",
     "FOLLOWS_MEMBERS_MUST_SHARE_CLASS_GROUP: the two assignments must share at least one class group"},
    {Kind::ComplementaryActivityNotFound, "ComplementaryActivityNotFound",
     "COMPLEMENTARY_ACTIVITY_NOT_FOUND: complementary activity does not exist"},
    {Kind::InvalidComplementaryActivityCode, "InvalidComplementaryActivityCode",
     "INVALID_COMPLEMENTARY_ACTIVITY_CODE: must be 1 to 4 letters"},
    {Kind::DuplicatedComplementaryActivityCode, "DuplicatedComplementaryActivityCode",
     "DUPLICATED_COMPLEMENTARY_ACTIVITY_CODE: another complementary activity already has that code"},
    {Kind::InvalidComplementaryWeeklyHours, "InvalidComplementaryWeeklyHours",
     "INVALID_COMPLEMENTARY_WEEKLY_HOURS: weekly hours must be greater than zero"},
    {Kind::InvalidTeacherWeeklyOnCall, "InvalidTeacherWeeklyOnCall",
     "INVALID_TEACHER_WEEKLY_ON_CALL: the on-call count must be zero or positive"},
    {Kind::TurnNotFound, "TurnNotFound", "TURN_NOT_FOUND: turn does not exist"},
    {Kind::RosterPinSlotUnavailable, "RosterPinSlotUnavailable",
     "ROSTER_PIN_SLOT_UNAVAILABLE: the slot is not a class slot available to every group involved"},
    {Kind::RosterPinConflict, "RosterPinConflict",
     "ROSTER_PIN_CONFLICT: the pin double-books a group or exceeds the required weekly sessions"},
    {Kind::RosterPinBlockPatternMismatch, "RosterPinBlockPatternMismatch",
     "ROSTER_PIN_BLOCK_PATTERN_MISMATCH: the pinned slots cannot be covered by the subject's block pattern"},
    {Kind::InvalidTurnName, "InvalidTurnName", "INVALID_TURN_NAME: turn name cannot be empty"},
    {Kind::DuplicatedTurnName, "DuplicatedTurnName", "DUPLICATED_TURN_NAME: another turn already has that name"},
};

TEST(DomainErrors, EveryVariantInItsPlaceWithItsNameCodeAndText) {
  ASSERT_EQ(std::size(kRows), 65u);
  ASSERT_EQ(DomainError::kCount, 65u);
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const Row& row = kRows[i];
    const DomainError error(row.kind);
    EXPECT_EQ(static_cast<std::size_t>(row.kind), i) << row.name;
    EXPECT_EQ(error.name(), row.name);
    EXPECT_EQ(error.display(), row.display);
    EXPECT_EQ(error.display().substr(0, error.code().size() + 2), error.code() + ": ") << row.name;
    EXPECT_EQ(error.debug(), error.carries_group_name() ? std::string(row.name) + " { group_name: \"\" }"
                                                         : std::string(row.name));
  }
}

TEST(DomainErrors, TheTwoLockedVariantsEndWithTheGroupNameAsStored) {
  const std::string name = "Optatives \"4t\" \xc3\x80rea/1";
  const DomainError requirement = DomainError::requirement_locked(name);
  const DomainError block = DomainError::elective_block_locked(name);
  EXPECT_EQ(requirement.kind(), Kind::RequirementLockedBySimultaneousGroup);
  EXPECT_EQ(requirement.group_name(), name);
  EXPECT_EQ(requirement.display(),
            "REQUIREMENT_LOCKED_BY_SIMULTANEOUS_GROUP: weekly slots are locked by simultaneous group " + name);
  EXPECT_EQ(block.display(),
            "ELECTIVE_BLOCK_LOCKED_BY_SIMULTANEOUS_GROUP: weekly slots are locked by simultaneous group " + name);
  EXPECT_EQ(requirement.debug(),
            "RequirementLockedBySimultaneousGroup { group_name: \"Optatives \\\"4t\\\" \xc3\x80rea/1\" }");
  EXPECT_EQ(DomainError::elective_block_locked("a\\b\n").debug(),
            "ElectiveBlockLockedBySimultaneousGroup { group_name: \"a\\\\b\\n\" }");

  EXPECT_EQ(DomainError::requirement_locked(""), DomainError::requirement_locked(""));
  EXPECT_NE(DomainError::requirement_locked("A"), DomainError::requirement_locked("B"));
  EXPECT_NE(DomainError::requirement_locked("A"), DomainError::elective_block_locked("A"));
}

TEST(DomainErrors, AListShowsItsElementsInDebugForm) {
  EXPECT_EQ(quorvel_domain::errors::debug_list({}), "[]");
  const std::vector<DomainError> findings = {Kind::SubjectNotFound, DomainError::requirement_locked("G1"),
                                             Kind::TurnNotFound};
  EXPECT_EQ(quorvel_domain::errors::debug_list(findings),
            "[SubjectNotFound, RequirementLockedBySimultaneousGroup { group_name: \"G1\" }, TurnNotFound]");
}

}  // namespace
