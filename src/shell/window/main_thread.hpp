#pragma once

#include <functional>
#include <memory>

namespace quorvel_shell {

// Runs `job` on the window's main loop, from any thread, never inline: every
// GTK and WebKit call happens there.
void post_to_main_thread(std::function<void()> job);
// The same for a job made beforehand: posting it cannot fail, so a caller
// that must not lose what the job holds makes it first and then gives it up.
void post_to_main_thread(std::unique_ptr<std::function<void()>> job) noexcept;

}  // namespace quorvel_shell
