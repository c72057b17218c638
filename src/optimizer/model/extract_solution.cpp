/*
 * Turns a solver response into a RosterSolution. extract_solution always copies the status and
 * figures, and reads sessions only for Optimal or Feasible results. extract_sessions first runs
 * assign_pooled_rooms, which groups each placed pooled session by slot and lets match_slot give
 * out generic rooms greedily. It then reads class sessions, elective subjects, on-call duties and
 * complementary activities in variable order. One DedicatedRooms set, shared by class sessions and
 * elective subjects, gives each dedicated room in a slot to the first session that claims it.
 */
#include "optimizer/model/extract_solution.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace quorvel_optimizer {

namespace {

using operations_research::sat::CpSolverStatus;
using quorvel_application::roster::RosterCalculationStatus;
using quorvel_application::roster::RosteredAssignment;
using quorvel_application::roster::RosteredComplementarySession;
using quorvel_application::roster::RosteredElectiveSession;
using quorvel_application::roster::RosteredElectiveSubjectSession;
using quorvel_application::roster::RosteredOnCallSession;

RosterCalculationStatus status_of(CpSolverStatus status) {
  switch (status) {
    case operations_research::sat::OPTIMAL:
      return RosterCalculationStatus::Optimal;
    case operations_research::sat::FEASIBLE:
      return RosterCalculationStatus::Feasible;
    case operations_research::sat::INFEASIBLE:
      return RosterCalculationStatus::Infeasible;
    // Every status other than the three listed becomes Unknown, and extract_solution then reads no
    // sessions.
    default:
      return RosterCalculationStatus::Unknown;
  }
}

// (position of the block, position in its subject_vars)
using ElectivePlace = std::pair<std::size_t, std::size_t>;

struct ElectivePlaceHash {
  std::size_t operator()(const ElectivePlace& place) const noexcept {
    // The two positions are combined as first times 31 plus second; a collision only lengthens a
    // lookup.
    return std::hash<std::size_t>{}(place.first) * 31 + std::hash<std::size_t>{}(place.second);
  }
};

struct PooledRoomAssignment {
  // Keyed by position in variables.class_sessions, which is how extract_sessions finds a class
  // session's room.
  std::unordered_map<std::size_t, Uuid> class_rooms;
  // Keyed by (block position, subject position), matching the loops in assign_pooled_rooms and
  // extract_sessions.
  std::unordered_map<ElectivePlace, Uuid, ElectivePlaceHash> elective_rooms;
};

struct RoomRequest {
  bool is_class = false;
  std::size_t position = 0;  // in class_sessions, or of the block
  std::size_t subject_position = 0;
  std::int64_t students = 0;
  Uuid first_id;   // class group, or subject
  Uuid second_id;  // subject, or teacher
  std::optional<Uuid> preferred_room;
  std::optional<Uuid> granted;
};

// Larger groups are seated first; at equal size a class comes before an elective subject, and the
// ids then give a fixed order: two 25-student requests put the class first.
bool seated_first(const RoomRequest& a, const RoomRequest& b) {
  if (a.students != b.students) return a.students > b.students;
  if (a.is_class != b.is_class) return a.is_class;
  if (a.first_id != b.first_id) return a.first_id < b.first_id;
  return a.second_id < b.second_id;
}

// Every other waiting request still finds a room when both lists are
// matched largest to largest.
bool rest_fits(const std::vector<RoomRequest>& requests, std::size_t placed, const std::vector<GenericRoom>& free,
               std::size_t taken) {
  // The requests being seated are every other request not yet granted; the free rooms are every
  // room except the one about to be taken.
  std::vector<std::int64_t> demands;
  for (std::size_t k = 0; k < requests.size(); ++k) {
    if (k != placed && !requests[k].granted) demands.push_back(requests[k].students);
  }
  std::vector<std::int64_t> capacities;
  for (std::size_t k = 0; k < free.size(); ++k) {
    if (k != taken) capacities.push_back(free[k].capacity);
  }
  // With more waiting requests than rooms the check fails, so no preferred room is granted in a
  // slot that is already short of rooms.
  if (demands.size() > capacities.size()) return false;
  std::ranges::sort(demands, std::greater{});
  std::ranges::sort(capacities, std::greater{});
  // Matching sorted lists largest to largest: demands {30, 20} against capacities {25, 35} become
  // {30, 20} and {35, 25}, and both fit.
  for (std::size_t k = 0; k < demands.size(); ++k) {
    if (demands[k] > capacities[k]) return false;
  }
  return true;
}

void match_slot(std::vector<RoomRequest>& requests, const std::vector<GenericRoom>& generic_rooms) {
  // Sorting first means larger groups claim their preferred rooms before smaller ones.
  std::ranges::sort(requests, seated_first);
  std::vector<GenericRoom> free = generic_rooms;
  for (std::size_t k = 0; k < requests.size() && !free.empty(); ++k) {
    RoomRequest& request = requests[k];
    if (!request.preferred_room) continue;
    const auto room = std::ranges::find_if(free, [&](const GenericRoom& r) {
      return r.room_id == *request.preferred_room && r.capacity >= request.students;
    });
    // A preferred room that is taken or too small is not an error; the request simply waits for
    // the second pass.
    if (room == free.end()) continue;
    const auto taken = static_cast<std::size_t>(room - free.begin());
    // A preferred room is given only when every remaining request can still be seated without it.
    if (!rest_fits(requests, k, free, taken)) continue;
    request.granted = room->room_id;
    free.erase(room);
  }
  // Remaining rooms go largest first, with ties broken by id, so the second pass pairs large
  // groups with large rooms.
  std::ranges::sort(free, [](const GenericRoom& a, const GenericRoom& b) {
    return a.capacity != b.capacity ? a.capacity > b.capacity : a.room_id < b.room_id;
  });
  std::size_t cursor = 0;
  std::optional<std::size_t> refused_room;  // offered again to the next request
  // Requests keep their seated_first order; the cursor moves only when a new room is offered, and
  // a room that was too small is offered to the next request.
  for (RoomRequest& request : requests) {
    if (request.granted) continue;
    std::size_t room = 0;
    if (refused_room) {
      room = *refused_room;
    } else {
      // Once every room has been offered, the remaining requests stay without a room.
      if (cursor == free.size()) break;
      room = cursor++;
    }
    // Rooms {40, 25} against requests 50, 30, 20: 40 is refused by 50 and then goes to 30, and 25
    // goes to 20, leaving 50 without a room.
    if (free[room].capacity >= request.students) {
      request.granted = free[room].room_id;
      refused_room.reset();
    } else {
      refused_room = room;
    }
  }
}

// Only placed sessions whose room choice is Pooled become requests, and only class sessions can
// carry a preferred room, looked up by their class group.
PooledRoomAssignment assign_pooled_rooms(const CpSolverResponse& response, const Variables& variables) {
  SlotMap<std::vector<RoomRequest>> by_slot;
  for (std::size_t k = 0; k < variables.class_sessions.size(); ++k) {
    const ClassSessionVariable& session = variables.class_sessions[k];
    const auto* pooled = std::get_if<RoomChoice::Pooled>(&session.room.variant);
    if (pooled == nullptr || !session.var.solution_value(response)) continue;
    RoomRequest request{.is_class = true,
                        .position = k,
                        .students = pooled->students,
                        .first_id = session.class_group_id,
                        .second_id = session.subject_id,
                        .preferred_room = std::nullopt,
                        .granted = std::nullopt};
    if (const auto preferred = variables.preferred_rooms.find(session.class_group_id);
        preferred != variables.preferred_rooms.end()) {
      request.preferred_room = preferred->second;
    }
    by_slot[session.slot].push_back(request);
  }
  for (std::size_t b = 0; b < variables.elective_blocks.size(); ++b) {
    const auto& subject_vars = variables.elective_blocks[b].subject_vars;
    for (std::size_t s = 0; s < subject_vars.size(); ++s) {
      const ElectiveSubjectVariable& subject = subject_vars[s];
      const auto* pooled = std::get_if<RoomChoice::Pooled>(&subject.room.variant);
      if (pooled == nullptr || !subject.var.solution_value(response)) continue;
      by_slot[subject.slot].push_back(RoomRequest{.is_class = false,
                                                  .position = b,
                                                  .subject_position = s,
                                                  .students = pooled->students,
                                                  .first_id = subject.subject_id,
                                                  .second_id = subject.teacher_id,
                                                  .preferred_room = std::nullopt,
                                                  .granted = std::nullopt});
    }
  }
  PooledRoomAssignment assignment;
  // Each slot is matched on its own against the full list of generic rooms, since rooms are free
  // again in every slot.
  for (auto& [slot, requests] : by_slot) {
    match_slot(requests, variables.generic_rooms);
    for (const RoomRequest& request : requests) {
      if (!request.granted) continue;
      if (request.is_class) {
        assignment.class_rooms.emplace(request.position, *request.granted);
      } else {
        assignment.elective_rooms.emplace(ElectivePlace{request.position, request.subject_position}, *request.granted);
      }
    }
  }
  return assignment;
}

// The (slot, dedicated room) pairs already given to a session: the first
// session to claim one keeps it.
class DedicatedRooms {
 public:
  // The insert succeeds only the first time a pair is seen, so later sessions asking for the same
  // room in the same slot are refused.
  bool claim(const RosteringSlot& slot, const Uuid& room) { return used_.insert(SlotResource{slot, room}).second; }

