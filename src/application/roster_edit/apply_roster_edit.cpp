/*
 * Applies one stored edit event to a roster in place. It visits the event's variant with Apply,
 * which holds the roster by reference and has one operator per event kind. Each operator finds its
 * target through the sessions helpers. It returns a RosterEditError kind when the target is
 * missing or already present, and changes the roster only after those checks. The operators that
 * remove a teacher then drop sessions left without teachers. Nothing here reads the school, so a
 * replayed event needs only the roster.
 */
#include "application/roster_edit/apply_roster_edit.hpp"

#include <algorithm>
#include <utility>

#include "application/roster_edit/roster_sessions.hpp"

namespace quorvel_application::roster_edit {

namespace {

using quorvel_application::roster::RosterEditEvent;
using quorvel_application::roster::RosterSolution;
using quorvel_common::unexpected;
using quorvel_common::Uuid;
using Outcome = quorvel_common::Result<void, RosterEditError>;

// Sessions left without teachers go from the roster.
template <typename Sessions>
void drop_empty(Sessions& list) {
  // Every session in the list with no teachers is removed, not only the one just edited.
  std::erase_if(list, [](const auto& session) { return session.teacher_ids.empty(); });
}

struct Apply {
  RosterSolution& roster;

  Outcome operator()(const RosterEditEvent::RoomsSwapped& e) const {
    Uuid* a = sessions::room_of(roster, e.a);
    Uuid* b = sessions::room_of(roster, e.b);
    // Both rooms are looked up before the swap, so a missing session returns the error with the
    // roster untouched.
    if (a == nullptr || b == nullptr) return unexpected(RosterEditError::Kind::SessionNotFound);
    std::swap(*a, *b);
    return {};
  }

  Outcome operator()(const RosterEditEvent::RoomChanged& e) const {
    Uuid* room = sessions::room_of(roster, e.session);
    if (room == nullptr) return unexpected(RosterEditError::Kind::SessionNotFound);
    *room = e.room_id;
    return {};
  }

  Outcome operator()(const RosterEditEvent::OnCallAssigned& e) const {
    auto* on_call = sessions::on_call_session(roster, e.slot.day_of_week, e.slot.start);
    if (on_call == nullptr) {
      // When the slot has no on-call session yet, one is created holding just this teacher.
      // Assigning a teacher to a fresh slot therefore never fails.
      roster.on_call_sessions.push_back({e.slot, {e.teacher_id}});
      return {};
    }
    if (sessions::lists(on_call->teacher_ids, e.teacher_id)) return unexpected(RosterEditError::Kind::AlreadyOnCall);
    on_call->teacher_ids.push_back(e.teacher_id);
    return {};
  }

  Outcome operator()(const RosterEditEvent::OnCallUnassigned& e) const {
    auto* on_call = sessions::on_call_session(roster, e.day_of_week, e.start);
    // std::erase returns how many entries it removed. Zero means the teacher was not listed, which
    // is reported the same way as a missing session.
    if (on_call == nullptr || std::erase(on_call->teacher_ids, e.teacher_id) == 0) {
      return unexpected(RosterEditError::Kind::NotOnCall);
    }
    drop_empty(roster.on_call_sessions);
    return {};
  }

  // A second teacher of the same activity in the same slot gets a session
  // of their own.
  Outcome operator()(const RosterEditEvent::ComplementaryAssigned& e) const {
    if (sessions::complementary_session_of(roster, e.activity_id, e.slot.day_of_week, e.slot.start, e.teacher_id) !=
        nullptr) {
      return unexpected(RosterEditError::Kind::ActivityAlreadyAssigned);
    }
    roster.complementary_sessions.push_back({e.activity_id, e.slot, {e.teacher_id}});
    return {};
  }

  Outcome operator()(const RosterEditEvent::ComplementaryUnassigned& e) const {
    auto* session = sessions::complementary_session_of(roster, e.activity_id, e.day_of_week, e.start, e.teacher_id);
    if (session == nullptr) return unexpected(RosterEditError::Kind::ComplementarySessionNotFound);
    // The session was found by this teacher, so the erase removes at least one entry. A session
    // left empty is then dropped.
    std::erase(session->teacher_ids, e.teacher_id);
    drop_empty(roster.complementary_sessions);
    return {};
  }
};

}  // namespace

Outcome apply_roster_edit(RosterSolution& roster, const RosterEditEvent& event) {
  return std::visit(Apply{roster}, event.variant);
}

}  // namespace quorvel_application::roster_edit
