/*
 * Turns a manifest's text into an UpdateManifest for one platform. read_update_manifest parses the
 * JSON without exceptions and takes each key through optional_text or required_text. A missing or
 * null key becomes none, and any other non-text value is refused. Every refusal carries the prefix
 * from refused, and the first problem found ends the reading.
 */
#include "shell/updates/update_manifest.hpp"

#include <nlohmann/json.hpp>

namespace quorvel_shell {
namespace {

using nlohmann::json;

tl::unexpected<std::string> refused(std::string_view why) {
  return tl::make_unexpected("update manifest is not valid: " + std::string(why));
}

// A key's text; none when the key is missing or null, an error for any other
// kind of value.
tl::expected<std::optional<std::string>, std::string> optional_text(const json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::optional<std::string>();
  if (!found->is_string()) return refused(std::string("\"") + key + "\" is not a text");
  return std::optional<std::string>(found->get<std::string>());
}

tl::expected<std::string, std::string> required_text(const json& object, const char* key) {
  auto text = optional_text(object, key);
  if (!text) return tl::make_unexpected(text.error());
  // An empty string counts as missing, so {"version": ""} is refused as missing rather than as a
  // bad version.
  if (!*text || (*text)->empty()) return refused(std::string("\"") + key + "\" is missing");
  return std::move(**text);
}

}  // namespace

tl::expected<UpdateManifest, std::string> read_update_manifest(std::string_view text, std::string_view platform) {
  // Passing false as the third argument makes a parse error give a discarded value instead of
  // throwing.
  const json document = json::parse(text, nullptr, false);
  if (document.is_discarded()) return refused("not JSON");
  if (!document.is_object()) return refused("not a JSON object");

  UpdateManifest manifest;
  auto version = required_text(document, "version");
  if (!version) return tl::make_unexpected(version.error());
  const auto parsed = SemanticVersion::parse(*version);
  if (!parsed) return refused("\"" + *version + "\" is not a semantic version");
  manifest.version = *parsed;
  // The text is moved only after the parse has used it, and the manifest keeps both the parsed
  // version and the exact text.
  manifest.version_text = std::move(*version);
  auto date = optional_text(document, "date");
  if (!date) return tl::make_unexpected(date.error());
  manifest.date = std::move(*date);
  auto notes = optional_text(document, "notes");
  if (!notes) return tl::make_unexpected(notes.error());
  manifest.notes = std::move(*notes);

  const auto packages = document.find("packages");
  if (packages != document.end() && !packages->is_null() && !packages->is_object())
    return refused("\"packages\" is not an object");
  // A null "packages" gives a manifest without a package, and so does a platform key absent from
  // it. That offers nothing, but is not an error.
  if (packages == document.end() || !packages->is_object()) return manifest;
  const auto package = packages->find(std::string(platform));
  if (package == packages->end()) return manifest;
  if (!package->is_object()) return refused("the package for " + std::string(platform) + " is not an object");
  auto url = required_text(*package, "url");
  if (!url) return tl::make_unexpected(url.error());
  auto signature = required_text(*package, "signature");
  if (!signature) return tl::make_unexpected(signature.error());
  manifest.package = UpdatePackage{std::move(*url), std::move(*signature)};
  return manifest;
}

}  // namespace quorvel_shell
