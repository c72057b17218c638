/*
 * Declares the five roster-pin commands.
 */
#include "shell/commands/table/families.hpp"

namespace quorvel_shell::commands::table {

std::vector<DeclaredCommand> roster_pins_commands() {
  using quorvel_domain::school::RosterPin;
  const auto school = required<Uuid>("schoolId");
  // Single-pin commands read one RosterPin under pin, and the plural ones read a list under pins.
  // RosterPin has no ServiceValue specialisation, so it passes through as read. clear_roster_pins
  // reads only the school.
  return {
      service_command("pin_roster_slot", QUORVEL_SERVICE(pin_roster_slot), school, required<RosterPin>("pin")),
      service_command("pin_roster_slots", QUORVEL_SERVICE(pin_roster_slots), school,
                      required<std::vector<RosterPin>>("pins")),
      service_command("unpin_roster_slot", QUORVEL_SERVICE(unpin_roster_slot), school, required<RosterPin>("pin")),
      service_command("unpin_roster_slots", QUORVEL_SERVICE(unpin_roster_slots), school,
                      required<std::vector<RosterPin>>("pins")),
      service_command("clear_roster_pins", QUORVEL_SERVICE(clear_roster_pins), school),
  };
}

}  // namespace quorvel_shell::commands::table
