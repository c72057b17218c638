/*
 * Finds a class group's weekly requirement for a subject by a linear search over its requirements;
 * the mutable overload reuses the const search.
 */
#include "domain/school/class_group.hpp"

#include <algorithm>

namespace quorvel_domain::school {

// Returns the first requirement whose subject matches, or null when the group has none for that
// subject.
const WeeklySubjectRequirement* ClassGroup::requirement_for(const Uuid& subject_id) const {
  auto it = std::find_if(weekly_subject_requirements.begin(), weekly_subject_requirements.end(),
                         [&](const WeeklySubjectRequirement& r) { return r.subject_id == subject_id; });
  return it == weekly_subject_requirements.end() ? nullptr : &*it;
}

WeeklySubjectRequirement* ClassGroup::requirement_for(const Uuid& subject_id) {
  // Goes through the const overload so both share one search; the const_cast only removes the
  // constness added by std::as_const.
  return const_cast<WeeklySubjectRequirement*>(std::as_const(*this).requirement_for(subject_id));
}

}  // namespace quorvel_domain::school
