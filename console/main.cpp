// kyborun, the console program: the log and the questions on the console, no window.
#include "common/diag_log.hpp"
#include "common/interrupt.hpp"
#include "common/stop.hpp"
#include "console/console_main.hpp"
#include "core/run_state.hpp"
#include "kit/session.hpp"

int main() {
  // An interrupt ends the program at once with its log and files whole; the time-step loop
  // defers it to the end of its step.
  catch_interrupts();
  return run_program([]() -> int {
    RUN_STATE.PROGRAM_VARIANT = ProgramVariant::console;
    kit::set_console_mode(true);
    diag_log().use_console();
    CONSOLE_MAIN();
    return 0;
  });
}
