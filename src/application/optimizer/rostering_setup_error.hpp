#pragma once

#include <string>

#include "common/json/tagged_union.hpp"
#include "common/uuid.hpp"

namespace quorvel_application::optimizer {

using quorvel_common::json::TaggedUnion;

using quorvel_common::Uuid;

// The ways the optimizer refuses an input it cannot model (see
// RosteringSetupError).
namespace setup_error {

struct MissingClassTeacher {
  Uuid class_group_id;
  Uuid subject_id;
  bool operator==(const MissingClassTeacher&) const = default;
};
struct MissingElectiveTeacher {
  Uuid elective_block_id;
  Uuid subject_id;
  bool operator==(const MissingElectiveTeacher&) const = default;
};
struct NoRoomForClassGroup {
  Uuid class_group_id;
  Uuid subject_id;
  bool operator==(const NoRoomForClassGroup&) const = default;
};
struct UnknownPreassignedTeacher {
  Uuid teacher_id;
  bool operator==(const UnknownPreassignedTeacher&) const = default;
};
struct NoRoomForElectiveBlock {
  Uuid elective_block_id;
  Uuid subject_id;
  bool operator==(const NoRoomForElectiveBlock&) const = default;
};
// `pinned_id` is the class group of a session pin or the elective block of
// an elective-block pin.
struct StalePin {
  Uuid pinned_id;
  bool operator==(const StalePin&) const = default;
};

}  // namespace setup_error

// An input the optimizer cannot turn into a model; the shell hands its
// message to the interface as a "setup" error.
struct RosteringSetupError : TaggedUnion<setup_error::MissingClassTeacher, setup_error::MissingElectiveTeacher,
                                         setup_error::NoRoomForClassGroup, setup_error::UnknownPreassignedTeacher,
                                         setup_error::NoRoomForElectiveBlock, setup_error::StalePin> {
  using TaggedUnion::TaggedUnion;
  using MissingClassTeacher = setup_error::MissingClassTeacher;
  using MissingElectiveTeacher = setup_error::MissingElectiveTeacher;
  using NoRoomForClassGroup = setup_error::NoRoomForClassGroup;
  using UnknownPreassignedTeacher = setup_error::UnknownPreassignedTeacher;
  using NoRoomForElectiveBlock = setup_error::NoRoomForElectiveBlock;
  using StalePin = setup_error::StalePin;

  // The display text, identifiers in lower-case hyphenated form.
  std::string message() const;

  bool operator==(const RosteringSetupError&) const = default;
};

}  // namespace quorvel_application::optimizer
