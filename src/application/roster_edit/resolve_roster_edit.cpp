/*
 * Resolves a user's edit command into the event that is stored. It visits the command's variant
 * with Resolve, which holds the school and the roster read-only. Each operator parses slot texts
 * with read_time and checks its target against the roster, and against the school for rooms, bell
 * slots and activities. It returns either the event or the first error it meets.
 * resolve_session_ref, bell_slot and session_room are the shared steps these operators call.
 */
#include "application/roster_edit/resolve_roster_edit.hpp"

#include "application/dto/time_text.hpp"
#include "application/roster_edit/roster_sessions.hpp"

namespace quorvel_application::roster_edit {

namespace {

namespace school = quorvel_domain::school;
using quorvel_application::dto::parse_time;
using quorvel_common::TimeOfDay;
using quorvel_common::unexpected;

// A failed parse becomes UnparseableTime carrying the original text, which display later puts into
// the message.
EditResult<TimeOfDay> read_time(const std::string& text) {
  const auto time = parse_time(text);
  if (!time) return unexpected(RosterEditError::unparseable_time(text));
  return *time;
}

// Two keys name the same session when kind and both identifiers agree;
// their slots are compared apart.
bool same_session(const RosterSessionKey& a, const RosterSessionKey& b) {
  // Keys of different kinds never match. Past this check both keys hold the same alternative, and
  // any key that is not an Assignment is read as an ElectiveSubject.
  if (a.index() != b.index()) return false;
  if (const auto* x = a.get_if<RosterSessionKey::Assignment>()) {
    const auto* y = b.get_if<RosterSessionKey::Assignment>();
    return x->class_group_id == y->class_group_id && x->subject_id == y->subject_id;
  }
  const auto* x = a.get_if<RosterSessionKey::ElectiveSubject>();
  const auto* y = b.get_if<RosterSessionKey::ElectiveSubject>();
  return x->block_id == y->block_id && x->subject_id == y->subject_id;
}

struct Resolve {
  const School& school;
  const RosterSolution& roster;

  EditResult<RosterEditEvent> operator()(const RosterEditCommand::SwapRooms& c) const {
    QUORVEL_TRY_ASSIGN(a, resolve_session_ref(c.a));
    QUORVEL_TRY_ASSIGN(b, resolve_session_ref(c.b));
    // A swap needs the same day and start, but two different sessions. For example, two references
    // to the same class group and subject, both Monday at 08:00, give InvalidSwap.
    if (sessions::day_of(a) != sessions::day_of(b) || sessions::start_of(a) != sessions::start_of(b) ||
        same_session(a, b)) {
      return unexpected(RosterEditError::Kind::InvalidSwap);
    }
    // The slot test runs first, so two references in different slots give InvalidSwap even if one
    // of them names no session.
    if (!session_room(roster, a) || !session_room(roster, b)) {
      return unexpected(RosterEditError::Kind::SessionNotFound);
    }
    return RosterEditEvent::RoomsSwapped{std::move(a), std::move(b)};
  }

  EditResult<RosterEditEvent> operator()(const RosterEditCommand::MoveToRoom& c) const {
    QUORVEL_TRY_ASSIGN(key, resolve_session_ref(c.session));
    if (!session_room(roster, key)) return unexpected(RosterEditError::Kind::SessionNotFound);
    // The session is checked before the room, so a command with both wrong reports
    // SessionNotFound.
    if (school.find_room(c.room_id) == nullptr) return unexpected(RosterEditError::Kind::RoomNotFound);
    return RosterEditEvent::RoomChanged{std::move(key), c.room_id};
  }

  EditResult<RosterEditEvent> operator()(const RosterEditCommand::AssignOnCall& c) const {
    // The slot must match a bell slot exactly. The event carries the schedule's full
    // RosteringSlot, so applying it later needs no school.
    QUORVEL_TRY_ASSIGN(slot, bell_slot(school, c.slot));
    const auto* on_call = sessions::on_call_session(roster, slot.day_of_week, slot.start);
    // A slot without an on-call session passes this check, because applying the event creates that
    // session.
    if (on_call != nullptr && sessions::lists(on_call->teacher_ids, c.teacher_id)) {
      return unexpected(RosterEditError::Kind::AlreadyOnCall);
    }
    return RosterEditEvent::OnCallAssigned{std::move(slot), c.teacher_id};
  }

