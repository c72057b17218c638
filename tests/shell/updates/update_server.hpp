#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>

typedef struct _GMainContext GMainContext;
typedef struct _GMainLoop GMainLoop;
typedef struct _SoupServer SoupServer;
typedef struct _SoupServerMessage SoupServerMessage;
typedef struct _GHashTable GHashTable;

namespace quorvel_shell::testing {

// A plain-HTTP server on 127.0.0.1 for one test, on a thread of its own:
// each path answers what the test told it to (404 otherwise).
class UpdateServer {
 public:
  UpdateServer();
  ~UpdateServer();
  UpdateServer(const UpdateServer&) = delete;
  UpdateServer& operator=(const UpdateServer&) = delete;

  std::string address(const std::string& path) const;
  void serve(const std::string& path, std::string body, unsigned status = 200);
  void redirect(const std::string& path, std::string target);
  int requests(const std::string& path) const;

 private:
  struct Route {
    unsigned status = 200;
    std::string body;
    std::string location;
  };
  static void answer(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, void* self);

  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  SoupServer* server_ = nullptr;
  std::uint16_t port_ = 0;
  std::thread thread_;

  // Guards routes_ and requests_.
  mutable std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> requests_;
};

}  // namespace quorvel_shell::testing
