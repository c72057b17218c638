/*
 * Supplies the default time and identifier sources: two hidden classes forward to
 * DateTime::now_utc and Uuid::random, and each factory returns a new shared instance.
 */
#include "application/service/service_sources.hpp"

namespace quorvel_application::service {

namespace {

class SystemClock final : public Clock {
 public:
  DateTime now_utc() override { return DateTime::now_utc(); }
};

// Uuid::random keeps one generator per thread.
class RandomIdentifiers final : public IdentifierSource {
 public:
  Uuid next() override { return Uuid::random(); }
};

}  // namespace

// Each call makes a separate instance, but these classes hold no fields of their own.
std::shared_ptr<Clock> Clock::system() { return std::make_shared<SystemClock>(); }

std::shared_ptr<IdentifierSource> IdentifierSource::random() { return std::make_shared<RandomIdentifiers>(); }

}  // namespace quorvel_application::service
