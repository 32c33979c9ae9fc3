// The main stream or reference gas: dialog 114 (metric) or 146 (US) and the stream block.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/diag_log.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "editor/editor_dialogs.hpp"
#include "editor/editor_state.hpp"
#include "editor/gas_steps.hpp"
#include "editor/us_units.hpp"
#include "kit/dialogs.hpp"
#include "resources/dialog_names.hpp"

namespace {

// Every preset real is written with this Fortran-style edit descriptor: general format, twelve
// characters wide, six significant digits.
constexpr const char* kPresetFormat = "(G12.6)";
constexpr int kVelocityX = dlg::stream::u, kVelocityY = dlg::stream::v, kVelocityZ = dlg::stream::w,
              kTemperature = dlg::stream::temperature, kVibTemperature = dlg::stream::vib_temperature,
              kDensity = dlg::stream::density;
constexpr int kLabelY = dlg::stream::v_label, kLabelZ = dlg::stream::w_label, kLabelVib = dlg::stream::vib_label;
// The fraction fields of species 1 to 12 and their number labels.
constexpr int kFractionFields = 12;
// Indexed by species number minus one, so species i uses kFraction[i - 1]; a gas with more than
// twelve species has no field for species 13 and above, and stream_step gives those a fallback
// value.
constexpr int kFraction[kFractionFields] = {
    dlg::stream::fraction_1, dlg::stream::fraction_2,  dlg::stream::fraction_3,  dlg::stream::fraction_4,
    dlg::stream::fraction_5, dlg::stream::fraction_6,  dlg::stream::fraction_7,  dlg::stream::fraction_8,
    dlg::stream::fraction_9, dlg::stream::fraction_10, dlg::stream::fraction_11, dlg::stream::fraction_12};
constexpr int kFractionLabel[kFractionFields] = {
    dlg::stream::fraction_1_label,  dlg::stream::fraction_2_label,  dlg::stream::fraction_3_label,
    dlg::stream::fraction_4_label,  dlg::stream::fraction_5_label,  dlg::stream::fraction_6_label,
    dlg::stream::fraction_7_label,  dlg::stream::fraction_8_label,  dlg::stream::fraction_9_label,
    dlg::stream::fraction_10_label, dlg::stream::fraction_11_label, dlg::stream::fraction_12_label};

// What the previous stream block holds, in its own shape.
struct PreviousStream {
  // vibration is true when the previous gas had vibrational modes; plane is true when the previous
  // flow type was 0; each decides whether an optional item is present in the previous block.
  bool vibration = false, plane = false;
  // Clamped at zero by read_previous_stream, so a negative count in the previous data set gives no
  // fractions rather than a negative vector size.
  int32_t species = 0;
};

// Reads the previous stream block in the shape that the previous data set's flow type and gas
// give it; every read is made, also after one has met the end of the file.
PreviousStream read_previous_stream(EditorPass& pass, std::vector<float>& fractions) {
  EditorState& e = EDITOR_STATE;
  // The shape is built from the previous data set's settings, not the current gas, because the
  // items present in the old block depend on how that block was written; reading with the current
  // gas's shape would misalign every later read.
  const PreviousStream shape{e.OLD_MAX_VIB_MODES > 0, e.OLD_FLOW_TYPE == 0, std::max(e.OLD_NUM_SPECIES, 0)};
  pass.old.read("STREAM NUMBER DENSITY", e.OLD_FND);
  pass.old.read("STREAM TEMPERATURE", e.OLD_STREAM_TEMPERATURE);
  if (shape.vibration) pass.old.read("STREAM VIBRATIONAL TEMPERATURE", e.OLD_STREAM_VIB_TEMPERATURE);
  pass.old.read("STREAM X VELOCITY", e.OLD_STREAM_VELOCITY_X);
  if (shape.plane) {
    pass.old.read("STREAM Y VELOCITY", e.OLD_STREAM_VELOCITY_Y);
    pass.old.read("STREAM Z VELOCITY", e.OLD_STREAM_VELOCITY_Z);
  }
  // One fraction is read for each previous species, in species order; with a previous count of 0
  // the loop reads nothing.
  fractions.assign(static_cast<size_t>(shape.species), 0.0f);
  for (float& f : fractions) pass.old.read("STREAM FRACTION", f);
  return shape;
}

}  // namespace

