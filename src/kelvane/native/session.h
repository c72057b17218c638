#pragma once

// The native solver session: a C-linkage boundary across which every message
// travels as serialized Protocol Buffers bytes with an explicit length, so
// that callers hold no solver types in memory. A session drives one CP-SAT
// solve in its own solver-host process.
//
// Buffers passed in stay owned by the caller; bytes passed to the callback
// are valid only during the call; the result buffer comes from malloc and the
// caller releases it with free.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct KelvaneSession KelvaneSession;

// Called for every intermediate solution, one call at a time, on the thread
// that called kelvane_session_solve.
typedef void (*KelvaneSolutionCallback)(void* user_data, const uint8_t* response, uint64_t response_length);

// Allocates a session and starts its solver host. A host that cannot start
// is reported on standard error; the session then answers every solve with
// nothing. Null only when memory runs out.
KelvaneSession* kelvane_session_create(void);

// Ends the session and its host. A null pointer is ignored. Must not overlap
// a solve or a stop on the same session.
void kelvane_session_destroy(KelvaneSession* session);

// Asks the session's search to stop; callable from any thread at any time. A
// stop that arrives before the solve has started ends the search as soon as
// it starts; after the solve it has no effect.
void kelvane_session_stop(KelvaneSession* session);

// Solves the CpModelProto in model with the SatParameters in params and
// returns the serialized final CpSolverResponse (its length in *out_len).
// callback may be null, and then no intermediate solution is sent. Null (with
// *out_len 0) when the host could not answer: it did not start, it died or
// was killed mid-solve (reported on standard error with its exit status), or
// the session has already solved once.
uint8_t* kelvane_session_solve(KelvaneSession* session, const uint8_t* model, uint64_t model_len, const uint8_t* params,
                               uint64_t params_len, void* user_data, KelvaneSolutionCallback callback,
                               uint64_t* out_len);

// Why the session's host could not answer (it did not start, died, or sent
// an unreadable result), in words a user can be shown; empty while it can.
// The text stays valid until the next call on the session.
const char* kelvane_session_problem(const KelvaneSession* session);

// Nonzero when that problem is a host that went silent past its deadline (a
// stop's grace, its time limit's, or the allowance to begin its search) and
// was ended.
int kelvane_session_ended_overdue(const KelvaneSession* session);

#ifdef __cplusplus
}
#endif
