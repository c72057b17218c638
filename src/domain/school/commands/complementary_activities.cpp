/*
 * Commands on complementary activities. Each change goes through change_activity, which looks the
 * activity up and applies a lambda to it. Input checks come before that lookup, so bad input is
 * reported even for an unknown id. Adding never fails: it takes an unused code and colour from
 * those the stored activities hold. Codes set later are normalized and must be unique among
 * activities, and participants must be existing teachers, kept once each in first-seen order.
 */
#include <algorithm>
#include <unordered_set>

#include "domain/school/commands/command_rules.hpp"
#include "domain/school/school.hpp"

namespace quorvel_domain::school {

using Kind = DomainError::Kind;

namespace {

// Applies `change` to the activity, or fails when there is none.
template <typename Change>
CommandResult change_activity(std::map<Uuid, ComplementaryActivity>& activities, const Uuid& activity_id,
                              Change change) {
  // The change runs only when the activity exists; otherwise nothing is touched.
  auto* activity = find_entity(activities, activity_id);
  if (activity == nullptr) return fail(Kind::ComplementaryActivityNotFound);
  change(*activity);
  return {};
}

}  // namespace

void School::add_complementary_activity(const Uuid& activity_id, std::string name) {
  // Colours and codes are unique among the activities only; subjects may
  // share them. The activity being replaced still counts as taken.
  std::unordered_set<SubjectColor> colors;
  std::unordered_set<std::string> codes;
  for (const auto& [id, activity] : complementary_activities_) {
    colors.insert(activity.color);
    codes.insert(activity.code);
  }
  ComplementaryActivity activity;
  activity.id = activity_id;
  // The code is derived before `name` is moved on the next line, and it avoids every code gathered
  // above.
  activity.code = unique_subject_code(name, std::nullopt, codes);
  activity.name = std::move(name);
  // The colour comes from SubjectColor::next_unused over the activities' colours only.
  activity.color = SubjectColor::next_unused(colors);
  complementary_activities_[activity_id] = std::move(activity);
}

CommandResult School::rename_complementary_activity(const Uuid& activity_id, std::string name) {
  return change_activity(complementary_activities_, activity_id,
                         [&](ComplementaryActivity& activity) { activity.name = std::move(name); });
}

CommandResult School::modify_complementary_activity_code(const Uuid& activity_id, std::string_view code) {
  // A code that fails normalization is refused. The duplicate test compares normalized forms, so
  // two spellings that normalize alike collide.
  auto normalized = normalize_subject_code(code);
  if (!normalized) return fail(Kind::InvalidComplementaryActivityCode);
  for (const auto& [id, activity] : complementary_activities_) {
    // The activity's own code is skipped, so setting its current code again succeeds. Because this
    // runs before the lookup, an unknown id with a taken code reports the duplicate.
    if (id != activity_id && activity.code == *normalized) return fail(Kind::DuplicatedComplementaryActivityCode);
  }
  return change_activity(complementary_activities_, activity_id,
                         [&](ComplementaryActivity& activity) { activity.code = std::move(*normalized); });
}

CommandResult School::set_complementary_activity_color(const Uuid& activity_id, SubjectColor color) {
  return change_activity(complementary_activities_, activity_id,
                         [&](ComplementaryActivity& activity) { activity.color = color; });
}

CommandResult School::set_complementary_activity_weekly_hours(const Uuid& activity_id, std::int32_t weekly_hours) {
  // Zero or negative hours are refused; there is no upper bound.
  if (weekly_hours < 1) return fail(Kind::InvalidComplementaryWeeklyHours);
  return change_activity(complementary_activities_, activity_id,
                         [&](ComplementaryActivity& activity) { activity.weekly_hours = weekly_hours; });
}

CommandResult School::set_complementary_activity_participants(const Uuid& activity_id,
                                                              const std::optional<std::vector<Uuid>>& participants) {
  // A nullopt argument stores nullopt, while an empty list stores an engaged empty vector; the two
  // stay distinct.
  std::optional<std::vector<Uuid>> kept;
  if (participants) {
    kept.emplace();
    for (const Uuid& teacher_id : *participants) {
      if (!teachers_.contains(teacher_id)) return fail(Kind::TeacherNotFound);
      // Duplicates keep their first occurrence, so [A, B, A] is stored as [A, B]. One unknown
      // teacher fails the whole command before anything is stored.
      if (std::find(kept->begin(), kept->end(), teacher_id) == kept->end()) kept->push_back(teacher_id);
    }
  }
  return change_activity(complementary_activities_, activity_id,
                         [&](ComplementaryActivity& activity) { activity.participants = std::move(kept); });
}

CommandResult School::set_complementary_activity_scheduling(const Uuid& activity_id,
                                                            ComplementaryScheduling scheduling) {
  return change_activity(complementary_activities_, activity_id,
                         [&](ComplementaryActivity& activity) { activity.scheduling = scheduling; });
}

CommandResult School::set_complementary_activity_counts_as_teaching_load(const Uuid& activity_id,
                                                                         bool counts_as_teaching_load) {
  return change_activity(complementary_activities_, activity_id, [&](ComplementaryActivity& activity) {
    activity.counts_as_teaching_load = counts_as_teaching_load;
  });
}

CommandResult School::remove_complementary_activity(const Uuid& activity_id) {
  // Zero erased entries means the id was unknown.
  if (complementary_activities_.erase(activity_id) == 0) return fail(Kind::ComplementaryActivityNotFound);
  return {};
}

}  // namespace quorvel_domain::school
