/*
 * Sets up the run's modeless control dialogs and keeps DISPLAY_STATE choices inside the tables
 * they index. SETUP_RUN_DISPLAY checks the state first, because units_index(OUTPUT_UNITS) chooses
 * which member of each dialog family to select. It then loads and fills each dialog and shows it
 * at a position in 0..9999 screen units, which screen_x and screen_y turn into pixels.
 * reset_display_choices runs last when no sample exists. The image savers select an area of window
 * 0 and save it under a name built from a prefix, DIGITS4 and ".BMP".
 */
#include "output/display/run_display.hpp"

#include <string>

#include "common/diag_log.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/case_records.hpp"
#include "kit/dialogs.hpp"
#include "kit/graphics.hpp"
#include "kit/session.hpp"
#include "kit/windows.hpp"
#include "output/display/control_dialogs.hpp"
#include "output/display_state.hpp"
#include "output/file_digits.hpp"
#include "resources/dialog_names.hpp"

namespace {

void show_at(int32_t x, int32_t y) { show_control_dialog_at(x, y); }

// Puts a value (and its twin, when it has one) back into range with a log line.
void keep_in(int32_t& value, int32_t* twin, const char* name, int32_t lo, int32_t hi, int32_t fallback) {
  // An out-of-range value and its _PREV twin both take the fallback, so the two copies agree. For
  // example, OUTPUT_UNITS 7 becomes 1 and a log line is written.
  if (value >= lo && value <= hi) return;
  diag(name, value, "OUT OF RANGE, SET TO", fallback);
  value = fallback;
  if (twin) *twin = fallback;
}

void save_area(const char* prefix, int32_t number, float x1, float y1, float x2, float y2) {
  // The file name is the prefix, the four-digit form of the number and ".BMP".
  const std::string name = std::string(prefix) + DIGITS4(number) + ".BMP";
  kit::select_window(0);
  kit::set_area(x1, y1, x2, y2);
  kit::save_image_or_stop(name);
}

// The areas of the images: the surface plot, the flowfield.
void save_surface_area(const char* prefix, int32_t n) { save_area(prefix, n, 0.0f, 0.002f, 0.5f, 0.598f); }
// The flowfield image stops at 0.596 of the height, while the surface image stops at 0.598.
void save_flow_area(const char* prefix, int32_t n) { save_area(prefix, n, 0.5f, 0.002f, 1.0f, 0.596f); }

}  // namespace

int32_t screen_x(int32_t units) {
  // The 64-bit product keeps units × width from overflowing before the division. For example, 5000
  // units on a 1920-pixel screen gives 960.
  return static_cast<int32_t>(static_cast<int64_t>(units) * kit::screen_width() / 10000);
}
int32_t screen_y(int32_t units) {
  return static_cast<int32_t>(static_cast<int64_t>(units) * kit::screen_height() / 10000);
}

int32_t force_dialog(int32_t units) {
  const DataSet& d = DATA_SET;
  // FLOW_GEOMETRY 1 selects the first family and SIDE_CODE(3) below 3 the second; any other case
  // selects the third. units_index then picks the member for the units.
  const int32_t* family = d.FLOW_GEOMETRY == 1 ? kAxiForceDialogs
                          : d.SIDE_CODE(3) < 3 ? kSymmetricForceDialogs
                                               : kPlaneForceDialogs;
  return family[units_index(units)];
}
// These are the same conditions that select the first two families, whose dialogs carry the
// half-shown radios.
bool force_dialog_has_half() { return DATA_SET.FLOW_GEOMETRY == 1 || DATA_SET.SIDE_CODE(3) < 3; }

void show_control_dialog_at(int32_t x, int32_t y) { kit::dialog_show_modeless(screen_x(x), screen_y(y), 0); }

void check_display_state(bool all) {
  DisplayState& ds = DISPLAY_STATE;
  // The units are always checked, because SETUP_RUN_DISPLAY indexes dialogs with them before any
  // reset.
  keep_in(ds.OUTPUT_UNITS, &ds.OUTPUT_UNITS_PREV, "OUTPUT_UNITS", 1, 3, 1);
  if (!all) return;
  keep_in(ds.FLOW_PLOT_PROPERTY, &ds.FLOW_PLOT_PROPERTY_PREV, "FLOW_PLOT_PROPERTY", 1, 35, 16);
  keep_in(ds.FLOW_COLOUR_MAP, &ds.FLOW_COLOUR_MAP_PREV, "FLOW_COLOUR_MAP", 1, 3, 1);
  keep_in(ds.FLOW_HALF_SHOWN, &ds.FLOW_HALF_SHOWN_PREV, "FLOW_HALF_SHOWN", 1, 3, 1);
  keep_in(ds.BACKGROUND_COLOUR, &ds.BACKGROUND_COLOUR_PREV, "BACKGROUND_COLOUR", 1, 2, 1);
}

