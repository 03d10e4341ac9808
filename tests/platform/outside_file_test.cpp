// The one reader of files handed to the game from outside: regular files only, never waiting on one,
// and none bigger than the limit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/services/outside_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class OutsideFile : public ::testing::Test {
 protected:
  std::string read(const fs::path& file) {
    std::string text = "untouched", error;
    if (platform::readOutsideFile(file, text, error)) return "read: " + text;
    EXPECT_EQ(text, "untouched");
    return error;
  }
  testing_support::TempDir dir{"roadcrew-outside"};
};

TEST_F(OutsideFile, ARegularFileIsReadWhole) {
  std::ofstream(dir.path() / "a.json") << "{\"x\": 1}";
  EXPECT_EQ(read(dir.path() / "a.json"), "read: {\"x\": 1}");
  std::ofstream(dir.path() / "empty.json") << "";
  EXPECT_EQ(read(dir.path() / "empty.json"), "read: ");
}

TEST_F(OutsideFile, WhatIsNoRegularFileIsRefusedWithoutWaitingOnIt) {
  ASSERT_EQ(mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(read(dir.path() / "fifo"), "it is a FIFO (a named pipe), not a file");
  EXPECT_EQ(read(dir.path()), "it is a folder, not a file");
  EXPECT_EQ(read("/dev/zero"), "it is a device, not a file");
  EXPECT_EQ(read(dir.path() / "missing.json"), "no such file");
}

TEST_F(OutsideFile, AFileBeyondTheLimitIsRefused) {
  // Sparse: no 17 MiB are written.
  const fs::path big = dir.path() / "big.json";
  std::ofstream(big) << "";
  fs::resize_file(big, 17u << 20);
  EXPECT_EQ(read(big), "it is bigger than 16 MiB");
  fs::resize_file(big, 16u << 20);
  EXPECT_EQ(read(big).substr(0, 6), "read: ");
}

}  // namespace
