#pragma once

#include <memory>

#include "common/time.hpp"
#include "common/uuid.hpp"

namespace quorvel_application::service {

using quorvel_common::DateTime;
using quorvel_common::Uuid;

// Where the service takes the current time from: the time of event and
// edit envelopes, of a saved result and of an export. Called from several
// threads at once.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now_utc() = 0;

  // The system's UTC clock.
  static std::shared_ptr<Clock> system();
};

// Where the service takes every new identifier from: schools, entities,
// event and edit envelopes, the slots of the bulk bell-schedule commands.
// Called from several threads at once.
class IdentifierSource {
 public:
  virtual ~IdentifierSource() = default;
  virtual Uuid next() = 0;

  // Random (version 4) identifiers.
  static std::shared_ptr<IdentifierSource> random();
};

// The service's time and identifiers; tests put fixed ones here so that a
// whole event line can be reproduced.
struct ServiceSources {
  std::shared_ptr<Clock> clock = Clock::system();
  std::shared_ptr<IdentifierSource> identifiers = IdentifierSource::random();
};

}  // namespace quorvel_application::service
