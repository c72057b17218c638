/*
 * Builds an edit error's message from a table of texts indexed by the error's kind.
 */
#include "application/roster_edit/roster_edit_error.hpp"

#include <array>
#include <string_view>

#include <fmt/format.h>

namespace quorvel_application::roster_edit {

namespace {

// display indexes this table by the kind's numeric value, so each entry's position must match its
// Kind. Only the first text has a placeholder.
constexpr std::array<std::string_view, 10> kTexts = {
    "unparseable time '{}'",
    "no session found for the given reference",
    "room swap requires two different sessions in the same slot",
    "room not found",
    "time slot not found in the bell schedule",
    "teacher is already on call in that slot",
    "teacher is not on call in that slot",
    "teacher already has that activity in that slot",
    "no such complementary session for that teacher",
    "complementary activity not found",
};

}  // namespace

std::string RosterEditError::display() const {
  const std::string_view text = kTexts[static_cast<std::size_t>(kind_)];
  // Only UnparseableTime fills its placeholder, for example "25:00" gives "unparseable time
  // '25:00'". The other texts are returned as they are, so braces in them are never formatted.
  if (kind_ == Kind::UnparseableTime) return fmt::format(fmt::runtime(text), time_text_);
  return std::string(text);
}

}  // namespace quorvel_application::roster_edit
