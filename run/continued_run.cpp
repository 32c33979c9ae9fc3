// The set-up of a continued run (choices 1 and 2): the restart set read back, the molecule input
// record loaded again, the display selections reset, then either the cells adapted to the sample
// or the run options.
#include "core/continued_run.hpp"

#include "common/diag_log.hpp"
#include "core/molecule_input.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "geometry/cell_pairs.hpp"
#include "output/display_state.hpp"
#include "run/main_program.hpp"
#include "run/restart_reader.hpp"
#include "run/run_options.hpp"

void reset_display_selections() {
  DisplayState& s = DISPLAY_STATE;
  s.FLOW_PLOT_PROPERTY = s.FLOW_PLOT_PROPERTY_PREV = 16;
  s.FLOW_LOG_SCALE = s.FLOW_LOG_SCALE_PREV = 1;
  s.FLOW_COLOUR_MAP = s.FLOW_COLOUR_MAP_PREV = 1;
  s.FLOW_RANGE_LOW = s.FLOW_RANGE_LOW_PREV = 0;
  s.FLOW_RANGE_HIGH = s.FLOW_RANGE_HIGH_PREV = 0;
  s.FLOW_RANGE_LOCK = 1;
  s.FLOW_PLOT_STATE = s.FLOW_PLOT_STATE_PREV = 1;
  s.SURFACE_PLOT_PROPERTY = s.SURFACE_PLOT_PROPERTY_PREV = 4;
  s.SURFACE_PLOT_SURFACE = s.SURFACE_PLOT_SURFACE_PREV = 1;
  s.SURFACE_LOG_SCALE = s.SURFACE_LOG_SCALE_PREV = 1;
  s.SURFACE_LINE_STYLE = 1;
  s.SURFACE_RANGE_SET = 0;
  s.SURFACE_REVERSE = 0;
  s.SURFACE_SMOOTH_LEVEL = s.SURFACE_SMOOTH_LEVEL_PREV = 0;
  s.SURFACE_PLOT_STATE = s.SURFACE_PLOT_STATE_PREV = 1;
  s.FORCE_SURFACE = s.FORCE_SURFACE_PREV = 1;
  s.REACTION_SHOWN = s.REACTION_SHOWN_PREV = 1;
  s.BACKGROUND_COLOUR = s.BACKGROUND_COLOUR_PREV = 1;
  s.POINT_SPECIES = s.POINT_SPECIES_PREV = 1;
  s.POINT_ELEMENT_ROW = s.POINT_ELEMENT_ROW_PREV = 1;
  s.POINT_ELEMENT_COLUMN = s.POINT_ELEMENT_COLUMN_PREV = 1;
  s.DAT_OUTPUT_ENABLED = 2;
  s.AUTO_OUTPUT_MODE = 1;
}

void continued_run_setup(MainProgramLocals& locals) {
  // The first quality message of a continued run comes ten steps sooner.
  locals.STEPS_SINCE_MESSAGE = 10;
  locals.MESSAGE_INDEX = 0;
  READ_RESTART();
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
