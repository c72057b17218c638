#pragma once

#include <vector>

#include "application/validation/feasibility_check.hpp"

// Weekly demand against the time and rooms that can serve it. C below is the
// context's number of class slots; breaks are never teaching time.
namespace quorvel_application::validation {

// "VALIDATION_GROUP_OVERSUBSCRIBED" (class group; "required", "available"):
// the group's requirements and elective blocks need more lessons than C
// minus its blocked class slots.
class GroupCapacity final : public FeasibilityCheck {
 public:
  std::vector<ValidationIssue> evaluate(const ValidationContext& context) const override;
};

// "VALIDATION_TEACHER_OVERSUBSCRIBED" (teacher; "required", "capacity"): the
// lessons a teacher or co-teaches exceed C minus the class slots the teacher
// avoids at level Strong or Blocked.
class TeacherCapacity final : public FeasibilityCheck {
 public:
  std::vector<ValidationIssue> evaluate(const ValidationContext& context) const override;
};

// "VALIDATION_ROOMS_INSUFFICIENT" (subject; "required", "available"): for
// each subject some room is reserved for, in identifier order, its lessons
// exceed C times the number of its rooms.
class DedicatedRoomCapacity final : public FeasibilityCheck {
 public:
  std::vector<ValidationIssue> evaluate(const ValidationContext& context) const override;
};

// "VALIDATION_DEDICATED_ROOM_TOO_SMALL" (class group; "subjectId",
// "students", "capacity"): the largest room reserved for a required subject
// seats fewer than the group.
class DedicatedRoomSeating final : public FeasibilityCheck {
 public:
  std::vector<ValidationIssue> evaluate(const ValidationContext& context) const override;
};

// "VALIDATION_ROOM_POOL_OVERSUBSCRIBED" (no entity; "students", "required",
// "available"): lessons of subjects without reserved rooms, by group size,
// against the general-purpose rooms large enough for them. At most one issue:
// the size threshold with the greatest excess (the smaller one on a tie).
class GenericRoomPressure final : public FeasibilityCheck {
 public:
  std::vector<ValidationIssue> evaluate(const ValidationContext& context) const override;
};

}  // namespace quorvel_application::validation
