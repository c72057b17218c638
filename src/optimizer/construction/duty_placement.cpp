/*
 * Sets to true, in `chosen`, model variables for complementary activities and on-call duties, on
 * top of those already chosen. One TeacherTime is seeded from the variables already chosen and
 * records each (slot, teacher) taken and each teacher's count against the weekly maximum. Every
 * placement goes through its can_take and take, so later steps see earlier ones. Activities come
 * first, their kept hours before the greedy rounds, and they consult OnCallSupply to leave each
 * slot its cover. On-call duties follow, chosen by a maximum flow over what is still free.
 */
#include "optimizer/construction/duty_placement.hpp"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/push_relabel_max_flow.hpp>

#include <algorithm>
#include <limits>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "optimizer/model/variable_walks.hpp"

namespace quorvel_optimizer::construction {

namespace {

using quorvel_domain::school::TeacherSlotAvoidanceLevel;

// Edge bundle read by push_relabel_max_flow: the capacity, the residual capacity it writes back,
// and the paired reverse edge.
struct Arc {
  std::int64_t capacity = 0;
  std::int64_t residual = 0;
  boost::adjacency_list_traits<boost::vecS, boost::vecS, boost::directedS>::edge_descriptor reverse;
};
using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property, Arc>;
using Vertex = Graph::vertex_descriptor;

class TeacherTime {
 public:
  // Keeps a reference to the model's per-teacher slot index, so `variables` must outlive this
  // object; a set weekly maximum below 1 is raised to 1.
  TeacherTime(const WeeklyRosteringArgs& args, const Variables& variables, const std::vector<bool>& chosen)
      : index_(variables.slot_index.by_teacher) {
    for (const auto& avoidance : args.teacher_slot_avoidances) {
      // Only the Blocked level forbids a slot here; other avoidance levels leave it free.
      if (avoidance.level == TeacherSlotAvoidanceLevel::Blocked)
        blocked_.insert({avoidance.slot, avoidance.teacher_id});
    }
    const auto& cap = args.objectives.max_weekly_in_school_slots;
    if (cap.enabled) cap_ = std::max<std::int64_t>(cap.maximum, 1);
    // Any true literal under a (slot, teacher) key marks that pair busy and counts it toward the
    // teacher's week.
    for (const auto& [key, literals] : index_) {
      if (std::ranges::any_of(literals, [&](BoolVar v) { return is_true(chosen, v); })) take(key);
    }
  }

  // A negative or out-of-range index reads as false, just as choose ignores it.
  static bool is_true(const std::vector<bool>& chosen, BoolVar v) {
    return v.index >= 0 && static_cast<std::size_t>(v.index) < chosen.size() &&
           chosen[static_cast<std::size_t>(v.index)];
  }

  // Free, not Blocked, and below the weekly maximum.
  bool can_take(const RosteringSlot& slot, const Uuid& teacher) const {
    const SlotResource key{slot, teacher};
    if (busy_.contains(key) || blocked_.contains(key)) return false;
    const auto occupied = occupied_.find(teacher);
    return (occupied == occupied_.end() ? 0 : occupied->second) < cap_;
  }
  void take(const SlotResource& key) {
    // A pair that is already busy is not counted a second time.
    if (busy_.insert(key).second) ++occupied_[key.id];
  }
  // Slots the weekly maximum still leaves the teacher.
  std::int64_t room_left(const Uuid& teacher) const {
    const auto found = occupied_.find(teacher);
    // Example: a cap of 10 with 7 taken leaves 3; with 12 taken it leaves 0.
    return std::max<std::int64_t>(0, cap_ - (found == occupied_.end() ? 0 : found->second));
  }

 private:
  const SlotResourceMap<std::vector<BoolVar>>& index_;
  std::unordered_set<SlotResource, SlotResourceHash> busy_;
  std::unordered_set<SlotResource, SlotResourceHash> blocked_;
  std::unordered_map<Uuid, std::int64_t> occupied_;
  // Far above any week, and small enough to add up in a flow.
  std::int64_t cap_ = std::numeric_limits<std::int32_t>::max();
};

void choose(std::vector<bool>& chosen, BoolVar v) {
  if (v.index >= 0 && static_cast<std::size_t>(v.index) < chosen.size())
    chosen[static_cast<std::size_t>(v.index)] = true;
}

// Who may be on call in each slot, and how many the slot requires.
class OnCallSupply {
 public:
  OnCallSupply(const WeeklyRosteringArgs& args, const Variables& variables) {
    // try_emplace keeps the first requirement when a slot is listed twice.
    for (const RosteringSlot& slot : args.slots) required_.try_emplace(slot, slot.on_call_teachers_required);
    for (const OnCallVariable& duty : variables.on_call_sessions) candidates_[duty.slot].push_back(duty.teacher_id);
  }
  // Whether the slot keeps enough free candidates for its cover once
  // `teachers` are taken there.
  bool spares(const RosteringSlot& slot, std::span<const Uuid> teachers, const TeacherTime& time) const {
    const auto required = required_.find(slot);
    const auto candidates = candidates_.find(slot);
    // A slot with no requirement or no on-call candidates never blocks a placement.
    if (required == required_.end() || required->second < 1 || candidates == candidates_.end()) return true;
    std::int64_t free = 0;
    for (const Uuid& teacher : candidates->second) {
      // Example: 2 required, candidates A, B and C, A busy and `teachers` holding B: only C
      // counts, and 1 < 2 refuses the slot.
      if (time.can_take(slot, teacher) && std::ranges::find(teachers, teacher) == teachers.end()) ++free;
    }
    return free >= required->second;
  }

