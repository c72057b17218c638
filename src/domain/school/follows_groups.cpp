/*
 * Drops every follows group whose before or after member no longer resolves to an assignment of
 * this school.
 */
#include "domain/school/assignment_lookup.hpp"
#include "domain/school/school.hpp"

namespace quorvel_domain::school {

void School::prune_follows_groups() {
  std::erase_if(follows_groups_, [this](const auto& entry) {
    return !assignment_resolves(*this, entry.second.before) || !assignment_resolves(*this, entry.second.after);
  });
}

}  // namespace quorvel_domain::school
