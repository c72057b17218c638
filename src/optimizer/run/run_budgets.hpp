#pragma once

// How a streaming solve divides its time limit among its phases. Without a
// limit every pass runs until the solver ends it. The five-second floors
// mean that a run may exceed a short limit.

#include <optional>

namespace quorvel_optimizer {

// The day probe: 15% of the limit, kept between 2 and 12 s; 12 s without one.
double day_probe_budget(std::optional<double> limit_secs);

// The main pass: 60% of the limit, at least 5 s.
std::optional<double> main_pass_limit(std::optional<double> limit_secs);

// A later pass runs only while its margin remains: more than 10 s for the
// elective-pin pass, more than 5 s for the soft pass.
inline constexpr double elective_pin_pass_margin_secs = 10.0;
inline constexpr double soft_pass_margin_secs = 5.0;
bool later_pass_fits(std::optional<double> limit_secs, double elapsed_secs, double margin_secs);

// The elective-pin pass: half of what remains, at least 5 s.
std::optional<double> elective_pin_pass_limit(std::optional<double> limit_secs, double elapsed_secs);

// The soft pass: all that remains.
std::optional<double> soft_pass_limit(std::optional<double> limit_secs, double elapsed_secs);

}  // namespace quorvel_optimizer
