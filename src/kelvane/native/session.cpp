#include "kelvane/native/session.h"

#include <google/protobuf/text_format.h>

#include <signal.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "kelvane/native/host_deadline.hpp"
#include "kelvane/native/host_process.hpp"
#include "kelvane/native/report.hpp"
#include "kelvane/native/response_text.hpp"
#include "kelvane/native/session.hpp"
#include "ortools/sat/cp_model.pb.h"
#include "ortools/sat/sat_parameters.pb.h"

using kelvane::native::Frame;
using kelvane::native::HostDeadline;
using kelvane::native::HostProcess;
using kelvane::native::report;

struct KelvaneSession {
  std::unique_ptr<HostProcess> host;  // null when it could not start
  HostDeadline deadline;
  bool solved = false;
  // Why the host could not answer; empty while it can.
  std::string problem;
  // The problem is that the host went silent past its deadline and was ended.
  bool ended_overdue = false;
};

namespace {

using google::protobuf::Message;
using google::protobuf::TextFormat;

// The wheel's SolveWrapper takes and gives its messages only in text format,
// so that is the form on the wire to the host.
std::string text_of(const Message& message) {
  TextFormat::Printer printer;
  printer.SetSingleLineMode(true);
  std::string text;
  printer.PrintToString(message, &text);
  return text;
}

// A buffer that does not parse leaves the message partly filled; CP-SAT's
// own model checks then answer. Lengths past the signed 32-bit count that
// Protocol Buffers takes parse nothing rather than a wrapped length.
void parse_bytes(const std::uint8_t* bytes, std::uint64_t length, Message& message) {
  if (bytes == nullptr || length > static_cast<std::uint64_t>(INT_MAX)) return;
  (void)message.ParseFromArray(bytes, static_cast<int>(length));
}

void forward_solution(const std::string& text, void* user_data, KelvaneSolutionCallback callback) {
  operations_research::sat::CpSolverResponse response;
  if (!kelvane::native::parse_response(text, response)) return;  // a malformed solution is skipped
  const std::string bytes = response.SerializeAsString();
  callback(user_data, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::uint8_t* response_buffer(const operations_research::sat::CpSolverResponse& response, std::uint64_t* out_len) {
  const std::size_t size = response.ByteSizeLong();
  auto* buffer = static_cast<std::uint8_t*>(std::malloc(size == 0 ? 1 : size));
  if (buffer == nullptr) return nullptr;
  response.SerializeWithCachedSizesToArray(buffer);
  *out_len = size;
  return buffer;
}

std::uint8_t* result_buffer(const std::string& text, std::uint64_t* out_len) {
  operations_research::sat::CpSolverResponse response;
  if (!kelvane::native::parse_response(text, response)) return nullptr;
  return response_buffer(response, out_len);
}

// The last solution a host sent, as the result of a search stopped there.
std::uint8_t* streamed_result_buffer(const std::string& text, std::uint64_t* out_len) {
  operations_research::sat::CpSolverResponse response;
  if (!kelvane::native::parse_response(text, response) || response.solution_size() == 0) return nullptr;
  response.set_status(operations_research::sat::FEASIBLE);
  return response_buffer(response, out_len);
}

// Ends the host once it is overdue: asks it to terminate, then kills it.
// Runs beside the solve until the solve settles the deadline.
class HostWatch {
 public:
  HostWatch(HostDeadline& deadline, const HostProcess& host)
      : deadline_(deadline), thread_([this, &host] {
          overdue_ = deadline_.wait_until_overdue();
          if (!overdue_) return;
          host.signal_group(SIGTERM);
          if (!deadline_.wait_settled_for(HostDeadline::kill_grace)) host.signal_group(SIGKILL);
        }) {}
  HostWatch(const HostWatch&) = delete;
  HostWatch& operator=(const HostWatch&) = delete;
  ~HostWatch() { finish(); }

  // Ends the watch; why the host was ended, if it was.
  const std::optional<std::string>& finish() {
    if (thread_.joinable()) {
      deadline_.settle();
      thread_.join();
    }
    return overdue_;
  }

 private:
  HostDeadline& deadline_;
  std::optional<std::string> overdue_;  // written by the watch, read after the join
  std::thread thread_;
};

}  // namespace

extern "C" KelvaneSession* kelvane_session_create(void) {
  auto* session = new (std::nothrow) KelvaneSession;
  if (session != nullptr) session->host = HostProcess::start(session->problem);
  return session;
}

extern "C" void kelvane_session_destroy(KelvaneSession* session) { delete session; }

extern "C" void kelvane_session_stop(KelvaneSession* session) {
  if (session == nullptr || !session->host) return;
  session->deadline.stop_requested();
  session->host->request_stop();
}

extern "C" std::uint8_t* kelvane_session_solve(KelvaneSession* session, const std::uint8_t* model,
                                               std::uint64_t model_len, const std::uint8_t* params,
                                               std::uint64_t params_len, void* user_data,
                                               KelvaneSolutionCallback callback, std::uint64_t* out_len) {
  *out_len = 0;
  if (session->solved) {
    session->problem = "a solver session solves one model only";
    report(session->problem);
    return nullptr;
  }
  session->solved = true;
  if (!session->host) return nullptr;  // its start was reported
  HostProcess& host = *session->host;

  // Before the first request: a host that reads none must be ended too.
  std::optional<HostWatch> watch;
  try {
    watch.emplace(session->deadline, host);
  } catch (const std::system_error& cause) {
    session->problem = std::string("the solver host's watch could not start: ") + cause.what();
    report(session->problem);
    return nullptr;
  }

  {
    operations_research::sat::CpModelProto model_message;
    operations_research::sat::SatParameters parameters;
    parse_bytes(model, model_len, model_message);
    parse_bytes(params, params_len, parameters);
    session->deadline.solve_started(
        parameters.has_max_time_in_seconds() ? std::optional<double>(parameters.max_time_in_seconds()) : std::nullopt);
    const char model_kind =
        callback != nullptr ? kelvane::native::streamed_model_frame : kelvane::native::quiet_model_frame;
    // A host that died takes the write error here; its end shows below.
    (void)(host.send_request(kelvane::native::parameters_frame, text_of(parameters)) &&
           host.send_request(model_kind, text_of(model_message)));
    host.end_requests();
  }

  // Every answer is read, also those the callback does not want, so the host
  // never blocks on a full pipe.
  std::string last_solution;
  while (std::optional<Frame> frame = host.read_answer()) {
    if (frame->kind == kelvane::native::search_begun_frame) {
      session->deadline.search_began();
      continue;
    }
    if (frame->kind == kelvane::native::solution_frame) {
      if (callback != nullptr) forward_solution(frame->payload, user_data, callback);
      last_solution = std::move(frame->payload);
      continue;
    }
    if (frame->kind == kelvane::native::result_frame) {
      host.mark_answered();
      watch->finish();
      std::uint8_t* buffer = result_buffer(frame->payload, out_len);
      if (buffer == nullptr) {
        session->problem = "the solver host's result could not be read";
        report(session->problem);
      }
      return buffer;
    }
    break;  // a frame of no known kind: the stream cannot be trusted
  }
  const std::optional<std::string> overdue = watch->finish();
  const std::string ended = host.reap();
  if (!overdue) {
    session->problem = "the solver host ended before answering (" + ended + ")";
    report(session->problem);
    return nullptr;
  }
  const std::string late = "the solver host " + *overdue + " and was ended (" + ended + ")";
  // What the search found before it went silent stands, as a stopped
  // search's best does.
  if (std::uint8_t* buffer = streamed_result_buffer(last_solution, out_len)) {
    report(late + "; its last solution is kept");
    return buffer;
  }
  session->problem = late;
  session->ended_overdue = true;
  report(session->problem);
  return nullptr;
}

extern "C" const char* kelvane_session_problem(const KelvaneSession* session) {
  return session != nullptr ? session->problem.c_str() : "";
}

extern "C" int kelvane_session_ended_overdue(const KelvaneSession* session) {
  return session != nullptr && session->ended_overdue ? 1 : 0;
}

pid_t kelvane::native::host_process_id(const KelvaneSession* session) {
  return session != nullptr && session->host ? session->host->process_id() : -1;
}
