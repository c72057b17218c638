// The timing rules of a streamed pass, on a scripted session and a virtual
// clock: which solutions are published when, what every message carries,
// and the proofs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "optimizer/run/streamed_pass.hpp"
#include "solve_fakes.hpp"

namespace {

using quorvel_application::optimizer::ActivitySink;
using quorvel_application::optimizer::CancelFlag;
using quorvel_application::optimizer::ProgressSink;
using quorvel_application::optimizer::RosterActivity;
using quorvel_application::optimizer::RosterProgress;
using quorvel_application::optimizer::RosterProof;
using quorvel_optimizer::CpModelProto;
using quorvel_optimizer::CpSolverResponse;
using quorvel_optimizer::report_proof;
using quorvel_optimizer::run_streamed_pass;
using quorvel_optimizer::StreamState;
using solve_fakes::response;
using solve_fakes::Script;
using solve_fakes::ScriptedSession;
using solve_fakes::ScriptedSolver;
using testing::ElementsAre;
using testing::IsEmpty;

// Every message of a pass as one line, in the order sent.
struct Recorder {
  // Every progress, proof and publication line, in the order the pass sends them.
  std::vector<std::string> lines;
  // A progress line carries the solution index, the objective and the elapsed time, each formatted
  // through figure.
  ProgressSink progress = [this](const RosterProgress& p) {
    lines.push_back("progress " + std::to_string(p.solution_index) + " obj " + figure(p.objective_value) + " at " +
                    figure(p.elapsed_secs));
  };
  ActivitySink activity = [this](const RosterActivity& a) {
    // Only proofs are expected on this sink; any other variant makes std::get throw
    // std::bad_variant_access, which fails the test.
    const auto& proof = std::get<RosterActivity::ProofFound>(a.variant);
    lines.push_back(std::string(proof.proof == RosterProof::RuleMustBend ? "ruleMustBend" : "sessionMustDrop") +
                    " at " + figure(proof.elapsed_secs));
  };
  // The publication stands in for the snapshot and its repairs.
  quorvel_optimizer::Publication publish = [this](StreamState&, const CpSolverResponse& r, double elapsed) {
    // Stamped with the elapsed time the pass hands to the publication, which can be the watcher's
    // own clock rather than the solution's wall time.
    lines.push_back("publish obj " + figure(r.objective_value()) + " at " + figure(elapsed));
  };

  // Builds a fresh StreamState wired to this recorder's sinks; a test that reuses one state across
  // passes keeps its counts and offsets.
  StreamState stream() { return StreamState(progress, activity); }

  // Trims the six decimals std::to_string writes: 0.300000 becomes "0.3", and 90.000000 becomes
  // "90." and then "90".
  static std::string figure(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  }
};

// Delivers a solution found at `wall` seconds of the pass (the clock moves
// there first, waking the watcher on the way).
void solution(ScriptedSession& session, const quorvel_optimizer::SolutionConsumer& consumer, double wall,
              double objective, double bound = 0.0) {
  // The clock moves before delivery, so every watcher tick earlier than `wall` runs before the
  // solution is seen.
  session.clock().advance_to(wall);
  consumer(response(wall, objective, bound));
}

// Moves the clock to the search's end and builds the final response that the script returns.
CpSolverResponse finish(ScriptedSession& session, double wall, double objective, double bound = 0.0) {
  session.clock().advance_to(wall);
  return response(wall, objective, bound);
}

// The same for a solver that started `late` seconds into the pass, as a
// solver host does once it is up: CP-SAT's wall time counts from its own
// start, the pass's clock from the pass's.
void late_solution(ScriptedSession& session, const quorvel_optimizer::SolutionConsumer& consumer, double late,
                   double wall, double objective) {
  // The pass's clock stands at late + wall while the response reports wall alone; e.g. late 1.5
  // and wall 1.0 put the clock at 2.5 and the response at 1.0.
  session.clock().advance_to(late + wall);
  consumer(response(wall, objective, 0.0));
}

struct PassFixture : testing::Test {
  Recorder recorder;
  CancelFlag cancel;
  CpModelProto model;

