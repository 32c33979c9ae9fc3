// Ending the program.
//
// A close request, a fatal data error or a "STOP" choice ends the program at once. The stop
// travels as an exception that only the program's main catches: it then flushes and closes the
// diagnostic log and every open output file and exits. Tests catch it to see that a stop
// happened and what was written before it. Nothing else may catch it.
#pragma once

#include <string>
#include <string_view>

enum class StopKind {
  user,   // the user closed the window or chose to stop: exit status 0
  error,  // bad data, a failed file operation, an impossible state: exit status 1
};

class ProgramStop {
 public:
  ProgramStop(StopKind kind, std::string reason) : kind_(kind), reason_(std::move(reason)) {}
  StopKind kind() const { return kind_; }
  const std::string& reason() const { return reason_; }
  int exit_status() const { return kind_ == StopKind::user ? 0 : 1; }

 private:
  StopKind kind_;
  std::string reason_;
};

// Ends the program. `reason` is for tests and the program's last word; whatever the user must
// read has been written to the log before the call.
[[noreturn]] void stop_program(StopKind kind, std::string_view reason);

// Runs a program body, turning a stop into its exit status after closing the log and files.
int run_program(int (*body)());

// A routine that run_program calls when the body has ended (returned or stopped), before it
// closes the log and the files, with the body's exit status (1 after a stop for an error): a
// layer above this one completes its own output there (the window kit's transcript). Registering
// a routine again changes nothing.
void at_program_end(void (*routine)(int status));
