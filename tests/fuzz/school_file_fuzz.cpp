// A school file (the snapshot record), as a user may copy it in by hand or a
// crash may have cut it: it reads or gives one error. A record that reads is
// written in both layouts and must read back the same; it is checked, and
// the school built from it (which repairs what it must) is written again.

#include <cstdint>
#include <string>

#include "domain/school/memento/school_memento.hpp"
#include "domain/school/school.hpp"
#include "fuzz/fuzz_support.hpp"

using quorvel_domain::memento::SchoolMemento;
using quorvel_domain::school::School;
using quorvel_fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto memento = SchoolMemento::deserialize(quorvel_fuzz::text_of(data, size));
  if (!memento) {
    require(!memento.error().message().empty(), "a school file refused without a message");
    return 0;
  }
  std::string pretty;
  memento->serialize_pretty(pretty);
  std::string compact;
  memento->serialize_compact(compact);
  for (const std::string& text : {pretty, compact}) {
    auto again = SchoolMemento::deserialize(text);
    require(again.has_value(), "a written school file does not read back");
    require(*again == *memento, "a written school file reads back as another school");
  }
  (void)memento->validate();
  const School school = School::from_memento(*memento);
  std::string rebuilt;
  school.to_memento().serialize_compact(rebuilt);
  require(SchoolMemento::deserialize(rebuilt).has_value(), "a rebuilt school's file does not read back");
  return 0;
}