void reset_display_choices() {
  DisplayState& ds = DISPLAY_STATE;
  // Each choice that has a _PREV twin is given the same value in both copies.
  ds.DAT_OUTPUT_ENABLED = 2;
  ds.AUTO_OUTPUT_MODE = 1;
  ds.BACKGROUND_COLOUR = ds.BACKGROUND_COLOUR_PREV = 1;
  ds.FLOW_PLOT_PROPERTY = ds.FLOW_PLOT_PROPERTY_PREV = 16;
  ds.FLOW_LOG_SCALE = ds.FLOW_LOG_SCALE_PREV = 1;
  ds.FLOW_COLOUR_MAP = ds.FLOW_COLOUR_MAP_PREV = 1;
  ds.FLOW_RANGE_LOW = ds.FLOW_RANGE_LOW_PREV = 0;
  ds.FLOW_RANGE_HIGH = ds.FLOW_RANGE_HIGH_PREV = 0;
  ds.FLOW_RANGE_LOCK = 0;
  ds.FLOW_PLOT_STATE = ds.FLOW_PLOT_STATE_PREV = 1;
  ds.STREAMLINE_MODE = 1;
  ds.FLOW_HALF_SHOWN = ds.FLOW_HALF_SHOWN_PREV = 1;
  ds.SURFACE_PLOT_PROPERTY = ds.SURFACE_PLOT_PROPERTY_PREV = 4;
  ds.SURFACE_PLOT_SURFACE = ds.SURFACE_PLOT_SURFACE_PREV = 1;
  ds.SURFACE_LOG_SCALE = ds.SURFACE_LOG_SCALE_PREV = 1;
  ds.SURFACE_LINE_STYLE = 1;
  ds.SURFACE_REVERSE = 0;
  ds.SURFACE_SMOOTH_LEVEL = ds.SURFACE_SMOOTH_LEVEL_PREV = 0;
  ds.SURFACE_RANGE_SET = 0;
  ds.SURFACE_PLOT_STATE = ds.SURFACE_PLOT_STATE_PREV = 1;
  ds.POINT_SPECIES = ds.POINT_SPECIES_PREV = 1;
  ds.POINT_ELEMENT_COLUMN = ds.POINT_ELEMENT_COLUMN_PREV = 1;
  ds.POINT_ELEMENT_ROW = ds.POINT_ELEMENT_ROW_PREV = 1;
  ds.FORCE_SURFACE = ds.FORCE_SURFACE_PREV = 1;
  ds.REACTION_SHOWN = ds.REACTION_SHOWN_PREV = 1;
}

