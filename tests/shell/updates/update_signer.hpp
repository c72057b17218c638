#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quorvel_shell::testing {

// A key pair made for one test, writing key and signature files the way the
// release signing does (base64 of the whole file, see package_signature.hpp).
// No private key exists outside a running test.
class UpdateSigner {
 public:
  UpdateSigner();

  std::string public_key_setting() const;
  // The base64 signature file of `package`, signed by this key.
  std::string sign(std::string_view package, std::string_view trusted_comment) const;
  // The same, with the signature line's algorithm, the key id or the trusted
  // comment changed after signing.
  std::string sign_with(std::string_view package, std::string_view algorithm, bool foreign_key_id,
                        std::string_view signed_comment, std::string_view shown_comment) const;

 private:
  std::array<unsigned char, 8> key_id_{};
  std::array<unsigned char, 32> public_key_{};
  std::array<unsigned char, 64> secret_key_{};
};

std::string to_base64(std::string_view bytes);

// The trusted comment of a release's package as the release signing writes it.
std::string release_comment(std::string_view version, std::string_view file_name);

}  // namespace quorvel_shell::testing
