#pragma once

#include <string>
#include <string_view>

namespace quorvel_exporters::files {

// A name usable as one file or folder name on every common file system:
// each of " * / : < > ? \ | becomes "-", white space and dots are trimmed
// from both ends, and what is left empty becomes "untitled".
std::string sanitize(std::string_view name);

}  // namespace quorvel_exporters::files
