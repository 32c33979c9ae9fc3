// Running shared routines as one of the two programs: on sets what the console program's main
// sets, the variant in RUN_STATE and the kit's console backend (no screen); off brings back the
// interactive program with the backend set aside. reset_all_records() also brings it back.
#pragma once

#include "core/run_state.hpp"
#include "kit/session.hpp"

inline void set_console_program(bool on) {
  RUN_STATE.PROGRAM_VARIANT = on ? ProgramVariant::console : ProgramVariant::interactive;
  kit::set_console_mode(on);
}
