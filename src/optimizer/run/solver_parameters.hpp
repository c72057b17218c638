#pragma once

// The SatParameters of every solve: CP-SAT's defaults except for the time
// limit, a fixed linearization level, and what three environment variables
// ask for. The environment is read again for every solve.
//   QUORVEL_WORKERS    the worker count: a signed 32-bit decimal ("+8", "-3"
//                      and "0" are passed on as they are); absent or not such
//                      a number, the CPUs this process may run on
//   QUORVEL_CPSAT_LOG  present (even empty): the search log is switched on
//   QUORVEL_OPT_CORE   present (even empty): core-based optimisation

#include <optional>

#include "ortools/sat/sat_parameters.pb.h"

namespace quorvel_optimizer {

operations_research::sat::SatParameters solver_parameters(std::optional<double> time_limit_seconds);

}  // namespace quorvel_optimizer
