#include "update_server.hpp"

#include <libsoup/soup.h>

#include <future>
#include <stdexcept>

namespace quorvel_shell::testing {

UpdateServer::UpdateServer() {
  context_ = g_main_context_new();
  loop_ = g_main_loop_new(context_, FALSE);
  std::promise<std::string> listening;
  auto started = listening.get_future();
  // listening is captured by reference, which holds only because the constructor waits on its
  // future before returning.
  thread_ = std::thread([this, &listening] {
    g_main_context_push_thread_default(context_);
    server_ = SOUP_SERVER(g_object_new(SOUP_TYPE_SERVER, nullptr));
    soup_server_add_handler(server_, nullptr, &UpdateServer::answer, this, nullptr);
    GError* error = nullptr;
    // Port 0 lets the system pick a free port, which is read back from the server's address below.
    if (!soup_server_listen_local(server_, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &error)) {
      listening.set_value(error->message);
      g_error_free(error);
      g_main_context_pop_thread_default(context_);
      return;
    }
    GSList* uris = soup_server_get_uris(server_);
    port_ = static_cast<std::uint16_t>(g_uri_get_port(static_cast<GUri*>(uris->data)));
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    listening.set_value("");
    g_main_loop_run(loop_);
    soup_server_disconnect(server_);
    g_object_unref(server_);
    g_main_context_pop_thread_default(context_);
  });
  // An empty text means the server is listening. On failure the thread has already returned, and
  // it must be joined before throwing, since destroying a joinable std::thread terminates the
  // program.
  if (const std::string failure = started.get(); !failure.empty()) {
    thread_.join();
    throw std::runtime_error("test update server: " + failure);
  }
}

UpdateServer::~UpdateServer() {
  // The quit runs on the server's own context, so the thread leaves its loop and frees the server
  // before join returns.
  g_main_context_invoke(
      context_,
      [](gpointer loop) {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
      },
      loop_);
  thread_.join();
  g_main_loop_unref(loop_);
  g_main_context_unref(context_);
}

std::string UpdateServer::address(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void UpdateServer::serve(const std::string& path, std::string body, unsigned status) {
  std::lock_guard lock(mutex_);
  routes_[path] = Route{status, std::move(body), ""};
}

void UpdateServer::redirect(const std::string& path, std::string target) {
  std::lock_guard lock(mutex_);
  routes_[path] = Route{302, "", std::move(target)};
}

int UpdateServer::requests(const std::string& path) const {
  std::lock_guard lock(mutex_);
  const auto found = requests_.find(path);
  return found == requests_.end() ? 0 : found->second;
}

void UpdateServer::answer(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, void* self) {
  auto& server = *static_cast<UpdateServer*>(self);
  std::lock_guard lock(server.mutex_);
  // The count is taken before the lookup, so paths that answer 404 are counted too.
  ++server.requests_[path];
  const auto found = server.routes_.find(path);
  if (found == server.routes_.end()) {
    soup_server_message_set_status(message, SOUP_STATUS_NOT_FOUND, nullptr);
    return;
  }
  const Route& route = found->second;
  if (!route.location.empty()) {
    soup_server_message_set_redirect(message, route.status, route.location.c_str());
    return;
  }
  soup_server_message_set_status(message, route.status, nullptr);
  // The body is copied, so replacing the route after the lock is released cannot change this
  // reply.
  soup_server_message_set_response(message, "application/octet-stream", SOUP_MEMORY_COPY, route.body.data(),
                                   route.body.size());
}

}  // namespace quorvel_shell::testing
