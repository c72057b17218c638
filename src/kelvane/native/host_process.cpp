#include "kelvane/native/host_process.hpp"
#include "kelvane/native/report.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

extern char** environ;

namespace kelvane::native {

namespace {

namespace fs = std::filesystem;

// Frames larger than this can only come from a corrupt stream.
constexpr std::uint64_t max_answer_length = std::uint64_t{1} << 30;
constexpr auto reap_grace = std::chrono::seconds(2);
constexpr int first_unused_descriptor = 6;

// The host program is installed beside the executable; programs of the build
// tree that have no copy beside them use the source tree's.
std::optional<fs::path> host_program() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    fs::path beside = executable.parent_path() / KELVANE_HOST_NAME;
    if (fs::is_regular_file(beside, error)) return beside;
  }
  fs::path fallback = KELVANE_HOST_FALLBACK;
  if (fs::is_regular_file(fallback, error)) return fallback;
  return std::nullopt;
}

// The venv's interpreter as configured; QUORVEL_SOLVER_PYTHON names another
// one (tests use it to stand in a host that fails).
std::string host_interpreter() {
  const char* chosen = std::getenv("QUORVEL_SOLVER_PYTHON");
  return chosen != nullptr && *chosen != '\0' ? chosen : KELVANE_VENV_PYTHON;
}

// Moves a descriptor above the numbers the host's descriptors are mapped to,
// so that mapping one cannot overwrite another.
int above_host_descriptors(int fd) {
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
  ::close(fd);
  return moved;
}

void close_all(std::initializer_list<int> fds) {
  for (int fd : fds) {
    if (fd >= 0) ::close(fd);
  }
}

std::string describe(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "wait status " + std::to_string(status);
}

struct SpawnSetup {
  posix_spawn_file_actions_t actions{};
  posix_spawnattr_t attributes{};

  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

std::unique_ptr<HostProcess> HostProcess::start(std::string& problem) {
  const auto program = host_program();
  if (!program) {
    problem = std::string("the solver host program ") + KELVANE_HOST_NAME + " was not found";
    report(problem);
    return nullptr;
  }
  const std::string interpreter = host_interpreter();

  int requests[2] = {-1, -1};
  int stops[2] = {-1, -1};
  int answers[2] = {-1, -1};
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, requests) != 0 ||
      ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, stops) != 0 || ::pipe2(answers, O_CLOEXEC) != 0) {
    problem = std::string("cannot create the solver host's channels: ") + std::strerror(errno);
    report(problem);
    close_all({requests[0], requests[1], stops[0], stops[1], answers[0], answers[1]});
    return nullptr;
  }
  const int host_requests = above_host_descriptors(requests[1]);
  const int host_answers = above_host_descriptors(answers[1]);
  const int host_stops = above_host_descriptors(stops[1]);

  SpawnSetup setup;
  posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&setup.actions, host_requests, 3);
  posix_spawn_file_actions_adddup2(&setup.actions, host_answers, 4);
  posix_spawn_file_actions_adddup2(&setup.actions, host_stops, 5);
  // Descriptors that other threads opened without close-on-exec stay ours.
  posix_spawn_file_actions_addclosefrom_np(&setup.actions, first_unused_descriptor);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&setup.attributes, &signals);
  for (int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&signals, signal);
  posix_spawnattr_setsigdefault(&setup.attributes, &signals);
  // A process group of its own: a terminal's interrupt reaches only the
  // application, whose end closes the stop channel, which stops the host.
  posix_spawnattr_setpgroup(&setup.attributes, 0);
  posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  const std::string program_text = program->string();
  std::vector<char*> argv = {const_cast<char*>(interpreter.c_str()), const_cast<char*>("-I"),
                             const_cast<char*>(program_text.c_str()), nullptr};
  pid_t pid = -1;
  const int failure = posix_spawn(&pid, interpreter.c_str(), &setup.actions, &setup.attributes, argv.data(), environ);
  close_all({host_requests, host_answers, host_stops});
  if (failure != 0) {
    problem = "cannot start the solver host " + interpreter + ": " + std::strerror(failure);
    report(problem);
    close_all({requests[0], stops[0], answers[0]});
    return nullptr;
  }
  return std::unique_ptr<HostProcess>(new HostProcess(pid, requests[0], answers[0], stops[0]));
}

HostProcess::HostProcess(pid_t pid, int requests, int answers, int stops)
    : pid_(pid), requests_(requests), answers_(answers), stops_(stops) {}

HostProcess::~HostProcess() {
  close_all({requests_, stops_});
  if (!wait_status_) {
    // Unreaped, so the process id still names our child.
    if (!answered_) signal_group(SIGKILL);
    reap();
  }
  close_all({answers_});
}

bool HostProcess::send_request(char kind, std::string_view payload) { return send_frame(requests_, kind, payload); }

void HostProcess::end_requests() { ::shutdown(requests_, SHUT_WR); }

std::optional<Frame> HostProcess::read_answer() { return read_frame(answers_, max_answer_length); }

void HostProcess::request_stop() const {
  const char stop = 'S';
  // A full buffer already holds a stop, and a host that is gone needs none.
  (void)::send(stops_, &stop, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
}

void HostProcess::signal_group(int signal) const { ::kill(-pid_, signal); }

std::string HostProcess::reap() {
  if (wait_status_) return describe(*wait_status_);
  const auto deadline = std::chrono::steady_clock::now() + reap_grace;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) break;
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return "an unknown status (" + std::string(std::strerror(errno)) + ")";
    if (std::chrono::steady_clock::now() >= deadline) {
      signal_group(SIGKILL);
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  wait_status_ = status;
  return describe(status);
}

}  // namespace kelvane::native
