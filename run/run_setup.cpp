// The set-up of a run: the words set on every run choice, then the data set, the geometry and the
// initial state of a new run (a continued run: continued_run.cpp).
#include <string>

#include "common/diag_log.hpp"
#include "common/stop.hpp"
#include "core/initial_flow.hpp"
#include "core/molecule_input.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "data/read_data.hpp"
#include "editor/set_data.hpp"
#include "geometry/cell_setup.hpp"
#include "geometry/close_request.hpp"
#include "geometry/divisions.hpp"
#include "geometry/surfaces.hpp"
#include "kit/dialogs.hpp"
#include "kit/graphics.hpp"
#include "kit/message_box.hpp"
#include "output/display_state.hpp"
#include "resources/dialog_names.hpp"
#include "run/main_program.hpp"
#include "run/restart_writer.hpp"

void hand_over_to_setup(MainProgramLocals& locals) {
  MOLECULES.IPC_DIM = 1;
  locals.STEPS_SINCE_MESSAGE = 0;
  locals.MESSAGE_INDEX = 0;
}

void limit_radial_weighting_factor() {
  if (scale_radial_weighting_factor()) diag("RWF changed to", DATA_SET.RWF);
}

namespace {

// Dialog 199 "Initialization Complete": its track bar chooses the time-step setting IDTM, from
// the largest steps (0) to the smallest (100); 50 unless the user moves it.
void initialization_complete() {
  constexpr int kDialog = 199, kTrack = dlg::initialization_complete::time_step;
  kit::dialog_load(kDialog);
  kit::dialog_select(kDialog);
  kit::dialog_put_track(kTrack, 50);
  kit::dialog_show_modal(2, 40, kTrack);
  RUN_STATE.IDTM = kit::dialog_get_track(kTrack);
  kit::dialog_unload();
}

}  // namespace

void new_run_setup(MainProgramLocals& locals) {
  RUN_STATE.ENTRY_ADAPTION_COUNT = 0;
  DATA_SET.FILE_MOLECULES_FLAG = 0;
  MOLECULES.MOF_SOURCE = 0;
  MOLECULES.MOF_ACTIVE = 0;

  // New or modified data: the editor leaves KYBOD.DAT for the reader.
  if (locals.RUN_CHOICE == 4) SET_DATA();
  READ_DATA();
  limit_radial_weighting_factor();

  SET_SURFACES();
  SET_DIVISIONS();
  SET_GEOMETRY_CELLS();

  SET_INITIAL_FLOW();
  // The displays of the new run start in the units of data entry, without streamlines.
  DISPLAY_STATE.OUTPUT_UNITS = RUN_STATE.INPUT_UNITS;
  DISPLAY_STATE.STREAMLINE_COUNT = 0;
  // A close request waiting once the initial flow stands ends the program before anything is
  // written of the new run.
  CHECK_CLOSE_REQUEST();
  diag("INITIAL STATE SET");
  // Molecules of an earlier run's output file enter this one: the file is set up before the
  // restart set is written, which keeps its shape and entry rate.
  if (DATA_SET.FILE_MOLECULES_FLAG == 1) MOL_FILE_INPUT_OPEN();
  // The new run is saved at once, so that it can be continued from here. A set that could not
  // be written leaves the previous one in place; the run goes on.
  const bool saved = WRITE_RESTART(0);
  if (saved) locals.restart_set = kSetUpRestartSet;
  kit::select_window(0);
  kit::clear_window();
  diag(saved ? "RESTART FILE WRITTEN" : "RESTART FILE NOT WRITTEN");
  initialization_complete();
  RUN_STATE.NONEQ_PARAMETER = 1;
}
