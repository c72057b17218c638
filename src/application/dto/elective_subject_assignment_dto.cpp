/*
 * Defines ElectiveSubjectAssignmentDto's JSON reading and writing from its declared fields.
 */
#include "application/dto/elective_subject_assignment_dto.hpp"

#include "common/json/record.hpp"

namespace quorvel_application::dto {

QUORVEL_DEFINE_RECORD_JSON(ElectiveSubjectAssignmentDto)

}  // namespace quorvel_application::dto
