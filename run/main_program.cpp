/*
 * Runs the stretches once each, in order. Choices 3 and 4 set INPUT_UNITS to 1, choice 3 first
 * picks a demonstration case, and choices 1 and 2 take the continued-run set-up before the
 * time-step loop.
 */
#include "run/main_program.hpp"

#include "core/run_state.hpp"
#include "run/time_step_loop.hpp"

int MAIN_PROGRAM() { return main_program_with(system_phases()); }

int main_program_with(const TimeStepPhases& phases) {
  MainProgramLocals locals;
  program_start(locals);
  choose_run(locals);
  if (locals.RUN_CHOICE >= 3) RUN_STATE.INPUT_UNITS = 1;
  if (locals.RUN_CHOICE == 3) choose_demonstration_case();
  hand_over_to_setup(locals);
  const bool continued = locals.RUN_CHOICE <= 2;
  if (continued)
    continued_run_setup(locals);
  else
    new_run_setup(locals);
  time_step_loop(locals, continued, phases);
  return 0;
}
