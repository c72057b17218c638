#pragma once

// The edit week of the service tests, stored in a ServiceWorld with a
// roster saved and edited.

#include <stdexcept>

#include "../service/edit_week.hpp"
#include "service_world.hpp"

namespace quorvel_persistence::testing {

using quorvel_application::roster_edit::RosterEditCommand;

inline const Uuid kEditWeek = edit_week::kSchool;
inline const RosterEditCommand kMoveMathsToR3 =
    RosterEditCommand::MoveToRoom{edit_week::lesson(edit_week::k1A, edit_week::kMaths, edit_week::mon("08:00")),
                                  edit_week::kR3};
inline const RosterEditCommand kAnaOnCall =
    RosterEditCommand::AssignOnCall{edit_week::mon("09:00", "09:55"), edit_week::kAna};
inline const RosterEditCommand kBenOnCall = RosterEditCommand::AssignOnCall{edit_week::mon("08:00"), edit_week::kBen};

// The edit week's roster for school version `version`, told apart by its
// objective.
inline RosterSolution solved(std::uint64_t version, double objective) {
  RosterSolution roster = edit_week::roster();
  roster.version = version;
  roster.metadata.objective_value = objective;
  return roster;
}

inline void store_edit_week(ServiceWorld& world) {
  if (!world.events().create(kEditWeek, edit_week::school().to_memento()))
    throw std::runtime_error("cannot store the school");
}

// The edit week at version 1 with a roster solved for version 1 and edited
// once: the saved roster names that version.
inline void edit_week_with_roster(ServiceWorld& world) {
  store_edit_week(world);
  if (!world.service().rename_school(kEditWeek, "Edit week 1")) throw std::runtime_error("cannot rename");
  if (!world.service().save_roster(kEditWeek, solved(1, 10))) throw std::runtime_error("cannot save");
  if (!world.service().edit_roster(kEditWeek, 1, kAnaOnCall)) throw std::runtime_error("cannot edit");
}

}  // namespace quorvel_persistence::testing
