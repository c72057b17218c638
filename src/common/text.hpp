#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel_common::text {

// Strips characters of the Unicode White_Space property from both ends.
std::string_view trim(std::string_view text);
// The same at the end only.
std::string_view trim_end(std::string_view text);
// Decodes the character starting at byte `i` and moves `i` past it; an
// ill-formed sequence reads as U+FFFD.
char32_t next_char(std::string_view text, std::size_t& i);
// Full Unicode upper-casing, where one character may become several (ß -> SS).
std::string to_upper(std::string_view text);
// Full Unicode lower-casing.
std::string to_lower(std::string_view text);
// Full Unicode case folding, then canonical composition (NFC): two names
// with the same key are one file name on a file system that ignores case
// and normalization.
std::string file_name_key(std::string_view text);
// Whether a code point has the Unicode Alphabetic property.
bool is_alphabetic(char32_t code_point);
// Whether every character of `text` is alphabetic (false for invalid UTF-8).
bool all_alphabetic(std::string_view text);
// The alphabetic characters of `text`, in order.
std::string keep_alphabetic(std::string_view text);
// The number of Unicode scalar values (invalid sequences count one each).
std::size_t count_chars(std::string_view text);
// The first `count` characters of `text`.
std::string_view first_chars(std::string_view text, std::size_t count);
// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code
// points above U+10FFFF).
bool is_valid_utf8(std::string_view text);
// `text` with every ill-formed sequence (each maximal ill-formed part)
// replaced by U+FFFD; well-formed text comes back unchanged.
std::string replace_invalid_utf8(std::string_view text);
// `text` in double quotes as debug output shows a string: the quotation
// mark and the backslash escaped, \0 \t \n \r for those controls, other
// control characters as \u{hex}; everything else as it is.
std::string debug_quoted(std::string_view text);
// Equal under ASCII case folding: same byte length, bytes equal once ASCII
// capitals are mapped to small letters; all other bytes must match exactly.
bool ascii_fold_equal(std::string_view a, std::string_view b);

}  // namespace quorvel_common::text
