// A scratch folder per test, removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/read_file.h"

namespace engine::testing {

// Gives a test a fresh folder of its own and byte-exact file helpers; a file that cannot be read
// comes back as empty bytes. A subclass must call the base SetUp before PathOf.
inline std::string ReadBytes(const std::string& path) { return ReadWholeFile(path).value_or(""); }

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "popfall-store-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so dir_ is taken from pattern afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

}  // namespace engine::testing
