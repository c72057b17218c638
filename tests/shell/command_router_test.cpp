/*
 * Tests how the router hands each call to its handler and how every call gets exactly one answer.
 * Plain commands run one at a time on the serial worker. Long-running commands and pool operations
 * go to the blocking pool. Built-in operations are first checked against an allowed table. The
 * fixture builds its pool with a thread starter that can be made to fail, so the tests can cover a
 * pool that cannot start a thread. Responder and answer_envelope are tested on their own.
 */
#include "shell/commands/command_router.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <new>
#include <system_error>
#include <tuple>
#include <mutex>
#include <vector>

#include "answers.hpp"

namespace quorvel_shell {
namespace {

using testing::Answer;
using testing::Gate;

// Builds a call with only a name and argument text; its state and other fields keep their
// defaults.
CommandCall call_of(std::string name, std::string arguments = "{}") {
  CommandCall call;
  call.name = std::move(name);
  call.arguments = std::move(arguments);
  return call;
}

class CommandRouterTest : public ::testing::Test {
 protected:
  // Waits for the router's single answer, so use it only for commands that nothing holds back, or
  // the test hangs.
  CommandOutcome dispatch(std::string name, std::string arguments = "{}") {
    Answer answer;
    router.dispatch(call_of(std::move(name), std::move(arguments)), answer.responder());
    return answer.get();
  }

  // While set, the pool can start no thread, as when the system has none.
  std::atomic<bool> no_threads = false;
  SerialWorker serial;
  // Every thread the pool starts goes through this starter. While no_threads is set it throws the
  // same error that std::thread throws when the system has no thread to give.
  BlockingPool pool{64, std::chrono::seconds(10), [this](std::function<void()> body) {
                      if (no_threads) throw std::system_error(kNoThread);
                      start_detached_thread(std::move(body));
                    }};
  CommandRouter router{serial, pool};

