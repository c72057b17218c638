#pragma once

#include <cstdint>
#include <string>

#include "common/uuid.hpp"
#include "domain/school/memento/school_memento.hpp"
#include "quorvel_test/ids.hpp"

namespace snapshot_test {

using quorvel_common::Uuid;
namespace memento = quorvel_domain::memento;

using quorvel_test::id;

// A record of every kind of entity, with every optional value both present
// and absent somewhere, lists in identifier order and turns whose
// identifier order differs from their positions: the record that
// School::to_memento gives for the school it describes.
memento::SchoolMemento complete_school_record();

// The text of a fixture file.
std::string read_fixture(const std::string& name);

}  // namespace snapshot_test
