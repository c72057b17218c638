#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "application/service/service_error.hpp"
#include "domain/errors.hpp"

namespace quorvel_application::service {

// The kinds of a failed command's error payload. The interface shows
// "persistence" and "invalidArgument" details as they are, translates
// "domain" details by their code, and shows any other kind as
// "kind: detail", so these spellings are a contract with it.
namespace error_kind {
inline constexpr std::string_view kDomain = "domain";
inline constexpr std::string_view kPersistence = "persistence";
inline constexpr std::string_view kInvalidArgument = "invalidArgument";
inline constexpr std::string_view kExport = "export";
}  // namespace error_kind

// {"detail": detail, "kind": kind}: a JSON value, so its members are in key
// order. A message detail is the error's own text, without the display
// prefix ("persistence: ") its kind already says.
nlohmann::json error_payload(std::string_view kind, nlohmann::json detail);

// A refused domain command: {"detail": the DomainError object, "kind": "domain"}.
nlohmann::json error_payload(const quorvel_domain::DomainError& error);

// A failed service call: a domain refusal as above, else the kind of the
// failure with its message as the detail.
nlohmann::json error_payload(const ServiceError& error);

}  // namespace quorvel_application::service
