#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace quorvel_application::roster_edit {

// Why a manual roster edit is refused, or why a stored edit no longer
// applies to its roster.
class RosterEditError {
 public:
  enum class Kind : std::uint8_t {
    UnparseableTime,
    SessionNotFound,
    InvalidSwap,
    RoomNotFound,
    TimeSlotNotFound,
    AlreadyOnCall,
    NotOnCall,
    ActivityAlreadyAssigned,
    ComplementarySessionNotFound,
    ActivityNotFound,
  };

  RosterEditError(Kind kind) : kind_(kind) {}
  // The time text as it was sent.
  static RosterEditError unparseable_time(std::string text) {
    RosterEditError error(Kind::UnparseableTime);
    error.time_text_ = std::move(text);
    return error;
  }

  Kind kind() const { return kind_; }
  // "unparseable time '8h'", "room not found", ...
  std::string display() const;

  bool operator==(const RosterEditError&) const = default;

 private:
  Kind kind_;
  std::string time_text_;
};

}  // namespace quorvel_application::roster_edit
