#pragma once

#include <functional>

namespace quorvel_shell {

// Runs `job` on the window's main loop, from any thread, never inline: every
// GTK and WebKit call happens there.
void post_to_main_thread(std::function<void()> job);

}  // namespace quorvel_shell
