// KYBO, the interactive program: real windows when a display is named, else headless.
#include "common/stop.hpp"
#include "core/run_state.hpp"
#include "kit/window/window_backend.hpp"
#include "run/main_program.hpp"

int main() {
  kit::window::register_backend();
  RUN_STATE.PROGRAM_VARIANT = ProgramVariant::interactive;
  return run_program(MAIN_PROGRAM);
}
