// Whole-file reads: bytes unchanged, and every unreadable case answered with nothing.
#include <gtest/gtest.h>

#include "engine/core/read_file.h"
#include "tests/engine/store/temp_dir.h"

namespace engine {
namespace {

using ReadWholeFileTest = testing::TempDirTest;

// Writes files into a temporary directory and reads them back whole, telling an empty file (an
// empty string) from a path that cannot be read (nullopt).
TEST_F(ReadWholeFileTest, KeepsEveryByteAndTellsUnreadableFromEmpty) {
  // The explicit length keeps the bytes after the embedded zero; without it the string would end
  // after 10 of the 18.
  const std::string bytes("line one\r\n\0second\xff", 18);
  testing::WriteBytes(PathOf("data.bin"), bytes);
  testing::WriteBytes(PathOf("empty.txt"), "");

  EXPECT_EQ(ReadWholeFile(PathOf("data.bin")), bytes);
  EXPECT_EQ(ReadWholeFile(PathOf("empty.txt")), std::string());
  EXPECT_EQ(ReadWholeFile(PathOf("missing.txt")), std::nullopt);
  EXPECT_EQ(ReadWholeFile(dir_), std::nullopt) << "a directory is not a file to read";
}

}  // namespace
}  // namespace engine
