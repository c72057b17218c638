#pragma once

// A school with one or more of everything a school holds, made through the
// commands themselves, with a saved roster: the school every command of the
// success table runs on. It is built once per test program; each test runs
// on a copy of its data folder.

#include <filesystem>
#include <map>
#include <string>

#include "command_fixture.hpp"

namespace quorvel_shell::testing {

struct FurnishedSchool {
  std::filesystem::path data_dir;
  std::string school;
  // Identifiers by label: "department:Sciences", "subject:Maths",
  // "teacher:Ana", "room:Room 1", "turn:Morning", "slot:Monday 08:00",
  // "group:1A", "block:Options", "simultaneous:Physics together",
  // "follows:Maths then Physics", "activity:Meeting".
  std::map<std::string, std::string> ids;
  // The school version of the saved roster.
  std::uint64_t roster_version = 0;

  const std::string& id(const std::string& label) const;
};

// Built on first use, in a folder removed when the program ends.
const FurnishedSchool& furnished_school();

// A session over a fresh copy of the furnished school's data folder, inside
// the fixture's own temporary folder.
class FurnishedFixture : public ::testing::Test, protected TemporaryFolder {
 protected:
  FurnishedFixture();

  // Another session over another fresh copy, drawing the same identifiers.
  CommandSession fresh_copy(const std::string& name) const;

  const FurnishedSchool& furnished = furnished_school();
  const std::string& school = furnished.school;
  std::string id(const std::string& label) const { return furnished.id(label); }
  CommandSession session;
};

}  // namespace quorvel_shell::testing
