/*
 * Builds the JSON error payload of a failed command, an object holding a kind string and a detail.
 * A ServiceError is dispatched on its detail variant: a domain refusal becomes that error's JSON
 * value under "domain", and every other failure becomes its message text under its own kind.
 */
#include "application/service/error_payload.hpp"

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace quorvel_application::service {

nlohmann::json error_payload(std::string_view kind, nlohmann::json detail) {
  return nlohmann::json::object({{"kind", std::string(kind)}, {"detail", std::move(detail)}});
}

nlohmann::json error_payload(const quorvel_domain::DomainError& error) {
  return error_payload(error_kind::kDomain, to_json_value(error));
}

nlohmann::json error_payload(const ServiceError& error) {
  // Each alternative of the detail variant maps to exactly one kind. The static_assert in the last
  // branch turns a newly added alternative into a compile error instead of letting it fall through
  // and be reported as "export".
  return std::visit(
      [](const auto& detail) -> nlohmann::json {
        using Detail = std::decay_t<decltype(detail)>;
        if constexpr (std::is_same_v<Detail, quorvel_domain::DomainError>) {
          return error_payload(detail);
        } else if constexpr (std::is_same_v<Detail, ServiceError::Persistence>) {
          return error_payload(error_kind::kPersistence, detail.message);
        } else if constexpr (std::is_same_v<Detail, ServiceError::InvalidArgument>) {
          return error_payload(error_kind::kInvalidArgument, detail.message);
        } else {
          static_assert(std::is_same_v<Detail, ServiceError::Export>);
          return error_payload(error_kind::kExport, detail.message);
        }
      },
      error.detail());
}

}  // namespace quorvel_application::service
