/*
 * Tests the Content-Security-Policy text built from the entry document's inline script and style
 * hashes, and the headers every served file carries.
 */
#include "shell/assets/content_policy.hpp"

#include <gtest/gtest.h>

namespace quorvel_shell {
namespace {

TEST(ContentPolicyTest, AllowsOnlyOwnFilesAndTheEntryDocumentsInlineBlocks) {
  // The first list fills script-src and the second fills style-src, each after 'self' and in the
  // given order.
  EXPECT_EQ(content_security_policy({{"'sha256-AAA='"}, {"'sha256-BBB='", "'sha256-CCC='"}}),
            "default-src 'self'; script-src 'self' 'sha256-AAA='; style-src 'self' 'sha256-BBB=' "
            "'sha256-CCC='; img-src 'self' data:; font-src 'self'; connect-src 'self'; object-src 'none'; "
            "base-uri 'none'");
  // With no hashes, both sources allow only 'self'; the rest of the policy is unchanged.
  EXPECT_EQ(content_security_policy({}),
            "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' data:; font-src 'self'; "
            "connect-src 'self'; object-src 'none'; base-uri 'none'");
}

TEST(ContentPolicyTest, EveryFileCarriesItsTypeNosniffAndThePolicy) {
  // The headers come in a fixed order: the type, then nosniff, then the policy.
  EXPECT_EQ(asset_headers("text/css; charset=utf-8", "default-src 'self'"),
            (HeaderList{{"Content-Type", "text/css; charset=utf-8"},
                        {"X-Content-Type-Options", "nosniff"},
                        {"Content-Security-Policy", "default-src 'self'"}}));
}

}  // namespace
}  // namespace quorvel_shell
