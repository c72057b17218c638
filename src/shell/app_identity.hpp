#pragma once

#include <string_view>

namespace quorvel_shell {

// The product's identity and its one window, fixed at build time.
inline constexpr std::string_view kProductName = "Quorvel";
inline constexpr std::string_view kVersion = "2.2.0";
inline constexpr std::string_view kIdentifier = "com.quorvel";

struct WindowSettings {
  std::string_view label;
  std::string_view title;
  int width;
  int height;
  int min_width;
  int min_height;
  // Fills the window until the page paints and sets its own colour.
  unsigned char background[3];
};

inline constexpr WindowSettings kMainWindow{
    .label = "main",
    .title = "Quorvel",
    .width = 1600,
    .height = 1000,
    .min_width = 1200,
    .min_height = 720,
    .background = {20, 22, 26},
};

}  // namespace quorvel_shell
