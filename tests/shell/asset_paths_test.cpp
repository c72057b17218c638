/*
 * Tests the shell's asset serving rules: how a request path becomes an ordered list of embedded
 * files to try, which content type an extension gives, and which addresses count as the
 * application's own origin.
 */
#include "shell/assets/asset_paths.hpp"

#include <gtest/gtest.h>

namespace quorvel_shell {
namespace {

// Each path is normalized first: doubled slashes and "." pieces go, a trailing slash is dropped,
// percent escapes are decoded, and ".." cannot climb above the root. The candidates are then the
// path itself, the path plus ".html", the path plus "/index.html", and finally "/index.html". For
// "/" and "" only the entry document remains.
TEST(AssetCandidatesTest, TriesThePathThenHtmlThenIndexThenTheEntryDocument) {
  struct Case {
    const char* path;
    std::vector<std::string> candidates;
  };
  const Case cases[] = {
      {"/", {"/index.html"}},
      {"", {"/index.html"}},
      {"/index.html", {"/index.html", "/index.html.html", "/index.html/index.html", "/index.html"}},
      {"/teachers", {"/teachers", "/teachers.html", "/teachers/index.html", "/index.html"}},
      {"/assets/index-4f2a.js",
       {"/assets/index-4f2a.js", "/assets/index-4f2a.js.html", "/assets/index-4f2a.js/index.html", "/index.html"}},
      {"/docs/", {"/docs", "/docs.html", "/docs/index.html", "/index.html"}},
      {"//a/./b", {"/a/b", "/a/b.html", "/a/b/index.html", "/index.html"}},
      {"/%61ssets/x%20y.css", {"/assets/x y.css", "/assets/x y.css.html", "/assets/x y.css/index.html", "/index.html"}},
      // No request reaches outside the embedded root.
      {"/../shell/bridge.js",
       {"/shell/bridge.js", "/shell/bridge.js.html", "/shell/bridge.js/index.html", "/index.html"}},
      {"/%2e%2e/x", {"/x", "/x.html", "/x/index.html", "/index.html"}},
  };
  for (const auto& c : cases) EXPECT_EQ(asset_candidates(c.path), c.candidates) << c.path;
}

// Extensions are matched without regard to case, so ".CSS" is still CSS. A dot in a folder name is
// not an extension, so "/a.b/README" falls back to octet-stream.
TEST(ContentTypeTest, FollowsTheExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/assets/index-4f2a.js", "text/javascript; charset=utf-8"},
      {"/assets/index-4f2a.CSS", "text/css; charset=utf-8"},
      {"/assets/plex.woff2", "font/woff2"},
      {"/icons/logo.svg", "image/svg+xml"},
      {"/a.b/README", "application/octet-stream"},
      {"/noextension", "application/octet-stream"},
  };
  for (const auto& [path, type] : cases) EXPECT_EQ(content_type_for(path), type) << path;
}

// Scheme and host must match exactly, case included. A host that only begins with "app" is
// outside, and a path or query after the host is allowed.
TEST(AppAddressTest, AcceptsOnlyTheApplicationsOrigin) {
  for (const char* inside : {"quorvel://app/", "quorvel://app", "quorvel://app/teachers?focus=1"})
    EXPECT_TRUE(is_app_address(inside)) << inside;
  for (const char* outside : {"quorvel://app.evil/", "quorvel://application/", "quorvel://other/", "about:blank",
                              "https://app/", "file:///etc/passwd", "QUORVEL://APP/", ""})
    EXPECT_FALSE(is_app_address(outside)) << outside;
}

}  // namespace
}  // namespace quorvel_shell
