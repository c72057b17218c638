/*
 * Acts as the release signer in tests, with a fresh Ed25519 key pair and a random 8-byte key id.
 * public_key_setting and sign return base64 of line-based texts. The key text carries the tag
 * "Ed", the id and the public key. The signature text carries a signature over a 64-byte generic
 * hash of the package, plus a second signature over that signature followed by the trusted
 * comment. sign_with lets a test alter the tag, the key id or the shown comment to build
 * signatures that must be refused.
 */
#include "update_signer.hpp"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace quorvel_shell::testing {
namespace {

std::string bytes_text(const unsigned char* bytes, std::size_t length) {
  return std::string(reinterpret_cast<const char*>(bytes), length);
}

}  // namespace

std::string to_base64(std::string_view bytes) {
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  // The encoded length counts a terminating zero, which the returned string must not keep.
  text.resize(text.size() - 1);  // the terminating zero
  return text;
}

std::string release_comment(std::string_view version, std::string_view file_name) {
  return "timestamp:1700000000\tfile:" + std::string(file_name) + "\tversion:" + std::string(version);
}

UpdateSigner::UpdateSigner() {
  // libsodium must be initialised before keys or random bytes are drawn.
  if (sodium_init() < 0) throw std::runtime_error("libsodium did not initialise");
  crypto_sign_keypair(public_key_.data(), secret_key_.data());
  // The id is random, so two signers differ in id as well as in key.
  randombytes_buf(key_id_.data(), key_id_.size());
}

std::string UpdateSigner::public_key_setting() const {
  // 2 + 8 + 32 = 42 bytes.
  const std::string key =
      "Ed" + bytes_text(key_id_.data(), key_id_.size()) + bytes_text(public_key_.data(), public_key_.size());
  return to_base64("untrusted comment: test public key\n" + to_base64(key) + "\n");
}

std::string UpdateSigner::sign(std::string_view package, std::string_view trusted_comment) const {
  return sign_with(package, "ED", false, trusted_comment, trusted_comment);
}

std::string UpdateSigner::sign_with(std::string_view package, std::string_view algorithm, bool foreign_key_id,
                                    std::string_view signed_comment, std::string_view shown_comment) const {
  std::array<unsigned char, crypto_generichash_BYTES_MAX> digest{};
  crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(package.data()),
                     package.size(), nullptr, 0);
  std::array<unsigned char, crypto_sign_BYTES> signature{};
  crypto_sign_detached(signature.data(), nullptr, digest.data(), digest.size(), secret_key_.data());

  // Signing the package signature together with the comment ties the comment to this one
  // signature.
  std::vector<unsigned char> comment_message(signature.begin(), signature.end());
  comment_message.insert(comment_message.end(), signed_comment.begin(), signed_comment.end());
  std::array<unsigned char, crypto_sign_BYTES> comment_signature{};
  crypto_sign_detached(comment_signature.data(), nullptr, comment_message.data(), comment_message.size(),
                       secret_key_.data());

  std::array<unsigned char, 8> key_id = key_id_;
  // Flipping the first byte changes the id but keeps the secret key, so only the id check can
  // fail.
  if (foreign_key_id) key_id[0] ^= 0xff;
  const std::string signature_line = std::string(algorithm) + bytes_text(key_id.data(), key_id.size()) +
                                     bytes_text(signature.data(), signature.size());
  return to_base64("untrusted comment: signature from a test key\n" + to_base64(signature_line) +
                   "\ntrusted comment: " + std::string(shown_comment) + "\n" +
                   to_base64(bytes_text(comment_signature.data(), comment_signature.size())) + "\n");
}

}  // namespace quorvel_shell::testing
