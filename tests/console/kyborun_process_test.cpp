// The console program as a process: answers on its standard input, interrupted with SIGINT
// after its second output interval, then continued from the restart set that interval left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "common/free_format.hpp"
#include "tests/data/case_text.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

uintmax_t size_of(const char* name) {
  std::error_code ec;
  const uintmax_t n = std::filesystem::file_size(name, ec);
  return ec ? 0 : n;
}

// Starts kyborun in the working directory with `answers` on its standard input and its output
// in `log`; once FHIST.SCR holds `records` history records, interrupts it. Returns the exit
// status (-1 when it did not end by itself within two minutes of the interrupt, or was killed).
int run_and_interrupt(const std::string& answers, uintmax_t records, const char* log) {
  int in[2];
  if (pipe(in) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    close(in[1]);
    const int out = open(log, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    execl(KYBORUN_PROGRAM, "kyborun", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  if (write(in[1], answers.data(), answers.size()) != static_cast<ssize_t>(answers.size())) return -1;
  close(in[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
  int status = 0;
  while (size_of("FHIST.SCR") < 8 * records) {
    if (waitpid(pid, &status, WNOHANG) == pid) return -1;  // ended before the interrupt
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGINT);
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(KyborunProcess, AnInterruptEndsTheRunAfterItsStepAndTheRunContinues) {
  TempWorkDir dir;
  write_file("KYBOD.DAT", with(without_surfaces(kBaseCase), "megabytes", "1 megabytes"));
  EXPECT_EQ(run_and_interrupt("3\n", 2, "new.log"), 0);
  const std::string log = read_file("new.log");
  EXPECT_NE(log.find("THE RUN WAS INTERRUPTED"), std::string::npos)
      << log.substr(log.size() > 400 ? log.size() - 400 : 0);
  for (const auto& e : std::filesystem::directory_iterator("."))
    EXPECT_EQ(e.path().string().find(".TMP"), std::string::npos) << e.path();
  const uintmax_t history = size_of("FHIST.SCR");
  EXPECT_GE(history, 16u);
  // Each line whole, within the 80 columns of a log line; the set named is that of the last
  // output interval, the one whose history record came last.
  const std::string line =
      FreeFormatLine("IT CAN BE CONTINUED FROM THE RESTART SET OF OUTPUT INTERVAL", static_cast<int32_t>(history / 8))
          .lines()[0];
  EXPECT_NE(log.find("\n" + line + "\n"), std::string::npos) << log.substr(log.size() > 400 ? log.size() - 400 : 0);

  EXPECT_EQ(run_and_interrupt("1\n0\n", history / 8 + 1, "continued.log"), 0);
  const std::string continued = read_file("continued.log");
  EXPECT_EQ(continued.find("INITIAL STATE SET"), std::string::npos);
  EXPECT_NE(continued.find(" Time:-"), std::string::npos);
  EXPECT_GT(size_of("FHIST.SCR"), history);
}

// Its console on a full disk (standard output on /dev/full): the log cannot be written, so the
// program stops (exit 1) with the reason on standard error instead of running on unheard.
TEST(KyborunProcess, AConsoleThatCannotBeWrittenStopsTheProgram) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TempWorkDir dir;
  write_file("KYBOD.DAT", with(without_surfaces(kBaseCase), "megabytes", "1 megabytes"));
  write_file("answers.txt", "3\n");
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(open("answers.txt", O_RDONLY), 0);
    dup2(open("/dev/full", O_WRONLY), 1);
    dup2(open("error.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    execl(KYBORUN_PROGRAM, "kyborun", static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(WIFEXITED(status)) << "still running or ended by a signal";
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(read_file("error.txt").find("THE LOG ON STANDARD OUTPUT COULD NOT BE WRITTEN"), std::string::npos)
      << read_file("error.txt");
}

// A stop for bad data, or for a data set that cannot be read, says its whole message on standard
// error as the log has it, although the log is the console's standard output (which a batch run
// sends to a file).
TEST(KyborunProcess, AStopSaysItsWholeMessageOnStandardError) {
  struct Case {
    const char* what;
    const char* data;  // nullptr: KYBOD.DAT is a directory
    const char* said;
  } cases[] = {
      {"a negative temperature", "-300.0 temperature",
       " INVALID DATA IN KYBOD.DAT AT LINE 22:\n STREAM_TEMPERATURE IS -300, IT MUST BE ABOVE 0\n"},
      {"no memory target", "0 megabytes",
       " INVALID DATA IN KYBOD.DAT AT LINE 3:\n MEGABYTES_TARGET IS 0, IT MUST BE AT LEAST 1\n"},
      {"KYBOD.DAT a directory", nullptr, " FILE KYBOD.DAT COULD NOT BE READ: Is a directory\n"},
  };
  for (const Case& c : cases) {
    TempWorkDir dir;
    if (c.data) {
      const std::string item = c.data;
      write_file("KYBOD.DAT", with(kBaseCase, item.substr(item.find(' ') + 1), item));
    } else {
      std::filesystem::create_directory("KYBOD.DAT");
    }
    const std::string command = std::string("printf '3\\n' | '") + KYBORUN_PROGRAM + "' > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << c.what;
    EXPECT_EQ(WEXITSTATUS(status), 1) << c.what;
    EXPECT_EQ(read_file("err.txt"), c.said) << c.what;
    EXPECT_TRUE(read_file("out.txt").ends_with(c.said)) << c.what << "\n" << read_file("out.txt");
  }
}

}  // namespace
