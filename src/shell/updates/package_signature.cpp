/*
 * Reads the minisign key and signature files that the settings and manifests carry as base64,
 * hashes a package as it streams, and checks signatures. Each reader decodes the setting to text,
 * splits it into lines and decodes each data line to an exact byte count, refusing with a message
 * on any deviation. verify_release checks the key id and the comment signature before it trusts
 * the comment's version and file. verify_package then checks the main signature over the digest
 * that PackageHasher finishes.
 */
#include "shell/updates/package_signature.hpp"

#include <sodium.h>

#include <cstring>
#include <optional>
#include <vector>

namespace quorvel_shell {
namespace {

constexpr std::string_view kUntrusted = "untrusted comment: ";
constexpr std::string_view kTrusted = "trusted comment: ";

// The file's lines, each without its line feed (and a carriage return
// before it); a final line feed adds no empty line.
std::vector<std::string_view> lines_of(std::string_view text) {
  // For example, "a\r\nb\n" gives "a" and "b", "a\n\nb" gives "a", "" and "b", and an empty text
  // gives no lines.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Standard base64, with spaces and line breaks ignored. The call fails when the result exceeds
// max_length, and the end check refuses text that has undecoded characters left over.
std::optional<std::vector<unsigned char>> from_base64(std::string_view text, std::size_t max_length) {
  std::vector<unsigned char> bytes(max_length);
  std::size_t length = 0;
  const char* end = nullptr;
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), " \r\n", &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size())
    return std::nullopt;
  bytes.resize(length);
  return bytes;
}

// The decoded text of a file given as base64 (the key setting, a manifest's
// signature).
std::optional<std::string> file_text(std::string_view base64) {
  auto bytes = from_base64(base64, base64.size());
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

// A line of base64 that must hold exactly `length` bytes.
std::optional<std::vector<unsigned char>> exact_bytes(std::string_view line, std::size_t length) {
  // Three spare bytes let a slightly overlong line decode and then fail the size check; a longer
  // line fails the decode itself.
  auto bytes = from_base64(line, length + 3);
  if (!bytes || bytes->size() != length) return std::nullopt;
  return bytes;
}

// libsodium picks its implementations once; later calls return at once.
void ready_sodium() { [[maybe_unused]] static const int ready = sodium_init(); }

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Copies N bytes starting at `from`; callers check the source's length first, e.g. a 42-byte key
// holds 32 bytes from offset 10.
template <std::size_t N>
void copy_into(std::array<unsigned char, N>& target, const std::vector<unsigned char>& source, std::size_t from) {
  std::memcpy(target.data(), source.data() + from, N);
}

// The value of the trusted comment's field `name`; none when it is missing,
// empty or given twice.
std::optional<std::string_view> comment_field(std::string_view comment, std::string_view name) {
  // A field matches only when "name:" is followed directly by the value, so "versions:2" is not
  // "version". For example, "file:a.tgz\tversion:2.3.0" gives "2.3.0" for "version".
  std::optional<std::string_view> found;
  while (true) {
    const auto end = comment.find('\t');
    const std::string_view field = comment.substr(0, end);
    if (starts_with(field, name) && field.substr(name.size(), 1) == ":") {
      if (found || field.size() == name.size() + 1) return std::nullopt;
      found = field.substr(name.size() + 1);
    }
    if (end == std::string_view::npos) return found;
    comment.remove_prefix(end + 1);
  }
}

}  // namespace

// Offsets in the 42 decoded bytes: 0-1 are "Ed", 2-9 the key id and 10-41 the public key.
tl::expected<UpdateKey, std::string> read_update_key(std::string_view base64_key_file) {
  const auto refused = [](std::string_view why) {
    return tl::make_unexpected("update public key is not valid: " + std::string(why));
  };
  const auto text = file_text(base64_key_file);
  if (!text) return refused("not base64");
  const auto lines = lines_of(*text);
  if (lines.size() != 2 || !starts_with(lines[0], kUntrusted)) return refused("expected a comment line and a key line");
  const auto key = exact_bytes(lines[1], 42);
  if (!key) return refused("the key line is not a 42-byte key");
  if ((*key)[0] != 'E' || (*key)[1] != 'd') return refused("not an Ed25519 key");
  UpdateKey result;
  copy_into(result.id, *key, 2);
  copy_into(result.public_key, *key, 10);
  return result;
}

// Offsets in the 74 decoded bytes: 0-1 are "ED", 2-9 the key id and 10-73 the signature. The
// comment signature line is 64 bytes, copied whole.
tl::expected<PackageSignature, std::string> read_package_signature(std::string_view base64_signature_file) {
  const auto refused = [](std::string_view why) {
    return tl::make_unexpected("update signature is not valid: " + std::string(why));
  };
  const auto text = file_text(base64_signature_file);
  if (!text) return refused("not base64");
  const auto lines = lines_of(*text);
  if (lines.size() != 4 || !starts_with(lines[0], kUntrusted) || !starts_with(lines[2], kTrusted))
    return refused("expected comment, signature, trusted comment and comment signature lines");
  const auto signature = exact_bytes(lines[1], 74);
  if (!signature) return refused("the signature line is not a 74-byte signature");
  if ((*signature)[0] != 'E' || (*signature)[1] != 'D')
    return refused("only prehashed Ed25519 signatures (\"ED\") are accepted");
  const auto comment_signature = exact_bytes(lines[3], 64);
  if (!comment_signature) return refused("the last line is not a 64-byte signature");
  PackageSignature result;
  copy_into(result.key_id, *signature, 2);
  copy_into(result.signature, *signature, 10);
  // The text after the prefix is kept exactly, tabs included, since those bytes are what the
  // comment signature covers.
  result.trusted_comment = std::string(lines[2].substr(kTrusted.size()));
  copy_into(result.comment_signature, *comment_signature, 0);
  return result;
}

struct PackageHasher::State {
  crypto_generichash_state sodium;
};

// Unkeyed BLAKE2b with a 64-byte output, the size of PackageDigest; libsodium is made ready first.
PackageHasher::PackageHasher() : state_(std::make_unique<State>()) {
  ready_sodium();
  crypto_generichash_init(&state_->sodium, nullptr, 0, std::tuple_size_v<PackageDigest>);
}

PackageHasher::~PackageHasher() = default;

void PackageHasher::update(const unsigned char* bytes, std::size_t length) {
  crypto_generichash_update(&state_->sodium, bytes, length);
}

PackageDigest PackageHasher::finish() {
  PackageDigest digest{};
  crypto_generichash_final(&state_->sodium, digest.data(), digest.size());
  return digest;
}

// For example, "a/b/pkg.tgz?x=1#y" gives "pkg.tgz"; an address without a slash is returned whole,
// up to any "?" or "#".
std::string package_file_name(std::string_view url) {
  url = url.substr(0, url.find_first_of("?#"));
  const auto slash = url.rfind('/');
  return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

tl::expected<void, std::string> verify_release(const UpdateKey& key, const PackageSignature& signature,
                                               const SignedRelease& release) {
  ready_sodium();
  // The key id is compared first, so a package signed with another key is reported as such.
  if (signature.key_id != key.id) return tl::make_unexpected(std::string("update package was signed with another key"));
  // Signature bytes come first, then the comment text: the comment signature ties the trusted
  // comment to this one package signature.
  std::vector<unsigned char> signed_comment(signature.signature.begin(), signature.signature.end());
  signed_comment.insert(signed_comment.end(), signature.trusted_comment.begin(), signature.trusted_comment.end());
  if (crypto_sign_verify_detached(signature.comment_signature.data(), signed_comment.data(), signed_comment.size(),
                                  key.public_key.data()) != 0)
    return tl::make_unexpected(std::string("update signature's trusted comment does not verify"));
  // These fields are read only after the comment verifies, so the version and file compared below
  // are the signer's.
  const auto version = comment_field(signature.trusted_comment, "version");
  const auto file = comment_field(signature.trusted_comment, "file");
  if (!version || !file)
    return tl::make_unexpected(std::string("update signature does not name the package's version and file"));
  if (*version != release.version)
    return tl::make_unexpected("update signature is for version " + std::string(*version) + ", not " +
                               release.version);
  if (*file != release.file_name)
    return tl::make_unexpected("update signature is for the file " + std::string(*file) + ", not " +
                               release.file_name);
  return {};
}

tl::expected<void, std::string> verify_package(const UpdateKey& key, const PackageSignature& signature,
                                               const SignedRelease& release, const PackageDigest& digest) {
  if (auto claimed = verify_release(key, signature, release); !claimed) return claimed;
  // This runs only after verify_release, so a signature for another release fails before the
  // digest is looked at.
  if (crypto_sign_verify_detached(signature.signature.data(), digest.data(), digest.size(), key.public_key.data()) != 0)
    return tl::make_unexpected(std::string("update package signature does not verify"));
  return {};
}

}  // namespace quorvel_shell
