#include "run/main_program.hpp"

#include "core/run_state.hpp"
#include "run/time_step_loop.hpp"

int MAIN_PROGRAM() {
  MainProgramLocals locals;
  program_start(locals);
  choose_run(locals);
  if (locals.RUN_CHOICE >= 3) RUN_STATE.INPUT_UNITS = 1;
  if (locals.RUN_CHOICE == 3) choose_demonstration_case();
  hand_over_to_setup(locals);
  if (locals.RUN_CHOICE <= 2) continued_run_setup(locals);
  new_run_setup(locals);
  time_step_loop(locals, false);
  return 0;
}
