#pragma once

#include "application/history/history_entry.hpp"
#include "domain/school/events/school_event.hpp"
#include "domain/school/school.hpp"

namespace quorvel_application::history {

// The language-neutral description of one event against the school as it
// was just before it, so that a removal still names what it removed and a
// rename shows the old name. Every kind has its own rule; nothing fails.
Described describe(const quorvel_domain::school::events::SchoolEvent& event,
                   const quorvel_domain::school::School& school);

}  // namespace quorvel_application::history