// Reads the previous stream block in a modify pass, presets and shows the metric or US dialog,
// converts the entries to SI, stores them in DATA_SET and appends them to the scratch file. The
// appends follow the same order and optional items as read_previous_stream, but use the current
// gas and flow type, so a later modify pass can read this block back.
void stream_step(EditorPass& pass) {
  EditorState& e = EDITOR_STATE;
  DataSet& d = DATA_SET;
  const int32_t ns = GAS_SPECIES.NUM_SPECIES;
  const bool vibration = GAS_SPECIES.MAX_VIB_MODES > 0;
  const bool plane = e.PASS_FLOW_TYPE == 0;
  // Any INPUT_UNITS value other than 1 selects the US dialog and the conversions to SI.
  const bool us = RUN_STATE.INPUT_UNITS != 1;

  // The mode is looked at once: an end of the file inside the block still leaves the dialog
  // preset from what was read.
  const bool modify = e.EDIT_MODE == 2;
  std::vector<float> previous_fractions;
  PreviousStream old;
  if (modify) {
    old = read_previous_stream(pass, previous_fractions);
    // Defaults are copied only for species present in both gases. For example, ns = 5 and
    // old.species = 3 set defaults 1 to 3; defaults 4 and 5 keep whatever FRACTION_DEFAULTS
    // already held.
    for (int32_t i = 1; i <= ns && i <= old.species; ++i) e.FRACTION_DEFAULTS(i) = previous_fractions[i - 1];
  }
  const int32_t shown = std::min(ns, kFractionFields);
  // Only fractions that have both a field and a previous value are preset. For example, ns = 14
  // and old.species = 10 give shown = 12 and preset_fractions = 10.
  const int32_t preset_fractions = modify ? std::min(shown, old.species) : 0;

  if (!us) {
    load_editor_dialog(114);
    if (modify) {
      kit::dialog_put_real(kDensity, e.OLD_FND, kPresetFormat);
      kit::dialog_put_real(kTemperature, e.OLD_STREAM_TEMPERATURE, kPresetFormat);
      // The vibrational temperature is preset only when both the current and the previous gas have
      // vibration, because only then was a value read and is a field enabled.
      if (vibration && old.vibration)
        kit::dialog_put_real(kVibTemperature, e.OLD_STREAM_VIB_TEMPERATURE, kPresetFormat);
      kit::dialog_put_real(kVelocityX, e.OLD_STREAM_VELOCITY_X, kPresetFormat);
      if (plane && old.plane) {
        kit::dialog_put_real(kVelocityY, e.OLD_STREAM_VELOCITY_Y, kPresetFormat);
        kit::dialog_put_real(kVelocityZ, e.OLD_STREAM_VELOCITY_Z, kPresetFormat);
      }
      for (int32_t i = 1; i <= preset_fractions; ++i)
        kit::dialog_put_real(kFraction[i - 1], e.FRACTION_DEFAULTS(i), kPresetFormat);
    }
    if (!vibration) {
      kit::dialog_field_state(kVibTemperature, kit::kFieldDisabled);
      kit::dialog_field_state(kLabelVib, kit::kFieldDisabled);
    }
    if (!plane) {
      for (int field : {kVelocityY, kVelocityZ, kLabelY, kLabelZ}) kit::dialog_field_state(field, kit::kFieldDisabled);
    }
    // The loop disables the fraction fields and labels above the species count, from field 12 down
    // to field 2; field 1 stays enabled. For example, ns = 3 disables fields 4 to 12.
    for (int k = kFractionFields; k >= 2; --k) {
      if (ns >= k) continue;
      kit::dialog_field_state(kFraction[k - 1], kit::kFieldDisabled);
      kit::dialog_field_state(kFractionLabel[k - 1], kit::kFieldDisabled);
    }
    // A single-species gas gets a fraction of 1.0 in field 1; this also replaces any preset from
    // the previous data set.
    if (ns < 2) kit::dialog_put_real(kFraction[0], 1.0f, kPresetFormat);
  } else {
    load_editor_dialog(146);
    if (!plane) kit::dialog_field_state(kVelocityY, kit::kFieldDisabled);
    if (modify) {
      kit::dialog_put_real(kDensity, us_units::stream_density_from_si(e.OLD_FND), kPresetFormat);
      kit::dialog_put_real(kTemperature, us_units::temperature_from_si(e.OLD_STREAM_TEMPERATURE), kPresetFormat);
      if (!vibration)
        kit::dialog_field_state(kVibTemperature, kit::kFieldDisabled);
      else if (old.vibration)
        kit::dialog_put_real(kVibTemperature, us_units::temperature_from_si(e.OLD_STREAM_VIB_TEMPERATURE),
                             kPresetFormat);
      kit::dialog_put_real(kVelocityX, us_units::length_from_si(e.OLD_STREAM_VELOCITY_X), kPresetFormat);
      if (plane && old.plane) {
        kit::dialog_put_real(kVelocityY, us_units::length_from_si(e.OLD_STREAM_VELOCITY_Y), kPresetFormat);
        kit::dialog_put_real(kVelocityZ, us_units::length_from_si(e.OLD_STREAM_VELOCITY_Z), kPresetFormat);
      }
      for (int32_t i = 1; i <= preset_fractions; ++i)
        kit::dialog_put_real(kFraction[i - 1], e.FRACTION_DEFAULTS(i), kPresetFormat);
    }
  }

  // Fields that the lambda does not read (vibrational temperature without vibration, v and w
  // outside plane flow) leave these at zero, and those zeros are what gets stored.
  float density = 0.0f, temperature = 0.0f, vib_temperature = 0.0f, u = 0.0f, v = 0.0f, w = 0.0f;
  float fractions[kFractionFields] = {};
  // The focus starts on the X velocity; the lambda reads only the fields that the current gas and
  // flow type enable.
  show_and_read_numbers(kVelocityX, [&](NumberFields& f) {
    density = f.get_real(kDensity);
    temperature = f.get_real(kTemperature);
    if (vibration) vib_temperature = f.get_real(kVibTemperature);
    u = f.get_real(kVelocityX);
    if (plane) {
      v = f.get_real(kVelocityY);
      w = f.get_real(kVelocityZ);
    }
    for (int32_t i = 1; i <= shown; ++i) fractions[i - 1] = f.get_real(kFraction[i - 1]);
  });
  kit::dialog_unload();
  if (us) {
    density = us_units::stream_density_to_si(density);
    temperature = us_units::temperature_to_si(temperature);
    vib_temperature = us_units::temperature_to_si(vib_temperature);
    u = us_units::length_to_si(u);
    v = us_units::length_to_si(v);
    w = us_units::length_to_si(w);
  }
  d.FND = density;
  d.STREAM_TEMPERATURE = temperature;
  if (vibration) d.STREAM_VIB_TEMPERATURE = vib_temperature;
  d.STREAM_VELOCITY_X = u;
  d.STREAM_VELOCITY_Y = v;
  d.STREAM_VELOCITY_Z = w;
  // Species 1 to shown take the entered value; any species above twelve falls back as described
  // below and is logged through diag.
  for (int32_t i = 1; i <= ns; ++i) {
    if (i <= shown) {
      e.FRACTION_ENTERED(i) = fractions[i - 1];
      continue;
    }
    // No field asks for this species: the previous data set's fraction where it has one.
    const bool previous = modify && i <= old.species;
    e.FRACTION_ENTERED(i) = previous ? e.FRACTION_DEFAULTS(i) : 0.0f;
    diag("THE STREAM DIALOG HAS NO FIELD FOR THE FRACTION OF SPECIES", i,
         previous ? " : THE PREVIOUS DATA SET'S FRACTION IS KEPT," : " : IT IS SET TO", e.FRACTION_ENTERED(i));
  }
  // The stream fractions are copied so that entry_group can preset the fractions of the pass's
  // first specified entry group from the main stream.
  e.STREAM_FRACTION_COPY.assign_copy(e.FRACTION_ENTERED);

  // The append order matches read_previous_stream: density, temperature, optional vibrational
  // temperature, X velocity, the plane-flow Y and Z velocities, then one fraction per species.
  pass.scratch.append(d.FND);
  pass.scratch.append(d.STREAM_TEMPERATURE);
  if (vibration) pass.scratch.append(d.STREAM_VIB_TEMPERATURE);
  pass.scratch.append(d.STREAM_VELOCITY_X);
  if (plane) {
    pass.scratch.append(d.STREAM_VELOCITY_Y);
    pass.scratch.append(d.STREAM_VELOCITY_Z);
  }
  for (int32_t i = 1; i <= ns; ++i) pass.scratch.append(e.FRACTION_ENTERED(i));
}
