#pragma once

#include <optional>
#include <string>

#include "common/uuid.hpp"
#include "domain/school/school.hpp"

namespace quorvel_application::schedule_export {

using quorvel_common::Uuid;
using quorvel_domain::school::School;

// The names a schedule set shows, looked up in the school as it was when the
// roster was computed. An identifier the school does not hold shows as "?".
class Lookups {
 public:
  explicit Lookups(const School& school) : school_(school) {}

  const std::string& school_name() const { return school_.name(); }

  std::string class_name(const Uuid& id) const;
  std::string subject_name(const Uuid& id) const;
  // The full name, never the identity-card number.
  std::string teacher_name(const Uuid& id) const;
  // "{teacher} + {co-teacher}" when there is a co-teacher.
  std::string teacher_with_co(const Uuid& teacher_id, const std::optional<Uuid>& co_teacher_id) const;
  std::string room_name(const Uuid& id) const;
  // "#rrggbb"; none when the subject is not in the school.
  std::optional<std::string> subject_color(const Uuid& id) const;

  const School& school() const { return school_; }

 private:
  const School& school_;
};

}  // namespace quorvel_application::schedule_export
