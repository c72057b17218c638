/*
 * Tests how solver_parameters reads QUORVEL_WORKERS, QUORVEL_CPSAT_LOG and QUORVEL_OPT_CORE, with
 * the fixture clearing them before each test and restoring them after. The worker count comes from
 * the variable only when it is a whole signed decimal int32; otherwise it falls back to the CPUs
 * in this process's affinity set. The log and core variables take effect when merely present, even
 * empty. A time limit is written only when one is passed.
 */
#include "optimizer/run/solver_parameters.hpp"

#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using quorvel_optimizer::solver_parameters;

// Restores the three solver variables after each test.
class SolverParameters : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : names) {
      // Values are saved before being cleared, so each test starts with none of the three set.
      if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
      ::unsetenv(name);
    }
  }
  void TearDown() override {
    for (const char* name : names) ::unsetenv(name);
    // Clearing first also removes a variable a test set that was not there before.
    for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
  }

  static constexpr const char* names[] = {"QUORVEL_WORKERS", "QUORVEL_CPSAT_LOG", "QUORVEL_OPT_CORE"};

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

// The CPU count in this process's affinity set is what the expected fallback is compared with.
int affinity_cpus() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  EXPECT_EQ(sched_getaffinity(0, sizeof(cpus), &cpus), 0);
  return CPU_COUNT(&cpus);
}

TEST_F(SolverParameters, DecodesTheWorkerCountExactly) {
  const int fallback = affinity_cpus();
  struct Case {
    std::optional<const char*> value;
    int workers;
  };
  // Zero and negative counts pass through unchanged. Surrounding spaces, an empty value, two signs
  // and anything beyond the int32 range, such as 2147483648, fall back.
  const std::vector<Case> cases = {
      {"8", 8},
      {"+8", 8},
      {"-3", -3},
      {"0", 0},
      {" 8", fallback},
      {"8 ", fallback},
      {"eight", fallback},
      {"", fallback},
      {"99999999999", fallback},
      {"+", fallback},
      {"+-3", fallback},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483648},
      {"2147483648", fallback},
      {std::nullopt, fallback},
  };
  for (const Case& c : cases) {
    if (c.value) {
      ::setenv("QUORVEL_WORKERS", *c.value, 1);
    } else {
      ::unsetenv("QUORVEL_WORKERS");
    }
    // Whatever the variable holds, num_workers is always written.
    const auto parameters = solver_parameters(std::nullopt);
    EXPECT_TRUE(parameters.has_num_workers());
    EXPECT_EQ(parameters.num_workers(), c.workers) << "QUORVEL_WORKERS=\"" << c.value.value_or("(unset)") << "\"";
  }
}

TEST_F(SolverParameters, WritesOnlyWhatIsAskedFor) {
  const auto plain = solver_parameters(std::nullopt);
  EXPECT_FALSE(plain.has_max_time_in_seconds());
  // The log field is written even when off, and linearization level 2 is always set.
  EXPECT_TRUE(plain.has_log_search_progress());
  EXPECT_FALSE(plain.log_search_progress());
  EXPECT_FALSE(plain.has_optimize_with_core());
  EXPECT_EQ(plain.linearization_level(), 2);
  EXPECT_TRUE(plain.has_linearization_level());

  ::setenv("QUORVEL_CPSAT_LOG", "", 1);
  ::setenv("QUORVEL_OPT_CORE", "", 1);
  const auto asked = solver_parameters(12.5);
  EXPECT_EQ(asked.max_time_in_seconds(), 12.5);
  EXPECT_TRUE(asked.log_search_progress());
  EXPECT_TRUE(asked.has_optimize_with_core());
  EXPECT_TRUE(asked.optimize_with_core());
  EXPECT_EQ(asked.linearization_level(), 2);
}

TEST_F(SolverParameters, EncodesNoTimeLimitAsAnAbsentField) {
  const std::string encoded = solver_parameters(std::nullopt).SerializeAsString();
  // Field 36, wire type 1 (64-bit): tag bytes 0xa1 0x02.
  EXPECT_EQ(encoded.find("\xa1\x02"), std::string::npos);
  EXPECT_NE(solver_parameters(0.0).SerializeAsString().find("\xa1\x02"), std::string::npos);
}

}  // namespace
