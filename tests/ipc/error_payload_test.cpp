/*
 * Tests the JSON shapes that errors take when sent back over the interface. to_json_value turns a
 * DomainError into an object with a "code", and the two locked variants also carry a "message"
 * object holding the group name. error_payload wraps any ServiceError as "kind" plus "detail", and
 * a domain error's detail is that same code object. The comparisons are made on exact text from
 * json::to_text, so key order and escaping are checked along with content.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "application/service/error_payload.hpp"
#include "common/json/writer.hpp"
#include "domain/errors.hpp"

namespace {

namespace json = quorvel_common::json;
namespace error_kind = quorvel_application::service::error_kind;
using quorvel_application::service::error_payload;
using quorvel_domain::DomainError;

// The codes the interface translates, in the order DomainError declares them.
const std::string_view kCodes[] = {
    "DuplicatedSubject",
    "DuplicatedSubjectName",
    "InvalidSubjectColor",
    "InvalidSubjectCode",
    "DuplicatedSubjectCode",
    "DuplicatedTeacher",
    "DuplicatedDepartment",
    "DuplicatedDepartmentName",
    "DuplicatedClassGroupName",
    "DuplicatedRoomName",
    "InvalidNumberOfStudents",
    "InvalidRoomCapacity",
    "PreferredRoomTooSmall",
    "PreferredRoomSubjectSpecific",
    "InvalidTeacherIdCard",
    "DuplicatedTeacherIdCard",
    "InvalidTimeSlotRange",
    "InvalidOnCallCount",
    "OverlappingTimeSlot",
    "SubjectNotFound",
    "TeacherNotFound",
    "DepartmentNotFound",
    "ClassGroupNotFound",
    "RoomNotFound",
    "TimeSlotNotFound",
    "SchoolNotFound",
    "SubjectNotRequiredInClassGroup",
    "ElectiveBlockNotFound",
    "DuplicatedElectiveBlockName",
    "ElectiveBlockRequiresSubjects",
    "ElectiveBlockRequiresParticipants",
    "ElectiveBlockSubjectNotInBlock",
    "DuplicatedSubjectInElectiveBlock",
    "DuplicatedTeacherInElectiveBlock",
    "CoTeacherRequiresPrimaryTeacher",
    "CoTeacherSameAsPrimary",
    "FixedBlocksSumMismatch",
    "FixedBlocksGapsMismatch",
    "SpreadExceedsClassDays",
    "FixedBlocksExceedClassDays",
    "WeeklySlotsExceedScheduleCapacity",
    "SimultaneousGroupNotFound",
    "DuplicatedSimultaneousGroupName",
    "SimultaneousGroupRequiresTwoMembers",
    "DuplicatedSimultaneousMember",
    "MemberAlreadyInSimultaneousGroup",
    "SimultaneousMembersSlotCountMismatch",
    "SimultaneousMembersShareClassGroup",
    "RequirementLockedBySimultaneousGroup",
    "ElectiveBlockLockedBySimultaneousGroup",
    "FollowsGroupNotFound",
    "DuplicatedFollowsGroupName",
    "FollowsMembersMustDiffer",
    "FollowsMembersMustShareClassGroup",
    "ComplementaryActivityNotFound",
    "InvalidComplementaryActivityCode",
    "DuplicatedComplementaryActivityCode",
    "InvalidComplementaryWeeklyHours",
    "InvalidTeacherWeeklyOnCall",
    "TurnNotFound",
    "RosterPinSlotUnavailable",
    "RosterPinConflict",
    "RosterPinBlockPatternMismatch",
    "InvalidTurnName",
    "DuplicatedTurnName",
};

// Renders through the project's JSON writer, so the expected strings also fix its formatting.
std::string text_of(const nlohmann::json& value) { return json::to_text(value); }

// Every domain error without a group name must render as its code alone, both bare and inside the
// domain payload.
TEST(DomainErrorPayload, EveryVariantIsItsCodeAlone) {
  // Ties the length of kCodes to DomainError::kCount, so a new variant without a listed code stops
  // the build.
  static_assert(std::size(kCodes) == DomainError::kCount);
  for (std::size_t i = 0; i < DomainError::kCount; ++i) {
    // Each Kind is built from its index, which relies on kCodes following declaration order. The
    // group-name variants are skipped because their payload also holds a message.
    const DomainError error(static_cast<DomainError::Kind>(i));
    if (error.carries_group_name()) continue;
    EXPECT_EQ(text_of(to_json_value(error)), "{\"code\":\"" + std::string(kCodes[i]) + "\"}") << i;
    EXPECT_EQ(text_of(error_payload(error)),
              "{\"detail\":{\"code\":\"" + std::string(kCodes[i]) + "\"},\"kind\":\"domain\"}")
        << i;
  }
}

TEST(DomainErrorPayload, TheTwoLockedVariantsCarryTheGroupName) {
  EXPECT_EQ(text_of(error_payload(DomainError::requirement_locked("Bloc \"A\" \u00e9"))),
            R"({"detail":{"code":"RequirementLockedBySimultaneousGroup","message":{"groupName":"Bloc \"A\" é"}},)"
            R"("kind":"domain"})");
  // The second locked variant is checked as a parsed value and also as exact text.
  const nlohmann::json detail = to_json_value(DomainError::elective_block_locked("Optatives"));
  EXPECT_EQ(detail, nlohmann::json::parse(
                        R"({"code":"ElectiveBlockLockedBySimultaneousGroup","message":{"groupName":"Optatives"}})"));
  EXPECT_EQ(text_of(detail),
            R"({"code":"ElectiveBlockLockedBySimultaneousGroup","message":{"groupName":"Optatives"}})");
}

// Each ServiceError kind maps to its tag: invalidArgument, persistence, export or domain. For the
// first three the detail is a plain string, such as the repository's version-conflict text with
// its two numbers. For domain errors the detail is the code object.
TEST(ServiceErrorPayload, EachKindCarriesItsDetailWithoutTheDisplayPrefix) {
  using quorvel_application::repository::RepositoryError;
  using quorvel_application::service::ServiceError;
  const struct {
    ServiceError error;
    std::string_view payload;
  } cases[] = {
      {ServiceError::invalid_argument("name is required"), R"({"detail":"name is required","kind":"invalidArgument"})"},
      {ServiceError(RepositoryError(RepositoryError::NotFound{})),
       R"({"detail":"school not found","kind":"persistence"})"},
      {ServiceError(RepositoryError(RepositoryError::VersionConflict{4, 5})),
       R"({"detail":"version conflict: expected 4, found 5","kind":"persistence"})"},
      {ServiceError(ServiceError::Export{"io error: disk full"}),
       R"({"detail":"io error: disk full","kind":"export"})"},
      {ServiceError(DomainError::requirement_locked("A")),
       R"({"detail":{"code":"RequirementLockedBySimultaneousGroup","message":{"groupName":"A"}},"kind":"domain"})"},
  };
  for (const auto& c : cases) {
    // display() only labels a failing case in the output and is not part of the payload.
    EXPECT_EQ(text_of(error_payload(c.error)), c.payload) << c.error.display();
  }
}

}  // namespace
