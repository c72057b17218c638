#include "quorvel_test/solver_hosts.hpp"

#include "quorvel_test/temp_folder.hpp"

namespace quorvel_test {

std::filesystem::path write_unreadable_result_host(const std::filesystem::path& folder) {
  const std::filesystem::path host = folder / "unreadable-result-host";
  // One result frame on the answer channel (descriptor 4): the kind, the
  // payload's 22 bytes as a little-endian 64-bit length, the payload.
  quorvel_persistence::testing::write_bytes(
      host, "#!/bin/sh\nprintf 'R\\026\\000\\000\\000\\000\\000\\000\\000solution_info: \"\\\\377\"\\n' >&4\n");
  std::filesystem::permissions(host, std::filesystem::perms::owner_all);
  return host;
}

}  // namespace quorvel_test
