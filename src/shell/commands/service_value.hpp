/*
 * Turns each argument value, as the handler read it, into the form the service is called with. The
 * primary template passes the value on unchanged as an rvalue reference. Full specialisations
 * replace interface records with domain values, take the objectives out of their argument, and
 * widen the count to std::size_t. Partial specialisations for vectors and optionals convert
 * element by element, and only when the element type is itself converted.
 */
#pragma once

// How an argument, as read, is handed to the service: as it is, except for
// the interface's records of the domain's values (group members, elective
// subjects, the objectives argument) and the "usize" count.

#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "application/dto/command_arguments.hpp"
#include "application/dto/elective_subject_assignment_dto.hpp"
#include "application/dto/group_member_dto.hpp"
#include "application/service/objectives_argument.hpp"
#include "domain/school/assignment_member.hpp"
#include "domain/school/elective.hpp"

namespace quorvel_shell::commands {

// Identity unless specialised below.
template <typename T>
struct ServiceValue {
  // Returns a reference to the argument itself, so nothing is built or copied here.
  static T&& of(T&& value) { return std::move(value); }
};

template <>
struct ServiceValue<quorvel_application::dto::SimultaneousMemberDto> {
  static quorvel_domain::school::SimultaneousMember of(quorvel_application::dto::SimultaneousMemberDto&& member) {
    return quorvel_domain::school::SimultaneousMember::from(member);
  }
};

template <>
struct ServiceValue<quorvel_application::dto::FollowsMemberDto> {
  static quorvel_domain::school::FollowsMember of(quorvel_application::dto::FollowsMemberDto&& member) {
    return quorvel_domain::school::FollowsMember::from(member);
  }
};

template <>
struct ServiceValue<quorvel_application::dto::ElectiveSubjectAssignmentDto> {
  static quorvel_domain::school::ElectiveSubjectAssignment of(
      quorvel_application::dto::ElectiveSubjectAssignmentDto&& assignment) {
    return assignment.to_assignment();
  }
};

template <>
struct ServiceValue<quorvel_application::service::RosteringObjectivesArgument> {
  // Hands on only the objectives field, as an rvalue reference into the argument.
  static quorvel_domain::school::RosteringObjectives&& of(
      quorvel_application::service::RosteringObjectivesArgument&& argument) {
    return std::move(argument.objectives);
  }
};

template <>
struct ServiceValue<quorvel_application::dto::UnsignedCount> {
  static std::size_t of(quorvel_application::dto::UnsignedCount&& count) {
    // The read count's value is converted to std::size_t for the service.
    return static_cast<std::size_t>(count.value);
  }
};

// True exactly when the conversion for T returns T&&, that is, when T is passed on as read.
// RosteringObjectivesArgument returns a different reference type, so it counts as converted. The
// value is true for std::vector<Uuid> and false for std::vector<FollowsMemberDto>.
template <typename T>
inline constexpr bool kPassedAsRead = std::is_same_v<decltype(ServiceValue<T>::of(std::declval<T>())), T&&>;

template <typename T>
struct ServiceValue<std::vector<T>> {
  static auto of(std::vector<T>&& values) -> decltype(auto) {
    // An unconverted element type lets the whole vector through without touching its elements.
    if constexpr (kPassedAsRead<T>) {
      return std::move(values);
    } else {
      // For example, three SimultaneousMemberDto become three SimultaneousMember, built in order,
      // and an empty vector yields an empty one.
      std::vector<std::decay_t<decltype(ServiceValue<T>::of(std::declval<T>()))>> converted;
      converted.reserve(values.size());
      for (T& value : values) converted.push_back(ServiceValue<T>::of(std::move(value)));
      return converted;
    }
  }
};

template <typename T>
struct ServiceValue<std::optional<T>> {
  static auto of(std::optional<T>&& value) -> decltype(auto) {
    if constexpr (kPassedAsRead<T>) {
      return std::move(value);
    } else {
      using Converted = std::decay_t<decltype(ServiceValue<T>::of(std::declval<T>()))>;
      // An empty optional stays empty, and a filled one is converted; for example,
      // optional<UnsignedCount> becomes optional<std::size_t>.
      return value ? std::optional<Converted>(ServiceValue<T>::of(std::move(*value))) : std::optional<Converted>();
    }
  }
};

template <typename T>
decltype(auto) service_value(T&& value) {
  // The value is moved into of, so the caller's variable is left moved-from.
  return ServiceValue<std::decay_t<T>>::of(std::move(value));
}

}  // namespace quorvel_shell::commands
