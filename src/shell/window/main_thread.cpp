/*
 * Queues each job as a one-shot idle source on GLib's default main context. The source owns the
 * heap job, runs it once, and deletes it through the destroy callback.
 */
#include "shell/window/main_thread.hpp"

#include <glib.h>

namespace quorvel_shell {

void post_to_main_thread(std::function<void()> job) {
  post_to_main_thread(std::make_unique<std::function<void()>>(std::move(job)));
}

void post_to_main_thread(std::unique_ptr<std::function<void()>> job) noexcept {
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      job.release(), [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace quorvel_shell
