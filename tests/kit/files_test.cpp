/*
 * Checks the file helpers inside a temporary working directory. Raw transfers through handles from
 * raw_file_open report the bytes moved, or -1 for a bad handle or a missing file. copy_file either
 * replaces the target or leaves it untouched and keeps the OS error for last_os_error.
 */
#include "kit/files.hpp"

#include <vector>

#include "tests/kit/kit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using FilesTest = KitTest;

TEST_F(FilesTest, RawTransfersReportTheBytesMoved) {
  TempWorkDir dir;
  const std::vector<float> a = {1.5f, -2.0f, 3.25f};
  int h = kit::raw_file_open("PP.SCR", kit::kRawWrite);
  ASSERT_GT(h, 0);
  // Three 4-byte floats make 12 bytes.
  EXPECT_EQ(kit::raw_file_write(h, a.data(), 12), 12);
  kit::raw_file_close(h);
  std::vector<float> b(4, 0.0f);
  h = kit::raw_file_open("PP.SCR", kit::kRawRead);
  EXPECT_EQ(kit::raw_file_read(h, b.data(), 16), 12);  // the file holds less than asked
  kit::raw_file_close(h);
  EXPECT_EQ(b[2], 3.25f);
  EXPECT_EQ(kit::raw_file_open("MISSING.SCR", kit::kRawRead), -1);
  EXPECT_EQ(kit::raw_file_read(99, b.data(), 4), -1);
  EXPECT_EQ(kit::raw_file_write(99, b.data(), 4), -1);
}

TEST_F(FilesTest, CopyReplacesTheTargetOrReportsTheReason) {
  TempWorkDir dir;
  write_file("KYBOD.DAT", "new\r\n");
  write_file("KYBOD.OLD", "an older and longer file\r\n");
  // The longer old target is replaced whole, with no leftover tail from its earlier content.
  EXPECT_EQ(kit::copy_file("KYBOD.DAT", "KYBOD.OLD"), 0);
  EXPECT_EQ(read_file("KYBOD.OLD"), "new\r\n");
  EXPECT_EQ(kit::copy_file("NONE.DAT", "KYBOD.OLD"), kit::kCopyFailed);
  EXPECT_EQ(kit::last_os_error(), 2);  // no such file
  EXPECT_EQ(read_file("KYBOD.OLD"), "new\r\n");
}

}  // namespace
