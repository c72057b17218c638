#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel_exporters::files {

// The longest file or folder name, in bytes, of the common file systems.
inline constexpr std::size_t kMaxNameBytes = 255;

// A name usable as one file or folder name on every common file system:
// each of " * / : < > ? \ | becomes "-", and so does each control character
// (C0, DEL, C1) and each bidirectional control (U+061C, U+200E, U+200F,
// U+202A-U+202E, U+2066-U+2069), which would make the name invalid or show it as other than
// it is; white space and dots are trimmed from both ends, and what is left
// empty becomes "untitled". A name longer than `room` bytes is cut to fit on
// a character boundary (and trimmed again at its new end).
std::string sanitize(std::string_view name, std::size_t room = kMaxNameBytes);

// sanitize(name) cut so that it still fits one name with `suffix` (an
// extension, a collision number, a date) after it, followed by the suffix.
std::string sanitize_with_suffix(std::string_view name, std::string_view suffix);

// A sub-folder label (already checked to stay inside the export's folder)
// as folder names: each "/"-separated part sanitized as a name, empty and
// "." parts left out, and the whole at most kMaxNameBytes, as a name; the
// parts that do not fit are left out. The empty label stays empty: the
// export's own folder.
std::string clean_folder_label(std::string_view label);

}  // namespace quorvel_exporters::files
