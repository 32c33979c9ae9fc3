// The built program, started as a user starts it, with the headless script named by KIT_SCRIPT.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/run/kybo_session.hpp"

namespace {

int run_program_file(const std::string& script) {
  write_file("script.txt", script);
  const std::string command = std::string("KIT_SCRIPT=script.txt '") + KYBO_PROGRAM + "' > output.txt 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(KyboProgram, RunsDemonstrationCaseOneAsFarAsTheSetUpGoes) {
  TempWorkDir dir;
  EXPECT_EQ(run_program_file("dialog 116\nradio 1091\ndialog 141\nradio 1005\ndialog 198\n" + kCloseAtLoop), 0)
      << read_file("output.txt");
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

}  // namespace
