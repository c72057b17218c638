/*
 * Builds the display label of a session item by looking up the class group, subject or elective
 * block name in the rostering input by id, falling back to "?" when an id has no entry.
 */
#include "optimizer/model/item_labels.hpp"

#include <algorithm>

namespace quorvel_optimizer {

namespace {

template <typename Entries, typename Name>
std::string name_of(const Entries& entries, const Uuid& id, Name name) {
  // This is a linear search by id, and the first matching entry's name is used, so a duplicated id
  // shows the earlier entry's name.
  const auto found = std::ranges::find_if(entries, [&](const auto& entry) { return entry.id == id; });
  return found == entries.end() ? std::string("?") : name(*found);
}

}  // namespace

std::string describe_item(const WeeklyRosteringArgs& args, const SessionItem& item) {
  if (const auto* requirement = std::get_if<SessionItem::ClassSubject>(&item.variant)) {
    return name_of(args.class_groups, requirement->class_group_id, [](const auto& g) { return g.name; }) + "/" +
           name_of(args.subjects, requirement->subject_id, [](const auto& s) { return s.name; });
  }
  const auto& block = std::get<SessionItem::ElectiveBlock>(item.variant);
  return "elective " + name_of(args.elective_blocks, block.block_id, [](const auto& b) { return b.name; });
}

}  // namespace quorvel_optimizer
