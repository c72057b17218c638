#pragma once

#include <cstdint>
#include <string>

namespace quorvel_application::exporter {

// Why an export stopped. Files written before the failure stay on disk.
struct ExportError {
  enum class Kind : std::uint8_t {
    Io,      // a folder or file could not be created or written
    Render,  // the PDF writer failed
  };
  Kind kind = Kind::Io;
  // The file system's or the PDF writer's own message.
  std::string message;

  static ExportError io(std::string message) { return {Kind::Io, std::move(message)}; }
  static ExportError render(std::string message) { return {Kind::Render, std::move(message)}; }

  // "io error: {}" or "render error: {}".
  std::string to_string() const;

  bool operator==(const ExportError&) const = default;
};

}  // namespace quorvel_application::exporter
