#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <tl/expected.hpp>

namespace quorvel_shell {

// What a command answers: the JSON text of its value, or the JSON text of its
// rejection (an object, or a plain string for the shell's own texts). The
// bridge hands both to the page as they are, without parsing them again.
using CommandOutcome = tl::expected<std::string, std::string>;

// `text` as a JSON string literal; bytes that are not UTF-8 become U+FFFD.
std::string json_string(std::string_view text);

// A rejection whose value is the plain string `message`.
inline tl::unexpected<std::string> refuse(std::string_view message) {
  return tl::unexpected<std::string>(json_string(message));
}

// The envelope the page's bridge parses: {"ok":true,"value":…} or
// {"ok":false,"error":…}. One JSON text, because handing the page a string is
// much cheaper than building a script object natively.
std::string answer_envelope(const CommandOutcome& outcome);

// Answers one request exactly once, from any thread. A responder dropped
// without an answer rejects the request, so that no promise on the page is
// left pending for ever; so does one whose send of the answer throws.
class Responder {
 public:
  // Hands an answer to the page. One that throws has delivered nothing.
  using Send = std::function<void(CommandOutcome)>;

  explicit Responder(Send send) : send_(std::move(send)) {}
  Responder(Responder&& other) noexcept : send_(std::exchange(other.send_, nullptr)) {}
  Responder& operator=(Responder&& other) noexcept;
  Responder(const Responder&) = delete;
  Responder& operator=(const Responder&) = delete;
  ~Responder();

  // Never throws: a send that fails is followed by the refusal.
  void answer(CommandOutcome outcome) noexcept;

 private:
  Send send_;
};

}  // namespace quorvel_shell
