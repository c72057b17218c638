/*
 * Writes, builds and reads an AssignmentMember as an object whose "kind" key names the variant,
 * followed by that variant's identifier keys. The templates work for any Tag, so the school's
 * member types and the snapshot's share one form, and Tag::kName appears only in reader error
 * labels. Both the writer and the value form pick the tag string by indexing kAssignmentMemberTags
 * with the member's kind.
 */
#pragma once

// The JSON form shared by every type built on AssignmentMember: the member
// types of the school and those of the snapshot record differ only in the
// name their errors give (Tag::kName).

#include <array>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "domain/school/assignment_member.hpp"

namespace quorvel_domain::school {

// Each string's position is the kind it stands for. The reader maps index 0 to Requirement and any
// other index to ElectiveBlock, and the writers index by kind, so reordering this array would swap
// the two kinds.
inline constexpr std::array<std::string_view, 2> kAssignmentMemberTags = {"requirement", "electiveBlock"};

template <typename Tag>
void write_assignment_member(json::Writer& out, const AssignmentMember<Tag>& member) {
  out.begin_object().key("kind").string(kAssignmentMemberTags[static_cast<std::size_t>(member.kind)]);
  if (member.is_requirement()) {
    out.key("classGroupId").string(member.class_group_id.to_string());
    out.key("subjectId").string(member.subject_id.to_string());
  } else {
    out.key("blockId").string(member.block_id.to_string());
  }
  out.end_object();
}

template <typename Tag>
nlohmann::json assignment_member_value(const AssignmentMember<Tag>& member) {
  nlohmann::json value = nlohmann::json::object();
  value["kind"] = std::string(kAssignmentMemberTags[static_cast<std::size_t>(member.kind)]);
  if (member.is_requirement()) {
    value["classGroupId"] = member.class_group_id.to_string();
    value["subjectId"] = member.subject_id.to_string();
  } else {
    value["blockId"] = member.block_id.to_string();
  }
  return value;
}

template <typename Tag>
json::Status read_assignment_member(const json::Value& node, const json::ReadContext& ctx,
                                    AssignmentMember<Tag>& out) {
  auto tagged = json::read_tag(node, ctx, "kind", kAssignmentMemberTags,
                               fmt::format("internally tagged enum {}", Tag::kName));
  if (!tagged) return tl::make_unexpected(tagged.error());
  // Reading goes into a local member, so out changes only after all of the chosen variant's keys
  // have been read.
  AssignmentMember<Tag> member;
  if (tagged->variant == 0) {
    member.kind = AssignmentMember<Tag>::Kind::Requirement;
    auto reader =
        json::variant_reader(ctx, *tagged, "kind", fmt::format("struct variant {}::Requirement", Tag::kName));
    reader.required("classGroupId", member.class_group_id).required("subjectId", member.subject_id);
    if (auto status = reader.read(node); !status) return status;
  } else {
    member.kind = AssignmentMember<Tag>::Kind::ElectiveBlock;
    auto reader =
        json::variant_reader(ctx, *tagged, "kind", fmt::format("struct variant {}::ElectiveBlock", Tag::kName));
    reader.required("blockId", member.block_id);
    if (auto status = reader.read(node); !status) return status;
  }
  out = member;
  return {};
}

}  // namespace quorvel_domain::school
