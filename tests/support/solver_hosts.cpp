#include "quorvel_test/solver_hosts.hpp"

#include <string>

#include "quorvel_test/temp_folder.hpp"

namespace quorvel_test {

namespace {

std::filesystem::path executable(const std::filesystem::path& file, const std::string& text) {
  quorvel_persistence::testing::write_bytes(file, text);
  std::filesystem::permissions(file, std::filesystem::perms::owner_all);
  return file;
}

// A shell line that writes an empty frame of `kind` to the answer channel
// (descriptor 4): the kind and a zero length.
std::string empty_frame(char kind) {
  return std::string("printf '") + kind + "\\000\\000\\000\\000\\000\\000\\000\\000' >&4\n";
}

}  // namespace

std::filesystem::path write_unreadable_result_host(const std::filesystem::path& folder) {
  // One result frame on the answer channel (descriptor 4): the kind, the
  // payload's 22 bytes as a little-endian 64-bit length, the payload.
  return executable(folder / "unreadable-result-host",
                    "#!/bin/sh\nprintf 'R\\026\\000\\000\\000\\000\\000\\000\\000solution_info: \"\\\\377\"\\n' >&4\n");
}

std::filesystem::path write_silent_host(const std::filesystem::path& folder, SilentHost how) {
  std::string script = "#!/bin/sh\n";
  // An ignored signal stays ignored across exec.
  if (how.ignores_terminate) script += "trap '' TERM\n";
  if (how.begins_search) script += empty_frame('B');
  script += (how.execs ? "exec sleep " : "sleep ") + std::to_string(how.ends_after_secs) + "\n";
  return executable(folder / "silent-host", script);
}

std::filesystem::path write_slow_to_begin_host(const std::filesystem::path& folder, int seconds) {
  // The stop channel (descriptor 5) holds the stop byte until it is read.
  return executable(folder / "slow-to-begin-host", "#!/bin/sh\nsleep " + std::to_string(seconds) + "\n" +
                                                       empty_frame('B') + "head -c 1 <&5 >/dev/null\n" +
                                                       empty_frame('R'));
}

std::filesystem::path write_silent_after_solutions_host(const std::filesystem::path& folder) {
  // Started as `<interpreter> -I <host program>`, as the application starts
  // the host, so the program is the last argument.
  const std::filesystem::path program = executable(folder / "silent_after_solutions_host.py", R"(
import importlib.util
import sys
import time

location = importlib.util.spec_from_file_location("solver_host", sys.argv[-1])
host = importlib.util.module_from_spec(location)
location.loader.exec_module(host)

streamed = []
real_forwarder = host.Forwarder.__init__
real_send = host.Answers.send


def forwarder(self, answers):
    streamed.append(True)
    real_forwarder(self, answers)


def send(self, kind, text):
    while kind == b"R" and streamed:
        time.sleep(3600)
    return real_send(self, kind, text)


host.watch_stops = lambda wrapper, stop_requested: None
host.Forwarder.__init__ = forwarder
host.Answers.send = send
sys.exit(host.main())
)");
  return executable(folder / "silent-after-solutions-host",
                    "#!/bin/sh\nexec '" QUORVEL_SOLVER_VENV_PYTHON "' -I '" + program.string() + "' \"$@\"\n");
}

}  // namespace quorvel_test
