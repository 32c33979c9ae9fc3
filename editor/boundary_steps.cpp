// The sides of the flow rectangle, the initial state with the separation boundary and the
// secondary stream, and the computational variables of an editor pass.
#include <algorithm>
#include <cstdint>

#include "common/diag_log.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "editor/editor_dialogs.hpp"
#include "editor/editor_state.hpp"
#include "editor/surface_steps.hpp"
#include "editor/us_units.hpp"
#include "kit/dialogs.hpp"
#include "resources/dialog_names.hpp"

namespace {

// The format in which every real value is preset into a dialog field.
constexpr const char* kPresetFormat = "(G12.6)";
// Only the first 12 species have a fraction field. Fractions of later species are filled in
// without asking the user.
constexpr int kFractionFields = 12;
constexpr int kFraction[kFractionFields] = {
    dlg::secondary_stream::fraction_1,  dlg::secondary_stream::fraction_2,  dlg::secondary_stream::fraction_3,
    dlg::secondary_stream::fraction_4,  dlg::secondary_stream::fraction_5,  dlg::secondary_stream::fraction_6,
    dlg::secondary_stream::fraction_7,  dlg::secondary_stream::fraction_8,  dlg::secondary_stream::fraction_9,
    dlg::secondary_stream::fraction_10, dlg::secondary_stream::fraction_11, dlg::secondary_stream::fraction_12};
// The radios of side codes 1 to 8: axis, plane of symmetry, stream, vacuum, periodic, constant
// pressure, specular wall moving into the flow (minimum x only), not in the flow (metric only).
constexpr int kSideRadio[8] = {dlg::side::axis,        dlg::side::symmetry,   dlg::side::stream,
                               dlg::side::vacuum,      dlg::side::periodic,   dlg::side::constant_pressure,
                               dlg::side::moving_wall, dlg::side::not_in_flow};
// These are the 1-based side codes, which are also the radio ordinals that index kSideRadio.
constexpr int kPeriodic = 5, kConstantPressure = 6, kMovingWall = 7;
// The dialog title for each side, in the order of the loop: minimum x, maximum x, minimum y,
// maximum y.
constexpr const char* kSideText[4] = {" at minimum x boundary ", " at maximum x boundary ", " at minimum y boundary ",
                                      " at maximum y boundary "};

bool modify_mode() { return EDITOR_STATE.EDIT_MODE == 2; }
void put_real(int field, float value) { kit::dialog_put_real(field, value, kPresetFormat); }

// The reader's version gates of the custom block: the discarded integer of versions before 3.8
// and the nearest-neighbour option from 3.3 on.
bool before_3_8(int32_t n, int32_t m) { return n <= 3 && m <= 7; }
// Version 3.5 passes both gates, so both items are read. Version 3.9 passes only from_3_3, so only
// the nearest-neighbour option is read.
bool from_3_3(int32_t n, int32_t m) { return n >= 3 && m >= 3; }

// Appends one code per side, in order, and then the moving-wall speed, but only when the minimum-x
// side is a moving wall. In a modify pass, all four previous codes and that speed are read first,
// in the same order as they were written.
void side_steps(EditorPass& pass) {
  EditorState& e = EDITOR_STATE;
  const bool us = RUN_STATE.INPUT_UNITS != 1;
  float speed = 0.0f;
  // This is cleared each time so that a speed left from an earlier pass cannot be preset when the
  // previous first code is not a moving wall.
  e.OLD_MOVING_WALL_SPEED = 0.0f;
  if (modify_mode()) {
    for (int32_t& code : e.OLD_SIDE_CODES) pass.old.read("SIDE CODE", code);
    if (e.OLD_SIDE_CODES[0] == kMovingWall) pass.old.read("MOVING WALL SPEED", e.OLD_MOVING_WALL_SPEED);
  }
  int32_t codes[4] = {};
  // held is the previous data set's code in a modify pass; otherwise it is the code chosen for the
  // side before. On the maximum-x side, periodic stays enabled only when held is at least 5, and
  // constant pressure only when held is at least 6.
  int32_t code = 0;  // the code chosen for the side before
  for (int side = 0; side < 4; ++side) {
    // A periodic or constant-pressure minimum-x side forces the maximum-x side to the same code,
    // without a dialog.
    if (side == 1 && (codes[0] == kPeriodic || codes[0] == kConstantPressure)) {
      codes[1] = codes[0];  // the pair of x sides share it
      pass.scratch.append(codes[1]);
      continue;
    }
    load_editor_dialog(us ? 182 : 148);
    kit::dialog_put_string(dlg::side::title, kSideText[side]);
    const bool modify = modify_mode();
    const int32_t held = modify ? e.OLD_SIDE_CODES[side] : code;
    if (modify) {
      // A code the dialog has no radio for (8 in US units) presets none: the user must choose.
      if (held >= 1 && held <= (us ? 7 : 8)) kit::dialog_put_radio(kSideRadio[held - 1]);
      if (held == kMovingWall)
        put_real(dlg::side::wall_speed,
                 us ? us_units::length_from_si(e.OLD_MOVING_WALL_SPEED) : e.OLD_MOVING_WALL_SPEED);
    } else {
      kit::dialog_put_radio(dlg::side::symmetry);
    }
    // Periodic and constant pressure can only be chosen on the x sides, and a moving wall only on
    // the minimum-x side.
    if (side >= 2 || (side == 1 && held < kPeriodic)) kit::dialog_field_state(dlg::side::periodic, kit::kFieldDisabled);
    if (side >= 2 || (side == 1 && held < kConstantPressure))
      kit::dialog_field_state(dlg::side::constant_pressure, kit::kFieldDisabled);
    if (side >= 1) kit::dialog_field_state(dlg::side::moving_wall, kit::kFieldDisabled);
    // The dialog is shown again until some radio is chosen. Bad numbers are handled inside
    // show_and_read_numbers. The speed field is read only on the first side.
    for (;;) {
      show_and_read_numbers(dlg::side::axis, [&](NumberFields& f) {
        if (side == 0) speed = f.get_real(dlg::side::wall_speed);
      });
      code = kit::dialog_get_radio(dlg::side::axis);
      if (code > 0) break;
    }
    kit::dialog_unload();
    // The speed is entered in US units and converted to SI before it is appended.
    if (side == 0 && us) speed = us_units::length_to_si(speed);
    codes[side] = code;
    pass.scratch.append(code);
  }
  if (codes[0] == kMovingWall) pass.scratch.append(speed);
}

// Dialog 177/178; returns the secondary stream code chosen.
int32_t separation_step(EditorPass& pass) {
  // Appends the initial state, the file-molecules flag and the secondary stream code, and then the
  // separation coordinate, but only when there is a secondary stream. The previous items are read
  // in the same shape, with the file-molecules flag present only for versions later than 3.6.
  EditorState& e = EDITOR_STATE;
  const bool us = RUN_STATE.INPUT_UNITS != 1;
  load_editor_dialog(us ? 178 : 177);
  if (modify_mode()) {
    const int32_t n = e.OLD_DATA_VERSION_MAJOR, m = e.OLD_DATA_VERSION_MINOR;
    pass.old.read("INITIAL STATE", e.OLD_INITIAL_STATE);
    // In older data sets this flag is not read, so OLD_FILE_MOLECULES keeps the value it already
    // held.
    if (n > 3 || (n == 3 && m > 6)) pass.old.read("FILE MOLECULES FLAG", e.OLD_FILE_MOLECULES);
    pass.old.read("SECONDARY STREAM CODE", e.OLD_SECONDARY_STREAM);
    if (e.OLD_SECONDARY_STREAM != 0) pass.old.read("SEPARATION COORDINATE", e.OLD_SEPARATION_COORD);
    kit::dialog_put_radio(e.OLD_INITIAL_STATE == 1 ? dlg::separation::stream_start : dlg::separation::vacuum_start);
    kit::dialog_put_check(dlg::separation::file_molecules, e.OLD_FILE_MOLECULES == 1 ? 1 : 0);
    if (e.OLD_SECONDARY_STREAM == 0) {
      kit::dialog_put_radio(dlg::separation::none);
    } else {
      kit::dialog_put_radio(e.OLD_SECONDARY_STREAM == 1 ? dlg::separation::constant_x : dlg::separation::constant_y);
      put_real(dlg::separation::coordinate,
               us ? us_units::length_from_si(e.OLD_SEPARATION_COORD) : e.OLD_SEPARATION_COORD);
    }
  } else {
    // These are two independent radio groups: the separation and the initial state.
    kit::dialog_put_radio(dlg::separation::none);
    kit::dialog_put_radio(dlg::separation::stream_start);
  }
  int32_t separation = 0, initial = 0, file_molecules = 0;
  float coordinate = 0.0f;
  for (;;) {
    show_and_read_numbers(dlg::separation::coordinate, [&](NumberFields& f) {
      // The coordinate is read only when a separation other than none is chosen, so text in that
      // field cannot block the dialog otherwise.
      if (kit::dialog_get_radio(dlg::separation::none) > 1) coordinate = f.get_real(dlg::separation::coordinate);
    });
    separation = kit::dialog_get_radio(dlg::separation::none);
    initial = kit::dialog_get_radio(dlg::separation::stream_start);
    // The dialog is repeated until both radio groups have a choice.
    if (separation > 0 && initial > 0) break;
  }
  file_molecules = kit::dialog_get_check(dlg::separation::file_molecules);
  kit::dialog_unload();
  // Ordinal 1 (none) gives 0, ordinal 2 gives 1 (constant x, as in the preset at 265), and ordinal
  // 3 gives -1.
  const int32_t secondary = separation == 1 ? 0 : separation == 2 ? 1 : -1;
  if (us) coordinate = us_units::length_to_si(coordinate);
  pass.scratch.append(initial);
  pass.scratch.append(file_molecules);
  pass.scratch.append(secondary);
  if (secondary != 0) pass.scratch.append(coordinate);
  return secondary;
}

// Appends the density, temperature, both velocities and one fraction per species. This happens
// only when a secondary stream was chosen.
void secondary_stream_step(EditorPass& pass, int32_t secondary) {
  EditorState& e = EDITOR_STATE;
  const int32_t ns = GAS_SPECIES.NUM_SPECIES;
  const bool us = RUN_STATE.INPUT_UNITS != 1, plane = e.PASS_FLOW_TYPE == 0;
  // The previous secondary stream is read whatever is chosen now, in its own shape.
  const bool previous = modify_mode() && e.OLD_SECONDARY_STREAM != 0;
  // The previous block is read even if no secondary stream is chosen now, so that reading stays in
  // step with the previous data set.
  if (previous) {
    pass.old.read("SECONDARY STREAM NUMBER DENSITY", e.OLD_SECONDARY_DENSITY);
    pass.old.read("SECONDARY STREAM TEMPERATURE", e.OLD_SECONDARY_TEMPERATURE);
    pass.old.read("SECONDARY STREAM X VELOCITY", e.OLD_SECONDARY_VELOCITY_X);
    pass.old.read("SECONDARY STREAM Y VELOCITY", e.OLD_SECONDARY_VELOCITY_Y);
    // The array is sized to the previous species count, clamped at 0, because the fractions are
    // read one per previous species.
    e.OLD_SECONDARY_FRACTION.allocate(std::max(e.OLD_NUM_SPECIES, 0));
    for (int32_t i = 1; i <= e.OLD_NUM_SPECIES; ++i)
      pass.old.read("SECONDARY STREAM FRACTION", e.OLD_SECONDARY_FRACTION(i));
  }
  if (secondary == 0) return;
  const int32_t old_species = previous ? e.OLD_NUM_SPECIES : 0;
  // shown is the number of species that have a fraction field: the current count, but never more
  // than 12.
  const int32_t shown = std::min(ns, kFractionFields);

  load_editor_dialog(us ? 180 : 179);
  // In axially symmetric flow the y velocity field is disabled and never read, so v stays 0.
  if (!plane) kit::dialog_field_state(dlg::secondary_stream::v, kit::kFieldDisabled);
  if (previous && modify_mode()) {
    put_real(dlg::secondary_stream::density,
             us ? us_units::stream_density_from_si(e.OLD_SECONDARY_DENSITY) : e.OLD_SECONDARY_DENSITY);
    put_real(dlg::secondary_stream::temperature,
             us ? us_units::temperature_from_si(e.OLD_SECONDARY_TEMPERATURE) : e.OLD_SECONDARY_TEMPERATURE);
    put_real(dlg::secondary_stream::u,
             us ? us_units::length_from_si(e.OLD_SECONDARY_VELOCITY_X) : e.OLD_SECONDARY_VELOCITY_X);
    if (plane)
      put_real(dlg::secondary_stream::v,
               us ? us_units::length_from_si(e.OLD_SECONDARY_VELOCITY_Y) : e.OLD_SECONDARY_VELOCITY_Y);
    // Only species that have a field and also exist in the previous data set get a preset.
    for (int32_t i = 1; i <= std::min(shown, old_species); ++i) put_real(kFraction[i - 1], e.OLD_SECONDARY_FRACTION(i));
  }
  float density = 0.0f, temperature = 0.0f, u = 0.0f, v = 0.0f;
  float fractions[kFractionFields] = {};
  show_and_read_numbers(dlg::secondary_stream::u, [&](NumberFields& f) {
    density = f.get_real(dlg::secondary_stream::density);
    temperature = f.get_real(dlg::secondary_stream::temperature);
    u = f.get_real(dlg::secondary_stream::u);
    if (plane) v = f.get_real(dlg::secondary_stream::v);
    for (int32_t i = 1; i <= shown; ++i) fractions[i - 1] = f.get_real(kFraction[i - 1]);
  });
  kit::dialog_unload();
  if (us) {
    density = us_units::stream_density_to_si(density);
    temperature = us_units::temperature_to_si(temperature);
    u = us_units::length_to_si(u);
    v = us_units::length_to_si(v);
  }
  pass.scratch.append(density);
  pass.scratch.append(temperature);
  pass.scratch.append(u);
  pass.scratch.append(v);  // 0 in axially symmetric flow
  // Every current species gets a fraction. For example, with 15 species and 13 previous species,
  // species 13 keeps its previous fraction, and 14 and 15 are set to 0, each with a diagnostic.
  for (int32_t i = 1; i <= ns; ++i) {
    if (i <= shown) {
      pass.scratch.append(fractions[i - 1]);
      continue;
    }
    // No field asks for this species: the previous data set's fraction where it has one.
    const bool kept = i <= old_species;
    const float value = kept ? e.OLD_SECONDARY_FRACTION(i) : 0.0f;
    diag("THE SECONDARY STREAM DIALOG HAS NO FIELD FOR THE FRACTION OF SPECIES", i,
         kept ? " : THE PREVIOUS DATA SET'S FRACTION IS KEPT," : " : IT IS SET TO", value);
    pass.scratch.append(value);
  }
}

}  // namespace