 private:
  SlotMap<std::int32_t> required_;
  SlotMap<std::vector<Uuid>> candidates_;
};

// Up to `hours` of the slot variables in which every teacher can take part:
// spread over the days, then doubling up on one, both leaving each slot the
// teachers its on-call cover needs; last wherever the teachers are free.
void place_hours(std::span<const SlotVariable> slot_vars, std::span<const Uuid> teachers, std::uint32_t hours,
                 const OnCallSupply& supply, TeacherTime& time, std::vector<bool>& chosen) {
  std::unordered_map<DayNumber, int> per_day;
  std::uint32_t given = 0;
  // Round 0 takes at most one slot per day and round 1 doubles up, both only where the cover is
  // spared; round 2 drops the cover check. Example: 3 hours over Mon1, Mon2 and Tue1 give Mon1 and
  // Tue1 in round 0, then Mon2 in round 1.
  for (int round = 0; given < hours && round < 3; ++round) {
    for (const SlotVariable& slot_var : slot_vars) {
      if (given == hours) break;
      // This also skips slots taken in an earlier round of the same call.
      if (TeacherTime::is_true(chosen, slot_var.var)) continue;
      if (round == 0 && per_day[day_number(slot_var.slot)] > 0) continue;
      if (!std::ranges::all_of(teachers, [&](const Uuid& t) { return time.can_take(slot_var.slot, t); })) continue;
      if (round < 2 && !supply.spares(slot_var.slot, teachers, time)) continue;
      choose(chosen, slot_var.var);
      for (const Uuid& t : teachers) time.take({slot_var.slot, t});
      ++per_day[day_number(slot_var.slot)];
      ++given;
    }
  }
}

// The kept hours before any other: an activity placed greedily could take
// the slot kept for another that shares a teacher with it.
std::vector<std::uint32_t> place_kept_hours(const Variables& variables, std::span<const KeptHour> kept,
                                            const OnCallSupply& supply, TeacherTime& time,
                                            std::vector<bool>& chosen) {
  std::vector<std::uint32_t> given(variables.complementary.size(), 0);
  for (const KeptHour& hour : kept) {
    if (hour.activity >= variables.complementary.size()) continue;
    const auto* together = std::get_if<ComplementaryVariable::Together>(&variables.complementary[hour.activity].variant);
    // The count never passes the activity's weekly hours, which keeps weekly_hours - given in
    // place_activities from wrapping around.
    if (!together || given[hour.activity] >= together->weekly_hours) continue;
    const auto slot_var = std::ranges::find_if(together->slot_vars,
                                               [&](const SlotVariable& v) { return v.slot == hour.slot; });
    if (slot_var == together->slot_vars.end() || TeacherTime::is_true(chosen, slot_var->var)) continue;
    const std::span<const Uuid> teachers = together->teacher_ids;
    if (!std::ranges::all_of(teachers, [&](const Uuid& t) { return time.can_take(hour.slot, t); }) ||
        !supply.spares(hour.slot, teachers, time)) {
      // A kept hour that cannot be placed here is left to the greedy rounds.
      continue;
    }
    choose(chosen, slot_var->var);
    for (const Uuid& t : teachers) time.take({hour.slot, t});
    ++given[hour.activity];
  }
  return given;
}

void place_activities(const WeeklyRosteringArgs& args, const Variables& variables, std::span<const KeptHour> kept,
                      TeacherTime& time, std::vector<bool>& chosen) {
  const OnCallSupply supply(args, variables);
  const std::vector<std::uint32_t> given = place_kept_hours(variables, kept, supply, time, chosen);
  for (std::size_t a = 0; a < variables.complementary.size(); ++a) {
    const ComplementaryVariable& activity = variables.complementary[a];
    if (const auto* together = std::get_if<ComplementaryVariable::Together>(&activity.variant)) {
      place_hours(together->slot_vars, together->teacher_ids, together->weekly_hours - given[a], supply, time,
                  chosen);
      continue;
    }
    // Each teacher of an independent activity is placed alone, for the full weekly hours, on that
    // teacher's own slot variables; kept hours count only for Together activities.
    const auto& independent = std::get<ComplementaryVariable::Independent>(activity.variant);
    for (const auto& teacher : independent.per_teacher) {
      place_hours(teacher.slot_vars, std::span<const Uuid>(&teacher.teacher_id, 1), independent.weekly_hours, supply,
                  time, chosen);
    }
  }
}

// The most on-call cover the free teachers can give, as a maximum flow:
// each slot asks for its required teachers, each teacher gives a slot at
// most once, in a turn at most what they owe there, and in the week at most
// what the weekly maximum leaves them.
class CoverFlow {
 public:
  int add_node() {
    const auto node = static_cast<int>(boost::add_vertex(graph_));
    return node;
  }
  // An arc and its reverse; returns the arc.
  Graph::edge_descriptor add_arc(int from, int to, std::int64_t capacity) {
    // The max-flow routine needs each edge paired with a reverse edge of capacity 0 for its
    // residual graph.
    const auto arc = boost::add_edge(static_cast<Vertex>(from), static_cast<Vertex>(to), graph_).first;
    const auto reverse = boost::add_edge(static_cast<Vertex>(to), static_cast<Vertex>(from), graph_).first;
    graph_[arc] = {capacity, 0, reverse};
    graph_[reverse] = {0, 0, arc};
    return arc;
  }
  void run(int source, int sink) {
    boost::push_relabel_max_flow(graph_, static_cast<Vertex>(source), static_cast<Vertex>(sink),
                                 boost::get(&Arc::capacity, graph_), boost::get(&Arc::residual, graph_),
                                 boost::get(&Arc::reverse, graph_), boost::get(boost::vertex_index, graph_));
  }
  // Flow on an arc is its capacity minus its residual; offer arcs have capacity 1, so an offer
  // that carries anything holds its one unit.
  bool carries(Graph::edge_descriptor arc) const { return graph_[arc].capacity - graph_[arc].residual > 0; }

