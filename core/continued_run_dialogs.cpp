/*
 * Asks for the target number of molecules per cell and shows the continued run's notices. Each
 * call checks RUN_STATE.console_program() and uses either the console or modal dialogs and message
 * boxes. No call keeps state between calls.
 */
#include "core/continued_run_dialogs.hpp"

#include "common/console_io.hpp"
#include "common/diag_log.hpp"
#include "core/run_state.hpp"
#include "geometry/cells.hpp"
#include "kit/dialogs.hpp"
#include "kit/message_box.hpp"
#include "resources/dialog_names.hpp"

int32_t ask_molecules_per_cell(CellNetwork network, int32_t recommended) {
  constexpr int kTargetField = dlg::cell_size::molecules_per_cell;
  // Starting below 1 makes each loop ask at least once.
  const bool collision = network == CellNetwork::collision;
  int32_t target = 0;
  if (RUN_STATE.console_program()) {
    // Asked again while the answer is below 1 (a target of 0 would divide by zero).
    while (target < 1) {
      diag(collision ? "Input the desired number of molecules per collision cell,"
                     : "Input the desired number of molecules per sampling cell,",
           recommended, " recommended :-");
      target = console_read_int(collision ? "molecules per collision cell" : "molecules per sampling cell");
    }
    // This logs the collision cell count NCELLS for either network.
    diag("CELLS BEFORE ADAPTION", CELLS.NCELLS);
    return target;
  }
  constexpr int kCollisionDialog = 195, kSamplingDialog = 144;
  const int dialog = collision ? kCollisionDialog : kSamplingDialog;
  // The dialog is loaded afresh on each try, so a repeat shows the preset recommendation again
  // rather than the rejected answer.
  while (target < 1) {
    kit::dialog_load(dialog);
    kit::dialog_put_int(kTargetField, recommended);
    kit::dialog_show_modal(2, 40, kTargetField);
    target = kit::dialog_get_int(kTargetField);
    kit::dialog_unload();
  }
  return target;
}

void adaption_complete_notice() {
  // The console program's adaption ends without a word: its run simply goes on.
  if (RUN_STATE.console_program()) return;
  kit::message_box(kit::kOk, kit::kInfoIcon, 0, "The flow simulation will now continue.",
                   "Sampling Cell Adaption Complete");
}

void molecules_duplicated_notice() {
  kit::message_box(kit::kOk, kit::kInfoIcon, 0, "Sampling should be reset again later", "Molecules Duplicated");
}
