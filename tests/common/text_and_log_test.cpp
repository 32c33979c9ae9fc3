#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/numeric.hpp"
#include "common/stop.hpp"
#include "common/text_file.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

TEST(TextFile, CrLfLinesRewriteAndAppend) {
  TempWorkDir dir;
  {
    TextFile f;
    f.open_or_stop("T.TXT");
    f.line("A", int32_t{1});
    f.write_line("plain");
  }
  EXPECT_EQ(read_file("T.TXT"), " A           1\r\nplain\r\n");
  {
    TextFile f;
    f.open_or_stop("T.TXT", TextFile::Mode::append);
    f.write_line("more");
  }
  EXPECT_EQ(read_file("T.TXT"), " A           1\r\nplain\r\nmore\r\n");
  {
    TextFile f;
    f.open_or_stop("T.TXT");
  }
  EXPECT_EQ(read_file("T.TXT"), "");
}

int body_that_stops() {
  TextFile* f = new TextFile;  // left open on purpose: the stop must flush and close it
  f->open_or_stop("OPEN.TXT");
  f->write_line("written before the stop");
  diag("LAST LINE");
  stop_program(StopKind::user, "closed");
}

TEST(ProgramStopTest, RunProgramClosesFilesAndLog) {
  TempWorkDir dir;
  ASSERT_TRUE(diag_log().open("DIAG.TXT"));
  EXPECT_EQ(run_program(body_that_stops), 0);
  EXPECT_EQ(read_file("OPEN.TXT"), "written before the stop\r\n");
  EXPECT_EQ(read_file("DIAG.TXT"), " LAST LINE\r\n");
}

// A file left open to the end of the program whose writes failed (a full disk: /dev/full behind
// its name), as the velocity sample of a run closed in its middle is: said in the log and on
// standard error, and the exit status of a user's stop becomes 1.
TEST(ProgramStopTest, AFileLeftOpenThatCouldNotBeWrittenFailsTheProgram) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TempWorkDir dir;
  std::filesystem::create_symlink("/dev/full", "OPEN.TXT");
  ASSERT_TRUE(diag_log().open("DIAG.TXT"));
  testing::internal::CaptureStderr();
  EXPECT_EQ(run_program(body_that_stops), 1);
  const std::string said = " FILE OPEN.TXT COULD NOT BE WRITTEN: No space left on device";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), said + "\n");
  EXPECT_EQ(read_file("DIAG.TXT"), " LAST LINE\r\n" + said + "\r\n");
}

// An exception that no routine foresaw still ends the program with a log line, the files
// closed and status 1, instead of terminating without a word.
TEST(ProgramStopTest, RunProgramReportsAnUnforeseenException) {
  struct Case {
    int (*body)();
    const char* line;
    const char* open_file;  // what OPEN.TXT holds afterwards: flushed and closed
  } cases[] = {
      {[]() -> int {
         TextFile* f = new TextFile;  // left open on purpose, as above
         f->open_or_stop("OPEN.TXT");
         f->write_line("kept");
         throw std::bad_alloc();
       },
       " PROGRAM STOPPED: NOT ENOUGH MEMORY FOR AN ALLOCATION\r\n", "kept\r\n"},
      {[]() -> int { throw std::runtime_error("vector::_M_range_check"); },
       " PROGRAM STOPPED BY AN UNEXPECTED ERROR: vector::_M_range_check\r\n", ""},
  };
  for (const Case& c : cases) {
    TempWorkDir dir;
    ASSERT_TRUE(diag_log().open("DIAG.TXT"));
    EXPECT_EQ(run_program(c.body), 1);
    EXPECT_EQ(read_file("DIAG.TXT"), c.line);
    EXPECT_EQ(read_file("OPEN.TXT"), c.open_file);
  }
}

// The log's buffer goes to the file only between whole lines, so that a process that dies at any
// moment (a fault, a SIGKILL) leaves a log that ends with a whole line: after every write the file
// holds a beginning of what was written that ends with a whole line, and after a flush all of it.
// Lines of 2 to 80 columns put the end of the stdio buffer anywhere in a line.
TEST(DiagnosticLogFile, HoldsOnlyWholeLines) {
  TempWorkDir dir;
  ASSERT_TRUE(diag_log().open("DIAG.TXT"));
  std::string written;
  std::vector<std::string> cut;  // the end of each content of the file that ended inside a line
  size_t before_flush = 0;
  for (int k = 0; k < 500; ++k) {
    const std::string text(static_cast<size_t>(1 + k % 79), static_cast<char>('A' + k % 26));
    diag(text);
    written += " " + text + "\r\n";
    const std::string on_disk = read_file("DIAG.TXT");
    if (on_disk.size() == before_flush) continue;  // the same as after the write before
    before_flush = on_disk.size();
    if (!written.starts_with(on_disk) || !on_disk.ends_with("\r\n"))
      cut.push_back(on_disk.substr(on_disk.size() > 90 ? on_disk.size() - 90 : 0));
  }
  EXPECT_EQ(cut, std::vector<std::string>{});
  EXPECT_GT(before_flush, 0u) << "the buffer never went to the file before the flush";
  diag_log().flush();
  EXPECT_EQ(read_file("DIAG.TXT"), written);
  diag_log().close();
}

TEST(Numeric, TruncationIsCheckedNotUndefined) {
  int32_t v = 0;
  EXPECT_TRUE(checked_trunc(-2.7, v));
  EXPECT_EQ(v, -2);
  EXPECT_FALSE(checked_trunc(std::nan(""), v));
  EXPECT_FALSE(checked_trunc(3.0e9, v));
  EXPECT_TRUE(checked_trunc(2147483647.5, v));
  EXPECT_EQ(v, 2147483647);
  EXPECT_THROW(trunc_i4(1e300, "SIZE"), ProgramStop);
}

}  // namespace