  // Reusing `stream` across calls lets a test chain passes that share numbering and offsets.
  CpSolverResponse run(ScriptedSolver& solver, StreamState& stream, std::optional<std::int64_t> threshold = {},
                       std::optional<double> limit = {}) {
    return run_streamed_pass(model, limit, cancel, stream, threshold, recorder.publish, solver.runtime());
  }
  // Shortcut for one scripted session, a fresh stream and no time limit.
  CpSolverResponse run(Script script, std::optional<std::int64_t> threshold = {}) {
    ScriptedSolver solver({std::move(script)});
    StreamState stream = recorder.stream();
    return run(solver, stream, threshold);
  }
};

TEST_F(PassFixture, FirstSolutionIsPublishedAtOnceAndALaterOneWhenTwoSecondsHavePassed) {
  run([](ScriptedSession& s, const auto& consume) {
    // Published at once: nothing was published before it.
    solution(s, consume, 0.3, 90);
    solution(s, consume, 1.3, 80);  // held: 1 s after the publication
    return finish(s, 4.0, 80);
  });
  // The watcher wakes every 0.5 s of the pass; 2.5 is its first tick 2 s
  // after 0.3, and it stamps its own clock.
  EXPECT_THAT(recorder.lines, ElementsAre("progress 1 obj 90 at 0.3", "publish obj 90 at 0.3",
                                          "progress 2 obj 80 at 1.3", "publish obj 80 at 2.5"));
}

TEST_F(PassFixture, ASolverThatStartsLateKeepsPublicationsTwoSecondsApartAndTimesInOrder) {
  run([](ScriptedSession& s, const auto& consume) {
    late_solution(s, consume, 1.5, 0.2, 90);
    late_solution(s, consume, 1.5, 1.0, 80);  // held
    late_solution(s, consume, 1.5, 2.6, 70);  // held
    // Watcher ticks at 4.0 and 6.0 on the pass's clock, which are 2.5 and 4.5 on the solver's,
    // publish the held 80 and then the held 70.
    s.clock().advance_to(6.5);
    return response(5.0, 70, 0.0);
  });
  // Every figure is on CP-SAT's time: the watcher reads the pass's clock
  // less the solver's late start.
  EXPECT_THAT(recorder.lines,
              ElementsAre("progress 1 obj 90 at 0.2", "publish obj 90 at 0.2", "progress 2 obj 80 at 1",
                          "publish obj 80 at 2.5", "progress 3 obj 70 at 2.6", "publish obj 70 at 4.5"));
}

TEST_F(PassFixture, OnlyTheNewestHeldSolutionIsPublished) {
  run([](ScriptedSession& s, const auto& consume) {
    solution(s, consume, 0.1, 100);
    solution(s, consume, 0.6, 90);
    solution(s, consume, 0.7, 85);
    solution(s, consume, 0.8, 84);
    return finish(s, 3.0, 84);
  });
  // Ticks at 0.5 to 2.0 come less than 2 s after 0.1, so the 2.5 tick publishes only 84, the
  // newest held solution, and 90 and 85 are never sent.
  EXPECT_THAT(recorder.lines,
              ElementsAre("progress 1 obj 100 at 0.1", "publish obj 100 at 0.1", "progress 2 obj 90 at 0.6",
                          "progress 3 obj 85 at 0.7", "progress 4 obj 84 at 0.8", "publish obj 84 at 2.5"));
}

TEST_F(PassFixture, ASolutionTwoSecondsAfterThePublicationIsPublishedInlineAndDropsTheHeldOne) {
  run([](ScriptedSession& s, const auto& consume) {
    solution(s, consume, 0.2, 100);
    solution(s, consume, 1.9, 90);  // held
    // Delivered before the watcher's 2.5 tick: it is due itself.
    consume(response(2.2, 80, 0));
    return finish(s, 6.0, 80);
  });
  EXPECT_THAT(recorder.lines,
              ElementsAre("progress 1 obj 100 at 0.2", "publish obj 100 at 0.2", "progress 2 obj 90 at 1.9",
                          "progress 3 obj 80 at 2.2", "publish obj 80 at 2.2"));
}

TEST_F(PassFixture, ASolutionStillHeldWhenTheSearchEndsTooSoonIsNeverPublished) {
  run([](ScriptedSession& s, const auto& consume) {
    solution(s, consume, 0.4, 100);
    solution(s, consume, 1.0, 90);
    // The search ends at 1.6, before the held 90 falls due at 0.4 + 2 = 2.4.
    return finish(s, 1.6, 90);
  });
  EXPECT_THAT(recorder.lines,
              ElementsAre("progress 1 obj 100 at 0.4", "publish obj 100 at 0.4", "progress 2 obj 90 at 1"));
}

TEST_F(PassFixture, TheWatchersLastCycleAfterTheSearchPublishesAHeldSolutionThatIsDue) {
  run([](ScriptedSession& s, const auto& consume) {
    solution(s, consume, 0.1, 100);
    solution(s, consume, 1.0, 90);
    return finish(s, 2.3, 90);  // ticks at 0.5 .. 2.0 were all too early
  });
  // The last cycle runs at 2.3, the search's end, which is past 0.1 + 2 = 2.1, so the held 90 goes
  // out stamped 2.3.
  EXPECT_THAT(recorder.lines, ElementsAre("progress 1 obj 100 at 0.1", "publish obj 100 at 0.1",
                                          "progress 2 obj 90 at 1", "publish obj 90 at 2.3"));
}

TEST_F(PassFixture, MessagesOfALaterPassCarryTheOffsetAndNumberOnFromTheEarlierPass) {
  StreamState stream = recorder.stream();
  ScriptedSolver first({[](ScriptedSession& s, const auto& consume) {
    solution(s, consume, 0.5, 100);
    solution(s, consume, 0.9, 90);
    return finish(s, 1.0, 90);
  }});
  run(first, stream);
  // Times in the second pass are shifted by 10 s, so 0.25 is reported as 10.25.
  stream.elapsed_offset = 10.0;
  // Without this reset the second pass would still time its publications from the first pass's
  // snapshot at 0.5.
  stream.last_snapshot_at = -std::numeric_limits<double>::infinity();
  ScriptedSolver second({[](ScriptedSession& s, const auto& consume) {
    solution(s, consume, 0.25, 70);
    solution(s, consume, 1.0, 60);
    return finish(s, 4.0, 60);
  }});
  run(second, stream);
  EXPECT_THAT(recorder.lines,
              ElementsAre("progress 1 obj 100 at 0.5", "publish obj 100 at 0.5", "progress 2 obj 90 at 0.9",
                          "progress 3 obj 70 at 10.25", "publish obj 70 at 10.25", "progress 4 obj 60 at 11",
                          "publish obj 60 at 12.5"));
  // The count carries across passes, which is why the second pass numbers its solutions 3 and 4.
  EXPECT_EQ(stream.solutions_seen, 4u);
}

TEST_F(PassFixture, ProgressCarriesTheBoundAndTheReferenceFigures) {
  std::vector<RosterProgress> seen;
  ProgressSink progress = [&](const RosterProgress& p) { seen.push_back(p); };
  // The two extra figures are carried unchanged into every progress message as its last two
  // fields.
  StreamState stream(progress, recorder.activity, 1550, 9900);
  ScriptedSolver solver({[](ScriptedSession& s, const auto& consume) {
    solution(s, consume, 0.7, 4000, 1200);
    return finish(s, 1.0, 4000, 4000);
  }});
  run(solver, stream);
  ASSERT_EQ(seen.size(), 1u);
  // The bound is the solution's own 1200, not the final response's 4000, and the elapsed time is
  // the solution's 0.7.
  EXPECT_EQ(seen[0], (RosterProgress{1, 4000, 1200, 0.7, 1550, 9900}));
}

TEST_F(PassFixture, TheTimeLimitReachesTheSolverAndAnAbsentOneIsLeftOut) {
  ScriptedSolver solver({[](ScriptedSession& s, const auto&) { return finish(s, 0.1, 0); }});
  StreamState stream = recorder.stream();
  // The same solver serves both runs, and each run opens a new session, so sessions() holds two.
  run(solver, stream, {}, 36.0);
  run(solver, stream, {}, std::nullopt);
  ASSERT_EQ(solver.sessions().size(), 2u);
  EXPECT_EQ(solver.sessions()[0]->parameters().max_time_in_seconds(), 36.0);
  EXPECT_FALSE(solver.sessions()[1]->parameters().has_max_time_in_seconds());
}

TEST_F(PassFixture, ACancelledFlagStopsTheSessionBeforeTheSearchStarts) {
  // Cancelled before the pass starts, so the session is stopped before it can search.
  cancel.cancel();
  ScriptedSolver solver({[](ScriptedSession& s, const auto& consume) {
    solution(s, consume, 0.1, 50);  // the solver may still deliver what it has
    return finish(s, 0.2, 50);
  }});
  StreamState stream = recorder.stream();
  const CpSolverResponse result = run(solver, stream);
  EXPECT_TRUE(solver.sessions()[0]->stopped_before_solve());
  // The result is still the solver's final response, and its solution is published as usual.
  EXPECT_EQ(result.objective_value(), 50);
  EXPECT_THAT(recorder.lines, ElementsAre("progress 1 obj 50 at 0.1", "publish obj 50 at 0.1"));
}

TEST_F(PassFixture, ACancelDuringTheSearchStopsTheSessionAndItsRegistrationEndsWithThePass) {
  ScriptedSolver solver({[this](ScriptedSession& s, const auto& consume) {
    solution(s, consume, 0.1, 50);
    cancel.cancel();  // from the stop command's thread, in real life
    // The cancel reaches the running session at once, while the search is still under way.
    EXPECT_TRUE(s.stop_requested());
    return finish(s, 0.2, 50);
  }});
  StreamState stream = recorder.stream();
  run(solver, stream);
  EXPECT_TRUE(solver.sessions()[0]->stop_requested());
  // The stop came during the search, not before it began.
  EXPECT_FALSE(solver.sessions()[0]->stopped_before_solve());
}

// A publication that fails on the watcher's thread (memory running out
// while the snapshot is written) stops the search, and the pass fails with
// it once the search has ended, instead of the program.
TEST_F(PassFixture, AWatcherThatFailsStopsTheSearchAndFailsThePass) {
  int publications = 0;
  recorder.publish = [&publications](StreamState&, const CpSolverResponse&, double) {
    // The first publication, made inline at 0.3, succeeds; the second, the watcher's at 2.5,
    // throws.
    if (++publications == 2) throw std::runtime_error("no memory for the snapshot");
  };
  bool stopped = false;
  ScriptedSolver solver({[&stopped](ScriptedSession& s, const auto& consume) {
    solution(s, consume, 0.3, 90);
    solution(s, consume, 1.3, 80);  // held for the watcher
    s.clock().advance_to(2.5);      // its publication fails
    // Read after the failing tick: the watcher's exception must already have asked the search to
    // stop.
    stopped = s.stop_requested();
    return finish(s, 4.0, 80);
  }});
  StreamState stream = recorder.stream();
  // The exception surfaces from run_streamed_pass only after the search returns.
  try {
    run(solver, stream);
    ADD_FAILURE() << "the watcher's failure was not raised";
  } catch (const std::runtime_error& failure) {
    EXPECT_STREQ(failure.what(), "no memory for the snapshot");
  }
  EXPECT_TRUE(stopped);
  EXPECT_EQ(publications, 2);
}

TEST_F(PassFixture, AWatcherThatCannotStartFailsThePassBeforeTheSearch) {
  ScriptedSolver solver({[](ScriptedSession& s, const auto&) { return finish(s, 1.0, 50); }});
  quorvel_optimizer::SolveRuntime runtime = solver.runtime();
  const std::error_code no_thread = std::make_error_code(std::errc::resource_unavailable_try_again);
  // Thread creation fails with a system_error; the pass is expected to wrap its message in a
  // std::runtime_error.
  runtime.start_thread = [no_thread](std::function<void()>) -> std::thread { throw std::system_error(no_thread); };
  StreamState stream = recorder.stream();
  try {
    run_streamed_pass(model, std::nullopt, cancel, stream, std::nullopt, recorder.publish, runtime);
    ADD_FAILURE() << "the pass ran without its watcher";
  } catch (const std::runtime_error& failure) {
    EXPECT_EQ(failure.what(), "the solver pass's watcher thread could not start: " + no_thread.message());
  }
  // The failure comes before the search, so the session never solves.
  EXPECT_FALSE(solver.sessions().at(0)->solved());
}

TEST_F(PassFixture, ProofsFromSolutionsAndTheFinalResponseOnlyWithAThreshold) {
  const auto script = [](ScriptedSession& s, const auto& consume) {
    solution(s, consume, 0.1, 900000, 0.5);  // exactly 0.5: nothing proved
    solution(s, consume, 0.2, 900000, 3.0);
    // With a threshold of 100000 the bounds go as follows: 0.5 proves nothing, 3.0 proves a rule
    // must bend at 0.2, and the final 800000 exceeds 100000.5, so a session must drop, stamped at
    // 0.3.
    return finish(s, 0.3, 900000, 800000);  // above 100000 + 0.5
  };
  run(script, 100000);
  EXPECT_THAT(recorder.lines,
              ElementsAre("progress 1 obj 900000 at 0.1", "publish obj 900000 at 0.1", "progress 2 obj 900000 at 0.2",
                          "ruleMustBend at 0.2", "sessionMustDrop at 0.3"));
  recorder.lines.clear();
  // Without a threshold the same script sends no proofs at all.
  run(script, std::nullopt);
  EXPECT_THAT(recorder.lines,
              ElementsAre("progress 1 obj 900000 at 0.1", "publish obj 900000 at 0.1", "progress 2 obj 900000 at 0.2"));
}

// One row: the proof already sent, the bound reported, and the proof expected to be sent, if any.
struct ProofCase {
  std::optional<RosterProof> before;
  double bound;
  std::optional<RosterProof> sent;
};

TEST(ProofRule, StrictThresholdsAndNoWeakerProofAfterAStrongerOne) {
  constexpr std::int64_t threshold = 1000;
  // The rows show that a bound must exceed 0.5 to bend a rule and exceed threshold + 0.5 to drop a
  // session, that RuleMustBend can be upgraded, and that nothing is re-sent or weakened after
  // SessionMustDrop.
  const std::vector<ProofCase> cases = {
      {std::nullopt, 0.0, std::nullopt},
      {std::nullopt, 0.5, std::nullopt},
      {std::nullopt, 0.51, RosterProof::RuleMustBend},
      {std::nullopt, 1000.5, RosterProof::RuleMustBend},
      {std::nullopt, 1000.51, RosterProof::SessionMustDrop},
      {RosterProof::RuleMustBend, 999.0, std::nullopt},
      {RosterProof::RuleMustBend, 5000.0, RosterProof::SessionMustDrop},
      {RosterProof::SessionMustDrop, 5000.0, std::nullopt},
      {RosterProof::SessionMustDrop, 10.0, std::nullopt},
  };
  for (const ProofCase& c : cases) {
    std::vector<RosterActivity> sent;
    const ProgressSink progress = [](const RosterProgress&) {};
    const ActivitySink activity = [&](const RosterActivity& a) { sent.push_back(a); };
    StreamState stream(progress, activity);
    stream.last_proof = c.before;
    // The elapsed time of 4.5 is passed straight into the ProofFound message.
    report_proof(stream, c.bound, threshold, 4.5);
    SCOPED_TRACE(c.bound);
    if (!c.sent) {
      EXPECT_THAT(sent, IsEmpty());
      // When nothing is sent, the last proof the stream recorded stays as it was.
      EXPECT_EQ(stream.last_proof, c.before);
      continue;
    }
    EXPECT_THAT(sent, ElementsAre(RosterActivity(RosterActivity::ProofFound{4.5, *c.sent})));
    EXPECT_EQ(stream.last_proof, c.sent);
  }
}

}  // namespace
