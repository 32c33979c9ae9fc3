// KYBO, the interactive program.
#include "common/stop.hpp"
#include "run/main_program.hpp"

int main() { return run_program(MAIN_PROGRAM); }