  static inline const std::error_code kNoThread = std::make_error_code(std::errc::resource_unavailable_try_again);
};

// The command name and its argument text are passed through unchanged. A different case, a
// trailing space, a shorter or altered name, an empty name and an unknown short name all get the
// not-found refusal.
TEST_F(CommandRouterTest, FindsACommandOnlyByItsExactName) {
  router.add_command("list_schools", CommandMode::Sync,
                     [](const CommandCall& call) -> CommandOutcome { return call.arguments; });
  EXPECT_EQ(dispatch("list_schools", R"({"extra":1})"), CommandOutcome(R"({"extra":1})"));
  for (const char* near : {"List_schools", "list_schools ", "list_school", "list_schoolz", "", "x"}) {
    EXPECT_EQ(dispatch(near), CommandOutcome(refuse(command_not_found(near)))) << near;
  }
  // The refusal is JSON text, a quoted string, and not bare words.
  EXPECT_EQ(dispatch("x").error(), R"("Command x not found")");
}

// The refusals below differ from the not-found text, so the allowed table decides them before any
// handler lookup. The table also stops a refused name, or any other "window." name, from being
// registered at all.
TEST_F(CommandRouterTest, ChecksBuiltInOperationsAgainstTheAllowedTableBeforeAnythingElse) {
  int shown = 0;
  router.add_operation("window.show", [&](const CommandCall&, Responder responder) {
    ++shown;
    responder.answer(std::string("null"));
  });
  EXPECT_EQ(dispatch("window.show"), CommandOutcome("null"));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(dispatch("window.hide").error(), R"("window.hide is not allowed for the window \"main\"")");
  EXPECT_EQ(dispatch("dialog.save").error(), R"("dialog.save is not allowed for the window \"main\"")");
  EXPECT_EQ(dispatch("menu.new").error(), R"("menu.new is not supported on this platform")");
  EXPECT_THROW(router.add_operation("window.hide", {}), std::logic_error);
  EXPECT_THROW(router.add_command("window.thing", CommandMode::Sync, {}), std::logic_error);
}

// Call 0 holds the serial worker on the gate while calls 1 to 19 are already queued behind it. If
// two calls could run at once, most_running would reach 2 or the order would change.
TEST_F(CommandRouterTest, RunsSynchronousCommandsOneAtATimeInArrivalOrder) {
  Gate first_may_finish;
  std::mutex mutex;
  std::vector<int> order;
  std::atomic<int> running = 0;
  std::atomic<int> most_running = 0;
  router.add_command("step", CommandMode::Sync, [&](const CommandCall& call) -> CommandOutcome {
    const int now = ++running;
    most_running = std::max(most_running.load(), now);
    const int number = std::stoi(call.arguments);
    if (number == 0) first_may_finish.wait();
    {
      std::lock_guard lock(mutex);
      order.push_back(number);
    }
    --running;
    return call.arguments;
  });
  std::vector<Answer> answers(20);
  // All 20 calls are queued before the gate opens, so a router that ran any of them in parallel
  // would do so while call 0 is blocked.
  for (int i = 0; i < 20; ++i) router.dispatch(call_of("step", std::to_string(i)), answers[i].responder());
  first_may_finish.open();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(answers[i].get(), CommandOutcome(std::to_string(i)));
  EXPECT_EQ(most_running, 1);
  std::vector<int> expected(20);
  for (int i = 0; i < 20; ++i) expected[i] = i;
  EXPECT_EQ(order, expected);
}

// The setup posted first takes the serial worker, so the command queued after it can only run once
// install_state has finished.
TEST_F(CommandRouterTest, RequestsBeforeTheSetupWaitForItAndSeeItsState) {
  Gate setup_may_finish;
  serial.post([&] {
    setup_may_finish.wait();
    auto state = std::make_shared<AppState>();
    state->data_dir = "/data";
    router.install_state(state);
  });
  router.add_command("where", CommandMode::Sync, [](const CommandCall& call) -> CommandOutcome {
    // "no state" in the answer would show the command ran before the setup installed its state.
    return call.state ? call.state->data_dir.string() : std::string("no state");
  });
  Answer answer;
  router.dispatch(call_of("where"), answer.responder());
  // The serial worker is busy with the setup, so the command cannot have run.
  EXPECT_FALSE(answer.ready());
  setup_may_finish.open();
  EXPECT_EQ(answer.get(), CommandOutcome("/data"));
}

// The long command blocks on a pool thread, so the serial worker stays free to answer the sync
// command.
TEST_F(CommandRouterTest, LongRunningCommandsLeaveTheQueueForThePool) {
  Gate long_may_finish;
  router.add_command("solve", CommandMode::LongRunning, [&](const CommandCall&) -> CommandOutcome {
    long_may_finish.wait();
    return std::string("\"solved\"");
  });
  router.add_command("quick", CommandMode::Sync, [](const CommandCall&) -> CommandOutcome { return "1"; });
  Answer solve;
  router.dispatch(call_of("solve"), solve.responder());
  // The quick command is answered while the long one still runs.
  EXPECT_EQ(dispatch("quick"), CommandOutcome("1"));
  EXPECT_FALSE(solve.ready());
  long_may_finish.open();
  EXPECT_EQ(solve.get(), CommandOutcome("\"solved\""));
}

// What escapes a handler, on the serial worker, the pool or the main
// thread, ends that command only: its caller is answered once, and the same
// thread serves the next command.
TEST_F(CommandRouterTest, AHandlerThatThrowsIsAnsweredOnceAndTheProgramGoesOn) {
  router.add_command("out_of_memory", CommandMode::Sync, [](const CommandCall&) -> CommandOutcome {
    throw std::bad_alloc();
  });
  router.add_command("unreadable", CommandMode::LongRunning, [](const CommandCall&) -> CommandOutcome {
    throw std::filesystem::filesystem_error("read", "/data/x", std::make_error_code(std::errc::io_error));
  });
  // A thrown value that is not an exception at all, here an int, must be caught too.
  router.add_pool_operation("updater.check", [](const CommandCall&) -> CommandOutcome { throw 7; });
  router.add_operation("window.show", [](const CommandCall&, Responder) { throw std::runtime_error("no window"); });
  router.add_command("quick", CommandMode::Sync, [](const CommandCall&) -> CommandOutcome { return "1"; });
  router.add_command("long", CommandMode::LongRunning, [](const CommandCall&) -> CommandOutcome { return "2"; });
  // Each failing command is paired with a next command on the same kind of thread: quick for the
  // serial worker and the main thread, long for the pool.
  for (const auto& [failing, next, next_answer] :
       {std::tuple{"out_of_memory", "quick", "1"}, {"unreadable", "long", "2"}, {"updater.check", "long", "2"},
        {"window.show", "quick", "1"}}) {
    std::atomic<int> answers = 0;
    Answer answer;
    // The wrapping responder counts each answer before passing it on, so a second answer would
    // show up in the count.
    auto send = std::make_shared<Responder>(answer.responder());
    EXPECT_NO_THROW(router.dispatch(call_of(failing), Responder([&answers, send](CommandOutcome outcome) {
                                      ++answers;
                                      send->answer(std::move(outcome));
                                    })))
        << failing;
    EXPECT_EQ(answer.get(), CommandOutcome(refuse("the command ended without an answer"))) << failing;
    EXPECT_EQ(dispatch(next), CommandOutcome(next_answer)) << failing;
    // The count is checked only after the next command has been answered, so a late duplicate from
    // the failed one would already be counted.
    EXPECT_EQ(answers, 1) << failing;
  }
}

// A job for which the pool can start no thread never runs: its caller gets
// the answer of a failed job, once, and a later job runs on a thread
// started then. (No thread is started before, so none is idle.)
TEST_F(CommandRouterTest, AJobThePoolCannotStartIsAnsweredAsAFailedJobAndTheNextOneRuns) {
  std::atomic<int> ran = 0;
  // Each handler built here counts its runs, so the test can show that no refused job ever ran.
  const auto counted = [&ran](const char* answer) {
    return [&ran, answer](const CommandCall&) -> CommandOutcome {
      ++ran;
      return std::string(answer);
    };
  };
  // Only solve has a failure formatter; it gets the reason and wraps it. Export and the pool
  // operation get the bare reason.
  router.add_command("solve", CommandMode::LongRunning, counted("1"),
                     [](std::string_view why) -> CommandOutcome { return refuse("solve failed: " + std::string(why)); });
  router.add_command("export", CommandMode::LongRunning, counted("2"));
  router.add_pool_operation("updater.check", counted("3"));
  router.add_command("quick", CommandMode::Sync, [](const CommandCall&) -> CommandOutcome { return "0"; });
  // The reason embeds the message of the error the starter throws, so it matches whatever text the
  // platform gives.
  const std::string why = "the blocking pool could not start a thread: " + kNoThread.message();
  no_threads = true;
  for (const auto& [name, answer] : {std::tuple{"solve", "solve failed: " + why}, {"export", why},
                                     {"updater.check", why}}) {
    std::atomic<int> answers = 0;
    Answer first;
    auto send = std::make_shared<Responder>(first.responder());
    router.dispatch(call_of(name), Responder([&answers, send](CommandOutcome outcome) {
                      ++answers;
                      send->answer(std::move(outcome));
                    }));
    EXPECT_EQ(first.get(), CommandOutcome(refuse(answer))) << name;
    // The serial worker, which handed the long command on, serves the next.
    EXPECT_EQ(dispatch("quick"), CommandOutcome("0")) << name;
    EXPECT_EQ(answers, 1) << name;
  }
  // None of the three handlers ran while no thread could be started.
  EXPECT_EQ(ran, 0);
  no_threads = false;
  // Once threads can start again, each long command runs on a newly started thread and answers
  // normally.
  EXPECT_EQ(dispatch("solve"), CommandOutcome("1"));
  EXPECT_EQ(dispatch("export"), CommandOutcome("2"));
  EXPECT_EQ(ran, 2);
}

// A second answer is ignored. A responder dropped without any answer sends the standard refusal
// from its destructor.
TEST(ResponderTest, AnswersOnceAndRejectsWhenDroppedUnanswered) {
  std::vector<CommandOutcome> sent;
  {
    Responder responder([&](CommandOutcome outcome) { sent.push_back(std::move(outcome)); });
    responder.answer(std::string("1"));
    responder.answer(std::string("2"));
  }
  {
    Responder dropped([&](CommandOutcome outcome) { sent.push_back(std::move(outcome)); });
  }
  ASSERT_EQ(sent.size(), 2U);
  EXPECT_EQ(sent[0], CommandOutcome("1"));
  EXPECT_EQ(sent[1], CommandOutcome(refuse("the command ended without an answer")));
}

// A send that throws has delivered nothing; the caller still gets one
// answer, the refusal, and neither answering nor dropping ever throws.
TEST(ResponderTest, ASendThatThrowsIsFollowedByTheRefusal) {
  // With one failing send, the refusal still gets through. With two, the refusal fails as well, so
  // nothing is delivered.
  for (const int failing_sends : {1, 2}) {
    std::vector<CommandOutcome> sent;
    int sends = 0;
    const auto send = [&](CommandOutcome outcome) {
      if (++sends <= failing_sends) throw std::bad_alloc();
      sent.push_back(std::move(outcome));
    };
    {
      Responder responder(send);
      EXPECT_NO_THROW(responder.answer(std::string(R"({"large":"answer"})"))) << failing_sends;
      responder.answer(std::string("2"));
    }
    // Exactly two sends in both rounds: the failed answer and the refusal. The later answer "2"
    // never reaches the send.
    EXPECT_EQ(sends, 2) << failing_sends;
    // When even the refusal cannot be sent, nothing is left to send.
    EXPECT_EQ(sent, failing_sends == 1 ? std::vector<CommandOutcome>{refuse("the command ended without an answer")}
                                       : std::vector<CommandOutcome>{})
        << failing_sends;
  }
  // Dropped unanswered, it refuses from its destructor, which must not throw.
  int sends = 0;
  {
    // This send always throws, so the destructor's refusal throws inside it; leaving the scope
    // shows that the throw is swallowed.
    Responder dropped([&sends](CommandOutcome) {
      ++sends;
      throw std::bad_alloc();
    });
  }
  EXPECT_EQ(sends, 1);
}

// An answer's text is placed under "value" as is. An error's text, whether a quoted string from
// refuse or a JSON object, is placed under "error" as is.
TEST(AnswerEnvelopeTest, WrapsTheAnswerTextUnparsed) {
  EXPECT_EQ(answer_envelope(CommandOutcome(R"({"id":"a"})")), R"({"ok":true,"value":{"id":"a"}})");
  EXPECT_EQ(answer_envelope(CommandOutcome("null")), R"({"ok":true,"value":null})");
  EXPECT_EQ(answer_envelope(refuse("Command x not found")), R"({"ok":false,"error":"Command x not found"})");
  EXPECT_EQ(answer_envelope(tl::unexpected<std::string>(R"({"kind":"persistence","detail":"school not found"})")),
            R"({"ok":false,"error":{"kind":"persistence","detail":"school not found"}})");
  // The quote and the newline are escaped, and the byte 0xff, which is never valid UTF-8, comes
  // out as a three-byte replacement sequence.
  EXPECT_EQ(json_string("a\"b\n\xff"), "\"a\\\"b\\n\xEF\xBF\xBD\"");
}

}  // namespace
}  // namespace quorvel_shell
