/*
 * Derives the legacy turn identifier from the school identifier alone, so the same school always
 * yields the same identifier.
 */
#include "domain/school/legacy_on_call_turn.hpp"

#include <string>

namespace quorvel_domain::school {

quorvel_common::Uuid legacy_on_call_turn_id(const quorvel_common::Uuid& school_id) {
  return quorvel_common::Uuid::name_based(quorvel_common::uuid_namespace_oid(),
                                          "quorvel:legacy-on-call-turn:" + school_id.to_string());
}

}  // namespace quorvel_domain::school
