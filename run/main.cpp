// KYBO, the interactive program: real windows when a display is named, else headless.
#include "common/interrupt.hpp"
#include "common/stop.hpp"
#include "core/run_state.hpp"
#include "kit/window/window_backend.hpp"
#include "run/main_program.hpp"

int main() {
  // An interrupt ends the program at once with its log and files whole; the time-step loop
  // defers it to the end of its step.
  catch_interrupts();
  kit::window::register_backend();
  RUN_STATE.PROGRAM_VARIANT = ProgramVariant::interactive;
  return run_program(MAIN_PROGRAM);
}
