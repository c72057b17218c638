/*
 * Validates subject codes and picks a free one, falling back from the requested code to codes
 * derived from the name.
 */
#include "domain/school/subject.hpp"

#include "common/text.hpp"

namespace quorvel_domain::school {

namespace text = quorvel_common::text;

quorvel_common::Result<std::string, DomainError> normalize_subject_code(std::string_view raw) {
  const std::string upper = text::to_upper(text::trim(raw));
  const std::size_t count = text::count_chars(upper);
  if (count == 0 || count > 4 || !text::all_alphabetic(upper)) {
    return tl::make_unexpected(DomainError::Kind::InvalidSubjectCode);
  }
  return upper;
}

std::string unique_subject_code(std::string_view name, const std::optional<std::string>& requested,
                                const std::unordered_set<std::string>& taken) {
  // The requested code is returned as given. claim_code normalizes it first, and an invalid code
  // arrives as absent.
  if (requested && !taken.contains(*requested)) return *requested;

  std::string base(text::first_chars(text::to_upper(text::keep_alphabetic(name)), 4));
  if (base.empty()) base = "SUBJ";
  if (!taken.contains(base)) return base;

  // E.g. 'Mathematics' gives the base MATH. If MATH is taken, MATA to MATZ are tried. A short base
  // such as ART tries ARTA onwards.
  const std::string prefix(text::first_chars(base, 3));
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string candidate = prefix + letter;
    if (!taken.contains(candidate)) return candidate;
  }
  // Counts in base 26 with the last letter changing fastest: n = 27 gives AABB.
  for (int n = 0; n < 26 * 26 * 26 * 26; ++n) {
    std::string candidate(4, 'A');
    int rest = n;
    for (int position = 3; position >= 0; --position) {
      candidate[static_cast<std::size_t>(position)] = static_cast<char>('A' + rest % 26);
      rest /= 26;
    }
    if (!taken.contains(candidate)) return candidate;
  }
  return base;
}

}  // namespace quorvel_domain::school