 private:
  std::unordered_set<SlotResource, SlotResourceHash> used_;
};

// The room of a placed session, or none when it cannot have one.
template <typename PooledLookup>
std::optional<Uuid> room_of(const RoomChoice& choice, const RosteringSlot& slot, DedicatedRooms& dedicated,
                            const PooledLookup& pooled_room) {
  // A dedicated room is claimed for this slot; if an earlier session already holds it, this
  // session gets no room.
  if (const auto* room = std::get_if<RoomChoice::Dedicated>(&choice.variant)) {
    if (!dedicated.claim(slot, room->room_id)) return std::nullopt;
    return room->room_id;
  }
  // Any choice that is not Dedicated goes through the pooled lookup, which is called only here.
  return pooled_room();
}

template <typename Map, typename Key>
std::optional<Uuid> find_room(const Map& rooms, const Key& key) {
  // A pooled session that match_slot left without a room has no entry, so it gets none.
  const auto found = rooms.find(key);
  if (found == rooms.end()) return std::nullopt;
  return found->second;
}

// Groups teacher ids by slot in the order the slots first appear.
class TeachersBySlot {
 public:
  void add(const RosteringSlot& slot, const Uuid& teacher) {
    // index_ stores each slot's position in groups_, so teachers of one slot stay together and
    // slots keep the order in which they first appear.
    const auto [entry, inserted] = index_.try_emplace(slot, groups_.size());
    if (inserted) groups_.emplace_back(slot, std::vector<Uuid>{});
    groups_[entry->second].second.push_back(teacher);
  }
  // A mutable reference is returned so that callers can move the teacher lists out instead of
  // copying them.
  std::vector<std::pair<RosteringSlot, std::vector<Uuid>>>& groups() { return groups_; }

