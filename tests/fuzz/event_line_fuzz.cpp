// One line of a school's event log, read as the event store reads it: the
// envelope on the direct path with its event. A line that reads is written
// again and must read back the same; replaying its event on a school must
// not crash, whatever it holds.

#include <cstdint>
#include <string>

#include "application/event_store/event_envelope.hpp"
#include "common/json/read.hpp"
#include "domain/school/school.hpp"
#include "fuzz/fuzz_support.hpp"

namespace json = quorvel_common::json;
using quorvel_application::event_store::EventEnvelope;
using quorvel_common::Uuid;
using quorvel_domain::school::School;
using quorvel_fuzz::require;

namespace {

json::ReadResult<EventEnvelope> read_line(std::string_view line) {
  return json::read_text<EventEnvelope>(line, [](const json::Value& node, const json::ReadContext& ctx,
                                                 EventEnvelope& out) { return read_value(node, ctx, out); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto envelope = read_line(quorvel_fuzz::text_of(data, size));
  if (!envelope) {
    require(!envelope.error().message().empty(), "a line refused without a message");
    return 0;
  }
  const std::string written = quorvel_fuzz::compact(*envelope);
  auto again = read_line(written);
  require(again.has_value(), "a written event line does not read back");
  require(*again == *envelope, "a written event line reads back as another line");

  School school(Uuid::nil(), "fuzz");
  (void)school.apply(envelope->event);
  (void)school.to_memento();
  return 0;
}
