/*
 * Reads the run's modeless control dialogs once per pass. Each group selects its dialog, reads its
 * controls and compares them with the _PREV copies in DISPLAY_STATE, redrawing a display, showing
 * another dialog or saving pictures only when something changed, and then brings the copy up to
 * date. Units are read first because the point and force groups look up their dialogs by
 * OUTPUT_UNITS. Calls that draw or show other dialogs can leave another dialog selected, so a
 * group selects its own again before it reads or writes further fields.
 */
#include "output/display/display_dialogs.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/case_records.hpp"
#include "data/gas_species.hpp"
#include "geometry/geometry.hpp"
#include "kit/dialogs.hpp"
#include "kit/message_box.hpp"
#include "kit/session.hpp"
#include "output/display/control_dialogs.hpp"
#include "output/display/flowfield_display.hpp"
#include "output/display/force_display.hpp"
#include "output/display/point_values.hpp"
#include "output/display/run_display.hpp"
#include "output/display/surface_plot.hpp"
#include "output/display_state.hpp"
#include "output/flow_log.hpp"
#include "resources/dialog_names.hpp"

namespace {

// The surface range dialogs by units.
constexpr int32_t kRangeDialogs[3] = {145, 151, 156};

// Suffixes of reaction_text, indexed by reaction type minus 1.
constexpr const char* kReactions[23] = {
    " is O2+N->2O+N",    " is O2+NO->2O+NO",  " is O2+N2->2O+N2", " is 2O2->2O+O2", " is O2+O->3O",
    " is N2+O->2N+O",    " is N2+O2->2N+O2",  " is N2+NO->2N+NO", " is 2N2->2N+N2", " is N2+N->3N",
    " is NO+N2->N+O+N2", " is NO+O2->N+O+O2", " is 2NO->N+O+NO",  " is NO+O->N+2O", " is NO+N->2N+O",
    " is NO+O->O2+N",    " is N2+O->NO+N",    " is O2+N->NO+O",   " is NO+N->N2+O", " is O+O+M1->O2+M1",
    " is N+N+M2->N2+M2", " is 3N->N2+N",      " is N+O+M3->NO+M3"};

bool has_surfaces() { return SURFACE_DATA.NUM_SURFACES > 0; }

// The integer in a field of the selected dialog; a text that is not a number is replaced by the
// value in force, which is the result.
int32_t read_int(int32_t field, int32_t in_force) {
  // The field is rewritten only when it holds no integer, so the dialog shows the value still in
  // force.
  if (kit::dialog_field_holds_int(field)) return kit::dialog_get_int(field);
  kit::dialog_put_int(field, in_force);
  return in_force;
}

// A spin of the selected dialog limited to lo..hi: a value outside goes back to the twin, in the
// member and in the spin. True when the value is valid and differs from the twin.
bool read_spin(int32_t field, int32_t& value, const int32_t& twin, int32_t lo, int32_t hi) {
  // With lo 1, hi 5 and a twin of 3: typed 7 gives 3 and false, typed 4 gives 4 and true; the
  // caller updates the twin itself.
  value = read_int(field, value);
  if (value < lo || value > hi) {
    value = twin;
    kit::dialog_put_int(field, twin);
    return false;
  }
  return value != twin;
}

// A spin of the selected dialog whose typed value is held to lo..hi: a value beyond either end
// becomes that end, in the result and in the spin, as the spin control of a window holds what
// is typed into it.
int32_t read_held_spin(int32_t field, int32_t in_force, int32_t lo, int32_t hi) {
  // With 0..5, a typed 9 becomes 5 and the spin is set to 5; a typed 3 is left alone.
  const int32_t typed = read_int(field, in_force);
  const int32_t held = std::clamp(typed, lo, hi);
  if (held != typed) kit::dialog_put_int(field, held);
  return held;
}

void redraw_both() {
  // The surface plot is redrawn only when the flow has surfaces; the flowfield always is.
  if (has_surfaces()) PLOT_SURFACE_PROPERTY();
  PLOT_FLOWFIELD();
}

void clear_flow_range() {
  DisplayState& ds = DISPLAY_STATE;
  kit::dialog_put_int(dlg::flowfield_display::range_low, 0);
  kit::dialog_put_int(dlg::flowfield_display::range_high, 0);
  // The fields and the _PREV copies are zeroed together, so the range read that follows in
  // flowfield_group sees no second change.
  ds.FLOW_RANGE_LOW = ds.FLOW_RANGE_LOW_PREV = ds.FLOW_RANGE_HIGH = ds.FLOW_RANGE_HIGH_PREV = 0;
}

void units_group() {
  DisplayState& ds = DISPLAY_STATE;
  kit::dialog_select(kUnitsDialog);
  // The radio number 1..3 within the units group; below 1 means none of the group could be read.
  int32_t u = kit::dialog_get_radio(dlg::output_units::si);
  if (u < 1) return;
  // Ratios need a stream speed to divide by, so below 0.001 the choice is refused and SI put back.
  if (u == 3 && RUN_STATE.FVEL < 0.001f) {
    kit::message_box(kit::kOk, kit::kExclamationIcon, 0, "Cannot choose \"Non-dimensional\" for zero stream speed",
                     "Option not available");
    u = 1;
    // The units dialog is selected anew after the message box so the radio is put back in it.
    kit::dialog_select(kUnitsDialog);
    kit::dialog_put_radio(dlg::output_units::si);
  }
  ds.OUTPUT_UNITS = u;
  // The rest runs only on a change: the old units' point and force dialogs are hidden by the _PREV
  // value, so it is updated last.
  if (u == ds.OUTPUT_UNITS_PREV) return;
  redraw_both();
  kit::dialog_select(kPointDialogs[units_index(ds.OUTPUT_UNITS_PREV)]);
  kit::dialog_hide();
  if (has_surfaces()) {
    kit::dialog_select(force_dialog(ds.OUTPUT_UNITS_PREV));
    kit::dialog_hide();
  }
  kit::dialog_select(kPointDialogs[units_index(u)]);
  show_control_dialog_at(7000, 325);
  // The new point dialog starts with the species already in force.
  kit::dialog_put_int(dlg::point_values::species, ds.POINT_SPECIES);
  if (has_surfaces()) {
    kit::dialog_select(force_dialog(u));
    // The half radio is copied only for families that have it and for a value 1..3.
    if (force_dialog_has_half() && ds.FLOW_HALF_SHOWN >= 1 && ds.FLOW_HALF_SHOWN <= 3)
      kit::dialog_put_radio(kThreeWayRadios[ds.FLOW_HALF_SHOWN - 1]);
    show_control_dialog_at(0, 2320);
  }
  ds.OUTPUT_UNITS_PREV = u;
}

void reaction_group() {
  DisplayState& ds = DISPLAY_STATE;
  const int32_t n = REACTION_TABLES.NUM_REACTIONS;
  if (n <= 0) return;
  kit::dialog_select(kProgressLogDialog);
  // False when the spin is unchanged or outside 1..NUM_REACTIONS, leaving the message as it was.
  if (!read_spin(dlg::progress_log::reaction_shown, ds.REACTION_SHOWN, ds.REACTION_SHOWN_PREV, 1, n)) return;
  ds.REACTION_SHOWN_PREV = ds.REACTION_SHOWN;
  const char* text = reaction_text(ds.REACTION_SHOWN);
  // reaction_text gives an empty text for a type outside 1..23, and then the message stays.
  if (*text) kit::dialog_put_string(dlg::progress_log::message, text);
}

void graphics_output_group() {
  DisplayState& ds = DISPLAY_STATE;
  const bool steady = DATA_SET.STEADY_FLOW != 0;
  const int32_t id = steady ? kSteadyOutputDialog : kUnsteadyOutputDialog;
  kit::dialog_select(id);
  const int32_t output = kit::dialog_get_radio(dlg::graphics_output::no_files);
  // The same radio group sets the file output of a steady run or the automatic mode of an unsteady
  // one.
  if (output >= 1) (steady ? ds.DAT_OUTPUT_ENABLED : ds.AUTO_OUTPUT_MODE) = output;
  const int32_t background = kit::dialog_get_radio(dlg::graphics_output::black);
  if (background >= 1 && background != ds.BACKGROUND_COLOUR_PREV) {
    ds.BACKGROUND_COLOUR = ds.BACKGROUND_COLOUR_PREV = background;
    redraw_both();
    // The redraw can leave another dialog selected, and the save radio below is read from this
    // one.
    kit::dialog_select(id);
  }
  // The save radio group reads 1 only while its save button is the one selected.
  if (kit::dialog_get_radio(dlg::graphics_output::save_pictures) != 1) return;
  // The picture set under the number shown, then the next number; the hidden radio takes the
  // selection so that the next click saves again.
  SAVE_FLOW_IMAGE();
  SAVE_SURFACE_IMAGE();
  WRITE_FLOW_LOG();
  SAVE_WINDOW_IMAGE();
  // The next picture set gets the next number, which the dialog shows.
  ++ds.PICTURE_NUMBER;
  kit::dialog_select(id);
  kit::dialog_put_int(dlg::graphics_output::picture_number, ds.PICTURE_NUMBER);
  kit::dialog_put_radio(dlg::graphics_output::saved);
}

void flowfield_group() {
  DisplayState& ds = DISPLAY_STATE;
  kit::dialog_select(kFlowPropertyDialog);
  bool redraw = false;
  const int32_t property = kit::dialog_get_list(dlg::flowfield_display::property);
  // A new property resets the range to zero and takes the lock off, both in the state and in the
  // dialog.
  if (property >= 1 && property != ds.FLOW_PLOT_PROPERTY_PREV) {
    ds.FLOW_PLOT_PROPERTY = ds.FLOW_PLOT_PROPERTY_PREV = property;
    clear_flow_range();
    ds.FLOW_RANGE_LOCK = 0;
    kit::dialog_put_check(dlg::flowfield_display::lock, 0);
    redraw = true;
  }
  const int32_t scale = kit::dialog_get_radio(dlg::flowfield_display::linear);
  if (scale >= 1 && scale != ds.FLOW_LOG_SCALE_PREV) {
    ds.FLOW_LOG_SCALE = ds.FLOW_LOG_SCALE_PREV = scale;
    clear_flow_range();
    redraw = true;
  }
  ds.FLOW_RANGE_LOW = read_int(dlg::flowfield_display::range_low, ds.FLOW_RANGE_LOW);
  ds.FLOW_RANGE_HIGH = read_int(dlg::flowfield_display::range_high, ds.FLOW_RANGE_HIGH);
  if (ds.FLOW_RANGE_LOW != ds.FLOW_RANGE_LOW_PREV || ds.FLOW_RANGE_HIGH != ds.FLOW_RANGE_HIGH_PREV) {
    ds.FLOW_RANGE_LOW_PREV = ds.FLOW_RANGE_LOW;
    ds.FLOW_RANGE_HIGH_PREV = ds.FLOW_RANGE_HIGH;
    redraw = true;
  }
  const int32_t lock = kit::dialog_get_check(dlg::flowfield_display::lock);
  if (lock != ds.FLOW_RANGE_LOCK) {
    // Only turning the lock on redraws; turning it off just records it.
    if (ds.FLOW_RANGE_LOCK == 0 && lock == 1) redraw = true;
    ds.FLOW_RANGE_LOCK = lock;
  }
  if (read_spin(dlg::flowfield_display::colour_map, ds.FLOW_COLOUR_MAP, ds.FLOW_COLOUR_MAP_PREV, 1, 3)) {
    ds.FLOW_COLOUR_MAP_PREV = ds.FLOW_COLOUR_MAP;
    redraw = true;
  }
  if (ds.STREAMLINE_COUNT > 0) {
    ds.STREAMLINE_MODE = kit::dialog_get_radio(dlg::flowfield_display::streamlines);
    // Mode 2 clears the streamlines, and the radio goes back to its first button, mode 1.
    if (ds.STREAMLINE_MODE == 2) {
      ds.STREAMLINE_MODE = 1;
      ds.STREAMLINE_COUNT = 0;
      kit::dialog_put_radio(dlg::flowfield_display::streamlines);
      redraw = true;
    }
  }
  // One drawing for every change of the pass, with the settings as they now stand.
  if (redraw) PLOT_FLOWFIELD();
}

// Length of a surface for the range conversion, from the distances of its line intervals.
float surface_length(int32_t surface) {
  const Array3<float>& data = SAMPLES.SURFACE_PLOT_DATA;
  const Array2<int32_t>& lines = GEOMETRY.SURFACE_LINES;
  if (lines.size() == 0 || surface > lines.upper(2) || data.size() == 0 || surface > data.upper(2)) return 0.0f;
  // The interval count is held to what the sample array holds along its third index.
  const int32_t n = std::min<int32_t>(lines(1, surface), static_cast<int32_t>(data.upper(3)));
  if (n < 1) return 0.0f;
  // With one interval the length is twice its distance; otherwise it goes half an interval past
  // the last: distances 0.8 and 1.0 give 1.1.
  if (n == 1) return 2.0f * std::fabs(data(0, surface, 1));
  return 1.5f * std::fabs(data(0, surface, n)) - 0.5f * std::fabs(data(0, surface, n - 1));
}

// The modal range dialog of the current units; shown again while either field holds no number.
void ask_surface_range() {
  DisplayState& ds = DISPLAY_STATE;
  const int32_t u = ds.OUTPUT_UNITS;
  kit::dialog_load(kRangeDialogs[units_index(u)]);
  // The modal dialog comes back until both fields hold numbers; there is no way out without them.
  do {
    kit::dialog_show_modal(screen_x(2), screen_y(40), 0);
  } while (!kit::dialog_field_holds_number(dlg::surface_range::low) ||
           !kit::dialog_field_holds_number(dlg::surface_range::high));
  const float low = kit::dialog_get_real(dlg::surface_range::low),
              high = kit::dialog_get_real(dlg::surface_range::high);
  kit::dialog_unload();
  const bool reverse = ds.SURFACE_REVERSE == 1;
  // The length is measured only when reversing or when the units are not 1; otherwise 0 is passed.
  const float length = reverse || u != 1 ? surface_length(ds.SURFACE_PLOT_SURFACE) : 0.0f;
  const SurfaceRange r = surface_range_in_metres(low, high, u, reverse, length);
  ds.SURFACE_RANGE_MIN = r.min;
  ds.SURFACE_RANGE_MAX = r.max;
  // The surface property dialog is left selected for the reads that follow in surface_group.
  kit::dialog_select(kSurfacePropertyDialog);
}

void surface_group() {
  DisplayState& ds = DISPLAY_STATE;
  if (!has_surfaces()) return;
  kit::dialog_select(kSurfacePropertyDialog);
  bool redraw = false;
  if (read_spin(dlg::surface_display::surface, ds.SURFACE_PLOT_SURFACE, ds.SURFACE_PLOT_SURFACE_PREV, 1,
                SURFACE_DATA.NUM_SURFACES)) {
    ds.SURFACE_PLOT_SURFACE_PREV = ds.SURFACE_PLOT_SURFACE;
    ds.SURFACE_RANGE_SET = 0;
    kit::dialog_put_check(dlg::surface_display::set_range, 0);
    redraw = true;
  }
  const int32_t reverse = kit::dialog_get_check(dlg::surface_display::reverse);
  if (reverse != ds.SURFACE_REVERSE) ds.SURFACE_REVERSE = reverse, redraw = true;
  const int32_t range_set = kit::dialog_get_check(dlg::surface_display::set_range);
  if (range_set != ds.SURFACE_RANGE_SET) {
    // Only checking the box asks for a range; unchecking just drops it.
    if (ds.SURFACE_RANGE_SET == 0 && range_set == 1) ask_surface_range();
    ds.SURFACE_RANGE_SET = range_set;
    redraw = true;
  }
  const int32_t style = kit::dialog_get_radio(dlg::surface_display::symbols);
  if (style >= 1 && style != ds.SURFACE_LINE_STYLE) ds.SURFACE_LINE_STYLE = style, redraw = true;
  // The level is the smoothing's reach in line intervals each side: held to the spin's 0 to 5.
  ds.SURFACE_SMOOTH_LEVEL =
      read_held_spin(dlg::surface_display::smoothing, ds.SURFACE_SMOOTH_LEVEL, 0, kMaxSmoothingLevel);
  if (ds.SURFACE_SMOOTH_LEVEL != ds.SURFACE_SMOOTH_LEVEL_PREV)
    ds.SURFACE_SMOOTH_LEVEL_PREV = ds.SURFACE_SMOOTH_LEVEL, redraw = true;
  // The list choice is held to NUM_SPECIES + 15 entries.
  const int32_t property = std::min(kit::dialog_get_list(dlg::surface_display::property), GAS_SPECIES.NUM_SPECIES + 15);
  if (property >= 1 && property != ds.SURFACE_PLOT_PROPERTY_PREV)
    ds.SURFACE_PLOT_PROPERTY = ds.SURFACE_PLOT_PROPERTY_PREV = property, redraw = true;
  const int32_t log_scale = kit::dialog_get_radio(dlg::surface_display::linear);
  if (log_scale >= 1 && log_scale != ds.SURFACE_LOG_SCALE_PREV)
    ds.SURFACE_LOG_SCALE = ds.SURFACE_LOG_SCALE_PREV = log_scale, redraw = true;
  if (redraw) PLOT_SURFACE_PROPERTY();
}

void force_group() {
  DisplayState& ds = DISPLAY_STATE;
  if (!has_surfaces()) return;
  kit::dialog_select(force_dialog(ds.OUTPUT_UNITS));
  // Every force dialog holds its surface spin under the same field number, so one constant serves
  // all.
  if (!read_spin(dlg::plane_forces::surface, ds.FORCE_SURFACE, ds.FORCE_SURFACE_PREV, 1, SURFACE_DATA.NUM_SURFACES))
    return;
  // Drawn before the _PREV copy is updated.
  SHOW_FORCES();
  ds.FORCE_SURFACE_PREV = ds.FORCE_SURFACE;
}

void point_group() {
  DisplayState& ds = DISPLAY_STATE;
  const DataSet& d = DATA_SET;
  const Geometry& g = GEOMETRY;
  const int32_t units = ds.OUTPUT_UNITS;
  const int32_t id = kPointDialogs[units_index(units)];
  kit::dialog_select(id);
  if (read_spin(dlg::point_values::species, ds.POINT_SPECIES, ds.POINT_SPECIES_PREV, 1, GAS_SPECIES.NUM_SPECIES)) {
    if (kit::dialog_field_holds_number(dlg::point_values::x) && kit::dialog_field_holds_number(dlg::point_values::y)) {
      float x = kit::dialog_get_real(dlg::point_values::x), y = kit::dialog_get_real(dlg::point_values::y);
      // Ratios place the point within the flow's x and y extent: 0.5 with X_MIN 0 and X_MAX 2
      // gives x = 1.
      if (units == 3) {
        x = d.X_MIN + x * (d.X_MAX - d.X_MIN);
        y = d.Y_MIN + y * (d.Y_MAX - d.Y_MIN);
      } else {
        // US values are in feet, turned to metres before the scale factor applies.
        const float f = units == 2 ? d.SCALE_FACTOR / kFeetPerMetre : d.SCALE_FACTOR;
        x *= f;
        y *= f;
      }
      SHOW_POINT_VALUES(x, y, 1);
    }
    ds.POINT_SPECIES_PREV = ds.POINT_SPECIES;
    // SHOW_POINT_VALUES can leave another dialog selected, and the column and row are read from
    // this one.
    kit::dialog_select(id);
  }
  const int32_t column = read_int(dlg::point_values::column, ds.POINT_ELEMENT_COLUMN);
  const int32_t row = read_int(dlg::point_values::row, ds.POINT_ELEMENT_ROW);
  const bool inside = column >= 1 && column <= g.NUM_ELEMENT_COLUMNS && row >= 1 && row <= g.NUM_ELEMENT_ROWS;
  if (inside && (column != ds.POINT_ELEMENT_COLUMN_PREV || row != ds.POINT_ELEMENT_ROW_PREV)) {
    ds.POINT_ELEMENT_COLUMN = ds.POINT_ELEMENT_COLUMN_PREV = column;
    ds.POINT_ELEMENT_ROW = ds.POINT_ELEMENT_ROW_PREV = row;
    // The cell's centre: column 3 with X_MIN 0 and ELEMENT_WIDTH 0.1 gives x = 0.25.
    SHOW_POINT_VALUES(d.X_MIN + (static_cast<float>(column) - 0.5f) * g.ELEMENT_WIDTH,
                      d.Y_MIN + (static_cast<float>(row) - 0.5f) * g.ELEMENT_HEIGHT, 1);
  } else {
    // An unchanged cell, or one outside the grid, leaves the state at the last cell shown.
    ds.POINT_ELEMENT_COLUMN = ds.POINT_ELEMENT_COLUMN_PREV;
    ds.POINT_ELEMENT_ROW = ds.POINT_ELEMENT_ROW_PREV;
  }
}

void half_group() {
  DisplayState& ds = DISPLAY_STATE;
  // Returns unless the flow has surfaces and SIDE_CODE(3) is below 3.
  if (!has_surfaces() || DATA_SET.SIDE_CODE(3) >= 3) return;
  kit::dialog_select(force_dialog(ds.OUTPUT_UNITS));
  // The half radios share their field numbers with those of the axially symmetric dialogs.
  const int32_t half = kit::dialog_get_radio(dlg::symmetric_forces::upper_half);
  if (half < 1 || half == ds.FLOW_HALF_SHOWN_PREV) return;
  ds.FLOW_HALF_SHOWN = ds.FLOW_HALF_SHOWN_PREV = half;
  PLOT_FLOWFIELD();
}

}  // namespace

