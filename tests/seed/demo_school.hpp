#pragma once

#include "application/seed/build_default_school.hpp"

namespace quorvel_seed_test {

// The demo school, built once for the whole test program and never changed.
inline const quorvel_domain::school::School& demo() {
  static const quorvel_domain::school::School school = quorvel_application::seed::build_default_school().value();
  return school;
}

}  // namespace quorvel_seed_test
