/*
 * Turns each start-up step's failure into a StartupFailure carrying the step's text and the
 * error's message. set_up_application opens the event store, makes the rosters folder, and fills
 * every shared part of AppState over the same store pointers; seed_default_school needs the state
 * it returns.
 */
#include "shell/startup/setup.hpp"

#include <variant>

#include "exporters/pdf_roster_exporter.hpp"
#include "optimizer/run/cp_sat_roster_optimizer.hpp"
#include "shell/startup/private_directory.hpp"

namespace quorvel_shell {

using quorvel_persistence::FileSystemEventStore;
using quorvel_persistence::roster_store::FileSystemRosterStore;

tl::expected<void, StartupFailure> create_data_dir(const std::filesystem::path& data_dir) {
  if (auto created = create_private_directory(data_dir); !created)
    return tl::make_unexpected(StartupFailure{"create data dir", created.error().message});
  return {};
}

tl::expected<std::shared_ptr<AppState>, StartupFailure> set_up_application(const std::filesystem::path& data_dir) {
  auto events = FileSystemEventStore::open(data_dir);
  if (!events) return tl::make_unexpected(StartupFailure{"init event store", events.error().to_string()});

  // The roster store's constructor takes its folder as given, so the folder
  // is made here.
  const auto rosters_dir = data_dir / "rosters";
  // Every missing part of this path is made with mode 0700; a rosters folder already there is kept
  // with its own mode.
  if (auto created = create_private_directory(rosters_dir); !created)
    return tl::make_unexpected(StartupFailure{"init roster store", "io: " + created.error().message});

  auto state = std::make_shared<AppState>();
  state->data_dir = data_dir;
  state->events = std::move(*events);
  state->rosters = std::make_shared<FileSystemRosterStore>(rosters_dir);
  // The service is built over the same event and roster store pointers kept in the state, so
  // commands and service share one store of each.
  state->service = std::make_shared<const quorvel_application::service::SchoolService>(
      state->events, state->rosters, std::make_shared<quorvel_exporters::PdfRosterExporter>());
  state->optimizer = std::make_shared<const quorvel_optimizer::CpSatRosterOptimizer>();
  state->active_run = std::make_shared<RunSlot>();
  return state;
}

tl::expected<void, StartupFailure> seed_default_school(const AppState& state) {
  auto seeded = state.service->seed_default_school_if_missing();
  if (seeded) return {};
  // The seed error is a variant; each alternative's display() gives the cause text.
  const std::string cause = std::visit([](const auto& error) { return error.display(); }, seeded.error());
  return tl::make_unexpected(StartupFailure{"seed default school", cause});
}

}  // namespace quorvel_shell
