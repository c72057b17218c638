// The updater's readers of outside input: versions, manifests, keys,
// signatures and addresses.

#include <gtest/gtest.h>

#include "shell/updates/package_signature.hpp"
#include "shell/updates/semantic_version.hpp"
#include "shell/updates/update_address.hpp"
#include "shell/updates/update_manifest.hpp"
#include "update_signer.hpp"

namespace quorvel_shell {
namespace {

using testing::release_comment;
using testing::to_base64;
using testing::UpdateSigner;

// Parses a version the test expects to be valid: a failed parse marks the test failed and yields a
// default-constructed version, so the comparison that follows still runs.
SemanticVersion version(std::string_view text) {
  auto parsed = SemanticVersion::parse(text);
  EXPECT_TRUE(parsed) << text;
  return parsed.value_or(SemanticVersion{});
}

// Numeric identifiers compare as numbers, so beta.2 sorts below beta.11 and 1.9.0 below 1.10.0. A
// pre-release sorts below its release, and alpha.1 sorts below alpha.beta. A major number of 2^64
// - 1 is still accepted.
TEST(SemanticVersionTest, OrdersVersionsByPrecedence) {
  // Each is lower than the next.
  const char* ascending[] = {"1.0.0-alpha",  "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta",
                             "1.0.0-beta.2", "1.0.0-beta.11", "1.0.0-rc.1",       "1.0.0",
                             "1.0.1",        "1.9.0",         "1.10.0",           "2.2.0-rc.1",
                             "2.2.0",        "2.2.1",         "2.10.0",           "18446744073709551615.0.0"};
  // Only neighbouring pairs are checked: sixteen entries give fifteen comparisons, and the order
  // of the whole list rests on the comparison being transitive.
  for (std::size_t i = 0; i + 1 < std::size(ascending); ++i)
    EXPECT_LT(version(ascending[i]), version(ascending[i + 1])) << ascending[i] << " < " << ascending[i + 1];
  // Build metadata after "+" takes no part in precedence, so these two compare equal.
  EXPECT_EQ(version("2.3.0+build.7"), version("2.3.0"));
}

TEST(SemanticVersionTest, RefusesTextsThatAreNotVersions) {
  // These are refused: missing or extra parts, a leading "v" or space, and leading zeros in a
  // number or in a numeric pre-release identifier. So are empty identifiers, nothing after "-" or
  // "+", a space inside an identifier, and a major number one past 2^64 - 1.
  for (const char* text : {"", "2", "2.3", "2.3.0.1", "v2.3.0", "02.3.0", "2.03.0", "2.3.0-", "2.3.0-rc..1", "2.3.0-01",
                           "2.3.0+", "2.3.0+a..b", "2.3.0-r c", " 2.3.0", "2.3.x", "18446744073709551616.0.0"})
    EXPECT_FALSE(SemanticVersion::parse(text)) << '"' << text << '"';
}

// The manifest lists two platforms, each with its own package; the reader is expected to return
// only the entry named by the platform it is given.
constexpr std::string_view kManifest = R"({
  "version": "2.3.0", "date": "2025-03-01T10:00:00Z", "notes": "Faster solves",
  "packages": {"linux-x86_64": {"url": "https://updates.example/q-2.3.0.tar.gz", "signature": "c2ln"},
               "linux-aarch64": {"url": "https://updates.example/q-arm.tar.gz", "signature": "YXJt"}}})";

