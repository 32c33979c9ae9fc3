#include "core/molecule_file_dialogs.hpp"

#include "common/console_io.hpp"
#include "common/diag_log.hpp"
#include "core/molecule_output.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "kit/dialogs.hpp"
#include "resources/dialog_names.hpp"

namespace {

// Dialog 204: the line, its direction, the counts and the stop switch, until the end points lie
// in sampling cells, the origin is off the line and the counts are 1 or more.
void ask_output_line() {
  Molecules& m = MOLECULES;
  namespace d = dlg::molecule_output_line;
  constexpr int kDialog = 204, kSide = d::opposite_origin;
  const float scale = DATA_SET.SCALE_FACTOR;
  for (;;) {
    kit::dialog_load(kDialog);
    kit::dialog_put_check(d::stop_when_complete, 0);
    kit::dialog_put_radio(kSide);
    kit::dialog_show_modal(2, 40, kSide);
    m.MOF_SIDE = kit::dialog_get_radio(kSide);
    m.MOF_STOP = kit::dialog_get_check(d::stop_when_complete);
    m.NMOF = kit::dialog_get_int(d::per_record);
    m.NOOF = kit::dialog_get_int(d::records);
    const float x1 = kit::dialog_get_real(d::x1), y1 = kit::dialog_get_real(d::y1);
    const float x2 = kit::dialog_get_real(d::x2), y2 = kit::dialog_get_real(d::y2);
    m.MOF_BOUNDARY = 0;
    kit::dialog_unload();
    if (set_molecule_output_line(x1 * scale, y1 * scale, x2 * scale, y2 * scale) && m.NMOF >= 1 && m.NOOF >= 1) return;
  }
}

// Dialog 206: the side, the flow plane or every leaving molecule; the counts and the stop switch.
// The flow-plane options and the minimum-y side do not exist in axially symmetric flow.
void ask_output_boundary() {
  Molecules& m = MOLECULES;
  namespace d = dlg::molecule_output_boundary;
  constexpr int kDialog = 206, kBoundary = d::min_x;
  do {
    kit::dialog_load(kDialog);
    kit::dialog_put_radio(kBoundary);
    if (DATA_SET.FLOW_GEOMETRY == 1) {
      kit::dialog_field_state(d::min_y, kit::kFieldDisabled);
      kit::dialog_field_state(d::negative_w, kit::kFieldDisabled);
      kit::dialog_field_state(d::positive_w, kit::kFieldDisabled);
    }
    kit::dialog_show_modal(2, 40, kBoundary);
    m.MOF_STOP = kit::dialog_get_check(d::stop_when_complete);
    m.MOF_BOUNDARY = kit::dialog_get_radio(kBoundary);
    m.NMOF = kit::dialog_get_int(d::per_record);
    m.NOOF = kit::dialog_get_int(d::records);
    kit::dialog_unload();
  } while (m.NMOF < 1 || m.NOOF < 1);
}

}  // namespace

void MOL_FILE_OUTPUT_OPEN() {
  Molecules& m = MOLECULES;
  constexpr int kDialog = 205, kSource = dlg::molecule_file_source::crossing_line;
  kit::dialog_load(kDialog);
  kit::dialog_put_radio(kSource);
  kit::dialog_show_modal(2, 40, kSource);
  const int choice = kit::dialog_get_radio(kSource);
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
  constexpr int kDialog = 202, kPerRecord = dlg::molecule_input::per_record, kRecords = dlg::molecule_input::records;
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
    kit::dialog_load(kDialog);
    kit::dialog_show_modal(2, 40, kPerRecord);
    m.NMIF = kit::dialog_get_int(kPerRecord);
    m.NOIF = kit::dialog_get_int(kRecords);
    kit::dialog_unload();
  } while (m.NMIF < 1 || m.NOIF < 2);
}
