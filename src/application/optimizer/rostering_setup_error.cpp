/*
 * Turns each rostering setup error into display text. One private text overload per variant
 * formats its identifiers into a fixed sentence. message then picks the overload that matches
 * whichever alternative the error holds.
 */
#include "application/optimizer/rostering_setup_error.hpp"

#include <fmt/format.h>

namespace quorvel_application::optimizer {

namespace {

std::string text(const setup_error::MissingClassTeacher& e) {
  return fmt::format("class group {} subject {} has no teacher assigned", e.class_group_id.to_string(),
                     e.subject_id.to_string());
}
std::string text(const setup_error::MissingElectiveTeacher& e) {
  return fmt::format("elective block {} subject {} has no teacher assigned", e.elective_block_id.to_string(),
                     e.subject_id.to_string());
}
std::string text(const setup_error::NoRoomForClassGroup& e) {
  return fmt::format("no valid room found for class group {} subject {}", e.class_group_id.to_string(),
                     e.subject_id.to_string());
}
std::string text(const setup_error::UnknownPreassignedTeacher& e) {
  return fmt::format("pre-assigned teacher {} not found in teacher list", e.teacher_id.to_string());
}
std::string text(const setup_error::NoRoomForElectiveBlock& e) {
  return fmt::format("no valid room found for elective block {} subject {}", e.elective_block_id.to_string(),
                     e.subject_id.to_string());
}
// pinned_id may name a class group or an elective block, so the sentence names neither kind.
std::string text(const setup_error::StalePin& e) {
  return fmt::format("the pin on {} references a session that no longer exists at its pinned slot",
                     e.pinned_id.to_string());
}

}  // namespace

// std::visit calls the text overload for the held alternative, so a new variant without its own
// overload fails to compile here.
std::string RosteringSetupError::message() const {
  return std::visit([](const auto& error) { return text(error); }, variant);
}

}  // namespace quorvel_application::optimizer
