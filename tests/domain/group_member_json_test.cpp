/*
 * Tests that simultaneous and follows members share one JSON form by running each test on both
 * types. Written text, pretty text and the JSON-value form must all read back to the same member
 * on the direct path and on the buffered path. The direct path reads text; the buffered path reads
 * a parsed tree. The table of bad inputs checks that both paths report the same message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/school/assignment_member.hpp"
#include "json_paths.hpp"

namespace {

using quorvel_domain::school::FollowsMember;
using quorvel_domain::school::SimultaneousMember;
using namespace quorvel_test;

// Written form of a requirement member built from the kGroup and kSubject samples.
const std::string kRequirementText = R"({"kind":"requirement","classGroupId":"0a000000-0000-4000-8000-000000000001",)"
                                     R"("subjectId":"0b000000-0000-4000-8000-000000000002"})";
const std::string kBlockText = R"({"kind":"electiveBlock","blockId":"0d000000-0000-4000-8000-000000000004"})";

// Both member types share one form; each test runs on both.
template <typename Member>
class GroupMemberJson : public ::testing::Test {};
using MemberTypes = ::testing::Types<SimultaneousMember, FollowsMember>;
TYPED_TEST_SUITE(GroupMemberJson, MemberTypes);

TYPED_TEST(GroupMemberJson, WritesAndReadsBothVariants) {
  const TypeParam requirement = TypeParam::requirement(kGroup, kSubject);
  const TypeParam block = TypeParam::elective_block(kBlock);
  EXPECT_EQ(written(requirement), kRequirementText);
  EXPECT_EQ(written(block), kBlockText);
  // The value form sorts keys by bytes, so classGroupId precedes kind, unlike the written form.
  EXPECT_EQ(value_text(requirement), R"({"classGroupId":"0a000000-0000-4000-8000-000000000001","kind":"requirement",)"
                                     R"("subjectId":"0b000000-0000-4000-8000-000000000002"})");
  // Pretty layout indents each field by two spaces on its own line.
  EXPECT_EQ(written(block, json::Layout::Pretty),
            "{\n  \"kind\": \"electiveBlock\",\n  \"blockId\": \"0d000000-0000-4000-8000-000000000004\"\n}");
  for (const TypeParam& member : {requirement, block}) {
    for (const std::string& text : {written(member), written(member, json::Layout::Pretty), value_text(member)}) {
      EXPECT_EQ(read_direct<TypeParam>(text), member) << text;
      EXPECT_EQ(read_buffered<TypeParam>(text), member) << text;
    }
  }
  // The buffered path also reads this array form as the block member.
  EXPECT_EQ(read_buffered<TypeParam>(R"([1,"0d000000-0000-4000-8000-000000000004"])"), block);
  // The kind comes after blockId here, and the unrelated classGroupId field, though not a string,
  // does not stop the read.
  EXPECT_EQ(read_direct<TypeParam>(R"({"blockId":"0d000000-0000-4000-8000-000000000004","kind":"electiveBlock",)"
                                   R"("classGroupId":7})"),
            block);
}

TYPED_TEST(GroupMemberJson, ReaderOutcomesOnBothPaths) {
  // The type's tag name, used in the expected messages below.
  const std::string name = std::string(TypeParam::tag_type::kName);
  const std::string g = R"("0a000000-0000-4000-8000-000000000001")";
  struct Case {
    std::string text;
    std::string direct;
    // Every case below leaves this empty, so both paths must give the same message.
    std::string buffered;  // empty: as on the direct path
  };
  const std::vector<Case> cases = {
      {R"({"kind":"requirement","classGroupId":)" + g + "}", "missing field `subjectId`", ""},
      {R"({"kind":"electiveBlock"})", "missing field `blockId`", ""},
      {R"({"kind":"block"})", "unknown variant `block`, expected `requirement` or `electiveBlock`", ""},
      {"true", "invalid type: boolean `true`, expected internally tagged enum " + name, ""},
      {R"(["requirement",)" + g + "," + g + "]", "ok", ""},
      {R"(["requirement",)" + g + "]",
       "invalid length 1, expected struct variant " + name + "::Requirement with 2 elements", ""},
      {R"(["electiveBlock"])", "invalid length 0, expected struct variant " + name + "::ElectiveBlock with 1 element",
       ""},
      {R"(["electiveBlock",)" + g + "," + g + "]", "invalid length 2, expected 1 element in sequence", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(outcome(read_direct<TypeParam>(c.text)), c.direct) << c.text;
    // Falls back to the direct message when no buffered message is given.
    EXPECT_EQ(outcome(read_buffered<TypeParam>(c.text)), c.buffered.empty() ? c.direct : c.buffered) << c.text;
  }
}

}  // namespace
