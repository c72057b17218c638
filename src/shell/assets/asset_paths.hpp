#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel_shell {

// The origin the window's content is served from; a secure context.
inline constexpr std::string_view kAppScheme = "quorvel";
inline constexpr std::string_view kAppOrigin = "quorvel://app";
inline constexpr std::string_view kAppEntry = "quorvel://app/";

// Whether a navigation to `uri` stays inside the window's own content.
bool is_app_address(std::string_view uri);

// The embedded files to try, in order, for a request path: the path itself,
// the path plus ".html", the path plus "/index.html", and last the entry
// document, so that every route of the interface yields the entry document.
// The path is percent-decoded; dot segments and empty segments are dropped.
std::vector<std::string> asset_candidates(std::string_view request_path);

// The Content-Type of an embedded file, by its extension.
std::string_view content_type_for(std::string_view path);

}  // namespace quorvel_shell
