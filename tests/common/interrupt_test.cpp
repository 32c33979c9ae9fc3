// Interrupts and failed writes of the log: the process ends with its log and text files whole,
// a run interrupted in its loop first finishes its step, and a log that cannot be written (a full
// disk: /dev/full behind the file's name) stops the program with the reason on standard error.
#include "common/interrupt.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "common/diag_log.hpp"
#include "common/records.hpp"
#include "common/stop.hpp"
#include "common/text_file.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// Runs `body` in a child process (which ends by _exit(0) if nothing ends it before) and returns
// the signal that ended it, or 100 + its exit status.
int in_child(void (*body)()) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) ? WTERMSIG(status) : 100 + WEXITSTATUS(status);
}

// Lines stay in the stdio buffers until the end: only the interrupt's flush brings them out.
void open_log_and_result() {
  catch_interrupts();
  diag_log().open("LOG.TXT");
  static TextFile result;
  result.open_or_stop("R.TXT");
  diag("ONE");
  result.write_line("whole");
}

TEST(Interrupt, EndsTheProcessWithTheLogAndTextFilesWhole) {
  struct Case {
    const char* what;
    void (*body)();
    int ended_by;
    const char* log;
  } cases[] = {
      {"between lines: at once, the buffered lines flushed",
       [] {
         open_log_and_result();
         std::raise(SIGINT);
         diag("NEVER");
       },
       SIGINT, " ONE\r\n"},
      {"inside a line: the line is finished first",
       [] {
         open_log_and_result();
         const WholeLineWrite bracket;
         std::raise(SIGTERM);
         diag("FINISHED");
       },
       SIGTERM, " ONE\r\n FINISHED\r\n"},
      {"in the loop: the first only marks the run, the second ends it at once",
       [] {
         open_log_and_result();
         defer_interrupts();
         std::raise(SIGINT);
         if (!interrupt_requested()) _exit(3);
         diag("STEP FINISHED");
         std::raise(SIGTERM);
         diag("NEVER");
       },
       SIGTERM, " ONE\r\n STEP FINISHED\r\n"},
  };
  for (const Case& c : cases) {
    TempWorkDir dir;
    EXPECT_EQ(in_child(c.body), c.ended_by) << c.what;
    EXPECT_EQ(read_file("LOG.TXT"), c.log) << c.what;
    EXPECT_EQ(read_file("R.TXT"), "whole\r\n") << c.what;
  }
}

bool g_body_finished = false;

// A log that cannot be written stops the program whether the failure shows in a write (a full
// buffer) or only at the close; the reason goes to standard error.
TEST(LogFailure, AFullDiskStopsTheProgramWithTheReasonOnStandardError) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  struct Case {
    const char* what;
    int (*body)();
    bool finished;
  } cases[] = {
      {"a few lines, failing at the close",
       []() -> int {
         diag("ONE LINE");
         g_body_finished = true;
         return 0;
       },
       true},
      {"many lines, failing when the buffer is written",
       []() -> int {
         for (int k = 0; k < 10000; ++k) diag("LINE", int32_t{k});
         g_body_finished = true;
         return 0;
       },
       false},
  };
  for (const Case& c : cases) {
    TempWorkDir dir;
    reset_all_records();
    std::filesystem::create_symlink("/dev/full", "DIAG.TXT");
    ASSERT_TRUE(diag_log().open("DIAG.TXT"));
    g_body_finished = false;
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_program(c.body), 1) << c.what;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("THE LOG DIAG.TXT COULD NOT BE WRITTEN: No space left on device"), std::string::npos)
        << c.what << "\n"
        << err;
    EXPECT_EQ(g_body_finished, c.finished) << c.what;
  }
  reset_all_records();
}

// The time-step loops flush the log at the end of every step: a flush that fails (a full disk) is
// a failed write of the log, said with the system's reason, and the program stops there, for
// DIAG.TXT as for the console's standard output. Each case runs in a child process, whose
// standard error goes to err.txt; a body that goes on after the flush exits with status 5.
TEST(LogFailure, AFlushThatFailsStopsTheProgramWithTheReason) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  struct Case {
    const char* what;
    void (*body)();
    const char* said;
  } cases[] = {
      {"DIAG.TXT", [] { diag_log().open("DIAG.TXT"); },
       "THE LOG DIAG.TXT COULD NOT BE WRITTEN: No space left on device\n"},
      {"standard output",
       [] {
         dup2(open("/dev/full", O_WRONLY), 1);
         diag_log().use_console();
       },
       "THE LOG ON STANDARD OUTPUT COULD NOT BE WRITTEN: No space left on device\n"},
  };
  static void (*open_log)() = nullptr;
  for (const Case& c : cases) {
    TempWorkDir dir;
    std::filesystem::create_symlink("/dev/full", "DIAG.TXT");
    open_log = c.body;
    const int ended = in_child([] {
      dup2(open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
      reset_all_records();
      open_log();
      _exit(run_program([]() -> int {
        diag("A STEP'S LINE");
        diag_log().flush();
        _exit(5);
      }));
    });
    EXPECT_EQ(ended, 101) << c.what;
    EXPECT_EQ(read_file("err.txt"), c.said) << c.what;
  }
}

// The line that says why a program stops also goes to standard error, wherever the log is: a
// file, not open yet, or the console's standard output (which a batch run sends to a file); a
// user's stop adds nothing.
TEST(StopLines, TheLineThatSaysWhyGoesToStandardError) {
  struct Case {
    const char* what;
    int log;  // 0 no destination yet, 1 a file, 2 the console
    StopKind kind;
    const char* err;
  } cases[] = {
      {"an error, the log a file", 1, StopKind::error, " WHY IT STOPS\n"},
      {"an error before the log is opened", 0, StopKind::error, " WHY IT STOPS\n"},
      {"an error, the log on the console", 2, StopKind::error, " WHY IT STOPS\n"},
      {"a user's stop", 1, StopKind::user, ""},
  };
  static StopKind kind;
  for (const Case& c : cases) {
    TempWorkDir dir;
    reset_all_records();
    if (c.log == 1) {
      ASSERT_TRUE(diag_log().open("DIAG.TXT"));
    } else if (c.log == 2) {
      diag_log().use_console();
    }
    kind = c.kind;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    run_program([]() -> int {
      diag("AN EARLIER LINE");
      diag("WHY IT STOPS");
      stop_program(kind, "test");
    });
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err) << c.what;
  }
  reset_all_records();
}

}  // namespace
