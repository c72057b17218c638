#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/json/value.hpp"
#include "domain/school/memento/school_memento.hpp"

namespace snapshot_test {

namespace memento = quorvel_domain::memento;

// Snapshot text made of the six required keys, each replaced by the first
// of `members` that names it, followed by the other `members` in their
// order (a key given twice is written twice). Values are JSON text.
std::string snapshot_text(const std::vector<std::pair<std::string, std::string>>& members = {});

// The two reading paths: the full school file and compressed snapshots are
// read from text, the snapshot inside a restore event from a buffered tree.
enum class Path { Direct, Buffered };
const char* path_name(Path path);

quorvel_common::json::ReadResult<memento::SchoolMemento> read_snapshot(const std::string& text, Path path);

}  // namespace snapshot_test
