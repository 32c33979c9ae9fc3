// kyborun, the console program: the log and the questions on the console, no window.
#include "common/diag_log.hpp"
#include "common/stop.hpp"
#include "console/console_main.hpp"
#include "core/run_state.hpp"
#include "kit/session.hpp"

int main() {
  return run_program([]() -> int {
    RUN_STATE.PROGRAM_VARIANT = ProgramVariant::console;
    kit::set_console_mode(true);
    diag_log().use_console();
    CONSOLE_MAIN();
    return 0;
  });
}
