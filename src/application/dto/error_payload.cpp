/*
 * Builds the {"kind","detail"} error object the interface receives; a domain error gets the domain
 * kind with its own JSON value as detail.
 */
#include "application/dto/error_payload.hpp"

#include <string>
#include <utility>

namespace quorvel_application::dto {

nlohmann::json error_payload(std::string_view kind, nlohmann::json detail) {
  return nlohmann::json::object({{"kind", std::string(kind)}, {"detail", std::move(detail)}});
}

nlohmann::json error_payload(const quorvel_domain::DomainError& error) {
  return error_payload(error_kind::kDomain, to_json_value(error));
}

}  // namespace quorvel_application::dto