 private:
  Graph graph_;
};

void place_on_call(const WeeklyRosteringArgs& args, const Variables& variables, TeacherTime& time,
                   std::vector<bool>& chosen) {
  CoverFlow flow;
  // Flow runs from the source to each slot node (capacity: its requirement), from there to a
  // (teacher, turn) node per offer (capacity 1), then to the teacher node (what is owed in that
  // turn), then to the sink (the weekly room left).
  const int source = flow.add_node();
  const int sink = flow.add_node();
  std::unordered_map<Uuid, int> teacher_node;
  std::map<std::pair<Uuid, Uuid>, int> turn_node;  // (teacher, turn), in a fixed order
  for (const auto& teacher : args.teachers) {
    // A teacher listed twice gets one node and one set of turns.
    if (teacher_node.contains(teacher.id)) continue;
    const int node = flow.add_node();
    teacher_node.emplace(teacher.id, node);
    flow.add_arc(node, sink, time.room_left(teacher.id));
    for (const auto& [turn, owed] : teacher.on_call_by_turn) {
      // Turns owed nothing get no node, so offers in those turns are dropped below.
      if (owed < 1) continue;
      const int owing = flow.add_node();
      turn_node.emplace(std::pair{teacher.id, turn}, owing);
      flow.add_arc(owing, node, owed);
    }
  }
  SlotMap<std::vector<const OnCallVariable*>> duties_at;
  for (const OnCallVariable& duty : variables.on_call_sessions) duties_at[duty.slot].push_back(&duty);
  std::vector<std::pair<Graph::edge_descriptor, const OnCallVariable*>> offers;
  SlotMap<bool> seen;
  for (const RosteringSlot& slot : args.slots) {
    // Slots without a requirement or a turn, and repeats of a slot already seen, are skipped; a
    // repeat would add its demand twice.
    if (slot.on_call_teachers_required < 1 || !slot.turn_id || !seen.try_emplace(slot, true).second) continue;
    const auto found = duties_at.find(slot);
    if (found == duties_at.end()) continue;
    const int asking = flow.add_node();
    flow.add_arc(source, asking, slot.on_call_teachers_required);
    for (const OnCallVariable* duty : found->second) {
      const auto owing = turn_node.find({duty->teacher_id, *slot.turn_id});
      // Offers leave out duties already chosen and slots the teacher can no longer take after the
      // activities.
      if (owing == turn_node.end() || TeacherTime::is_true(chosen, duty->var) ||
          !time.can_take(duty->slot, duty->teacher_id)) {
        continue;
      }
      offers.emplace_back(flow.add_arc(asking, owing->second, 1), duty);
    }
  }
  flow.run(source, sink);
  for (const auto& [arc, duty] : offers) {
    // Because room_left capped each teacher's arc to the sink, the duties taken here stay within
    // the weekly maximum.
    if (!flow.carries(arc)) continue;
    choose(chosen, duty->var);
    time.take({duty->slot, duty->teacher_id});
  }
}

}  // namespace

void place_duties(const WeeklyRosteringArgs& args, const Variables& variables, std::span<const KeptHour> kept,
                  std::vector<bool>& chosen) {
  // Activities are placed before on-call duty so that the flow sees the teachers they occupy.
  TeacherTime time(args, variables, chosen);
  place_activities(args, variables, kept, time, chosen);
  place_on_call(args, variables, time, chosen);
}

}  // namespace quorvel_optimizer::construction
