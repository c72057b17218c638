/*
 * Formats a SeedDefect for display; without a cause only the step is shown.
 */
#include "application/seed/seed_defect.hpp"

namespace quorvel_application::seed {

std::string SeedDefect::display() const { return cause ? step + ": " + cause->display() : step; }

}  // namespace quorvel_application::seed
