#pragma once

// The solver-host process: a short Python program of ours, run by the
// interpreter of the venv that holds the pinned ortools wheel, that performs
// one CP-SAT solve. It is spawned without a shell and sees only three
// descriptors beside standard input (/dev/null), output and error:
//   3  requests: the parameter and model frames (a socket, read by the host)
//   4  answers: solution and result frames (a pipe, written by the host)
//   5  stops: one byte per stop request (a socket); end of stream also stops
// The solver's search log goes to the host's standard output, which is the
// application's, and so never mixes with the answer frames.

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kelvane/native/frames.hpp"

namespace kelvane::native {

class HostProcess {
 public:
  // Starts a host; on failure prints one line on standard error and gives nothing.
  // Null when the host cannot start; `problem` then says why (the same line
  // goes to standard error).
  static std::unique_ptr<HostProcess> start(std::string& problem);

  HostProcess(const HostProcess&) = delete;
  HostProcess& operator=(const HostProcess&) = delete;
  // Closes the channels and reaps the host: one that has not answered is
  // killed at once (with what it started), one that has is given a short
  // grace period to end.
  ~HostProcess();

  bool send_request(char kind, std::string_view payload);
  // Tells the host that no further request follows.
  void end_requests();
  std::optional<Frame> read_answer();
  // The host has sent its result and will end on its own.
  void mark_answered() { answered_ = true; }

  // A non-blocking one-byte write; safe from any thread while the process
  // object lives, also after the host has exited (no SIGPIPE is raised).
  void request_stop() const;

  // Sends `signal` to the host and every process it started (its process
  // group). Safe from any thread until the host is reaped.
  void signal_group(int signal) const;

  // Waits for the host to end (killing it after the grace period) and says
  // how it ended, e.g. "exit status 3" or "killed by signal 9".
  std::string reap();

  pid_t process_id() const { return pid_; }

 private:
  HostProcess(pid_t pid, int requests, int answers, int stops);

  pid_t pid_ = -1;
  int requests_ = -1;
  int answers_ = -1;
  int stops_ = -1;
  bool answered_ = false;
  std::optional<int> wait_status_;
};

}  // namespace kelvane::native
