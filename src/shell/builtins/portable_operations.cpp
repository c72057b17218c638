/*
 * Registers the built-in operations that need no window on a CommandRouter. app.version and
 * resources.close are answered through a Responder; the updater operations are registered with
 * add_pool_operation and return a CommandOutcome. updater.check stores the offered PendingUpdate
 * in the shared ResourceTable and gives the page its handle as "rid"; download,
 * download-and-install and install find it again by that handle until resources.close drops it.
 * Every success is the JSON text null and every failure goes through refuse.
 */
#include "shell/builtins/portable_operations.hpp"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "shell/app_identity.hpp"
#include "shell/builtins/operation_arguments.hpp"

namespace quorvel_shell {
namespace {

using nlohmann::json;

// With keys in sorted order, Started with length 1024 gives
// {"data":{"contentLength":1024},"event":"Started"}; an unknown length gives null, and Progress of
// 512 gives {"data":{"chunkLength":512},"event":"Progress"}.
std::string event_text(const DownloadEvent& event) {
  switch (event.kind) {
    case DownloadEvent::Kind::Started:
      return json{{"event", "Started"},
                  {"data", {{"contentLength", event.content_length ? json(*event.content_length) : json()}}}}
          .dump();
    case DownloadEvent::Kind::Progress:
      return json{{"event", "Progress"}, {"data", {{"chunkLength", event.chunk_length}}}}.dump();
    case DownloadEvent::Kind::Finished:
      // Finished leaves the switch so that the one return below covers it.
      break;
  }
  return json{{"event", "Finished"}}.dump();
}

// The pending update a call's "rid" names.
tl::expected<std::shared_ptr<PendingUpdate>, std::string> named_update(const OperationArguments& arguments,
                                                                       const ResourceTable& resources) {
  auto id = arguments.unsigned_integer("rid");
  if (!id) return tl::make_unexpected(id.error());
  std::shared_ptr<PendingUpdate> update;
  // Handles are 32-bit; a larger number is not cast, because 4294967297 would otherwise truncate
  // to handle 1.
  if (*id <= UINT32_MAX) update = resources.get<PendingUpdate>(static_cast<ResourceId>(*id));
  if (!update) return tl::make_unexpected(arguments.error("rid", "names no pending update"));
  return update;
}

CommandOutcome as_outcome(tl::expected<void, std::string> done) {
  if (!done) return refuse(done.error());
  // Success answers with the JSON text null.
  return std::string("null");
}

// Runs a download (and maybe the install) with its events on the channel
// the call names; the channel ends when the call does.
CommandOutcome download(const CommandCall& call, const ResourceTable& resources, bool then_install) {
  auto arguments = OperationArguments::parse(call.name, call.arguments);
  if (!arguments) return refuse(arguments.error());
  auto update = named_update(*arguments, resources);
  if (!update) return refuse(update.error());
  auto channel_id = arguments->channel("onEvent");
  if (!channel_id) return refuse(channel_id.error());
  // The channel is opened for the document that sent the call, so its sends are dropped if the
  // page changes meanwhile.
  const Channel channel = call.channels.open(*channel_id);
  auto downloaded = (*update)->download([&](const DownloadEvent& event) { channel.send(event_text(event)); });
  // The stream ends whether the download succeeded or failed, and before any install starts.
  channel.end();
  // A failed download is refused without installing; a download-only call answers null.
  if (!downloaded || !then_install) return as_outcome(downloaded);
  return as_outcome((*update)->install());
}

}  // namespace

void add_portable_operations(CommandRouter& router, std::shared_ptr<UpdateSource> updates,
                             std::shared_ptr<ResourceTable> resources) {
  router.add_operation("app.version",
                       [](const CommandCall&, Responder responder) { responder.answer(json_string(kVersion)); });

  router.add_pool_operation("updater.check", [updates, resources](const CommandCall&) -> CommandOutcome {
    auto offer = updates->check();
    if (!offer) return refuse(offer.error());
    // No offer answers the JSON text null and stores nothing.
    if (!*offer) return std::string("null");
    // Each offer gets a new handle, which lives until resources.close.
    const ResourceId id = resources->add((*offer)->update);
    json answer{{"rid", id},
                {"version", (*offer)->version},
                {"currentVersion", (*offer)->current_version},
                {"date", (*offer)->date ? json(*(*offer)->date) : json()},
                {"body", (*offer)->notes ? json(*(*offer)->notes) : json()}};
    if ((*offer)->staged_package) answer["stagedPackage"] = *(*offer)->staged_package;
    // The replace handler puts invalid UTF-8 in the offer's texts in place of throwing from dump.
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
  });
  router.add_pool_operation("updater.download",
                            [resources](const CommandCall& call) { return download(call, *resources, false); });
  router.add_pool_operation("updater.download_and_install",
                            [resources](const CommandCall& call) { return download(call, *resources, true); });
  router.add_pool_operation("updater.install", [resources](const CommandCall& call) -> CommandOutcome {
    auto arguments = OperationArguments::parse(call.name, call.arguments);
    if (!arguments) return refuse(arguments.error());
    auto update = named_update(*arguments, *resources);
    if (!update) return refuse(update.error());
    return as_outcome((*update)->install());
  });

  router.add_operation("resources.close", [resources](const CommandCall& call, Responder responder) {
    auto arguments = OperationArguments::parse(call.name, call.arguments);
    if (!arguments) return responder.answer(refuse(arguments.error()));
    auto id = arguments->unsigned_integer("rid");
    if (!id) return responder.answer(refuse(id.error()));
    // A number too large for a handle is refused with the same text as an unknown handle.
    if (*id > UINT32_MAX || !resources->close(static_cast<ResourceId>(*id)))
      return responder.answer(refuse(arguments->error("rid", "names no resource")));
    responder.answer(std::string("null"));
  });
}

}  // namespace quorvel_shell