TEST(UpdateManifestTest, ReadsThePackageOfThePlatform) {
  const auto manifest = read_update_manifest(kManifest, "linux-x86_64");
  ASSERT_TRUE(manifest) << manifest.error();
  EXPECT_EQ(manifest->version_text, "2.3.0");
  EXPECT_EQ(manifest->version, version("2.3.0"));
  EXPECT_EQ(manifest->date, "2025-03-01T10:00:00Z");
  EXPECT_EQ(manifest->notes, "Faster solves");
  ASSERT_TRUE(manifest->package);
  EXPECT_EQ(manifest->package->url, "https://updates.example/q-2.3.0.tar.gz");
  EXPECT_EQ(manifest->package->signature, "c2ln");

  // A missing "date" and a null "notes" both read as empty, so null counts as absent rather than
  // as a value of the wrong type.
  const auto bare = read_update_manifest(
      R"({"version":"3.0.0","notes":null,"packages":{"p":{"url":"https://u/p","signature":"s"}}})", "p");
  ASSERT_TRUE(bare) << bare.error();
  EXPECT_FALSE(bare->date);
  EXPECT_FALSE(bare->notes);

  // Nothing for this platform: the version alone, which may still be no newer.
  for (const char* text : {R"({"version":"2.2.0"})", R"({"version":"2.2.0","packages":{"linux-aarch64":{}}})"}) {
    // The empty object under another platform's key is never checked, because only the requested
    // platform's entry is read.
    const auto other = read_update_manifest(text, "linux-x86_64");
    ASSERT_TRUE(other) << other.error();
    EXPECT_FALSE(other->package) << text;
  }
}

TEST(UpdateManifestTest, RefusesManifestsItCannotUse) {
  // Each case pairs a manifest with the reason expected after the common prefix. A package given
  // as a string is refused even though it looks like an address, and an empty signature counts as
  // missing.
  const std::pair<const char*, const char*> cases[] = {
      {"not json", "not JSON"},
      {"[]", "not a JSON object"},
      {R"({"packages":{}})", "\"version\" is missing"},
      {R"({"version":2})", "\"version\" is not a text"},
      {R"({"version":"latest"})", "\"latest\" is not a semantic version"},
      {R"({"version":"2.3.0","notes":5})", "\"notes\" is not a text"},
      {R"({"version":"2.3.0","packages":[]})", "\"packages\" is not an object"},
      {R"({"version":"2.3.0","packages":{"linux-x86_64":"https://u"}})",
       "the package for linux-x86_64 is not an object"},
      {R"({"version":"2.3.0","packages":{"linux-x86_64":{"signature":"s"}}})", "\"url\" is missing"},
      {R"({"version":"2.3.0","packages":{"linux-x86_64":{"url":"https://u","signature":""}}})",
       "\"signature\" is missing"},
  };
  for (const auto& [text, why] : cases) {
    const auto manifest = read_update_manifest(text, "linux-x86_64");
    ASSERT_FALSE(manifest) << text;
    EXPECT_EQ(manifest.error(), std::string("update manifest is not valid: ") + why) << text;
  }
}

// Feeds the hasher in two calls split at the middle, so the 20-byte test package goes in as 10 and
// 10 bytes, and an odd length puts the extra byte in the second call. Verification passes only if
// this piecewise digest equals the one the signer takes over the whole package.
PackageDigest digest_of(std::string_view package) {
  PackageHasher hasher;
  // In two parts, as a download arrives.
  const auto half = package.size() / 2;
  hasher.update(reinterpret_cast<const unsigned char*>(package.data()), half);
  hasher.update(reinterpret_cast<const unsigned char*>(package.data()) + half, package.size() - half);
  return hasher.finish();
}

// "verified", or why not.
std::string verify(const UpdateSigner& signer, const std::string& signature_file, std::string_view package) {
  // Each step returns the first error it meets. The release is fixed at version 2.3.0 and its file
  // name, and every signature's trusted comment must name both.
  const auto key = read_update_key(signer.public_key_setting());
  if (!key) return key.error();
  const auto signature = read_package_signature(signature_file);
  if (!signature) return signature.error();
  const auto verified =
      verify_package(*key, *signature, SignedRelease{"2.3.0", "quorvel-2.3.0.tar.gz"}, digest_of(package));
  return verified ? "verified" : verified.error();
}

TEST(PackageSignatureTest, AcceptsOnlyThePackageItsKeySigned) {
  const UpdateSigner signer;
  const std::string package = "the package's bytes\n";
  const std::string release = release_comment("2.3.0", "quorvel-2.3.0.tar.gz");
  EXPECT_EQ(verify(signer, signer.sign(package, release), package), "verified");

  // One changed byte leaves the key id and the comments intact, so only the package signature
  // fails.
  EXPECT_EQ(verify(signer, signer.sign(package, release), "the package's bytes!\n"),
            "update package signature does not verify");
  // A second signer draws its own random key id, so the signature is refused by that id.
  EXPECT_EQ(verify(signer, UpdateSigner().sign(package, release), package),
            "update package was signed with another key");
  // The secret key is the same but the key id is flipped. The comment "c" names no release, yet
  // the key error is reported, so the key id is checked before the trusted comment.
  EXPECT_EQ(verify(signer, signer.sign_with(package, "ED", true, "c", "c"), package),
            "update package was signed with another key");
  // The comment shown in the file differs from the signed one by one trailing character, which the
  // comment signature catches.
  EXPECT_EQ(verify(signer, signer.sign_with(package, "ED", false, release, release + "x"), package),
            "update signature's trusted comment does not verify");
  // The algorithm tag is compared case-sensitively, and the wrong tag is refused while the
  // signature is read, before any key is compared.
  EXPECT_EQ(verify(signer, signer.sign_with(package, "Ed", false, "c", "c"), package),
            "update signature is not valid: only prehashed Ed25519 signatures (\"ED\") are accepted");
}

// The signature binds the release: a package keeps its signature only under
// the version and the file name it was signed as.
TEST(PackageSignatureTest, AcceptsAPackageOnlyAsTheReleaseItsSignatureNames) {
  const UpdateSigner signer;
  const std::string package = "the package's bytes\n";
  // Trusted-comment fields are "name:value" pairs separated by tabs, in any order, and other
  // fields are ignored. Version and file must be present, non-empty and match exactly, so a
  // pre-release of the same number fails. A space as separator hides both fields, and a repeated
  // file field is refused.
  const std::pair<std::string, const char*> comments[] = {
      {"file:quorvel-2.3.0.tar.gz\tversion:2.3.0", "verified"},
      {"version:2.3.0\tnote:x\tfile:quorvel-2.3.0.tar.gz\ttimestamp:1", "verified"},
      {release_comment("2.1.0", "quorvel-2.3.0.tar.gz"), "update signature is for version 2.1.0, not 2.3.0"},
      {release_comment("2.3.0-rc.1", "quorvel-2.3.0.tar.gz"), "update signature is for version 2.3.0-rc.1, not 2.3.0"},
      {release_comment("2.3.0", "quorvel-2.1.0.tar.gz"),
       "update signature is for the file quorvel-2.1.0.tar.gz, not quorvel-2.3.0.tar.gz"},
      {"timestamp:1700000000", "update signature does not name the package's version and file"},
      {"file:quorvel-2.3.0.tar.gz version:2.3.0", "update signature does not name the package's version and file"},
      {"version:\tfile:quorvel-2.3.0.tar.gz", "update signature does not name the package's version and file"},
      {release_comment("2.3.0", "quorvel-2.3.0.tar.gz") + "\tfile:quorvel-2.3.0.tar.gz",
       "update signature does not name the package's version and file"},
  };
  for (const auto& [comment, outcome] : comments) {
    // Every comment is signed with the right key and shown as signed, so only how it names the
    // release decides the outcome.
    EXPECT_EQ(verify(signer, signer.sign(package, comment), package), outcome) << comment;
  }
}

TEST(PackageSignatureTest, NamesAPackageByTheLastSegmentOfItsAddress) {
  // Query and fragment are cut off before the last "/" is found, so the slash in "token=a/b" does
  // not count; an address ending in "/" yields an empty name.
  const std::pair<const char*, const char*> addresses[] = {
      {"https://updates.example/2.3.0/quorvel-2.3.0.tar.gz", "quorvel-2.3.0.tar.gz"},
      {"https://updates.example/quorvel.tar.gz?token=a/b#part", "quorvel.tar.gz"},
      {"https://updates.example/", ""},
  };
  for (const auto& [url, name] : addresses) EXPECT_EQ(package_file_name(url), name) << url;
}

TEST(PackageSignatureTest, RefusesKeysAndSignaturesItCannotRead) {
  // A key setting is base64 text whose first line begins "untrusted comment:" and whose second
  // line is base64 of 42 bytes. Those bytes are a two-byte tag, an 8-byte key id and a 32-byte
  // public key (2 + 8 + 32), and the tag must be "Ed".
  const std::pair<std::string, const char*> keys[] = {
      {"%%%", "not base64"},
      {to_base64("untrusted comment: k\n"), "expected a comment line and a key line"},
      {to_base64("comment: k\n" + to_base64(std::string(42, 'x')) + "\n"), "expected a comment line and a key line"},
      {to_base64("untrusted comment: k\n" + to_base64(std::string(41, 'x')) + "\n"),
       "the key line is not a 42-byte key"},
      {to_base64("untrusted comment: k\n" + to_base64("XY" + std::string(40, 'x')) + "\n"), "not an Ed25519 key"},
  };
  for (const auto& [text, why] : keys) {
    const auto key = read_update_key(text);
    ASSERT_FALSE(key) << why;
    EXPECT_EQ(key.error(), std::string("update public key is not valid: ") + why);
  }
  // The signature line holds 74 bytes (2-byte tag, 8-byte id, 64-byte signature) and the comment
  // signature 64. Their contents are filler, because each case fails on layout before anything is
  // verified.
  const std::string line = to_base64("ED" + std::string(72, 's'));
  const std::string last = to_base64(std::string(64, 'g'));
  // Four lines are required, and the third must begin "trusted comment:", so "comment: t" fails
  // the line count rather than a length check.
  const std::pair<std::string, const char*> signatures[] = {
      {"not base64!", "not base64"},
      {to_base64("untrusted comment: s\n" + line + "\n"),
       "expected comment, signature, trusted comment and comment signature lines"},
      {to_base64("untrusted comment: s\n" + line + "\ncomment: t\n" + last + "\n"),
       "expected comment, signature, trusted comment and comment signature lines"},
      {to_base64("untrusted comment: s\n" + to_base64("ED") + "\ntrusted comment: t\n" + last + "\n"),
       "the signature line is not a 74-byte signature"},
      {to_base64("untrusted comment: s\n" + line + "\ntrusted comment: t\n" + to_base64("short") + "\n"),
       "the last line is not a 64-byte signature"},
  };
  for (const auto& [text, why] : signatures) {
    const auto signature = read_package_signature(text);
    ASSERT_FALSE(signature) << why;
    EXPECT_EQ(signature.error(), std::string("update signature is not valid: ") + why);
  }
}

TEST(UpdateAddressTest, AllowsHttpsAndTheTestProgramsLoopbackOnly) {
  const UpdateAddressPolicy shipped;
  // The default policy allows only HTTPS; the test policy also allows plain HTTP to the literal
  // host 127.0.0.1.
  const UpdateAddressPolicy test{.allow_loopback_http = true};
  struct Case {
    const char* address;
    bool shipped_allows;
    bool test_allows;
  };
  const Case cases[] = {
      {"https://updates.example/latest.json", true, true},
      {"HTTPS://updates.example/latest.json", true, true},
      {"http://updates.example/latest.json", false, false},
      {"http://127.0.0.1:8123/latest.json", false, true},
      {"http://localhost:8123/latest.json", false, false},
      {"http://127.0.0.1@updates.example/latest.json", false, false},
      {"http://127.0.0.1.updates.example/latest.json", false, false},
      {"ftp://127.0.0.1/latest.json", false, false},
      {"file:///tmp/latest.json", false, false},
      {"latest.json", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bool(check_update_address(c.address, shipped)), c.shipped_allows) << c.address;
    EXPECT_EQ(bool(check_update_address(c.address, test)), c.test_allows) << c.address;
  }
  // A wrong scheme and text that is no address give different messages, and both end with the
  // address itself.
  EXPECT_EQ(check_update_address("http://updates.example/x", shipped).error(),
            "update address must use HTTPS: http://updates.example/x");
  EXPECT_EQ(check_update_address("latest.json", shipped).error(), "update address is not a valid address: latest.json");
}

}  // namespace
}  // namespace quorvel_shell
