/*
 * Two teacher-load checks, each looping over every teacher. The minimum check first counts the
 * days on which a teacher could meet the daily minimum. It then tallies the teacher's lessons as
 * Pieces and compares how many days those pieces can fill. The maximum check adds lessons, on-call
 * duties and complementary hours and compares the total with the cap. Sums go through the count32
 * helpers.
 */
#include "application/validation/load_checks.hpp"

#include "application/validation/teaching_load.hpp"

#include <algorithm>

namespace quorvel_application::validation {

using namespace rostering;

namespace {

using quorvel_domain::school::TeacherSlotAvoidanceLevel;

bool takes_part(const RosteringComplementaryActivity& activity, const Uuid& id) {
  return std::find(activity.teacher_ids.begin(), activity.teacher_ids.end(), id) != activity.teacher_ids.end();
}

// A teacher's week cut into pieces that each must fall on one day, tallied
// against the daily minimum M without listing the pieces (a weekly count can
// be large).
class Pieces {
 public:
  // The minimum must be at least 1 because coverable_days divides by it; MinimumDailyTeaching
  // clamps it before constructing Pieces.
  explicit Pieces(std::int32_t minimum) : minimum_(minimum) {}

  // `count` pieces of length 1 (none when count is 0 or less).
  void add_single_lessons(std::int32_t count) {
    // Zero or negative counts, such as negative weekly hours, add nothing.
    if (count <= 0) return;
    total_ = count32::add(total_, count);
    // With a minimum of 1, every single lesson fills a day on its own; otherwise singles only add
    // to the pooled short length.
    if (1 >= minimum_) {
      long_pieces_ = count32::add(long_pieces_, count);
    } else {
      short_lengths_ = count32::add(short_lengths_, count);
    }
  }
  void add_piece(std::int32_t length) {
    total_ = count32::add(total_, length);
    // A piece at least as long as the minimum fills one day alone; a longer one still fills only
    // one day, since it cannot be split.
    if (length >= minimum_) {
      long_pieces_ = count32::add(long_pieces_, 1);
    } else {
      short_lengths_ = count32::add(short_lengths_, length);
    }
  }
  // Spread: one lesson a piece; fixed blocks: one piece per block.
  void add_pattern(const BlockPattern& pattern, std::int32_t weekly_slots) {
    if (pattern.is_spread()) {
      add_single_lessons(weekly_slots);
    } else {
      // For fixed blocks the weekly slot count is not used; the block lengths supply the pieces.
      for (std::uint8_t block : pattern.blocks()) add_piece(block);
    }
  }

  std::int32_t available() const { return total_; }
  // Example with minimum 3 and pieces 4, 2, 2, 1: one long piece plus 5 / 3 = 1 from the pooled
  // short length gives 2 days.
  std::int32_t coverable_days() const { return count32::add(long_pieces_, short_lengths_ / minimum_); }

 private:
  std::int32_t minimum_;
  std::int32_t total_ = 0;
  std::int32_t long_pieces_ = 0;
  std::int32_t short_lengths_ = 0;
};

}  // namespace

std::vector<ValidationIssue> MinimumDailyTeaching::evaluate(const ValidationContext& context) const {
  const WeeklyRosteringArgs& args = context.args;
  const auto& setting = args.objectives.min_daily_teaching_slots;
  if (!setting.enabled) return {};
  // A stored minimum below 1 becomes 1, which also keeps the division in Pieces away from zero.
  const std::int32_t minimum = std::max(setting.minimum, 1);
  const auto class_slots = class_slots_by_day(args.slots);

  std::vector<ValidationIssue> issues;
  for (const RosteringTeacher& teacher : args.teachers) {
    std::int32_t days = 0;
    for (const auto& [slot_day, count] : class_slots) {
      const DayOfWeek day = slot_day;  // clang 14 cannot capture a structured binding in a lambda
      const auto blocked =
          count32::of(std::count_if(args.teacher_slot_avoidances.begin(), args.teacher_slot_avoidances.end(),
                                    [&](const RosteringTeacherSlotAvoidance& a) {
                                      return a.teacher_id == teacher.id &&
                                             a.level == TeacherSlotAvoidanceLevel::Blocked && a.slot.is_class() &&
                                             a.slot.day_of_week == day;
                                    }));
      // A day counts only when its class slots, minus those the teacher has blocked, can still
      // hold the minimum; for example 6 class slots, 4 blocked and a minimum of 3 leave 2, so the
      // day is skipped.
      if (count32::sub(count32::of(count), blocked) >= minimum) ++days;
    }

    Pieces pieces(minimum);
    for (const RosteringClassGroup& group : args.class_groups) {
      for (const RosteringWeeklySubjectRequirement& r : group.weekly_subject_requirements) {
        if (teaches(r.teacher_id, r.co_teacher_id, teacher.id))
          pieces.add_pattern(r.block_pattern, r.weekly_slots_required);
      }
    }
    for (const RosteringElectiveBlock& block : args.elective_blocks) {
      // An elective block adds its pattern once when the teacher teaches any of its subjects,
      // however many.
      if (subjects_taught_in(block, teacher.id) > 0)
        pieces.add_pattern(block.block_pattern, block.weekly_slots_required);
    }
    for (const RosteringComplementaryActivity& activity : args.complementary_activities) {
      // Only activities counted as teaching load add here, each hour as a single lesson.
      if (activity.counts_as_teaching_load && takes_part(activity, teacher.id)) {
        pieces.add_single_lessons(activity.weekly_hours);
      }
    }

    if (pieces.coverable_days() < days) {
      issues.push_back(ValidationIssue("VALIDATION_MIN_DAILY_TEACHING_UNREACHABLE", teacher.id)
                           .count("days", days)
                           .count("minimum", minimum)
                           .count("coverableDays", pieces.coverable_days())
                           .count("available", pieces.available()));
    }
  }
  return issues;
}

std::vector<ValidationIssue> MaxWeeklyInSchoolSlots::evaluate(const ValidationContext& context) const {
  const WeeklyRosteringArgs& args = context.args;
  const auto& setting = args.objectives.max_weekly_in_school_slots;
  if (!setting.enabled) return {};
  const std::int32_t maximum = std::max(setting.maximum, 1);

  std::vector<ValidationIssue> issues;
  for (const RosteringTeacher& teacher : args.teachers) {
    std::int32_t required = lessons_taught(args, teacher.id);
    // The first teacher with the id owes the duties; ids are unique in a
    // school, so that is this teacher.
    auto first = std::find_if(args.teachers.begin(), args.teachers.end(),
                              [&](const RosteringTeacher& t) { return t.id == teacher.id; });
    required = count32::add(required, count32::of(first->total_on_call()));
    for (const RosteringComplementaryActivity& activity : args.complementary_activities) {
      // Every activity the teacher takes part in counts here, whether or not it counts as teaching
      // load; negative hours count as 0.
      if (takes_part(activity, teacher.id)) required = count32::add(required, std::max(activity.weekly_hours, 0));
    }
    // Reaching the maximum exactly is allowed.
    if (required > maximum) {
      issues.push_back(ValidationIssue("VALIDATION_MAX_WEEKLY_IN_SCHOOL_EXCEEDED", teacher.id)
                           .count("required", required)
                           .count("maximum", maximum));
    }
  }
  return issues;
}

}  // namespace quorvel_application::validation
