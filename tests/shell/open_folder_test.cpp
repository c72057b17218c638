/*
 * Tests that open_folder starts "gio open" with the folder's file URI, and how it reports paths
 * and commands it cannot use. A stub gio placed first on PATH records its arguments. It writes
 * them to called.tmp and then renames that to called, so a reader polling for called never sees
 * half-written arguments. PATH is changed for the whole process and restored after each test.
 */
#include "shell/folders/open_folder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "quorvel_test/temp_folder.hpp"

namespace quorvel_shell {
namespace {

namespace fs = std::filesystem;
using quorvel_persistence::testing::read_bytes;
using quorvel_persistence::testing::TempFolder;
using quorvel_persistence::testing::write_bytes;

// Puts a stub `gio` that writes its arguments to a file first on PATH.
class OpenFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(root / "bin");
    write_bytes(root / "bin" / "gio",
                "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/../called.tmp\"\n"
                "mv \"$(dirname \"$0\")/../called.tmp\" \"$(dirname \"$0\")/../called\"\n");
    // owner_all makes the stub script executable, so the shell runs it when gio is looked up on
    // PATH.
    fs::permissions(root / "bin" / "gio", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    saved_path = path != nullptr ? path : "";
    set_path((root / "bin").string() + ":" + saved_path);
  }
  void TearDown() override { set_path(saved_path); }
  static void set_path(const std::string& value) { ::setenv("PATH", value.c_str(), 1); }

  // The stub's arguments, once it has run (waiting at most a minute).
  std::string stub_arguments() const {
    // The stub may still be running when open_folder returns, so this polls for its output file
    // until the deadline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!fs::exists(root / "called") && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return read_bytes(root / "called");
  }

  TempFolder temp;
  const fs::path& root = temp.path();
  std::string saved_path;
};

TEST_F(OpenFolderTest, StartsGioOpenWithTheFoldersUri) {
  const fs::path folder = root / "Exports 2025" / "1º ESO";
  fs::create_directories(folder);
  ASSERT_TRUE(open_folder(folder));
  EXPECT_EQ(stub_arguments(), "open\n" + file_uri(folder) + "\n");
  // The space and each byte of the two-byte UTF-8 letter are percent-encoded one by one.
  EXPECT_NE(file_uri(folder).find("/Exports%202025/1%C2%BA%20ESO"), std::string::npos);
}

// PATH holds no gio, yet the call reports success. This shows that for a missing path, open_folder
// starts nothing instead of failing.
TEST_F(OpenFolderTest, APathThatDoesNotExistStartsNothing) {
  set_path((root / "nothing-here").string());
  EXPECT_TRUE(open_folder(root / "missing"));
}

// A regular file is refused with the "Not a directory" error. An existing folder with no gio on
// PATH is refused with "No such file or directory".
TEST_F(OpenFolderTest, RefusesAFileAndACommandThatCannotStart) {
  write_bytes(root / "file.pdf", "%PDF");
  auto file = open_folder(root / "file.pdf");
  ASSERT_FALSE(file);
  EXPECT_EQ(file.error(), "could not open " + (root / "file.pdf").string() + ": Not a directory");

  set_path((root / "nothing-here").string());
  auto no_gio = open_folder(root);
  ASSERT_FALSE(no_gio);
  EXPECT_EQ(no_gio.error(), "could not open " + root.string() + ": No such file or directory");
}

TEST(FileUriTest, EncodesEverythingButUnreservedBytesAndSlashes) {
  EXPECT_EQ(file_uri("/home/ana/a-b_c.d~e"), "file:///home/ana/a-b_c.d~e");
  // Space, '#', '%' and '?' are encoded in uppercase hex; the '/' separators stay as they are.
  EXPECT_EQ(file_uri("/tmp/a b#c%d?e"), "file:///tmp/a%20b%23c%25d%3Fe");
  EXPECT_EQ(file_uri("/tmp/\xC3\xB1"), "file:///tmp/%C3%B1");
}

}  // namespace
}  // namespace quorvel_shell
