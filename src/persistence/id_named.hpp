#pragma once

#include <optional>
#include <string_view>

#include "common/uuid.hpp"

namespace quorvel_persistence {

// The school a store's file or folder name stands for, when `name` is the
// school id's own text (lower case, hyphenated) followed by `suffix`.
std::optional<quorvel_common::Uuid> id_named(std::string_view name, std::string_view suffix);

}  // namespace quorvel_persistence
