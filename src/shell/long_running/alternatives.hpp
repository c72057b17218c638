#pragma once

namespace quorvel_shell::long_running {

// The time of each attempt of an exploration asked to take `max_seconds`:
// a third of it, at least 10 s.
double exploration_attempt_seconds(double max_seconds);

}  // namespace quorvel_shell::long_running
