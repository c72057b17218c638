#pragma once

#include <string>
#include <utility>
#include <variant>

#include "application/repository/repository_error.hpp"
#include "common/result.hpp"
#include "domain/errors.hpp"

namespace quorvel_application::service {

using quorvel_application::repository::RepositoryError;
using quorvel_domain::DomainError;

// The error of every service method: a school command's refusal, unchanged;
// a store failure, by its text; an input the service refuses before
// anything is read; or a failed export.
class ServiceError {
 public:
  struct Persistence {
    std::string message;
    bool operator==(const Persistence&) const = default;
  };
  struct InvalidArgument {
    std::string message;
    bool operator==(const InvalidArgument&) const = default;
  };
  struct Export {
    std::string message;
    bool operator==(const Export&) const = default;
  };
  using Detail = std::variant<DomainError, Persistence, InvalidArgument, Export>;

  // Implicit, so that a method's early returns pass the errors of the
  // domain and of the stores on as they are.
  ServiceError(DomainError error) : detail_(std::move(error)) {}
  // Every store failure becomes Persistence with the store error's text.
  ServiceError(const RepositoryError& error) : detail_(Persistence{error.to_string()}) {}
  ServiceError(Persistence error) : detail_(std::move(error)) {}
  ServiceError(InvalidArgument error) : detail_(std::move(error)) {}
  ServiceError(Export error) : detail_(std::move(error)) {}

  static ServiceError invalid_argument(std::string message) { return InvalidArgument{std::move(message)}; }
  static ServiceError persistence(std::string message) { return Persistence{std::move(message)}; }

  const Detail& detail() const { return detail_; }

  // The domain error's own text, or "persistence: {}", "invalid argument:
  // {}", "export: {}" with the message.
  std::string display() const;

  bool operator==(const ServiceError&) const = default;

 private:
  Detail detail_;
};

template <typename T>
using ServiceResult = quorvel_common::Result<T, ServiceError>;

}  // namespace quorvel_application::service
