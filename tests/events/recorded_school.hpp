#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain/school/events/school_event.hpp"
#include "domain/school/school.hpp"

namespace quorvel_domain::school::events {

// A school changed by live commands, with the event log the service would
// write for them: each successful command is recorded as the compact line of
// the event built beside it from the same values.
class RecordedSchool {
 public:
  RecordedSchool(Uuid id, std::string name) : created_(id, std::move(name)), live_(created_) {}

  School& live() { return live_; }
  const std::vector<std::string>& log() const { return log_; }

  void record(const CommandResult& outcome, SchoolEvent event) {
    ASSERT_TRUE(outcome.has_value()) << event.tag() << ": " << outcome.error().display();
    log_.push_back(to_compact_text(event));
  }
  // For the commands that cannot fail.
  void record(SchoolEvent event) { log_.push_back(to_compact_text(event)); }

  // The school as created, with every line of the log read back and applied.
  School replayed() const {
    School school = created_;
    for (const std::string& line : log_) {
      auto event = read_event_text(line);
      EXPECT_TRUE(event) << line << ": " << event.error().to_string();
      if (event) (void)school.apply(*event);  // replay drops refusals, as loading does
    }
    return school;
  }

 private:
  School created_;
  School live_;
  std::vector<std::string> log_;
};

}  // namespace quorvel_domain::school::events
