// The "edit" argument of a roster edit: any payload reads as a command or
// gives one message; a command that reads is written back and must read
// again as the same command.

#include <cstdint>
#include <string>

#include "application/dto/command_arguments.hpp"
#include "application/roster_edit/roster_edit_command.hpp"
#include "fuzz/fuzz_support.hpp"

namespace dto = quorvel_application::dto;
using quorvel_application::roster_edit::RosterEditCommand;
using quorvel_fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto args = dto::CommandArguments::parse("apply_roster_edit", quorvel_fuzz::text_of(data, size));
  if (!args) return 0;
  auto edit = args->required<RosterEditCommand>("edit");
  if (!edit) {
    require(edit.error().key == "edit" && !edit.error().message.empty(), "an edit refused without a message");
    return 0;
  }
  auto again = dto::CommandArguments::parse("apply_roster_edit", "{\"edit\":" + quorvel_fuzz::compact(*edit) + "}");
  require(again.has_value(), "a written edit does not parse");
  auto reread = again->required<RosterEditCommand>("edit");
  require(reread.has_value(), "a written edit does not read back");
  require(*reread == *edit, "a written edit reads back as another edit");
  return 0;
}
