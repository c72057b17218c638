#pragma once

// C++-only views of a native session, for the binding's own tests.

#include <sys/types.h>

#include "kelvane/native/session.h"

namespace kelvane::native {

// The solver host's process id, or -1 when the session has no host.
pid_t host_process_id(const KelvaneSession* session);

}  // namespace kelvane::native
