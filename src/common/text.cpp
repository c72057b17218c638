/*
 * Unicode helpers over UTF-8 string views, all built on one decoder step that yields a code point
 * or a negative value for an ill-formed sequence. Each function decides what that negative value
 * means: kept, dropped, counted, replaced or fatal. Case mapping and normalisation go through ICU
 * UnicodeString with the root locale, so results do not depend on the process locale.
 */
#include "common/text.hpp"

#include <fmt/format.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace quorvel_common::text {

namespace {

// Decodes the code point at `i`, advancing `i`; invalid bytes give a
// negative value and advance by one.
UChar32 next_code_point(std::string_view text, std::size_t& i) {
  UChar32 c = 0;
  // U8_NEXT works on int32_t indices, so a text passed here must stay below 2^31 bytes;
  // is_valid_utf8 splits long texts into windows for this.
  auto index = static_cast<int32_t>(i);
  U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), index, static_cast<int32_t>(text.size()), c);
  i = static_cast<std::size_t>(index);
  return c;
}

// Negative, ill-formed values are never white space, so they stop trimming.
bool is_white_space(UChar32 c) { return c >= 0 && u_hasBinaryProperty(c, UCHAR_WHITE_SPACE); }

}  // namespace

std::string_view trim(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t next = start;
    // Decodes into a copy of the index, so the first non-space character is not consumed.
    if (!is_white_space(next_code_point(text, next))) break;
    start = next;
  }
  return trim_end(text.substr(start));
}

std::string_view trim_end(std::string_view text) {
  std::size_t end = 0;
  std::size_t i = 0;
  // Walks forward over the whole text, keeping the byte index just past the last character that is
  // not white space; for "ab \t" the end is 2. Ill-formed bytes count as content and are kept. An
  // empty or all-space text leaves end at 0 and gives an empty view.
  while (i < text.size()) {
    const UChar32 c = next_code_point(text, i);
    if (!is_white_space(c)) end = i;
  }
  return text.substr(0, end);
}

char32_t next_char(std::string_view text, std::size_t& i) {
  const UChar32 c = next_code_point(text, i);
  return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
}

std::string to_upper(std::string_view text) {
  auto unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  // The root locale applies no language-specific rules such as the Turkish dotted I.
  unicode.toUpper(icu::Locale::getRoot());
  std::string out;
  unicode.toUTF8String(out);
  return out;
}

std::string to_lower(std::string_view text) {
  auto unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  unicode.toLower(icu::Locale::getRoot());
  std::string out;
  unicode.toUTF8String(out);
  return out;
}

std::string file_name_key(std::string_view text) {
  auto unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  // Case is folded before composing. For example, "A" plus a combining ring folds to "a" plus the
  // ring, which NFC joins into one "å", the same key as a precomposed "Å". If the NFC instance or
  // the normalisation fails, the folded text is returned uncomposed.
  unicode.foldCase();
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_SUCCESS(status)) {
    icu::UnicodeString composed = nfc->normalize(unicode, status);
    if (U_SUCCESS(status)) unicode = composed;
  }
  std::string out;
  unicode.toUTF8String(out);
  return out;
}

bool is_alphabetic(char32_t code_point) {
  return u_hasBinaryProperty(static_cast<UChar32>(code_point), UCHAR_ALPHABETIC);
}

bool all_alphabetic(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const UChar32 c = next_code_point(text, i);
    if (c < 0 || !is_alphabetic(static_cast<char32_t>(c))) return false;
  }
  // An empty text has no non-alphabetic character, so it gives true.
  return true;
}

std::string keep_alphabetic(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    const UChar32 c = next_code_point(text, i);
    // Ill-formed bytes are dropped; kept characters are copied as their original bytes.
    if (c >= 0 && is_alphabetic(static_cast<char32_t>(c))) out.append(text.substr(start, i - start));
  }
  return out;
}

std::size_t count_chars(std::string_view text) {
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    next_code_point(text, i);
    // Each decoder step counts one, whether it read a character or an ill-formed part.
    ++count;
  }
  return count;
}

bool is_valid_utf8(std::string_view text) {
  // ICU indexes with 32-bit integers, so a long text is checked in windows;
  // a window stops at a character start, 4 bytes before its end at most.
  constexpr std::size_t kWindow = std::size_t{1} << 30;
  std::size_t base = 0;
  while (base < text.size()) {
    // Each window reaches four bytes past kWindow, so a character that starts just before the
    // limit can finish decoding inside it. Decoding stops at the first character start at or past
    // kWindow, and base moves there, so no character is split. For a text of 2^30+10 bytes, the
    // first window has 2^30+4 bytes and is not the last; the second holds the rest and is read to
    // its end.
    const std::string_view window = text.substr(base, kWindow + 4);
    const bool last = base + window.size() == text.size();
    const std::size_t stop = last ? window.size() : kWindow;
    std::size_t i = 0;
    while (i < stop) {
      if (next_code_point(window, i) < 0) return false;
    }
    base += i;
  }
  return true;
}

std::string replace_invalid_utf8(std::string_view text) {
  // Well-formed text, the common case, is copied once with no second pass.
  if (is_valid_utf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    if (next_code_point(text, i) < 0) {
      // The three-byte UTF-8 form of U+FFFD, written once per failed decoder step.
      out += "\xEF\xBF\xBD";
    } else {
      out.append(text.substr(start, i - start));
    }
  }
  return out;
}

std::string_view first_chars(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  // Stops at the end of the text, so a count above the number of characters returns the whole
  // text, and a count of 0 gives an empty view.
  for (std::size_t n = 0; n < count && i < text.size(); ++n) next_code_point(text, i);
  return text.substr(0, i);
}

std::string debug_quoted(std::string_view text) {
  std::string out = "\"";
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    const UChar32 c = next_code_point(text, i);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\0':
        out += "\\0";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (c >= 0 && u_charType(c) == U_CONTROL_CHAR) {
          out += fmt::format("\\u{{{:x}}}", c);
        } else {
          out.append(text.substr(start, i - start));
        }
    }
  }
  out += '"';
  return out;
}

bool ascii_fold_equal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only A-Z are mapped, so the bytes of non-ASCII characters must match exactly.
    auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

}  // namespace quorvel_common::text