const char* reaction_text(int32_t type) {
  // One static buffer, so each call overwrites the text an earlier call returned.
  static char text[64];
  if (type < 1 || type > 23) return "";
  // Type 5 gives "Reaction type    5" followed by the fifth suffix.
  std::snprintf(text, sizeof text, "Reaction type %4d%s", type, kReactions[type - 1]);
  return text;
}

SurfaceRange surface_range_in_metres(float low, float high, int32_t units, bool reverse, float length) {
  // US values are feet; ratios are fractions of length: 0.25..0.5 of a length 4 gives 1..2.
  if (units == 2) low /= kFeetPerMetre, high /= kFeetPerMetre;
  if (units == 3) low *= length, high *= length;
  // Reversed ranges are measured from the far end: 1..2 of a length 4 becomes 2..3.
  if (reverse) return {length - high, length - low};
  return {low, high};
}

void DISPLAY_DIALOG_EVENTS() {
  if (kit::console_mode()) return;  // the console program has no control dialogs
  // Units come first, since the point, force and half groups choose their dialogs by OUTPUT_UNITS.
  units_group();
  reaction_group();
  graphics_output_group();
  // The displays have no derived properties before the first output interval.
  if (RUN_STATE.OUTPUT_INTERVAL_COUNT > 0) {
    flowfield_group();
    surface_group();
    force_group();
    point_group();
  }
  // Read in every pass, before and after the first output interval.
  half_group();
}