// The separation step runs before the secondary stream step, and its code decides whether the
// secondary stream is asked for at all.
void boundary_steps(EditorPass& pass) {
  side_steps(pass);
  secondary_stream_step(pass, separation_step(pass));
}

// Appends the steady flag and the custom flag, and then, for a custom choice, the custom block.
// rwf and the buffer factor are included only when weighted, and the time-average fraction only
// when unsteady.
void computational_variables_step(EditorPass& pass) {
  EditorState& e = EDITOR_STATE;
  DataSet& d = DATA_SET;
  // The standard computational variables, which a data set without a custom block leaves.
  d.CONTINUOUS_INDEXING = 0;
  d.NEAREST_NEIGHBOR_OPTION = 2;
  d.MOVES_PER_COLLISION_TIME = 5;
  d.MOVES_PER_TRANSIT_TIME = 2;

  if (modify_mode()) {
    pass.old.read("STEADY FLOW FLAG", e.OLD_STEADY_FLOW);
    pass.old.read("CUSTOM PARAMETER FLAG", e.OLD_CUSTOM_PARAMETERS);
  }
  const bool modify = modify_mode();
  load_editor_dialog(166);
  if (modify) {
    if (e.OLD_STEADY_FLOW == 1) kit::dialog_put_radio(dlg::computation::steady);
    if (e.OLD_STEADY_FLOW == 0) kit::dialog_put_radio(dlg::computation::unsteady);
    if (e.OLD_CUSTOM_PARAMETERS == 1) kit::dialog_put_radio(dlg::computation::custom);
    if (e.OLD_CUSTOM_PARAMETERS == 0) kit::dialog_put_radio(dlg::computation::standard);
  } else {
    kit::dialog_put_radio(dlg::computation::steady);
    kit::dialog_put_radio(dlg::computation::standard);
  }
  int32_t steady_choice = 0, custom_choice = 0;
  // The dialog is repeated until both radio groups have a choice.
  do {
    show_editor_dialog(dlg::computation::steady);
    steady_choice = kit::dialog_get_radio(dlg::computation::steady);
    custom_choice = kit::dialog_get_radio(dlg::computation::standard);
  } while (steady_choice == 0 || custom_choice == 0);
  kit::dialog_unload();
  // Steady ordinal 1 gives 1, and anything else gives 0. The custom group's ordinals 1 (standard)
  // and 2 (custom) give 0 and 1.
  const int32_t steady = steady_choice == 1 ? 1 : 0;
  const int32_t custom = custom_choice - 1;
  pass.scratch.append(steady);
  pass.scratch.append(custom);
  if (custom == 0) return;

  // The previous custom block in its own shape: the previous flow type, weighting, steady flag
  // and version.
  const bool weighted = e.PASS_FLOW_TYPE == 1 && e.PASS_WEIGHTING == 1;
  const bool old_weighted = e.OLD_FLOW_TYPE == 1 && e.OLD_WEIGHTING == 1;
  const bool previous = modify && e.OLD_CUSTOM_PARAMETERS == 1;
  if (previous) {
    const int32_t n = e.OLD_DATA_VERSION_MAJOR, m = e.OLD_DATA_VERSION_MINOR;
    if (old_weighted) pass.old.read("REFERENCE WEIGHTING FACTOR", e.OLD_RWF);
    pass.old.read("FACTOR ON THE NUMBER OF DIVISIONS", e.OLD_DIVISION_FACTOR);
    pass.old.read("ELEMENTS PER DIVISION", e.OLD_ELEMENTS_PER_DIVISION);
    pass.old.read("MOLECULE FACTOR", e.OLD_MOLECULE_FACTOR);
    pass.old.read("MOVES PER COLLISION TIME", e.OLD_MOVES_PER_COLLISION_TIME);
    pass.old.read("MOVES PER TRANSIT TIME", e.OLD_MOVES_PER_TRANSIT_TIME);
    pass.old.read("SAMPLING INTERVAL FACTOR", e.OLD_SAMPLING_INTERVAL_FACTOR);
    pass.old.read("OUTPUT INTERVAL FACTOR", e.OLD_OUTPUT_INTERVAL_FACTOR);
    if (e.OLD_STEADY_FLOW == 0) pass.old.read("TIME-AVERAGE FRACTION", e.OLD_TIME_AVERAGE_FRACTION);
    if (old_weighted) pass.old.read("DELAY BUFFER FACTOR", e.OLD_DELAY_BUFFER_FACTOR);
    pass.old.read("CONTINUOUS INDEXING", e.OLD_CONTINUOUS_INDEXING);
    int32_t discarded = 0;
    if (before_3_8(n, m)) pass.old.read("OBSOLETE INTEGER", discarded);
    // The option is cleared first so that a version without it presets 0, the "always" radio at
    // 456.
    e.OLD_NEAREST_NEIGHBOR_OPTION = 0;
    if (from_3_3(n, m)) pass.old.read("NEAREST NEIGHBOUR OPTION", e.OLD_NEAREST_NEIGHBOR_OPTION);
  }

  load_editor_dialog(176);
  if (modify_mode() && e.OLD_CUSTOM_PARAMETERS == 1) {
    // The rwf field is disabled unless the new pass is weighted, and it is preset only when the
    // previous block also held an rwf.
    if (!weighted)
      for (int f : {dlg::custom_parameters::rwf, dlg::custom_parameters::rwf_label})
        kit::dialog_field_state(f, kit::kFieldDisabled);
    else if (old_weighted)
      put_real(dlg::custom_parameters::rwf, e.OLD_RWF);
    put_real(dlg::custom_parameters::division_factor, e.OLD_DIVISION_FACTOR);
    kit::dialog_put_int(dlg::custom_parameters::elements, e.OLD_ELEMENTS_PER_DIVISION);
    put_real(dlg::custom_parameters::molecule_factor, e.OLD_MOLECULE_FACTOR);
    kit::dialog_put_int(dlg::custom_parameters::moves_per_collision, e.OLD_MOVES_PER_COLLISION_TIME);
    kit::dialog_put_int(dlg::custom_parameters::moves_per_transit, e.OLD_MOVES_PER_TRANSIT_TIME);
    put_real(dlg::custom_parameters::sampling_factor, e.OLD_SAMPLING_INTERVAL_FACTOR);
    put_real(dlg::custom_parameters::output_factor, e.OLD_OUTPUT_INTERVAL_FACTOR);
    // The time-average fields are disabled for steady flow, and preset only when the previous data
    // set was unsteady and so held the fraction.
    if (steady == 1)
      for (int f : {dlg::custom_parameters::average_fraction, dlg::custom_parameters::average_label})
        kit::dialog_field_state(f, kit::kFieldDisabled);
    else if (e.OLD_STEADY_FLOW == 0)
      put_real(dlg::custom_parameters::average_fraction, e.OLD_TIME_AVERAGE_FRACTION);
    if (!weighted)
      for (int f : {dlg::custom_parameters::buffer_factor, dlg::custom_parameters::buffer_label})
        kit::dialog_field_state(f, kit::kFieldDisabled);
    else if (old_weighted)
      put_real(dlg::custom_parameters::buffer_factor, e.OLD_DELAY_BUFFER_FACTOR);
    kit::dialog_put_radio(e.OLD_CONTINUOUS_INDEXING == 0 ? dlg::custom_parameters::normal_indexing
                                                         : dlg::custom_parameters::continuous_indexing);
    const int32_t option = e.OLD_NEAREST_NEIGHBOR_OPTION;
    kit::dialog_put_radio(option == 0   ? dlg::custom_parameters::nearest_always
                          : option == 1 ? dlg::custom_parameters::nearest_never
                                        : dlg::custom_parameters::nearest_standard);
  } else {
    kit::dialog_put_radio(dlg::custom_parameters::normal_indexing);
    kit::dialog_put_radio(dlg::custom_parameters::nearest_standard);
  }
  float rwf = 0.0f, divisions = 0.0f, molecules = 0.0f, sampling = 0.0f, output = 0.0f, average = 0.0f, buffer = 0.0f;
  int32_t elements = 0, per_collision = 0, per_transit = 0;
  // Fields that are disabled are not read, so their text cannot trigger the "Data Error" loop.
  show_and_read_numbers(dlg::custom_parameters::rwf, [&](NumberFields& f) {
    if (weighted) rwf = f.get_real(dlg::custom_parameters::rwf);
    divisions = f.get_real(dlg::custom_parameters::division_factor);
    elements = f.get_int(dlg::custom_parameters::elements);
    molecules = f.get_real(dlg::custom_parameters::molecule_factor);
    per_collision = f.get_int(dlg::custom_parameters::moves_per_collision);
    per_transit = f.get_int(dlg::custom_parameters::moves_per_transit);
    sampling = f.get_real(dlg::custom_parameters::sampling_factor);
    output = f.get_real(dlg::custom_parameters::output_factor);
    if (steady == 0) average = f.get_real(dlg::custom_parameters::average_fraction);
    if (weighted) buffer = f.get_real(dlg::custom_parameters::buffer_factor);
  });
  // Subtracting one from each ordinal gives the same codes that the presets at 453 and 456 map
  // from: indexing 0 normal and 1 continuous, and nearest 0 always, 1 never, 2 standard.
  const int32_t indexing = kit::dialog_get_radio(dlg::custom_parameters::normal_indexing) - 1;
  const int32_t nearest = kit::dialog_get_radio(dlg::custom_parameters::nearest_always) - 1;
  kit::dialog_unload();
  // Items are appended in the same order as the previous block is read at 412 to 426, without the
  // discarded integer.
  if (weighted) pass.scratch.append(rwf);
  pass.scratch.append(divisions);
  pass.scratch.append(elements);
  pass.scratch.append(molecules);
  pass.scratch.append(per_collision);
  pass.scratch.append(per_transit);
  pass.scratch.append(sampling);
  pass.scratch.append(output);
  if (steady == 0) pass.scratch.append(average);
  if (weighted) pass.scratch.append(buffer);
  pass.scratch.append(indexing);
  pass.scratch.append(nearest);
}