  EditResult<RosterEditEvent> operator()(const RosterEditCommand::UnassignOnCall& c) const {
    // Unassigning never consults the bell schedule. Only the start text is parsed, and the lookup
    // is by day and start in the roster.
    QUORVEL_TRY_ASSIGN(start, read_time(c.slot.start));
    const auto* on_call = sessions::on_call_session(roster, c.slot.day_of_week, start);
    if (on_call == nullptr || !sessions::lists(on_call->teacher_ids, c.teacher_id)) {
      return unexpected(RosterEditError::Kind::NotOnCall);
    }
    return RosterEditEvent::OnCallUnassigned{c.slot.day_of_week, start, c.teacher_id};
  }

  EditResult<RosterEditEvent> operator()(const RosterEditCommand::AssignComplementary& c) const {
    // The activity is checked before the slot texts are parsed, so an unknown activity is reported
    // even when a time is unreadable.
    if (school.find_complementary_activity(c.activity_id) == nullptr) {
      return unexpected(RosterEditError::Kind::ActivityNotFound);
    }
    QUORVEL_TRY_ASSIGN(slot, bell_slot(school, c.slot));
    if (sessions::complementary_session_of(roster, c.activity_id, slot.day_of_week, slot.start, c.teacher_id) !=
        nullptr) {
      return unexpected(RosterEditError::Kind::ActivityAlreadyAssigned);
    }
    return RosterEditEvent::ComplementaryAssigned{std::move(slot), c.teacher_id, c.activity_id};
  }

  EditResult<RosterEditEvent> operator()(const RosterEditCommand::UnassignComplementary& c) const {
    QUORVEL_TRY_ASSIGN(start, read_time(c.slot.start));
    if (sessions::complementary_session_of(roster, c.activity_id, c.slot.day_of_week, start, c.teacher_id) == nullptr) {
      return unexpected(RosterEditError::Kind::ComplementarySessionNotFound);
    }
    return RosterEditEvent::ComplementaryUnassigned{c.slot.day_of_week, start, c.teacher_id, c.activity_id};
  }
};

}  // namespace

EditResult<RosterEditEvent> resolve_roster_edit(const School& school, const RosterSolution& roster,
                                                const RosterEditCommand& command) {
  return std::visit(Resolve{school, roster}, command.variant);
}

EditResult<RosterSessionKey> resolve_session_ref(const RosterSessionRef& ref) {
  if (const auto* assignment = ref.get_if<RosterSessionRef::Assignment>()) {
    QUORVEL_TRY_ASSIGN(start, read_time(assignment->slot.start));
    return RosterSessionKey::Assignment{assignment->class_group_id, assignment->subject_id,
                                        assignment->slot.day_of_week, start};
  }
  // Any reference that is not an Assignment is read as an ElectiveSubject. Unlike bell_slot,
  // neither branch checks the slot against the schedule.
  const auto& elective = *ref.get_if<RosterSessionRef::ElectiveSubject>();
  QUORVEL_TRY_ASSIGN(start, read_time(elective.slot.start));
  return RosterSessionKey::ElectiveSubject{elective.block_id, elective.subject_id, elective.slot.day_of_week, start};
}

EditResult<RosteringSlot> bell_slot(const School& school, const SlotRef& slot) {
  QUORVEL_TRY_ASSIGN(start, read_time(slot.start));
  QUORVEL_TRY_ASSIGN(end, read_time(slot.end));
  // This is a linear scan, and the first slot with equal day, start and end wins. Its on-call
  // requirement, kind and turn are copied from the schedule, not taken from the request.
  for (const school::TimeSlot* t : school.schedule().time_slots()) {
    if (t->day_of_week == slot.day_of_week && t->start_time == start && t->end_time == end) {
      return RosteringSlot{t->day_of_week, t->start_time, t->end_time, t->on_call_teachers_required,
                           t->kind,        t->turn_id};
    }
  }
  return unexpected(RosterEditError::Kind::TimeSlotNotFound);
}

std::optional<Uuid> session_room(const RosterSolution& roster, const RosterSessionKey& key) {
  // The pointer from room_of becomes a copied value, with nullopt standing for a missing session.
  const Uuid* room = sessions::room_of(roster, key);
  if (room == nullptr) return std::nullopt;
  return *room;
}

}  // namespace quorvel_application::roster_edit
