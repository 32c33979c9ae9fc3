#include "core/molecule_file_dialogs.hpp"

#include "common/console_io.hpp"
#include "common/diag_log.hpp"
#include "core/molecule_output.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "kit/dialogs.hpp"

namespace {

// Dialog 204: the line, its direction, the counts and the stop switch, until the end points lie
// in sampling cells, the origin is off the line and the counts are 1 or more.
void ask_output_line() {
  Molecules& m = MOLECULES;
  const float scale = DATA_SET.SCALE_FACTOR;
  for (;;) {
    kit::dialog_load(204);
    kit::dialog_put_check(1037, 0);
    kit::dialog_put_radio(1005);
    kit::dialog_show_modal(2, 40, 1005);
    m.MOF_SIDE = kit::dialog_get_radio(1005);
    m.MOF_STOP = kit::dialog_get_check(1037);
    m.NMOF = kit::dialog_get_int(1015);
    m.NOOF = kit::dialog_get_int(1046);
    const float x1 = kit::dialog_get_real(1007), y1 = kit::dialog_get_real(1008);
    const float x2 = kit::dialog_get_real(1009), y2 = kit::dialog_get_real(1010);
    m.MOF_BOUNDARY = 0;
    kit::dialog_unload();
    if (set_molecule_output_line(x1 * scale, y1 * scale, x2 * scale, y2 * scale) && m.NMOF >= 1 && m.NOOF >= 1) return;
  }
}

// Dialog 206: the side, the flow plane or every leaving molecule; the counts and the stop switch.
// The flow-plane options and the minimum-y side do not exist in axially symmetric flow.
void ask_output_boundary() {
  Molecules& m = MOLECULES;
  do {
    kit::dialog_load(206);
    kit::dialog_put_radio(1005);
    if (DATA_SET.FLOW_GEOMETRY == 1) {
      kit::dialog_field_state(1023, kit::kFieldDisabled);
      kit::dialog_field_state(1090, kit::kFieldDisabled);
      kit::dialog_field_state(1091, kit::kFieldDisabled);
    }
    kit::dialog_show_modal(2, 40, 1005);
    m.MOF_STOP = kit::dialog_get_check(1037);
    m.MOF_BOUNDARY = kit::dialog_get_radio(1005);
    m.NMOF = kit::dialog_get_int(1015);
    m.NOOF = kit::dialog_get_int(1046);
    kit::dialog_unload();
  } while (m.NMOF < 1 || m.NOOF < 1);
}

}  // namespace

void MOL_FILE_OUTPUT_OPEN() {
  Molecules& m = MOLECULES;
  kit::dialog_load(205);
  kit::dialog_put_radio(1005);
  kit::dialog_show_modal(2, 40, 1005);
  const int choice = kit::dialog_get_radio(1005);
  kit::dialog_unload();
  if (choice == 2) {
    m.MOF_SOURCE = 3;
    ask_output_boundary();
  } else {
    m.MOF_SOURCE = 2;
    ask_output_line();
  }

  open_molecule_output_file();
}

void ask_molecule_input_counts() {
  Molecules& m = MOLECULES;
  do {
    if (RUN_STATE.console_program()) {
      // The console program asks the two counts in the manner of the dialog.
      diag("Send the number of molecules in each record of DSMIF.DAT :-");
      m.NMIF = console_read_int("molecules in each record of DSMIF.DAT");
      diag("Send the number of records in DSMIF.DAT :-");
      m.NOIF = console_read_int("records in DSMIF.DAT");
      continue;
    }
    kit::dialog_load(202);
    kit::dialog_show_modal(2, 40, 1015);
    m.NMIF = kit::dialog_get_int(1015);
    m.NOIF = kit::dialog_get_int(1046);
    kit::dialog_unload();
  } while (m.NMIF < 1 || m.NOIF < 2);
}
