/*
 * Defines the envelope's JSON reader and writer from its field list.
 */
#include "application/event_store/event_envelope.hpp"

#include "common/json/record.hpp"

namespace quorvel_application::event_store {

QUORVEL_DEFINE_RECORD_JSON(EventEnvelope)

}  // namespace quorvel_application::event_store
