/*
 * Runs a fixed list of fifteen checks over one shared ValidationContext and concatenates their
 * issues in that order. The context carries the input and its number of class slots, counted once
 * here rather than by each check. class_slots_by_day gives checks the count of class slots per
 * day. Issues from different checks are neither merged nor deduplicated.
 */
#include "application/validation/validate_rostering.hpp"

#include <algorithm>
#include <array>
#include <functional>

#include "application/validation/capacity_checks.hpp"
#include "application/validation/feasibility_check.hpp"
#include "application/validation/fixed_blocks_day_supply.hpp"
#include "application/validation/follows_checks.hpp"
#include "application/validation/load_checks.hpp"
#include "application/validation/on_call_supply.hpp"
#include "application/validation/staffing_checks.hpp"

namespace quorvel_application::validation {

// Days with no class slot have no entry in the result, and non-class slots are ignored.
std::unordered_map<DayOfWeek, std::uint32_t> class_slots_by_day(const std::vector<rostering::RosteringSlot>& slots) {
  std::unordered_map<DayOfWeek, std::uint32_t> counts;
  for (const rostering::RosteringSlot& slot : slots) {
    if (slot.is_class()) ++counts[slot.day_of_week];
  }
  return counts;
}

namespace {

// The fixed order of the checks, which is also the order of their issues.
const GroupCapacity kGroupCapacity;
const TeacherCapacity kTeacherCapacity;
const DedicatedRoomCapacity kDedicatedRoomCapacity;
const DedicatedRoomSeating kDedicatedRoomSeating;
const GenericRoomPressure kGenericRoomPressure;
const SubjectStaffing kSubjectStaffing;
const ElectiveStaffing kElectiveStaffing;
const SimultaneousPatternMismatch kSimultaneousPatternMismatch;
const SimultaneousTeacherClash kSimultaneousTeacherClash;
const OnCallSupply kOnCallSupply;
const MinimumDailyTeaching kMinimumDailyTeaching;
const MaxWeeklyInSchoolSlots kMaxWeeklyInSchoolSlots;
const FixedBlocksDaySupply kFixedBlocksDaySupply;
const SimultaneousFollowsConflict kSimultaneousFollowsConflict;
const FollowsCombinedLength kFollowsCombinedLength;

// Each check is a namespace-scope constant, so these references stay valid for the whole program
// and every call shares the same check objects through their const evaluate. The size 15 must
// match the number of entries listed.
const std::array<std::reference_wrapper<const FeasibilityCheck>, 15> kChecks = {kGroupCapacity,
                                                                                kTeacherCapacity,
                                                                                kDedicatedRoomCapacity,
                                                                                kDedicatedRoomSeating,
                                                                                kGenericRoomPressure,
                                                                                kSubjectStaffing,
                                                                                kElectiveStaffing,
                                                                                kSimultaneousPatternMismatch,
                                                                                kSimultaneousTeacherClash,
                                                                                kOnCallSupply,
                                                                                kMinimumDailyTeaching,
                                                                                kMaxWeeklyInSchoolSlots,
                                                                                kFixedBlocksDaySupply,
                                                                                kSimultaneousFollowsConflict,
                                                                                kFollowsCombinedLength};

}  // namespace

std::vector<ValidationIssue> validate_rostering(const rostering::WeeklyRosteringArgs& args) {
  // count_if returns a signed count, which is cast to unsigned for the context.
  const auto class_slots = std::count_if(args.slots.begin(), args.slots.end(),
                                         [](const rostering::RosteringSlot& slot) { return slot.is_class(); });
  const ValidationContext context{args, static_cast<std::uint32_t>(class_slots)};
  std::vector<ValidationIssue> issues;
  for (const FeasibilityCheck& check : kChecks) {
    // Every check receives only the context, so none sees another check's issues.
    std::vector<ValidationIssue> found = check.evaluate(context);
    // Moves each found issue to the end of the result rather than copying it.
    issues.insert(issues.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  }
  return issues;
}

}  // namespace quorvel_application::validation
