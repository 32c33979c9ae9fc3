// Every test program runs in a working directory of its own. CTest runs the tests of one folder
// as parallel processes from the same directory, and the program's scratch files have fixed
// names (the spill files of a store that grows, DIAG.TXT, the restart set): two tests writing
// them at once would read each other's bytes.
#include "tests/support/temp_dir.hpp"

namespace {
const TempWorkDir process_work_dir;
}  // namespace
