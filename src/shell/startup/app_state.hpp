#pragma once

#include <filesystem>
#include <memory>

#include "application/optimizer/roster_optimizer.hpp"
#include "application/service/school_service.hpp"
#include "persistence/event_store.hpp"
#include "persistence/roster_store/roster_store.hpp"
#include "shell/runtime/run_slot.hpp"

namespace quorvel_shell {

// The state every command works with, built once by the setup and shared by
// the command threads until the process ends; its fields never change.
struct AppState {
  std::filesystem::path data_dir;
  std::shared_ptr<quorvel_persistence::FileSystemEventStore> events;
  std::shared_ptr<quorvel_persistence::roster_store::FileSystemRosterStore> rosters;
  // Every school command goes through it.
  std::shared_ptr<const quorvel_application::service::SchoolService> service;
  // Keeps no state between solves; the long-running commands share it.
  std::shared_ptr<const quorvel_application::optimizer::RosterOptimizer> optimizer;
  // The flag of the optimizer run started last; the only part that changes.
  std::shared_ptr<RunSlot> active_run;
};

}  // namespace quorvel_shell
