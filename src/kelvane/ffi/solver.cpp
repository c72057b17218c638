/*
 * Wraps the C session handle in a C++ object. solve encodes the model and parameters as protobuf
 * bytes, hands them to kelvane_session_solve, and decodes the malloc'd buffer it returns.
 * Intermediate solutions come back through deliver, which decodes each one and passes it to the
 * consumer. An exception the consumer throws is held in SolveContext and rethrown only after the
 * session call returns, so it never unwinds through the C boundary. problem_ records a result this
 * side could not read and comes before the session's own problem.
 */
#include "kelvane/ffi/solver.hpp"

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "common/log.hpp"

namespace kelvane::ffi {

namespace {

[[noreturn]] void fatal(const char* message) {
  quorvel_common::log::error("", message);
  std::abort();
}

struct SolveContext {
  const SolutionConsumer& consumer;
  std::exception_ptr failure;
};

void deliver(void* user_data, const std::uint8_t* bytes, std::uint64_t length) {
  auto& context = *static_cast<SolveContext*>(user_data);
  // Once the consumer has thrown, later solutions are dropped, so only the first exception is
  // kept.
  if (context.failure) return;
  CpSolverResponse response;
  if (!response.ParseFromArray(bytes, static_cast<int>(length))) return;  // skipped
  try {
    context.consumer(response);
  } catch (...) {
    context.failure = std::current_exception();
  }
}

std::string encoded(const google::protobuf::Message& message) {
  std::string bytes;
  if (!message.SerializeToString(&bytes)) fatal("kelvane: a message does not encode (2 GiB or more)");
  return bytes;
}

}  // namespace

Solver::Solver() : session_(kelvane_session_create()) {
  if (session_ == nullptr) fatal("kelvane_session_create returned null");
}

Solver::~Solver() { kelvane_session_destroy(session_); }

CpSolverResponse Solver::solve(const CpModelProto& model, const SatParameters& parameters,
                               const SolutionConsumer& consumer) {
  const std::string model_bytes = encoded(model);
  const std::string parameter_bytes = encoded(parameters);
  SolveContext context{consumer, nullptr};
  std::uint64_t length = 0;
  // The session returns a malloc'd buffer, or null when the host could not answer; std::free
  // releases it on every path.
  std::unique_ptr<std::uint8_t, decltype(&std::free)> result(
      kelvane_session_solve(session_, reinterpret_cast<const std::uint8_t*>(model_bytes.data()), model_bytes.size(),
                            reinterpret_cast<const std::uint8_t*>(parameter_bytes.data()), parameter_bytes.size(),
                            &context, consumer ? &deliver : nullptr, &length),
      &std::free);
  CpSolverResponse response;
  if (result != nullptr && !response.ParseFromArray(result.get(), static_cast<int>(length))) {
    // The host answered, but not with a response this side reads (a text
    // field that is not UTF-8, say): a session that could not answer, not
    // an end of the program.
    response.Clear();
    problem_ = "the solver host's result could not be read";
    quorvel_common::log::warning("kelvane", *problem_);
  }
  result.reset();
  // Rethrown only after the buffer is freed and the session call has returned, so no exception
  // crosses the C code.
  if (context.failure) std::rethrow_exception(context.failure);
  return response;
}

void Solver::stop() const { kelvane_session_stop(session_); }

std::optional<std::string> Solver::problem() const {
  if (problem_) return problem_;
  std::string text = kelvane_session_problem(session_);
  if (text.empty()) return std::nullopt;
  return text;
}

// When the problem was found on this side, the session's overdue flag does not describe it, so
// this reports false.
bool Solver::ended_overdue() const { return !problem_ && kelvane_session_ended_overdue(session_) != 0; }

}  // namespace kelvane::ffi
