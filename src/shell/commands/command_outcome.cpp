#include "shell/commands/command_outcome.hpp"

#include <nlohmann/json.hpp>

namespace quorvel_shell {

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
    if (send_) send_(refuse("the command ended without an answer"));
    send_ = std::exchange(other.send_, nullptr);
  }
  return *this;
}

Responder::~Responder() {
  if (send_) send_(refuse("the command ended without an answer"));
}

void Responder::answer(CommandOutcome outcome) {
  if (!send_) return;
  std::exchange(send_, nullptr)(std::move(outcome));
}

}  // namespace quorvel_shell
