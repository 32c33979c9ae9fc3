// The set-up of a continued run (choices 1 and 2): the restart set read back, the molecule input
// record loaded again, the display selections reset, then either the cells adapted to the sample
// or the run options.
#include "core/continued_run.hpp"

#include "common/diag_log.hpp"
#include "core/molecule_input.hpp"
#include "core/molecules.hpp"
#include "core/restart_values.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "geometry/cell_pairs.hpp"
#include "output/display/run_display.hpp"
#include "output/display_state.hpp"
#include "run/main_program.hpp"
#include "run/restart_reader.hpp"
#include "run/run_options.hpp"

// The display choices of a new sample, except that the colour range stays locked and the half of
// the flow shown and the streamline mode keep the restored values.
void reset_display_selections() {
  DisplayState& s = DISPLAY_STATE;
  const int32_t half = s.FLOW_HALF_SHOWN, half_prev = s.FLOW_HALF_SHOWN_PREV, streamlines = s.STREAMLINE_MODE;
  reset_display_choices();
  s.FLOW_HALF_SHOWN = half, s.FLOW_HALF_SHOWN_PREV = half_prev;
  s.STREAMLINE_MODE = streamlines;
  s.FLOW_RANGE_LOCK = 1;
}

void continued_run_setup(MainProgramLocals& locals) {
  // The first quality message of a continued run comes ten steps sooner.
  locals.STEPS_SINCE_MESSAGE = 10;
  locals.MESSAGE_INDEX = 0;
  READ_RESTART();
  check_restart_values(restart_item_file);
  locals.restart_set = RUN_STATE.OUTPUT_INTERVAL_COUNT;
  // A molecule output file of the earlier run is never continued; the run options may start one.
  MOLECULES.MOF_ACTIVE = 0;
  if (DATA_SET.FILE_MOLECULES_FLAG == 1) reload_molecule_input_record();
  reset_display_selections();

  constexpr int32_t kAdaptedTimeStepSetting = 50;
  if (locals.RUN_CHOICE == 2)
    adapt_cells_and_continue(kAdaptedTimeStepSetting);
  else
    RUN_OPTIONS();
  // The Chapman-Enskog measure needs the neighbour pairs of the sampling cells, which the restart
  // set does not hold.
  constexpr int32_t kChapmanEnskog = 5;
  if (RUN_STATE.NONEQ_PARAMETER == kChapmanEnskog) SET_CELL_PAIRS();
}
