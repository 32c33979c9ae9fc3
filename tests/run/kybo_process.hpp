// Starts the built KYBO as a user starts it, in the working directory, headless: no display and
// no kit variables but those given.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/support/temp_dir.hpp"

// `environment` comes before the program on the shell's line; standard output goes to
// output.txt and standard error to error.txt. The exit status, or -1 when the program did not
// exit.
inline int run_with(const std::string& environment) {
  const std::string command = "env -u DISPLAY -u KIT_SCRIPT -u KIT_TRANSCRIPT -u KIT_TRANSCRIPT_LEVEL " + environment +
                              " '" + KYBO_PROGRAM + "' > output.txt 2> error.txt";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program answered by the kit script `script` (written to script.txt).
inline int run_program_file(const std::string& script, const std::string& environment = "") {
  write_file("script.txt", script);
  return run_with("KIT_SCRIPT=script.txt " + environment);
}
