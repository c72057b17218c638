#pragma once

#include "shell/commands/command_router.hpp"
#include "shell/window/main_window.hpp"

namespace quorvel_e2e {

// Commands that only the test program serves:
//   test_state         {setupDone, pid, dataDir}, answered from the serial queue
//   test_window        {visible, visibleAtFirstLoad, width, height, title, refusedNavigations}
//   test_screenshot    {path}: writes the window's content there as a PNG
//   test_request_close asks the window to close, as its close button does
//   test_stream        {count, channel}: sends count messages {"index": i} on the
//                      channel from the blocking pool, ends it, then tries one more
//   test_start_solve   starts a CP-SAT search that runs for minutes; answers when it ends
void add_test_commands(quorvel_shell::CommandRouter& router, quorvel_shell::MainWindow& window);

}  // namespace quorvel_e2e
