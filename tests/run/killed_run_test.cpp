// A run that dies leaves its log: the built programs, killed with SIGKILL (which no handler sees)
// once they have run a few time steps, leave a log that ends with a whole line of a step, whether
// the log is KYBO's DIAG.TXT or kyborun's standard output sent to a file or down a pipe.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/data/case_text.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

enum class Log { kybo_file, kyborun_file, kyborun_pipe };

struct Case {
  const char* what;
  Log log;
  const char* step_line;  // how a step's line starts, after the line end before it
  const char* line_end;
};

// The number of times `part` occurs in `text`.
int occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Reads what the pipe holds now (everything up to its end when `to_end`) onto `text`.
void read_pipe(int fd, std::string& text, bool to_end) {
  char buffer[4096];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (!to_end && poll(&p, 1, 0) <= 0) return;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return;
    text.append(buffer, static_cast<size_t>(n));
  }
}

// Starts the program of the case in the working directory, lets it run until its log shows
// `steps` step lines, kills it with SIGKILL and returns its log. An empty log when the program
// ended by itself or showed no steps within five minutes (then it is killed).
std::string run_and_kill(const Case& c, int steps) {
  int out[2] = {-1, -1};
  if (c.log == Log::kyborun_pipe && pipe(out) != 0) return "";
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(open("error.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    if (c.log == Log::kybo_file) {
      setenv("KIT_SCRIPT", "script.txt", 1);
      for (const char* v : {"DISPLAY", "KIT_TRANSCRIPT", "KIT_TRANSCRIPT_LEVEL"}) unsetenv(v);
      dup2(open("output.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
      execl(KYBO_PROGRAM, "KYBO", static_cast<char*>(nullptr));
    } else {
      dup2(open("answers.txt", O_RDONLY), 0);
      if (c.log == Log::kyborun_pipe) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
      } else {
        dup2(open("log.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
      }
      for (const char* v : {"KIT_SCRIPT", "KIT_TRANSCRIPT", "KIT_TRANSCRIPT_LEVEL"}) unsetenv(v);
      execl(KYBORUN_PROGRAM, "kyborun", static_cast<char*>(nullptr));
    }
    _exit(127);
  }
  if (out[1] >= 0) close(out[1]);
  const char* file = c.log == Log::kybo_file ? "DIAG.TXT" : "log.txt";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  std::string log;
  bool ran = false;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline) {
    if (out[0] >= 0)
      read_pipe(out[0], log, false);
    else
      log = read_file(file);
    if (occurrences(log, std::string(c.line_end) + c.step_line) >= steps) {
      ran = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  if (out[0] >= 0) {
    read_pipe(out[0], log, true);
    close(out[0]);
  } else {
    log = read_file(file);
  }
  return ran && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? log : "";
}

TEST(KilledRun, LeavesItsLogWholeToItsLastStep) {
  const Case cases[] = {
      {"KYBO, DIAG.TXT", Log::kybo_file, " TIME", "\r\n"},
      {"kyborun, standard output to a file", Log::kyborun_file, " Time:-", "\n"},
      {"kyborun, standard output down a pipe", Log::kyborun_pipe, " Time:-", "\n"},
  };
  for (const Case& c : cases) {
    TempWorkDir dir;
    if (c.log == Log::kybo_file) {
      // A new run of the example uniform stream from its data set, run on until it is killed.
      std::filesystem::copy_file(std::filesystem::path(KYBO_SOURCE_DIR) / "examples/uniform_stream.dat", "KYBOD.DAT");
      write_file("script.txt", "dialog 116\nradio 1073\ndialog 102\nradio 1023\nauto\ndialog 199\n");
    } else {
      write_file("KYBOD.DAT", with(without_surfaces(kBaseCase), "megabytes", "1 megabytes"));
      write_file("answers.txt", "3\n");
    }
    const std::string log = run_and_kill(c, 3);
    ASSERT_FALSE(log.empty()) << c.what << ": no steps before the kill\n" << read_file("error.txt");
    const std::string end = log.substr(log.size() > 300 ? log.size() - 300 : 0);
    // Three steps or more: the last line, whole, is one of a step.
    EXPECT_GE(occurrences(log, std::string(c.line_end) + c.step_line), 3) << c.what;
    EXPECT_TRUE(log.ends_with(c.line_end)) << c.what << ": the log ends inside a line\n" << end;
  }
}

}  // namespace
