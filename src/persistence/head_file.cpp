/*
 * Emits the JSON reading and writing of HeadFile through QUORVEL_DEFINE_RECORD_JSON, matching the
 * declaration in its header.
 */
#include "persistence/head_file.hpp"

#include "common/json/record.hpp"

namespace quorvel_persistence {

QUORVEL_DEFINE_RECORD_JSON(HeadFile)

}  // namespace quorvel_persistence
