#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

namespace quorvel_shell {

// Update packages are signed with Ed25519 in the minisign file formats. Both
// the configured key and a manifest's signature are given as the base64
// text of the whole file:
//
//   key file        "untrusted comment: …" line, then base64 of
//                   "Ed" + key id (8 bytes) + public key (32 bytes)
//   signature file  "untrusted comment: …" line, then base64 of
//                   "ED" + key id (8) + signature (64) over the package's
//                   BLAKE2b-512 digest, a "trusted comment: …" line, and
//                   base64 of the signature (64) over the first signature
//                   followed by the trusted comment's text
//
// Only prehashed signatures ("ED") are accepted, so that a package is
// verified as it streams to disk instead of being held in memory.
//
// The trusted comment names the release the package is, in tab-separated
// "name:value" fields of which "version:" and "file:" are required, e.g.
// "timestamp:1700000000\tfile:quorvel-2.3.0.tar.gz\tversion:2.3.0". The
// manifest is not signed: without these, whoever serves it could offer an
// older signed package as a newer version, or one release's package under
// another's name.

using KeyId = std::array<unsigned char, 8>;
using PackageDigest = std::array<unsigned char, 64>;

struct UpdateKey {
  KeyId id{};
  std::array<unsigned char, 32> public_key{};
};

struct PackageSignature {
  KeyId key_id{};
  std::array<unsigned char, 64> signature{};
  std::string trusted_comment;
  std::array<unsigned char, 64> comment_signature{};
};

tl::expected<UpdateKey, std::string> read_update_key(std::string_view base64_key_file);
tl::expected<PackageSignature, std::string> read_package_signature(std::string_view base64_signature_file);

// The BLAKE2b-512 digest of a package, fed as it arrives.
class PackageHasher {
 public:
  PackageHasher();
  ~PackageHasher();
  PackageHasher(const PackageHasher&) = delete;
  PackageHasher& operator=(const PackageHasher&) = delete;
  void update(const unsigned char* bytes, std::size_t length);
  PackageDigest finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The release a manifest offers: its version text and the file name its
// package address ends in.
struct SignedRelease {
  std::string version;
  std::string file_name;
};

// The last path segment of a package address, without query or fragment.
std::string package_file_name(std::string_view url);

// Checks that the key made the signature, that the trusted comment is the
// signer's, and that it names exactly `release`.
tl::expected<void, std::string> verify_release(const UpdateKey& key, const PackageSignature& signature,
                                               const SignedRelease& release);

// verify_release, and that the signature covers the digest.
tl::expected<void, std::string> verify_package(const UpdateKey& key, const PackageSignature& signature,
                                               const SignedRelease& release, const PackageDigest& digest);

}  // namespace quorvel_shell
