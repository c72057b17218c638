#pragma once

#include <filesystem>
#include <memory>

#include "application/service/school_service.hpp"
#include "persistence/event_store.hpp"
#include "persistence/roster_store/roster_store.hpp"

namespace quorvel_shell {

// The state every command works with, built once by the setup and shared by
// the command threads until the process ends; its fields never change.
struct AppState {
  std::filesystem::path data_dir;
  std::shared_ptr<quorvel_persistence::FileSystemEventStore> events;
  std::shared_ptr<quorvel_persistence::roster_store::FileSystemRosterStore> rosters;
  // Every school command goes through it.
  std::shared_ptr<const quorvel_application::service::SchoolService> service;
};

}  // namespace quorvel_shell
