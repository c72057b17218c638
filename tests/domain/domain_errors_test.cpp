/*
 * Tests DomainError: the name, code, display text and debug form of each variant, and the two
 * variants that carry a simultaneous group's name. A few variants are pinned to exact texts. Every
 * variant, from index 0 to kCount, is then checked against rules built from its name, so new
 * variants must follow the naming pattern. It also tests how debug_list renders a list of errors.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "domain/errors.hpp"

namespace {

using quorvel_domain::DomainError;
using Kind = DomainError::Kind;

// A few variants with the texts users and logs see: the first, some whose
// codes are less obvious, and the last. The two variants with a group name
// show it after the text; here it is empty.
struct Row {
  // Kind is the variant under test. name is the CamelCase name it must report, and display is its
  // full user-facing text.
  Kind kind;
  std::string_view name;
  std::string_view display;
};
// Expected texts are written out in full, so changing any one of these messages must change this
// table too.
const Row kGoldenRows[] = {
    {Kind::DuplicatedSubject, "DuplicatedSubject", "DUPLICATED_SUBJECT: subject already exists"},
    {Kind::InvalidSubjectColor, "InvalidSubjectColor", "INVALID_SUBJECT_COLOR: must be a hex color like #RRGGBB"},
    {Kind::RequirementLockedBySimultaneousGroup, "RequirementLockedBySimultaneousGroup",
     "REQUIREMENT_LOCKED_BY_SIMULTANEOUS_GROUP: weekly slots are locked by simultaneous group "},
    {Kind::RosterPinBlockPatternMismatch, "RosterPinBlockPatternMismatch",
     "ROSTER_PIN_BLOCK_PATTERN_MISMATCH: the pinned slots cannot be covered by the subject's block pattern"},
    {Kind::DuplicatedTurnName, "DuplicatedTurnName", "DUPLICATED_TURN_NAME: another turn already has that name"},
};

TEST(DomainErrors, GoldenVariantsKeepTheirNameCodeAndText) {
  for (const Row& row : kGoldenRows) {
    const DomainError error(row.kind);
    EXPECT_EQ(error.name(), row.name);
    EXPECT_EQ(error.display(), row.display);
  }
}

// The code is the name in upper snake case, and starts the display text;
// the debug form is the name. Names are distinct, so the interface finds
// each variant's message by its name.
TEST(DomainErrors, EveryVariantDerivesItsCodeAndDebugFormFromItsName) {
  // The exact count guards the loop below. Adding or removing a variant fails here until the count
  // is updated.
  ASSERT_EQ(DomainError::kCount, 65u);
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < DomainError::kCount; ++i) {
    // Casting each index to Kind covers every variant only while the kinds are numbered from 0 up
    // to kCount without gaps.
    const DomainError error(static_cast<Kind>(i));
    const std::string_view name = error.name();
    EXPECT_TRUE(names.insert(name).second) << name;
    std::string snake;
    for (char c : name) {
      // An underscore goes before each capital except the first, and every letter is upper-cased:
      // "TurnNotFound" becomes "TURN_NOT_FOUND".
      if (std::isupper(static_cast<unsigned char>(c)) && !snake.empty()) snake += '_';
      snake += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(error.code(), snake);
    // Display must begin with the code followed by ": ".
    EXPECT_EQ(error.display().substr(0, snake.size() + 2), snake + ": ") << name;
    // Variants that carry a group name print it in the debug form. Built from a kind alone, that
    // name is empty.
    EXPECT_EQ(error.debug(),
              error.carries_group_name() ? std::string(name) + " { group_name: \"\" }" : std::string(name));
  }
}

TEST(DomainErrors, TheTwoLockedVariantsEndWithTheGroupNameAsStored) {
  // The name has quotes, a slash and non-ASCII bytes, to test both display and debug escaping.
  const std::string name = "Optatives \"4t\" \xc3\x80rea/1";
  const DomainError requirement = DomainError::requirement_locked(name);
  const DomainError block = DomainError::elective_block_locked(name);
  EXPECT_EQ(requirement.kind(), Kind::RequirementLockedBySimultaneousGroup);
  EXPECT_EQ(requirement.group_name(), name);
  EXPECT_EQ(requirement.display(),
            "REQUIREMENT_LOCKED_BY_SIMULTANEOUS_GROUP: weekly slots are locked by simultaneous group " + name);
  EXPECT_EQ(block.display(),
            "ELECTIVE_BLOCK_LOCKED_BY_SIMULTANEOUS_GROUP: weekly slots are locked by simultaneous group " + name);
  // In the debug form, quotes in the name are escaped with a backslash and the non-ASCII bytes are
  // kept unchanged. In display, the name is appended as stored.
  EXPECT_EQ(requirement.debug(),
            "RequirementLockedBySimultaneousGroup { group_name: \"Optatives \\\"4t\\\" \xc3\x80rea/1\" }");
  // A backslash is doubled and a newline is written as \n.
  EXPECT_EQ(DomainError::elective_block_locked("a\\b\n").debug(),
            "ElectiveBlockLockedBySimultaneousGroup { group_name: \"a\\\\b\\n\" }");

  // Equality compares the group name as well as the kind: equal names are equal, and different
  // names or kinds differ.
  EXPECT_EQ(DomainError::requirement_locked(""), DomainError::requirement_locked(""));
  EXPECT_NE(DomainError::requirement_locked("A"), DomainError::requirement_locked("B"));
  EXPECT_NE(DomainError::requirement_locked("A"), DomainError::elective_block_locked("A"));
}

TEST(DomainErrors, AListShowsItsElementsInDebugForm) {
  // An empty list is "[]". Otherwise the elements' debug forms are joined with ", " inside
  // brackets.
  EXPECT_EQ(quorvel_domain::errors::debug_list({}), "[]");
  const std::vector<DomainError> findings = {Kind::SubjectNotFound, DomainError::requirement_locked("G1"),
                                             Kind::TurnNotFound};
  EXPECT_EQ(quorvel_domain::errors::debug_list(findings),
            "[SubjectNotFound, RequirementLockedBySimultaneousGroup { group_name: \"G1\" }, TurnNotFound]");
}

}  // namespace
