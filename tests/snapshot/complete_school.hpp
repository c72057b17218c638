#pragma once

#include <cstdint>
#include <string>

#include "common/uuid.hpp"
#include "domain/memento/school_memento.hpp"

namespace snapshot_test {

using quorvel_common::Uuid;
namespace memento = quorvel_domain::memento;

// A readable identifier whose first byte is `first` (so tests choose the
// identifier order) and whose last bytes are `n`.
Uuid id(std::uint8_t first, std::uint32_t n = 0);

// A record of every kind of entity, with every optional value both present
// and absent somewhere, lists in identifier order and turns whose
// identifier order differs from their positions: the record that
// School::to_memento gives for the school it describes.
memento::SchoolMemento complete_school_record();

// The text of a fixture file.
std::string read_fixture(const std::string& name);

}  // namespace snapshot_test
