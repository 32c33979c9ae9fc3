// The built program, started as a user starts it, with the headless script named by KIT_SCRIPT.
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

#include "run/restart_items.hpp"
#include "run/restart_writer.hpp"
#include "tests/run/kybo_process.hpp"
#include "tests/run/kybo_session.hpp"
#include "tests/support/restart_set_damage.hpp"

namespace {

// Demonstration case 1 as far as the time-step loop, which then runs on.
const std::string kDemoOneToTheLoop = "dialog 116\nradio 1091\ndialog 141\nradio 1005\ndialog 198\ndialog 199\n";

TEST(KyboProgram, RunsDemonstrationCaseOneAsFarAsTheSetUpGoes) {
  TempWorkDir dir;
  EXPECT_EQ(run_program_file("dialog 116\nradio 1091\ndialog 141\nradio 1005\ndialog 198\n" + kCloseAtLoop), 0)
      << read_file("error.txt");
  EXPECT_EQ(read_file("KYBOD.DAT"), demo_file(1));
  EXPECT_EQ(read_file("FHIST.TXT"), kHistoryHeader);
  EXPECT_FALSE(read_file("KYBOD.TXT").empty());
  const std::vector<std::string> log = text_lines(read_file("DIAG.TXT"));
  EXPECT_TRUE(has_line_with(log, "RWF changed to"));
  ASSERT_FALSE(log.empty());
  EXPECT_TRUE(reached_the_loop(log));
}

TEST(KyboProgram, AScriptThatDoesNotFitStopsWithStatusOneAndALogLine) {
  TempWorkDir dir;
  EXPECT_EQ(run_program_file("dialog 141\n"), 1);
  EXPECT_TRUE(has_line_with(text_lines(read_file("DIAG.TXT")), "dialog 116"));
}

// Without a script in an empty directory the headless program continues a run that is not there:
// the line that says so goes to standard error as well as to DIAG.TXT.
TEST(KyboProgram, AStopLineGoesToStandardErrorToo) {
  TempWorkDir dir;
  EXPECT_EQ(run_with(""), 1);
  EXPECT_TRUE(has_line_with(text_lines(read_file("DIAG.TXT")), kNoRestart));
  EXPECT_NE(read_file("error.txt").find(kNoRestart), std::string::npos) << read_file("error.txt");
}

// A new run of the example data set with one item spoiled stops on it: standard error holds the
// whole message that explains the stop, as the log has it, and none of the progress lines before.
// A stop whose message is a message box, which the log does not hold, gives the box's text. So
// does a stop for a file of the set-up that cannot be written.
TEST(KyboProgram, AStopSaysItsWholeMessageOnStandardError) {
  struct Case {
    const char* what;
    int line;  // of examples/uniform_stream.dat
    const char* item;
    const char* said;
    bool logged = true;
    const char* directory = nullptr;  // made in the working directory before the run
  } cases[] = {
      {"a density that gives no mean free path", 21, "1.0E-30 fnd",
       " THE MEAN FREE PATH IN THE STREAM FROM THE DATA SET IS       Infinity\n"
       " IT MUST BE FINITE AND ABOVE 0; THE CASE CANNOT RUN\n"},
      {"no memory target", 3, "0 megabytes",
       " INVALID DATA IN KYBOD.DAT AT LINE 3:\n MEGABYTES_TARGET IS 0, IT MUST BE AT LEAST 1\n"},
      {"a negative temperature", 22, "-300.0 temperature",
       " INVALID DATA IN KYBOD.DAT AT LINE 22:\n STREAM_TEMPERATURE IS -300, IT MUST BE ABOVE 0\n"},
      {"a moving wall on side 2", 29, "7 side_2",
       " Boundary   2 has been set as a moving wall!  (. Only boundary 1 at x=XMIN can move.)\n", false},
      {"a cell image that cannot be saved", 0, "", " IMAGE FILE DECELLS.BMP COULD NOT BE WRITTEN: Is a directory\n",
       true, "DECELLS.BMP"},
  };
  const std::vector<std::string> example =
      text_lines(read_file(std::filesystem::path(KYBO_SOURCE_DIR) / "examples/uniform_stream.dat"));
  for (const Case& c : cases) {
    TempWorkDir dir;
    std::string data;
    for (size_t k = 0; k < example.size(); ++k) data += (k + 1 == size_t(c.line) ? c.item : example[k]) + "\n";
    write_file("KYBOD.DAT", data);
    if (c.directory) std::filesystem::create_directory(c.directory);
    EXPECT_EQ(run_program_file("dialog 116\nradio 1073\ndialog 102\nradio 1023\nauto\n"), 1) << c.what;
    EXPECT_EQ(read_file("error.txt"), c.said) << c.what;
    std::string log = read_file("DIAG.TXT");
    for (size_t at; (at = log.find('\r')) != std::string::npos;) log.erase(at, 1);
    EXPECT_EQ(log.ends_with(c.said), c.logged) << c.what;
    EXPECT_EQ(log.find("set as a moving wall"), std::string::npos) << c.what;
  }
}

// A kit script that cannot be read or parsed, or a transcript that cannot be made, stops the
// program before DIAG.TXT opens: the reason, with the script's line, goes to standard error.
TEST(KyboProgram, AScriptThatCannotBeUsedSaysWhyOnStandardError) {
  struct Case {
    const char* what;
    const char* script;  // nullptr: no file
    const char* environment;
    const char* said;
  } cases[] = {
      {"a missing script", nullptr, "KIT_SCRIPT=missing.kit",
       "The kit script missing.kit could not be read: No such file or directory"},
      {"a directory", nullptr, "KIT_SCRIPT=.", "The kit script . could not be read: Is a directory"},
      {"an unknown statement", "dialog 116\nfrobnicate\n", "KIT_SCRIPT=script.txt",
       "Kit script script.txt line 2: unknown statement 'frobnicate'"},
      {"dialog without a number", "dialog\n", "KIT_SCRIPT=script.txt",
       "Kit script script.txt line 1: wrong number of values"},
      {"close 0", "# comment\nclose 0\n", "KIT_SCRIPT=script.txt",
       "Kit script script.txt line 2: not a valid number '0'"},
      {"a bad transcript level", "auto\n", "KIT_SCRIPT=script.txt KIT_TRANSCRIPT_LEVEL=most",
       "KIT_TRANSCRIPT_LEVEL=most is neither passes nor all"},
      {"a transcript that cannot be written", "auto\n", "KIT_SCRIPT=script.txt KIT_TRANSCRIPT=x/t",
       "The kit transcript file x/t could not be opened: No such file or directory"},
  };
  for (const Case& c : cases) {
    TempWorkDir dir;
    if (c.script) write_file("script.txt", c.script);
    EXPECT_EQ(run_with(c.environment), 1) << c.what;
    EXPECT_NE(read_file("error.txt").find(c.said), std::string::npos) << c.what << "\n" << read_file("error.txt");
  }
}

// A modeless statement that is never applied (its dialog never shown: the uniform stream is a
// steady flow, which shows dialog 128, not 122; or a look the run never reached) is said on
// standard error at the end of the run, which is otherwise whole.
TEST(KyboProgram, ModelessStatementsNeverAppliedAreSaid) {
  TempWorkDir dir;
  std::filesystem::copy_file(std::filesystem::path(KYBO_SOURCE_DIR) / "examples/uniform_stream.dat", "KYBOD.DAT");
  EXPECT_EQ(run_program_file("dialog 116\nradio 1073\ndialog 102\nradio 1023\nauto\nmodeless 122\nradio 1073\n"
                             "modeless 128 100000\nradio 1091\ndialog 199\nclose 3\n"),
            0);
  EXPECT_EQ(read_file("error.txt"),
            "Kit script script.txt line 6: modeless 122 was never applied: dialog 122 was never shown\n"
            "Kit script script.txt line 8: modeless 128 was never applied: the run ended before its look\n");
}

// Starts the program with `script` (standard error to error.txt); once the file `watched` holds
// `text`, interrupts it (SIGINT). Returns the wait status; after five minutes without the text,
// or when the program ended before it, the program is not interrupted (killed after the five
// minutes).
int run_and_interrupt(const std::string& script, const char* watched, const std::string& text) {
  write_file("script.txt", script);
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("KIT_SCRIPT", "script.txt", 1);
    unsetenv("DISPLAY");
    const int err = open("error.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, 2);
    execl(KYBO_PROGRAM, "KYBO", static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  int status = 0;
  while (read_file(watched).find(text) == std::string::npos) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return status;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGINT);
  waitpid(pid, &status, 0);
  return status;
}

// An interrupt in the time-step loop: the step finishes, the log is closed whole with the line
// that says so (on standard error too) and names the set-up's restart set, exit 0.
TEST(KyboProgram, AnInterruptInTheLoopEndsTheRunWhole) {
  TempWorkDir dir;
  // The steps' lines reach the file at the end of each step.
  const int status = run_and_interrupt(kDemoOneToTheLoop, "DIAG.TXT", " TIME");
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string log = read_file("DIAG.TXT");
  EXPECT_NE(log.find("\r\n THE RUN WAS INTERRUPTED AFTER ITS TIME STEP\r\n"
                     " IT CAN BE CONTINUED FROM THE RESTART SET OF ITS SET-UP\r\n"),
            std::string::npos)
      << log.substr(log.size() > 300 ? log.size() - 300 : 0);
  EXPECT_EQ(log.substr(log.size() - 2), "\r\n");
  EXPECT_NE(read_file("error.txt").find("THE RUN WAS INTERRUPTED"), std::string::npos);
}

// The restart set's files and manifest as they stand.
restart_set_damage::Files restart_set_on_disk() {
  std::vector<std::string> names{kRestartManifest};
  for (const RestartFile& f : restart_set_files()) names.emplace_back(f.name);
  return restart_set_damage::on_disk(names);
}

// A restart write that fails part-way after good sets (a directory stands in the temporary name
// of PT.SCR, the set's third file, once the new run has written the set of its second output
// interval): the continued run logs PT.SCR's count line and the line with the system's reason,
// on standard error too, goes on, and ends by the interrupt with status 1 naming the set that
// stands, which is the earlier one byte for byte; the next start continues from it.
TEST(KyboProgram, AFailedRestartWriteFailsTheRunAndLeavesTheEarlierSetToContinue) {
  TempWorkDir dir;
  std::filesystem::copy_file(std::filesystem::path(KYBO_SOURCE_DIR) / "examples/uniform_stream.dat", "KYBOD.DAT");
  ASSERT_EQ(run_program_file("dialog 116\nradio 1073\ndialog 102\nradio 1023\nauto\ndialog 199\nclose 1200\n"), 0)
      << read_file("error.txt");
  ASSERT_NE(read_file("DIAG.TXT").find("Generating files for output interval           2\r\n"), std::string::npos);
  const auto earlier = restart_set_on_disk();
  std::filesystem::create_directory(restart_temporary_name("PT.SCR"));

  const std::string said = " RESTART FILE PT.SCR.TMP COULD NOT BE WRITTEN: Is a directory";
  const int status = run_and_interrupt("dialog 116\nradio 1069\ndialog 167\nauto\n", "error.txt", said);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string log = read_file("DIAG.TXT");
  const size_t at = log.find("\r\n PT.SCR ERROR");
  ASSERT_NE(at, std::string::npos) << read_file("error.txt");
  EXPECT_NE(log.find("\r\n" + said + "\r\n RESTART FILE NOT WRITTEN\r\n", at), std::string::npos);
  EXPECT_NE(log.find("\r\n THE RUN WAS INTERRUPTED AFTER ITS TIME STEP\r\n"
                     " IT CAN BE CONTINUED FROM THE RESTART SET OF OUTPUT INTERVAL           2\r\n"),
            std::string::npos)
      << log.substr(log.size() > 300 ? log.size() - 300 : 0);
  EXPECT_TRUE(restart_set_on_disk() == earlier) << "the earlier set was changed";

  std::filesystem::remove(restart_temporary_name("PT.SCR"));
  EXPECT_EQ(run_program_file("dialog 116\nradio 1069\ndialog 167\nclose 1\n"), 0) << read_file("error.txt");
  EXPECT_NE(read_file("DIAG.TXT").find("NM at restart"), std::string::npos);
}

}  // namespace
