/*
 * Converts identifiers between the 16-byte Uuid, text, Boost's uuid type and JSON. Uuid::parse
 * chooses a text form from the length, prefix, braces and hyphens, then passes the digits to
 * parse_simple or parse_hyphenated. Both reject any stray character before they decode digit pairs
 * into bytes. Random and name-based identifiers come from Boost generators and are copied byte for
 * byte through from_boost and to_boost.
 */
#include "common/uuid.hpp"

#include <cstring>

#include <fmt/format.h>
#include <boost/uuid/name_generator_sha1.hpp>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>

namespace quorvel_common {

namespace {

Uuid from_boost(const boost::uuids::uuid& id) {
  Uuid::Bytes bytes;
  std::memcpy(bytes.data(), id.data, bytes.size());
  return Uuid(bytes);
}

boost::uuids::uuid to_boost(const Uuid& id) {
  boost::uuids::uuid out;
  std::memcpy(out.data, id.bytes().data(), 16);
  return out;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The reported character spans as many bytes as its lead byte announces, cut short if the text
// ends first. Positions are one-based in what the user wrote. In "{g..." the 'g' is at index 0 of
// the inner text with offset 1, so it is reported at 2.
std::string invalid_character(std::string_view text, std::size_t index, std::size_t offset) {
  // The reported character is the whole UTF-8 sequence starting there.
  std::size_t length = 1;
  const auto lead = static_cast<unsigned char>(text[index]);
  if (lead >= 0xF0)
    length = 4;
  else if (lead >= 0xE0)
    length = 3;
  else if (lead >= 0xC0)
    length = 2;
  return fmt::format(
      "invalid character: expected an optional prefix of `urn:uuid:` followed by [0-9a-fA-F-], "
      "found `{}` at {}",
      text.substr(index, length), index + offset + 1);
}

// Parses the hyphenated 8-4-4-4-12 form; `offset` is where `text` starts in
// what the user wrote, for the positions in messages.
Result<Uuid, std::string> parse_hyphenated(std::string_view text, std::size_t offset) {
  // Characters are checked before group lengths, so "zz" reports an invalid character rather than
  // a group length.
  static constexpr std::size_t kGroupLengths[] = {8, 4, 4, 4, 12};
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '-' && hex_value(text[i]) < 0) {
      return tl::make_unexpected(invalid_character(text, i, offset));
    }
  }
  std::size_t groups = 0;
  std::size_t start = 0;
  std::string digits;
  // Only the first five groups have their lengths checked; any extra groups are only counted.
  // "0123-..." fails with "invalid group length in group 0: expected 8, found 4".
  while (true) {
    const std::size_t hyphen = text.find('-', start);
    const std::size_t end = hyphen == std::string_view::npos ? text.size() : hyphen;
    if (groups < 5 && end - start != kGroupLengths[groups]) {
      return tl::make_unexpected(fmt::format("invalid group length in group {}: expected {}, found {}", groups,
                                             kGroupLengths[groups], end - start));
    }
    ++groups;
    digits.append(text.substr(start, end - start));
    if (hyphen == std::string_view::npos) break;
    start = hyphen + 1;
  }
  // At this point the groups are 8, 4, 4, 4 and 12 long, so "digits" holds exactly 32 digits. They
  // are read in pairs, high digit first.
  if (groups != 5) return tl::make_unexpected(fmt::format("invalid group count: expected 5, found {}", groups));
  Uuid::Bytes bytes;
  for (std::size_t i = 0; i < 16; ++i) {
    bytes[i] = static_cast<std::uint8_t>(hex_value(digits[2 * i]) * 16 + hex_value(digits[2 * i + 1]));
  }
  return Uuid(bytes);
}

// Uuid::parse calls this only for 32-character text, and the decoding loop relies on that.
Result<Uuid, std::string> parse_simple(std::string_view text) {
  Uuid::Bytes bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (hex_value(text[i]) < 0) return tl::make_unexpected(invalid_character(text, i, 0));
  }
  for (std::size_t i = 0; i < 16; ++i) {
    bytes[i] = static_cast<std::uint8_t>(hex_value(text[2 * i]) * 16 + hex_value(text[2 * i + 1]));
  }
  return Uuid(bytes);
}

}  // namespace

Uuid Uuid::random() {
  // Each thread has its own generator, so threads share no generator state.
  thread_local boost::uuids::random_generator generator;
  return from_boost(generator());
}

Uuid Uuid::name_based(const Uuid& name_space, std::string_view name) {
  boost::uuids::name_generator_sha1 generator(to_boost(name_space));
  return from_boost(generator(name.data(), name.size()));
}

// Text of length 32 is the simple form. Length 45 with the URN prefix, or 38 in braces, is
// hyphenated once unwrapped. Otherwise any hyphen, or length 36, means hyphenated. Anything left
// fails at its first non-hex character, or else by length: "abc" gives "found 3".
Result<Uuid, std::string> Uuid::parse(std::string_view text) {
  constexpr std::string_view kUrn = "urn:uuid:";
  if (text.size() == 32) return parse_simple(text);
  if (text.size() == 45 && text.substr(0, kUrn.size()) == kUrn) {
    return parse_hyphenated(text.substr(kUrn.size()), kUrn.size());
  }
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') {
    return parse_hyphenated(text.substr(1, 36), 1);
  }
  if (text.find('-') != std::string_view::npos || text.size() == 36) return parse_hyphenated(text, 0);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (hex_value(text[i]) < 0) return tl::make_unexpected(invalid_character(text, i, 0));
  }
  return tl::make_unexpected(
      fmt::format("invalid length: expected length 32 for simple format, found {}", text.size()));
}

std::string Uuid::to_string() const {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (std::size_t i = 0; i < 16; ++i) {
    // A hyphen before bytes 4, 6, 8 and 10 produces the 8-4-4-4-12 groups.
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += kHex[bytes_[i] >> 4];
    out += kHex[bytes_[i] & 0xf];
  }
  return out;
}

Uuid uuid_namespace_dns() { return from_boost(boost::uuids::ns::dns()); }
Uuid uuid_namespace_url() { return from_boost(boost::uuids::ns::url()); }
Uuid uuid_namespace_oid() { return from_boost(boost::uuids::ns::oid()); }

json::Status read_value(const json::Value& node, const json::ReadContext& ctx, Uuid& out) {
  if (!node.is_string()) {
    return tl::make_unexpected(ctx.at(json::invalid_type(node, "a formatted UUID string"), node));
  }
  auto parsed = Uuid::parse(node.as_string());
  if (!parsed) return tl::make_unexpected(ctx.at(json::custom("UUID parsing failed: " + parsed.error()), node));
  out = *parsed;
  return {};
}

}  // namespace quorvel_common

// Xors the first 8 bytes with the last 8 multiplied by a constant, both halves read in the
// machine's byte order.
std::size_t std::hash<quorvel_common::Uuid>::operator()(const quorvel_common::Uuid& id) const noexcept {
  std::uint64_t high;
  std::uint64_t low;
  std::memcpy(&high, id.bytes().data(), 8);
  std::memcpy(&low, id.bytes().data() + 8, 8);
  return static_cast<std::size_t>(high ^ (low * 0x9E3779B97F4A7C15ULL));
}
