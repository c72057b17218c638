/*
 * Checks that building the window's app context fails with a message naming the missing file when
 * either embedded lookup lacks its file, and that the real build embeds a bridge script.
 */
#include "shell/window/app_context.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quorvel_shell {
namespace {

// The lambda captures both strings by value, so the lookup outlives this call; it answers only the
// exact name, with a new GBytes copy of the content, and gives nullptr for any other name.
EmbeddedFileLookup files_holding(std::string name, std::string content) {
  return [name, content](std::string_view wanted) -> GBytes* {
    return wanted == name ? g_bytes_new(content.data(), content.size()) : nullptr;
  };
}

TEST(AppContext, TheWindowDoesNotStartWithoutItsEntryDocumentOrItsBridgeScript) {
  const EmbeddedFileLookup entry = files_holding("/index.html", "<html></html>");
  const EmbeddedFileLookup bridge = files_holding("bridge.js", "window.bridge = 1;");
  const EmbeddedFileLookup nothing = [](std::string_view) -> GBytes* { return nullptr; };

  const auto whole = app_context_from(entry, bridge);
  ASSERT_TRUE(whole) << whole.error();
  EXPECT_EQ(whole->bridge_script, "window.bridge = 1;");
  // A lookup that finds nothing stands in for whichever file is left out, so each error message is
  // tied to one missing file.
  EXPECT_EQ(app_context_from(entry, nothing).error(), "the bridge script bridge.js is not embedded");
  EXPECT_EQ(app_context_from(nothing, bridge).error(), "the entry document index.html is not embedded");
}

TEST(AppContext, TheBuildEmbedsTheBridgeScript) {
  const auto built = build_app_context();
  ASSERT_TRUE(built) << built.error();
  EXPECT_NE(built->bridge_script.find("quorvel"), std::string::npos);
}

}  // namespace
}  // namespace quorvel_shell
