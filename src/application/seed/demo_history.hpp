#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "application/roster/roster_result_summary.hpp"
#include "application/roster/roster_solution.hpp"
#include "common/time.hpp"
#include "domain/school/events/school_event.hpp"
#include "domain/school/school.hpp"

namespace quorvel_application::seed {

using quorvel_application::roster::RosterResultSummary;
using quorvel_application::roster::RosterSolution;
using quorvel_common::DateTime;
using quorvel_domain::school::School;
using quorvel_domain::school::events::SchoolEvent;

// Every change of the demo history is recorded under this actor.
inline constexpr std::string_view kDemoActor = "Datos de ejemplo";

// One history entry to record, with its time (UTC) and actor.
struct DemoEvent {
  SchoolEvent event;
  DateTime at;
  std::string actor;
};

// One stored solve: the roster, its summary and the school version both
// belong to (held three times, equal each time).
struct DemoRoster {
  RosterSolution solution;
  RosterResultSummary summary;
  std::uint64_t version = 0;
};

// The events in the order they are to be recorded (the first becomes
// version 1), the rosters in the order they are to be stored. Both empty
// or both full.
struct DemoHistory {
  std::vector<DemoEvent> events;
  std::vector<DemoRoster> rosters;
};

// A short made-up past for a freshly built demo school: twelve changes over
// the six days before `now`, one of them a restore, and three solves with
// their summaries, so that the history and the list of rosters are not
// empty on first sight. It only computes; the school given is not changed.
// Everything it refers to comes from that school; a school with fewer than
// one class group (its first with two requirements), two teachers, three
// subjects, one turn or three class slots gets nothing.
DemoHistory demo_history_and_rosters(const School& school, const DateTime& now);

// Applies `event` to the working school, ignoring the outcome (a refused
// event is still recorded, as replay would skip it), and appends it timed
// `minutes` before `now`.
void push_event(School& working, std::vector<DemoEvent>& events, const DateTime& now, std::int64_t minutes,
                SchoolEvent event);

}  // namespace quorvel_application::seed