void SETUP_RUN_DISPLAY() {
  DisplayState& ds = DISPLAY_STATE;
  const DataSet& d = DATA_SET;
  const bool no_sample = SAMPLES.SAMPLE_COUNT < 1;  // an integer count: below 0.5 is 0 or less
  // The check must come before units_index reads OUTPUT_UNITS. With no sample yet, only the units
  // matter, because the other choices are reset afterwards.
  check_display_state(!no_sample);
  const int32_t u = units_index(ds.OUTPUT_UNITS);

  // Graphics output: TECPLOT files of a steady flow (128) or the automatic output of an
  // unsteady one (122), the background and the picture number; neither writes anything
  // automatically until the user picks it.
  for (int32_t id : {kSteadyOutputDialog, kUnsteadyOutputDialog}) {
    kit::dialog_load(id);
    kit::dialog_put_int(dlg::graphics_output::picture_number, ds.PICTURE_NUMBER);
    kit::dialog_put_radio(dlg::graphics_output::black);
    kit::dialog_put_radio(dlg::graphics_output::no_files);
  }
  // The steady or unsteady output dialog is shown according to STEADY_FLOW, and both are filled.
  kit::dialog_select(d.STEADY_FLOW != 0 ? kSteadyOutputDialog : kUnsteadyOutputDialog);
  show_at(0, 3100);

  kit::dialog_load(kUnitsDialog);
  kit::dialog_put_radio(kThreeWayRadios[u]);
  show_at(7000, 0);

  kit::dialog_load(kFlowPropertyDialog);
  kit::dialog_put_radio(dlg::flowfield_display::streamlines);
  kit::dialog_put_radio(dlg::flowfield_display::linear);
  kit::dialog_put_int(dlg::flowfield_display::range_low, 0);
  kit::dialog_put_int(dlg::flowfield_display::range_high, 0);
  kit::dialog_put_check(dlg::flowfield_display::lock, 0);
  // The state is made to match the radios just put in the dialog, whatever the sample state.
  ds.STREAMLINE_MODE = 1;
  ds.SURFACE_SMOOTH_LEVEL = 0;
  show_at(5000, 2320);

  // All three point-value dialogs are loaded so that SHOW_POINT_VALUES can select any of them
  // later, but only the one for the current units is shown.
  for (int32_t id : {119, 117, 125}) kit::dialog_load(id);
  ds.POINT_SPECIES = ds.POINT_SPECIES_PREV = 1;
  ds.POINT_ELEMENT_COLUMN = ds.POINT_ELEMENT_COLUMN_PREV = 1;
  ds.POINT_ELEMENT_ROW = ds.POINT_ELEMENT_ROW_PREV = 1;
  kit::dialog_select(kPointDialogs[u]);
  for (int32_t field : {dlg::point_values::species, dlg::point_values::column, dlg::point_values::row})
    kit::dialog_put_int(field, 1);
  show_at(7000, 325);

  if (SURFACE_DATA.NUM_SURFACES >= 1) {
    kit::dialog_load(kSurfacePropertyDialog);
    kit::dialog_put_radio(dlg::surface_display::linear);
    show_at(3010, 2320);

    const bool has_half = force_dialog_has_half();
    // The force dialogs for all three units are loaded. A half radio is set only where the family
    // has one and FLOW_HALF_SHOWN is 1..3.
    for (int32_t units = 1; units <= 3; ++units) {
      kit::dialog_load(force_dialog(units));
      if (has_half && ds.FLOW_HALF_SHOWN >= 1 && ds.FLOW_HALF_SHOWN <= 3)
        kit::dialog_put_radio(kThreeWayRadios[ds.FLOW_HALF_SHOWN - 1]);
    }
    // u is 0-based while force_dialog takes units 1..3, hence u + 1.
    kit::dialog_select(force_dialog(u + 1));
    show_at(0, 2320);
  }

  kit::dialog_load(kProgressLogDialog);
  // A case without reactions greys out the reaction fields of the progress log.
  if (REACTION_TABLES.NUM_REACTIONS == 0)
    for (int32_t field : {dlg::progress_log::reactions, dlg::progress_log::reaction_shown,
                          dlg::progress_log::reaction_type_label, dlg::progress_log::reactions_label})
      kit::dialog_field_state(field, kit::kFieldDisabled);
  show_at(0, 0);

  // The reset comes after the dialogs are filled, so it changes only DISPLAY_STATE and not what
  // the dialogs show.
  if (no_sample) reset_display_choices();
  kit::set_colour(0);
}

void save_interval_images() {
  // In console mode no image is saved. Otherwise the surface image is taken before the flowfield
  // image.
  if (kit::console_mode()) return;
  SAVE_SURFACE_INTERVAL_IMAGE();
  SAVE_FLOW_INTERVAL_IMAGE();
}

void SAVE_SURFACE_INTERVAL_IMAGE() { save_surface_area("AS", RUN_STATE.OUTPUT_INTERVAL_COUNT); }
void SAVE_FLOW_INTERVAL_IMAGE() { save_flow_area("AF", RUN_STATE.OUTPUT_INTERVAL_COUNT); }
void SAVE_SURFACE_IMAGE() { save_surface_area("WS", DISPLAY_STATE.PICTURE_NUMBER); }
void SAVE_FLOW_IMAGE() { save_flow_area("WF", DISPLAY_STATE.PICTURE_NUMBER); }
void SAVE_WINDOW_IMAGE() { save_area("S", DISPLAY_STATE.PICTURE_NUMBER, 0.0f, 0.0f, 1.0f, 1.0f); }
