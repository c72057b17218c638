/*
 * Declares the error type shared by school commands, domain value parsers and the snapshot check.
 * The X-macro list is expanded twice: once into the Kind enum here, and once into the name and
 * message table in errors.cpp. A variant's enumerator value is therefore its row in that table,
 * and the two cannot drift apart. A DomainError holds a Kind plus a group name that only the two
 * locked variants fill in. Callers turn it into text through name, code, display and debug, or
 * into the interface's JSON through to_json_value, whose codes are the variant names.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace quorvel_domain::errors {

// Every way a school command, a domain value parser or the snapshot check can
// fail, in its fixed order. The message is the text after "CODE: "; the code
// is the variant name in upper snake case.
#define QUORVEL_DOMAIN_ERRORS(X)                                                                                    \
  X(DuplicatedSubject, "subject already exists")                                                                    \
  X(DuplicatedSubjectName, "another subject already has that name")                                                 \
  X(InvalidSubjectColor, "must be a hex color like #RRGGBB")                                                        \
  X(InvalidSubjectCode, "must be 1 to 4 letters")                                                                   \
  X(DuplicatedSubjectCode, "another subject already has that code")                                                 \
  X(DuplicatedTeacher, "teacher already exists")                                                                    \
  X(DuplicatedDepartment, "department already exists")                                                              \
  X(DuplicatedDepartmentName, "another department already has that name")                                           \
  X(DuplicatedClassGroupName, "class group name already in use")                                                    \
  X(DuplicatedRoomName, "room name already in use")                                                                 \
  X(InvalidNumberOfStudents, "must be between 1 and 100")                                                           \
  X(InvalidRoomCapacity, "must be greater than 0")                                                                  \
  X(PreferredRoomTooSmall, "the preferred room cannot hold the whole class group")                                  \
  X(PreferredRoomSubjectSpecific, "a subject-specific room cannot be a preferred room")                             \
  X(InvalidTeacherIdCard, "must be between 1 and 32 characters")                                                    \
  X(DuplicatedTeacherIdCard, "another teacher already has this ID")                                                 \
  X(InvalidTimeSlotRange, "end must be after start")                                                                \
  X(InvalidOnCallCount, "on-call teacher count must be zero or positive")                                           \
  X(OverlappingTimeSlot, "overlaps another slot on the same day")                                                   \
  X(SubjectNotFound, "subject does not exist")                                                                      \
  X(TeacherNotFound, "teacher does not exist")                                                                      \
  X(DepartmentNotFound, "department does not exist")                                                                \
  X(ClassGroupNotFound, "class group does not exist")                                                               \
  X(RoomNotFound, "room does not exist")                                                                            \
  X(TimeSlotNotFound, "time slot does not exist")                                                                   \
  X(SchoolNotFound, "school does not exist")                                                                        \
  X(SubjectNotRequiredInClassGroup, "assign a weekly requirement first")                                            \
  X(ElectiveBlockNotFound, "elective block does not exist")                                                         \
  X(DuplicatedElectiveBlockName, "another elective block already has that name")                                    \
  X(ElectiveBlockRequiresSubjects, "elective block must contain at least one subject")                              \
  X(ElectiveBlockRequiresParticipants, "elective block must have at least one participating class group")           \
  X(ElectiveBlockSubjectNotInBlock, "subject is not part of the elective block")                                    \
  X(DuplicatedSubjectInElectiveBlock, "subject appears more than once in the elective block")                       \
  X(DuplicatedTeacherInElectiveBlock, "a teacher cannot teach more than one subject in the same elective block")    \
  X(CoTeacherRequiresPrimaryTeacher, "assign a primary teacher before setting a co-teacher")                        \
  X(CoTeacherSameAsPrimary, "the co-teacher must differ from the primary teacher")                                  \
  X(FixedBlocksSumMismatch, "fixed blocks must be positive and sum to the weekly slots")                            \
  X(FixedBlocksGapsMismatch, "each required free day must sit between two blocks")                                  \
  X(SpreadExceedsClassDays, "spread places one lesson per day, so weekly slots cannot exceed the class days")       \
  X(FixedBlocksExceedClassDays, "each block needs its own day, so the block count cannot exceed the class days")    \
  X(WeeklySlotsExceedScheduleCapacity, "weekly slots cannot exceed the class slots available in the bell schedule") \
  X(SimultaneousGroupNotFound, "simultaneous group does not exist")                                                 \
  X(DuplicatedSimultaneousGroupName, "another simultaneous group already has that name")                            \
  X(SimultaneousGroupRequiresTwoMembers, "a simultaneous group needs at least two members")                         \
  X(DuplicatedSimultaneousMember, "the same assignment appears more than once in the group")                        \
  X(MemberAlreadyInSimultaneousGroup, "an assignment can belong to only one simultaneous group")                    \
  X(SimultaneousMembersSlotCountMismatch, "all members of a simultaneous group must require the same weekly slots") \
  X(SimultaneousMembersShareClassGroup, "members of a simultaneous group cannot involve the same class group")      \
  X(RequirementLockedBySimultaneousGroup, "weekly slots are locked by simultaneous group ")                         \
  X(ElectiveBlockLockedBySimultaneousGroup, "weekly slots are locked by simultaneous group ")                       \
  X(FollowsGroupNotFound, "follows group does not exist")                                                           \
  X(DuplicatedFollowsGroupName, "another follows group already has that name")                                      \
  X(FollowsMembersMustDiffer, "an assignment cannot be required to follow itself")                                  \
  X(FollowsMembersMustShareClassGroup, "the two assignments must share at least one class group")                   \
  X(ComplementaryActivityNotFound, "complementary activity does not exist")                                         \
  X(InvalidComplementaryActivityCode, "must be 1 to 4 letters")                                                     \
  X(DuplicatedComplementaryActivityCode, "another complementary activity already has that code")                    \
  X(InvalidComplementaryWeeklyHours, "weekly hours must be greater than zero")                                      \
  X(InvalidTeacherWeeklyOnCall, "the on-call count must be zero or positive")                                       \
  X(TurnNotFound, "turn does not exist")                                                                            \
  X(RosterPinSlotUnavailable, "the slot is not a class slot available to every group involved")                     \
  X(RosterPinConflict, "the pin double-books a group or exceeds the required weekly sessions")                      \
  X(RosterPinBlockPatternMismatch, "the pinned slots cannot be covered by the subject's block pattern")             \
  X(InvalidTurnName, "turn name cannot be empty")                                                                   \
  X(DuplicatedTurnName, "another turn already has that name")

// A value type that can be copied and is compared by kind and group name. It is built implicitly
// from a Kind, or through the two factories for the locked variants.
class DomainError {
 public:
  // The enumerators follow the list's order from zero, so each value is a row index into the name
  // and message table. The std::uint8_t base allows at most 256 variants. Reordering the list
  // renumbers the kinds but leaves names, codes and JSON unchanged, because those come from the
  // names.
  enum class Kind : std::uint8_t {
// Each list entry becomes one enumerator, and its message is ignored here.
#define QUORVEL_DOMAIN_ERROR_KIND(name, message) name,
    // New variants go into the list with their message, never here.
    QUORVEL_DOMAIN_ERRORS(QUORVEL_DOMAIN_ERROR_KIND)
#undef QUORVEL_DOMAIN_ERROR_KIND
  };
  // Derived from the last enumerator, so it is right only while DuplicatedTurnName ends the list.
  // If a variant is appended after it, this line must change; otherwise the table sized by kCount
  // gets more initializers than it has room for and fails to compile.
  static constexpr std::size_t kCount = static_cast<std::size_t>(Kind::DuplicatedTurnName) + 1;

  // Implicit so that commands can `return Kind::TurnNotFound` style values.
  DomainError(Kind kind) : kind_(kind) {}
  // Builds a RequirementLockedBySimultaneousGroup error carrying the group's name, which display
  // appends and to_json_value places under "groupName". An empty name is kept, and display then
  // ends with the message's trailing space.
  static DomainError requirement_locked(std::string group_name) {
    return DomainError(Kind::RequirementLockedBySimultaneousGroup, std::move(group_name));
  }
  // Builds an ElectiveBlockLockedBySimultaneousGroup error in the same way.
  static DomainError elective_block_locked(std::string group_name) {
    return DomainError(Kind::ElectiveBlockLockedBySimultaneousGroup, std::move(group_name));
  }

  // The kind alone decides the name, code and message, so branch on it rather than on text.
  Kind kind() const { return kind_; }
  // The simultaneous group's name; only the two "locked" variants carry one.
  const std::string& group_name() const { return group_name_; }
  // True for exactly the two locked kinds, whatever group name is stored; display, debug and
  // to_json_value use it to decide whether to show the name. A locked kind built from a bare Kind
  // through the implicit constructor still counts and shows an empty name.
  bool carries_group_name() const {
    return kind_ == Kind::RequirementLockedBySimultaneousGroup || kind_ == Kind::ElectiveBlockLockedBySimultaneousGroup;
  }

  // The variant name, as the interface looks messages up ("DuplicatedSubject").
  std::string_view name() const;
  // "DUPLICATED_SUBJECT".
  std::string code() const;
  // "DUPLICATED_SUBJECT: subject already exists", the group name appended
  // for the two locked variants.
  std::string display() const;
  // The variant name; `Name { group_name: "..." }` for the two with data.
  std::string debug() const;

  // Equal only when both kind and group name match, so two locked errors naming different groups
  // are unequal.
  bool operator==(const DomainError&) const = default;

 private:
  // Private so that only the two factories pair a kind with a group name.
  DomainError(Kind kind, std::string group_name) : kind_(kind), group_name_(std::move(group_name)) {}
  Kind kind_;
  // Empty for every error built through the public constructor, including a locked kind built that
  // way.
  std::string group_name_;
};

// "[A, B { group_name: \"x\" }]".
std::string debug_list(std::span<const DomainError> errors);

// The error as the interface receives it: {"code": variant name} and, for
// the two locked variants, "message": {"groupName": the group's name}. The
// interface translates by the code, so the codes and "groupName" are a
// contract with it.
nlohmann::json to_json_value(const DomainError& error);

}  // namespace quorvel_domain::errors

namespace quorvel_domain {
using errors::DomainError;
}
