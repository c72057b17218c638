#include "shell/commands/command_outcome.hpp"

#include <nlohmann/json.hpp>

#include "common/log.hpp"

namespace quorvel_shell {

namespace {

constexpr std::string_view kNoAnswer = "the command ended without an answer";

// Hands the page the one answer left when the command's own could not be
// sent. Must not throw: it runs in destructors; if even this send fails,
// nothing is left to answer with but the line it leaves.
void send_no_answer(const Responder::Send& send) noexcept {
  try {
    send(refuse(kNoAnswer));
  } catch (...) {
    try {
      quorvel_common::log::error("quorvel-commands", "a request could not be answered");
    } catch (...) {  // the request stays unanswered either way
    }
  }
}

}  // namespace

std::string json_string(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string answer_envelope(const CommandOutcome& outcome) {
  const std::string& body = outcome ? *outcome : outcome.error();
  std::string envelope;
  envelope.reserve(body.size() + 24);
  envelope += outcome ? R"({"ok":true,"value":)" : R"({"ok":false,"error":)";
  envelope += body;
  envelope += '}';
  return envelope;
}

Responder& Responder::operator=(Responder&& other) noexcept {
  if (this != &other) {
    if (send_) send_no_answer(send_);
    send_ = std::exchange(other.send_, nullptr);
  }
  return *this;
}

Responder::~Responder() {
  if (send_) send_no_answer(send_);
}

void Responder::answer(CommandOutcome outcome) noexcept {
  if (!send_) return;
  const Send send = std::exchange(send_, nullptr);
  try {
    send(std::move(outcome));
  } catch (...) {
    // A send that throws delivered nothing (its answer could not be written
    // or posted); the short refusal may still go through.
    send_no_answer(send);
  }
}

}  // namespace quorvel_shell