 private:
  SlotMap<std::size_t> index_;
  std::vector<std::pair<RosteringSlot, std::vector<Uuid>>> groups_;
};

void extract_sessions(const CpSolverResponse& response, const Variables& variables, RosterSolution& roster) {
  const PooledRoomAssignment pooled = assign_pooled_rooms(response, variables);
  DedicatedRooms dedicated;

  // Class sessions are read before elective subjects, so they win any dedicated room that both
  // want in one slot.
  for (std::size_t k = 0; k < variables.class_sessions.size(); ++k) {
    const ClassSessionVariable& session = variables.class_sessions[k];
    if (!session.var.solution_value(response)) continue;
    const auto room = room_of(session.room, session.slot, dedicated, [&] { return find_room(pooled.class_rooms, k); });
    if (!room) continue;
    roster.assignments.push_back(RosteredAssignment{session.class_group_id, session.subject_id, session.teacher_id,
                                                    session.co_teacher_id, *room, session.slot});
  }

  for (std::size_t b = 0; b < variables.elective_blocks.size(); ++b) {
    const ElectiveBlockVariables& block = variables.elective_blocks[b];
    for (const SlotVariable& meeting : block.slot_vars) {
      if (!meeting.var.solution_value(response)) continue;
      // One elective session is recorded for each placed meeting of a block, even if none of its
      // subjects ends up with a room.
      RosteredElectiveSession session{block.block_id, meeting.slot, block.class_group_ids, {}};
      for (std::size_t s = 0; s < block.subject_vars.size(); ++s) {
        const ElectiveSubjectVariable& subject = block.subject_vars[s];
        // Subject variables are matched to this meeting by slot; only the placed ones are
        // considered.
        if (subject.slot != meeting.slot || !subject.var.solution_value(response)) continue;
        const auto room = room_of(subject.room, subject.slot, dedicated, [&] {
          return find_room(pooled.elective_rooms, ElectivePlace{b, s});
        });
        if (!room) continue;
        session.subject_sessions.push_back(
            RosteredElectiveSubjectSession{subject.subject_id, subject.teacher_id, subject.co_teacher_id, *room});
      }
      roster.elective_sessions.push_back(std::move(session));
    }
  }

  TeachersBySlot on_call;
  for (const OnCallVariable& duty : variables.on_call_sessions) {
    if (duty.var.solution_value(response)) on_call.add(duty.slot, duty.teacher_id);
  }
  // Each slot with at least one chosen duty becomes one on-call session listing its teachers.
  for (auto& [slot, teachers] : on_call.groups()) {
    roster.on_call_sessions.push_back(RosteredOnCallSession{slot, std::move(teachers)});
  }

  for (const ComplementaryVariable& activity : variables.complementary) {
    // Independent activities are grouped by slot across their teachers, so teachers who share a
    // slot appear in one session.
    if (const auto* independent = std::get_if<ComplementaryVariable::Independent>(&activity.variant)) {
      TeachersBySlot placed;
      for (const auto& teacher : independent->per_teacher) {
        for (const SlotVariable& slot_var : teacher.slot_vars) {
          if (slot_var.var.solution_value(response)) placed.add(slot_var.slot, teacher.teacher_id);
        }
      }
      for (auto& [slot, teachers] : placed.groups()) {
        roster.complementary_sessions.push_back(
            RosteredComplementarySession{independent->activity_id, slot, std::move(teachers)});
      }
      continue;
    }
    const auto& together = std::get<ComplementaryVariable::Together>(activity.variant);
    // A Together activity yields one session per placed slot, always with its full teacher list.
    for (const SlotVariable& slot_var : together.slot_vars) {
      if (!slot_var.var.solution_value(response)) continue;
      roster.complementary_sessions.push_back(
          RosteredComplementarySession{together.activity_id, slot_var.slot, together.teacher_ids});
    }
  }
}

}  // namespace

RosterSolution extract_solution(const CpSolverResponse& response, const Variables& variables, double ideal_objective,
                                double worst_objective) {
  RosterSolution roster;
  // The status and figures are copied whatever the status, so an infeasible or unknown result
  // still reports them.
  roster.metadata.status = status_of(response.status());
  roster.metadata.objective_value = response.objective_value();
  roster.metadata.best_objective_bound = response.best_objective_bound();
  roster.metadata.elapsed_secs = response.wall_time();
  roster.metadata.ideal_objective = ideal_objective;
  roster.metadata.worst_objective = worst_objective;
  if (roster.metadata.status == RosterCalculationStatus::Optimal ||
      roster.metadata.status == RosterCalculationStatus::Feasible) {
    extract_sessions(response, variables, roster);
  }
  return roster;
}

}  // namespace quorvel_optimizer
