#include "editor/set_data.hpp"

#include <cstdint>
#include <string>

#include "common/diag_log.hpp"
#include "common/edit_format.hpp"
#include "common/stop.hpp"
#include "common/text_file.hpp"
#include "core/run_state.hpp"
#include "editor/editor_dialogs.hpp"
#include "editor/editor_pass.hpp"
#include "editor/editor_state.hpp"
#include "editor/final_copy.hpp"
#include "editor/gas_steps.hpp"
#include "editor/surface_steps.hpp"
#include "kit/dialogs.hpp"
#include "kit/files.hpp"
#include "kit/graphics.hpp"
#include "kit/message_box.hpp"
#include "resources/dialog_names.hpp"

namespace {

// The data set version that the editor writes, whatever the data set last read said.
constexpr int32_t kVersionMajor = 3, kVersionMinor = 8;
// The drawing colour in which the flow rectangle of a review pass is filled.
constexpr int kReviewColour = 223;

int32_t ask_radio(int dialog, int first_radio) {
  load_editor_dialog(dialog);
  kit::dialog_put_radio(first_radio);
  return show_editor_radio_dialog(first_radio);
}

// KYBOD.DAT copied to KYBOD.OLD, replacing it; without KYBOD.DAT the program ends.
void copy_previous_data_set() {
  if (kit::copy_file(kDataSetFile, kPreviousDataFile) == 0) return;
  const int code = kit::last_os_error();
  kit::message_box(kit::kOk, kit::kStopIcon, 0, "No Existing Data File" + format_iw(code, 5), "Copy Error");
  diag("FILE ", kDataSetFile, " COULD NOT BE COPIED TO ", kPreviousDataFile, ": ", system_reason(code));
  stop_program(StopKind::error, "no existing data file to modify");
}

void run_pass() {
  EditorState& e = EDITOR_STATE;
  e.EDITOR_MAX_POINTS = 1;
  EditorPass pass;
  if (e.EDIT_MODE == 2) {
    copy_previous_data_set();
    pass.old.open();
  }
  pass.scratch.open();
  pass.scratch.append(kVersionMajor);
  pass.scratch.append(kVersionMinor);
  if (e.EDIT_MODE == 2) {
    // All four are read even when an earlier one met the end of the file.
    pass.old.read("VERSION MAJOR", e.OLD_DATA_VERSION_MAJOR);
    pass.old.read("VERSION MINOR", e.OLD_DATA_VERSION_MINOR);
    pass.old.read("MEMORY TARGET", e.OLD_MEGABYTES_TARGET);
    pass.old.read("FLOW TYPE", e.OLD_FLOW_TYPE);
  }
  region_steps(pass);
  later_pass_steps()(pass);
  pass.old.close();
  pass.scratch.close();
  copy_scratch_to_data_set();
}

// The work arrays of a pass; a pass starts with none of them allocated.
void release_pass_arrays() {
  release_gas_work_arrays();
  EDITOR_STATE.NPOINT.deallocate();
}

}  // namespace

PassSteps& later_pass_steps() {
  static PassSteps steps = gas_and_stream_steps;
  return steps;
}

void gas_and_stream_steps(EditorPass& pass) {
  composition_step(pass);
  stream_step(pass);
  surface_steps(pass);
  boundary_steps(pass);
  computational_variables_step(pass);
}

void SET_DATA() {
  EditorState& e = EDITOR_STATE;
  e.EDIT_MODE = ask_radio(102, dlg::data_choice::new_data);
  if (e.EDIT_MODE == 3) return;
  if (e.EDIT_MODE != 1 && e.EDIT_MODE != 2) {
    diag("THE DIALOG \"Create or Modify Data\" RETURNED NO CHOICE, EDIT_MODE =", e.EDIT_MODE);
    stop_program(StopKind::error, "no editor mode chosen");
  }
  if (e.EDIT_MODE == 1) RUN_STATE.INPUT_UNITS = ask_radio(137, dlg::input_units::metric);
  for (;;) {
    run_pass();
    const int32_t choice = ask_radio(115, dlg::data_complete::proceed);
    release_pass_arrays();
    if (choice != 2) return;
    // Review: the data set just written is the previous one of a modify pass.
    e.EDIT_MODE = 2;
    kit::set_colour(kReviewColour);
    kit::select_window(0);
    kit::clear_window();
  }
}
