// The surfaces of an editor pass: their segments, drawn at once in the preview pane, and the
// interval groups of each surface with their wall or entry properties.
#include "editor/surface_steps.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/edit_format.hpp"
#include "common/memory.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "editor/editor_dialogs.hpp"
#include "editor/editor_state.hpp"
#include "editor/us_units.hpp"
#include "kit/dialogs.hpp"
#include "kit/graphics.hpp"
#include "kit/message_box.hpp"
#include "output/display_state.hpp"
#include "resources/dialog_names.hpp"

namespace {

// This is the same general edit descriptor, twelve characters wide with six significant digits,
// used to preset every real in these dialogs.
constexpr const char* kPresetFormat = "(G12.6)";
// This style is passed to kit::draw_arrow for the arrows that show which side of a segment the
// flow lies on.
constexpr int kArrowStyle = 2;
// Surface k is drawn in colour 31 k (the kit wraps numbers above 255).
constexpr int kSurfaceColourStep = 31;
// An arc is accepted when its end lies within 0.1 % of its start radius from the centre.
constexpr float kArcRatioLow = 0.999f, kArcRatioHigh = 1.001f;
// A wall temperature below this is an adiabatic wall (its minimum temperature, negated), which
// carries an emissivity; a preset shows the adiabatic radio below the second.
constexpr float kAdiabaticBelow = 1.0e-5f, kSetTemperatureAbove = 1.0e-4f;
// The reaction probability fields (reactions 1 to 18) and the fraction fields (species 1 to 12).
constexpr int kProbabilityFields = 18;
// Reaction r uses kProbability[r - 1]; reactions above 18 have no field and take the fallback in
// reaction_probabilities.
constexpr int kProbability[kProbabilityFields] = {
    dlg::reaction_probability::reaction_1,  dlg::reaction_probability::reaction_2,
    dlg::reaction_probability::reaction_3,  dlg::reaction_probability::reaction_4,
    dlg::reaction_probability::reaction_5,  dlg::reaction_probability::reaction_6,
    dlg::reaction_probability::reaction_7,  dlg::reaction_probability::reaction_8,
    dlg::reaction_probability::reaction_9,  dlg::reaction_probability::reaction_10,
    dlg::reaction_probability::reaction_11, dlg::reaction_probability::reaction_12,
    dlg::reaction_probability::reaction_13, dlg::reaction_probability::reaction_14,
    dlg::reaction_probability::reaction_15, dlg::reaction_probability::reaction_16,
    dlg::reaction_probability::reaction_17, dlg::reaction_probability::reaction_18};
// The fraction fields of the entry interval dialog; species above twelve take the fallback in
// entry_group.
constexpr int kFractionFields = 12;
constexpr int kFraction[kFractionFields] = {
    dlg::entry_interval::fraction_1,  dlg::entry_interval::fraction_2,  dlg::entry_interval::fraction_3,
    dlg::entry_interval::fraction_4,  dlg::entry_interval::fraction_5,  dlg::entry_interval::fraction_6,
    dlg::entry_interval::fraction_7,  dlg::entry_interval::fraction_8,  dlg::entry_interval::fraction_9,
    dlg::entry_interval::fraction_10, dlg::entry_interval::fraction_11, dlg::entry_interval::fraction_12};

// The rows of the interval groups' work arrays (EDITOR_STATE.VER11_*), per interaction set:
// reals normal energy and tangential momentum coefficients, rotational, vibrational, specular,
// adsorbed, outgas; integers the model and 1 once the set has been entered in this pass. Per
// surface reaction: the probability and 1 once entered.
enum Ver11Real { kNormal = 1, kTangential, kRotational, kVibrational, kSpecular, kAdsorbed, kOutgas };
// kModel holds 0 for the diffuse radio and 1 for the CLL radio, the radio ordinal minus one.
enum Ver11Integer { kModel = 1, kSetEntered };
enum Ver11Surface { kProbabilityValue = 1, kProbabilityEntered };

// Builds a dialog title as a, then i formatted by format_iw in width 5, then b, then k in width 5.
std::string title2(const char* a, int32_t i, const char* b, int32_t k) {
  return a + format_iw(i, 5) + b + format_iw(k, 5);
}

// Any INPUT_UNITS value other than 1 means that the dialogs show US units and the entries are
// converted to SI.
bool us_units_on() { return RUN_STATE.INPUT_UNITS != 1; }
// The end of the previous data set, met by any read, lowers the mode to new data: from then on
// no old surface, segment or group exists. Each of them is therefore tested again after its own
// reads, so that a dialog is never preset from items that those reads did not reach.
bool modify_mode() { return EDITOR_STATE.EDIT_MODE == 2; }

// ---- The previous data set's surfaces, read in their own grammar ----

struct OldSegment {
  // type is 1 for straight, 2 for clockwise and -2 for anticlockwise, the values segment_step
  // appends.
  int32_t type = 0;
  float xc = 0.0f, yc = 0.0f, xi = 0.0f, yi = 0.0f, xf = 0.0f, yf = 0.0f;
  int32_t intervals = 0;
};

// Follows segment_step's append grammar: the arc centre only for non-straight segments, and the
// start point only for the first segment of a surface.
void read_old_segment(EditorPass& pass, int32_t j, OldSegment& s) {
  pass.old.read("SEGMENT TYPE", s.type);
  if (s.type != 1) pass.old.read("ARC CENTRE", s.xc, s.yc);
  if (j == 1) pass.old.read("START POINT", s.xi, s.yi);
  pass.old.read("END POINT", s.xf, s.yf);
  pass.old.read("NUMBER OF INTERVALS OF THE SEGMENT", s.intervals);
}

struct OldInteraction {
  int32_t model = 0;
  float normal = 0.0f, tangential = 0.0f, rotational = 0.0f, vibrational = 0.0f;
  float specular = 0.0f, adsorbed = 0.0f, outgas = 0.0f;
};

// A single struct holds either the solid-wall items or the entry items, depending on type; the
// unused half keeps its defaults.
struct OldGroup {
  int32_t intervals = 0, type = 0;
  // Solid wall.
  float wall_temperature = 0.0f, emissivity = 0.0f, velocity = 0.0f, second_velocity = 0.0f;
  std::vector<OldInteraction> sets;
  std::vector<float> probabilities;
  // Specified entry.
  float u = 0.0f, v = 0.0f, w = 0.0f, temperature = 0.0f, density = 0.0f;
  std::vector<float> fractions;
  // These defaults stand in for files older than version 3.6, which carry no start, stop or state,
  // so entry_group presets 0, 1e20 and the reflecting state for them.
  float start = 0.0f, stop = 1.0e20f;
  int32_t state = 0;

  // Type 1 has one interaction set for all species; type 2 has one set per species and an outgas
  // flux in each set.
  bool solid() const { return type == 1 || type == 2; }
};

// One group of the previous data set, by its own type, with the previous gas's counts and the
// previous version (start, stop and state of an entry group from version 3.6 on).
void read_old_group(EditorPass& pass, OldGroup& g) {
  const EditorState& e = EDITOR_STATE;
  // The interval count and the group type come first, matching group_steps' appends; type 4 groups
  // carry nothing more.
  pass.old.read("NUMBER OF INTERVALS OF THE GROUP", g.intervals);
  pass.old.read("GROUP TYPE", g.type);
  if (g.solid()) {
    pass.old.read("WALL TEMPERATURE", g.wall_temperature);
    // The emissivity exists only for an adiabatic wall, whose temperature was stored negated, and
    // for a stored temperature of exactly zero.
    if (g.wall_temperature < kAdiabaticBelow) pass.old.read("EMISSIVITY", g.emissivity);
    pass.old.read("IN-PLANE WALL VELOCITY", g.velocity);
    pass.old.read("SECOND WALL VELOCITY", g.second_velocity);
    // The number of sets follows the previous gas: one for type 1, and one per previous species
    // for type 2, clamped at zero.
    g.sets.assign(g.type == 1 ? 1 : static_cast<size_t>(std::max(e.OLD_NUM_SPECIES, 0)), OldInteraction());
    for (OldInteraction& s : g.sets) {
      pass.old.read("GAS-SURFACE INTERACTION MODEL", s.model);
      if (s.model == 1) {
        pass.old.read("NORMAL ENERGY ACCOMMODATION", s.normal);
        pass.old.read("TANGENTIAL MOMENTUM ACCOMMODATION", s.tangential);
      }
      pass.old.read("ROTATIONAL ACCOMMODATION", s.rotational);
      if (e.OLD_MAX_VIB_MODES > 0) pass.old.read("VIBRATIONAL ACCOMMODATION", s.vibrational);
      pass.old.read("FRACTION OF SPECULAR REFLECTION", s.specular);
      pass.old.read("FRACTION ADSORBED", s.adsorbed);
      if (g.type == 2) pass.old.read("OUTGAS MASS FLUX", s.outgas);
    }
    // A previous count of zero surface reactions reads nothing, matching reaction_probabilities,
    // which appends nothing when there are no reactions.
    g.probabilities.assign(static_cast<size_t>(std::max(e.OLD_NUM_SURFACE_REACTIONS, 0)), 0.0f);
    for (float& p : g.probabilities) pass.old.read("SURFACE REACTION PROBABILITY", p);
  } else if (g.type == 3) {
    pass.old.read("ENTRY X VELOCITY", g.u);
    pass.old.read("ENTRY Y VELOCITY", g.v);
    pass.old.read("ENTRY Z VELOCITY", g.w);
    pass.old.read("ENTRY TEMPERATURE", g.temperature);
    pass.old.read("ENTRY NUMBER DENSITY", g.density);
    g.fractions.assign(static_cast<size_t>(std::max(e.OLD_NUM_SPECIES, 0)), 0.0f);
    for (float& f : g.fractions) pass.old.read("ENTRY FRACTION", f);
    const int32_t n = e.OLD_DATA_VERSION_MAJOR, m = e.OLD_DATA_VERSION_MINOR;
    // Version 3.5 reads no timing items; versions 3.6 and 4.0 both read start, stop and state.
    if (n > 3 || (n == 3 && m > 5)) {
      pass.old.read("ENTRY START TIME", g.start);
      pass.old.read("ENTRY STOP TIME", g.stop);
      pass.old.read("ENTRY STATE", g.state);
    }
  }
}

// Consumes one whole previous surface without presetting anything: its segment count, segments,
// group count and groups. It is used when the user drops an old surface and for old surfaces
// beyond the new count.
void read_past_old_surface(EditorPass& pass) {
  int32_t segments = 0, groups = 0;
  pass.old.read("NUMBER OF SEGMENTS", segments);
  OldSegment s;
  for (int32_t j = 1; j <= segments; ++j) read_old_segment(pass, j, s);
  pass.old.read("NUMBER OF INTERVAL GROUPS", groups);
  for (int32_t g = 1; g <= groups; ++g) {
    OldGroup old;
    read_old_group(pass, old);
  }
}

// ---- Dialog helpers ----

void put_real(int field, float value) { kit::dialog_put_real(field, value, kPresetFormat); }
// Greys out every field in the list, such as a value field together with its label and unit.
void disable(std::initializer_list<int> fields) {
  for (int f : fields) kit::dialog_field_state(f, kit::kFieldDisabled);
}

// Shows the selected dialog until its radio group at `first_radio` has a selection and every
// number field read by `read` holds a number; returns the radio's ordinal.
template <typename Read>
int32_t show_until_chosen(int focus, int first_radio, Read read) {
  // Each pass of the loop shows the dialog again until the radio group has a selection; ordinal 0
  // means none is selected, and the ordinal counts the radios from first_radio starting at 1.
  for (;;) {
    show_and_read_numbers(focus, read);
    const int32_t ordinal = kit::dialog_get_radio(first_radio);
    if (ordinal > 0) return ordinal;
  }
}

// ---- The interval groups ----

void solid_wall(EditorPass& pass, int32_t k, int32_t g, const OldGroup* old) {
  EditorState& e = EDITOR_STATE;
  const bool us = us_units_on(), plane = e.PASS_FLOW_TYPE == 0;
  // Four dialogs cover each combination of units and plane or non-plane flow.
  load_editor_dialog(us ? (plane ? 193 : 186) : (plane ? 113 : 150));
  kit::dialog_put_string(dlg::solid_wall::title, title2("of Group", g, " Surface", k));
  const bool from_old = old != nullptr && old->solid();
  int focus = dlg::solid_wall::set_temperature;
  // The preset comes from the previous data set's group when there is one. Otherwise, on every
  // surface after the first, it comes from the last wall entered; the groups of surface 1 with no
  // old group start blank.
  if (from_old || k > 1) {
    const float t = from_old ? old->wall_temperature : e.LAST_WALL_TEMPERATURE;
    const float em = from_old ? old->emissivity : e.LAST_WALL_EMISSIVITY;
    const float vel = from_old ? old->velocity : e.LAST_WALL_VELOCITY;
    const float second = from_old ? old->second_velocity : e.LAST_WALL_SECOND_VELOCITY;
    // A temperature above 1e-4 selects the set-temperature radio and anything else selects
    // adiabatic; the field shows the absolute value because adiabatic walls store the temperature
    // negated.
    focus = t > kSetTemperatureAbove ? dlg::solid_wall::set_temperature : dlg::solid_wall::adiabatic;
    kit::dialog_put_radio(focus);
    put_real(dlg::solid_wall::temperature, us ? us_units::temperature_from_si(std::fabs(t)) : std::fabs(t));
    put_real(dlg::solid_wall::velocity, us ? us_units::length_from_si(vel) : vel);
    // The second velocity is converted only in plane flow; otherwise it is shown as stored, in the
    // unit the comment on the conversion below names.
    put_real(dlg::solid_wall::second_velocity, us && plane ? us_units::length_from_si(second) : second);
    if (t < kAdiabaticBelow) put_real(dlg::solid_wall::emissivity, em);
  } else {
    kit::dialog_put_radio(dlg::solid_wall::set_temperature);
  }
  float t = 0.0f, em = 0.0f, vel = 0.0f, second = 0.0f;
  const int32_t choice = show_until_chosen(focus, dlg::solid_wall::set_temperature, [&](NumberFields& f) {
    t = f.get_real(dlg::solid_wall::temperature);
    // The emissivity is read only while the second radio, adiabatic, is selected.
    if (kit::dialog_get_radio(dlg::solid_wall::set_temperature) == 2) em = f.get_real(dlg::solid_wall::emissivity);
    vel = f.get_real(dlg::solid_wall::velocity);
    second = f.get_real(dlg::solid_wall::second_velocity);
  });
  kit::dialog_unload();
  if (us) {
    t = us_units::temperature_to_si(t);
    vel = us_units::length_to_si(vel);
    if (plane) second = us_units::length_to_si(second);  // an angular velocity is in rad/s
  }
  // An adiabatic wall entered at 300 is stored as -300, which falls below kAdiabaticBelow and so
  // also writes the emissivity. A set temperature of zero also falls below that threshold and
  // writes the last emissivity read.
  if (choice == 2) {
    t = -t;
    // LAST_EMISSIVITY_READ keeps its value between calls, so a wall that writes an emissivity
    // without reading one reuses the most recent value.
    e.LAST_EMISSIVITY_READ = em;
  }
  e.LAST_WALL_TEMPERATURE = t;
  e.LAST_WALL_VELOCITY = vel;
  e.LAST_WALL_SECOND_VELOCITY = second;
  if (t < kAdiabaticBelow) e.LAST_WALL_EMISSIVITY = e.LAST_EMISSIVITY_READ;
  // The append order matches read_old_group's solid-wall reads: temperature, optional emissivity,
  // velocity, second velocity.
  pass.scratch.append(t);
  if (t < kAdiabaticBelow) pass.scratch.append(e.LAST_EMISSIVITY_READ);
  pass.scratch.append(vel);
  pass.scratch.append(second);
}

void interaction_set(EditorPass& pass, int32_t k, int32_t type, int32_t i, const OldGroup* old) {
  EditorState& e = EDITOR_STATE;
  const GasSpecies& gas = GAS_SPECIES;
  const bool us = us_units_on(), vibration = gas.MAX_VIB_MODES > 0;
  int32_t max_rotational = 0;
  // This is the largest rotational degree-of-freedom count over the current species; in an
  // old-data preset the rotational field is disabled when no species rotates.
  for (int32_t l = 1; l <= gas.NUM_SPECIES; ++l) max_rotational = std::max(max_rotational, gas.SPECIES_ROT(ROT_DOF, l));
  auto shown_flux = [us](float si) { return us ? us_units::mass_flux_from_si(si) : si; };

  load_editor_dialog(us ? 194 : 185);
  if (type == 1)
    kit::dialog_put_string(dlg::interaction::title, gas.NUM_SPECIES > 1 ? "for all species" : "for the single species");
  else
    kit::dialog_put_string(dlg::interaction::title, "for species" + format_iw(i, 5));
  // The old group is used only if it is solid and has a set numbered i. For example, an old type 1
  // group has one set, so species 2 and above of a new type 2 group are not preset from it.
  const bool from_old = old != nullptr && old->solid() && i <= static_cast<int32_t>(old->sets.size());
  // The fallback to values from the same set i entered earlier in this pass applies only on
  // surfaces after the first, and only once kSetEntered marks that set.
  const bool from_earlier = !from_old && k > 1 && e.VER11_INTEGERS(kSetEntered, i) == 1;
  int focus = dlg::interaction::diffuse;
  if (from_old) {
    const OldInteraction& s = old->sets[static_cast<size_t>(i - 1)];
    if (s.model == 1) {
      focus = dlg::interaction::cll;
      put_real(dlg::interaction::normal_accommodation, s.normal);
      put_real(dlg::interaction::tangential_accommodation, s.tangential);
    }
    kit::dialog_put_radio(focus);
    if (max_rotational > 0)
      put_real(dlg::interaction::rotational, s.rotational);
    else
      disable({dlg::interaction::rotational, dlg::interaction::rotational_label});
    if (!vibration)
      disable({dlg::interaction::vibrational, dlg::interaction::vibrational_label});
    else if (e.OLD_MAX_VIB_MODES > 0)
      put_real(dlg::interaction::vibrational, s.vibrational);
    put_real(dlg::interaction::specular, s.specular);
    put_real(dlg::interaction::adsorbed, s.adsorbed);
    // A type 1 group has no outgas flux, so the field is disabled; for type 2 the field is preset
    // only if the old group also had outgas values, that is, if it was type 2.
    if (type == 1)
      disable({dlg::interaction::outgas, dlg::interaction::outgas_label, dlg::interaction::outgas_unit});
    else if (old->type == 2)
      put_real(dlg::interaction::outgas, shown_flux(s.outgas));
  } else if (from_earlier) {
    if (e.VER11_INTEGERS(kModel, i) == 1) {
      focus = dlg::interaction::cll;
      put_real(dlg::interaction::normal_accommodation, e.VER11_REALS(kNormal, i));
      put_real(dlg::interaction::tangential_accommodation, e.VER11_REALS(kTangential, i));
    } else {
      disable({dlg::interaction::normal_accommodation, dlg::interaction::normal_label,
               dlg::interaction::tangential_accommodation, dlg::interaction::tangential_label});
    }
    kit::dialog_put_radio(focus);
    put_real(dlg::interaction::rotational, e.VER11_REALS(kRotational, i));
    if (vibration)
      put_real(dlg::interaction::vibrational, e.VER11_REALS(kVibrational, i));
    else
      disable({dlg::interaction::vibrational, dlg::interaction::vibrational_label});
    put_real(dlg::interaction::specular, e.VER11_REALS(kSpecular, i));
    put_real(dlg::interaction::adsorbed, e.VER11_REALS(kAdsorbed, i));
    if (type == 2)
      put_real(dlg::interaction::outgas, shown_flux(e.VER11_REALS(kOutgas, i)));
    else
      disable({dlg::interaction::outgas, dlg::interaction::outgas_label});
  } else {
    kit::dialog_put_radio(dlg::interaction::diffuse);
  }

  float normal = 0.0f, tangential = 0.0f, rotational = 0.0f, vib = 0.0f, specular = 0.0f, adsorbed = 0.0f,
        outgas = 0.0f;
  // The radio ordinal minus one is the model: the diffuse radio (ordinal 1) gives 0 and the CLL
  // radio (ordinal 2) gives 1, matching the model value that read_old_group tests against 1.
  const int32_t model = show_until_chosen(focus, dlg::interaction::diffuse,
                                          [&](NumberFields& f) {
                                            // The accommodation coefficients are read only while
                                            // the CLL radio is selected; for diffuse they stay
                                            // zero and are neither stored nor appended.
                                            if (kit::dialog_get_radio(dlg::interaction::diffuse) == 2) {
                                              normal = f.get_real(dlg::interaction::normal_accommodation);
                                              tangential = f.get_real(dlg::interaction::tangential_accommodation);
                                            }
                                            rotational = f.get_real(dlg::interaction::rotational);
                                            if (vibration) vib = f.get_real(dlg::interaction::vibrational);
                                            specular = f.get_real(dlg::interaction::specular);
                                            adsorbed = f.get_real(dlg::interaction::adsorbed);
                                            if (type == 2) outgas = f.get_real(dlg::interaction::outgas);
                                          }) -
                        1;
  kit::dialog_unload();
  if (us) outgas = us_units::mass_flux_to_si(outgas);

  // Storing set i and marking it entered lets the same set on the next surface be preset from
  // these values.
  e.VER11_INTEGERS(kModel, i) = model;
  e.VER11_INTEGERS(kSetEntered, i) = 1;
  if (model == 1) {
    e.VER11_REALS(kNormal, i) = normal;
    e.VER11_REALS(kTangential, i) = tangential;
  }
  e.VER11_REALS(kRotational, i) = rotational;
  if (vibration) e.VER11_REALS(kVibrational, i) = vib;
  e.VER11_REALS(kSpecular, i) = specular;
  e.VER11_REALS(kAdsorbed, i) = adsorbed;
  if (type == 2) e.VER11_REALS(kOutgas, i) = outgas;

  // The append order matches read_old_group's per-set reads: model, the CLL coefficients,
  // rotational, optional vibrational, specular, adsorbed, and outgas for type 2.
  pass.scratch.append(model);
  if (model == 1) {
    pass.scratch.append(normal);
    pass.scratch.append(tangential);
  }
  pass.scratch.append(rotational);
  if (vibration) pass.scratch.append(vib);
  pass.scratch.append(specular);
  pass.scratch.append(adsorbed);
  if (type == 2) pass.scratch.append(outgas);
}

void reaction_probabilities(EditorPass& pass, int32_t k, const OldGroup* old) {
  EditorState& e = EDITOR_STATE;
  const int32_t nsr = REACTION_TABLES.NUM_SURFACE_REACTIONS;
  // With no surface reactions nothing is shown or appended.
  if (nsr <= 0) return;
  const bool from_old = old != nullptr && old->solid();
  const int32_t old_count = from_old ? static_cast<int32_t>(old->probabilities.size()) : 0;
  const int32_t shown = std::min(nsr, kProbabilityFields);
  load_editor_dialog(164);
  if (from_old) {
    for (int32_t r = 1; r <= std::min(shown, old_count); ++r)
      put_real(kProbability[r - 1], old->probabilities[static_cast<size_t>(r - 1)]);
  } else if (k > 1 && e.VER11_SURFACE(kProbabilityEntered, 1) == 1.0f) {
    for (int32_t r = 1; r <= std::min(shown, e.OLD_NUM_SURFACE_REACTIONS); ++r)
      put_real(kProbability[r - 1], e.VER11_SURFACE(kProbabilityValue, r));
  }
  float p[kProbabilityFields] = {};
  show_and_read_numbers(dlg::reaction_probability::reaction_1, [&](NumberFields& f) {
    for (int32_t r = 1; r <= shown; ++r) p[r - 1] = f.get_real(kProbability[r - 1]);
  });
  kit::dialog_unload();
  // Every reaction is stored, marked entered and appended, including reactions that have no field.
  // For example, nsr = 20 with 19 previous probabilities keeps the old value for reaction 19 and
  // writes 0 for reaction 20.
  for (int32_t r = 1; r <= nsr; ++r) {
    float value = 0.0f;
    if (r <= shown) {
      value = p[r - 1];
    } else {
      // No field asks for this reaction: the previous data set's probability where it has one.
      const bool previous = r <= old_count;
      // When old is null, old_count is 0, so previous is false and old is never dereferenced.
      value = previous ? old->probabilities[static_cast<size_t>(r - 1)] : 0.0f;
      diag("THE SURFACE REACTION DIALOG HAS NO FIELD FOR REACTION", r,
           previous ? " : THE PREVIOUS DATA SET'S PROBABILITY IS KEPT," : " : IT IS SET TO", value);
    }
    e.VER11_SURFACE(kProbabilityValue, r) = value;
    e.VER11_SURFACE(kProbabilityEntered, r) = 1.0f;
    pass.scratch.append(value);
  }
}

void entry_group(EditorPass& pass, int32_t k, int32_t g, const OldGroup* old) {
  EditorState& e = EDITOR_STATE;
  const int32_t ns = GAS_SPECIES.NUM_SPECIES;
  const bool us = us_units_on(), plane = e.PASS_FLOW_TYPE == 0;
  auto speed = [us](float si) { return us ? us_units::length_from_si(si) : si; };
  auto temperature = [us](float si) { return us ? us_units::temperature_from_si(si) : si; };
  auto density = [us](float si) { return us ? us_units::entry_density_from_si(si) : si; };
  const int32_t shown = std::min(ns, kFractionFields);

  load_editor_dialog(us ? (plane ? 174 : 135) : (plane ? 173 : 134));
  kit::dialog_put_string(dlg::entry_interval::title, title2("of interval", g, " Surface", k));
  // Only a previous group of type 3 holds entry values; any other old group leaves the dialog
  // preset from the last entry.
  const bool from_old = old != nullptr && old->type == 3;
  const int32_t old_species = from_old ? static_cast<int32_t>(old->fractions.size()) : 0;
  if (from_old) {
    put_real(dlg::entry_interval::u, speed(old->u));
    put_real(dlg::entry_interval::v, speed(old->v));
    put_real(dlg::entry_interval::w, speed(old->w));
    put_real(dlg::entry_interval::temperature, temperature(old->temperature));
    put_real(dlg::entry_interval::density, density(old->density));
    for (int32_t i = 1; i <= std::min(shown, old_species); ++i)
      put_real(kFraction[i - 1], old->fractions[static_cast<size_t>(i - 1)]);
    put_real(dlg::entry_interval::start, old->start);
    put_real(dlg::entry_interval::stop, old->stop);
    // Only the states 0 and 1 select a radio; any other stored state leaves both radios clear.
    if (old->state == 0) kit::dialog_put_radio(dlg::entry_interval::reflecting);
    if (old->state == 1) kit::dialog_put_radio(dlg::entry_interval::vacuum);
  } else {
    // These come from the main stream for the pass's first entry group and from the last entry
    // group after that; the fractions come from STREAM_FRACTION_COPY, which holds the same chain.
    put_real(dlg::entry_interval::u, speed(e.LAST_ENTRY_VELOCITY));
    put_real(dlg::entry_interval::temperature, temperature(e.LAST_ENTRY_TEMPERATURE));
    put_real(dlg::entry_interval::density, density(e.LAST_ENTRY_DENSITY));
    for (int32_t i = 1; i <= shown; ++i) put_real(kFraction[i - 1], e.STREAM_FRACTION_COPY(i));
    put_real(dlg::entry_interval::start, 0.0f);
    put_real(dlg::entry_interval::stop, 0.0f);
  }

  float u = 0.0f, v = 0.0f, w = 0.0f, t = 0.0f, n = 0.0f, start = 0.0f, stop = 0.0f;
  float fractions[kFractionFields] = {};
  show_and_read_numbers(dlg::entry_interval::u, [&](NumberFields& f) {
    u = f.get_real(dlg::entry_interval::u);
    v = f.get_real(dlg::entry_interval::v);
    w = f.get_real(dlg::entry_interval::w);
    t = f.get_real(dlg::entry_interval::temperature);
    n = f.get_real(dlg::entry_interval::density);
    for (int32_t i = 1; i <= shown; ++i) fractions[i - 1] = f.get_real(kFraction[i - 1]);
    start = f.get_real(dlg::entry_interval::start);
    stop = f.get_real(dlg::entry_interval::stop);
  });
  // Neither state chosen: the interval reflects while the flow is off.
  const int32_t state = std::max(kit::dialog_get_radio(dlg::entry_interval::reflecting) - 1, 0);
  kit::dialog_unload();
  if (us) {
    u = us_units::length_to_si(u);
    v = us_units::length_to_si(v);
    w = us_units::length_to_si(w);
    t = us_units::temperature_to_si(t);
    n = us_units::entry_density_to_si(n);
  }
  // The next specified entry group of the pass is preset from this one.
  e.LAST_ENTRY_VELOCITY = u;
  e.LAST_ENTRY_TEMPERATURE = t;
  e.LAST_ENTRY_DENSITY = n;
  // STREAM_FRACTION_COPY is overwritten with this group's fractions, so the following entry group
  // is preset from them; species above twelve keep the old value or take zero.
  for (int32_t i = 1; i <= ns; ++i) {
    if (i <= shown) {
      e.STREAM_FRACTION_COPY(i) = fractions[i - 1];
      continue;
    }
    // No field asks for this species: the previous data set's fraction where it has one.
    const bool previous = i <= old_species;
    e.STREAM_FRACTION_COPY(i) = previous ? old->fractions[static_cast<size_t>(i - 1)] : 0.0f;
    diag("THE ENTRY INTERVAL DIALOG HAS NO FIELD FOR THE FRACTION OF SPECIES", i,
         previous ? " : THE PREVIOUS DATA SET'S FRACTION IS KEPT," : " : IT IS SET TO", e.STREAM_FRACTION_COPY(i));
  }
  // The order matches read_old_group's type 3 reads; start, stop and state are always written, in
  // the form that version 3.6 and later read.
  pass.scratch.append(u);
  pass.scratch.append(v);
  pass.scratch.append(w);
  pass.scratch.append(t);
  pass.scratch.append(n);
  for (int32_t i = 1; i <= ns; ++i) pass.scratch.append(e.STREAM_FRACTION_COPY(i));
  pass.scratch.append(start);
  pass.scratch.append(stop);
  pass.scratch.append(state);
}

// The interval groups of surface k, which has `intervals` sampling intervals.
void group_steps(EditorPass& pass, int32_t k, int32_t intervals, bool old_surface) {
  EditorState& e = EDITOR_STATE;
  int32_t old_groups = 0;
  // The old group count is read while old_surface is still set; the mode is tested again
  // afterwards in case that read ended the file.
  if (old_surface) pass.old.read("NUMBER OF INTERVAL GROUPS", old_groups);
  old_surface = old_surface && modify_mode();
  load_editor_dialog(175);
  kit::dialog_put_string(dlg::group_count::title, title2("", intervals, " intervals on surface ", k));
  // The count is preset with the old count, or 1 for a new surface.
  kit::dialog_put_int(dlg::group_count::count, old_surface ? old_groups : 1);
  int32_t groups = 0;
  show_and_read_numbers(dlg::group_count::count, [&](NumberFields& f) { groups = f.get_int(dlg::group_count::count); });
  kit::dialog_unload();
  pass.scratch.append(groups);

  // The group type is the radio ordinal, so kTypeRadio[type - 1] maps a stored type 1 to 4 back to
  // its radio.
  constexpr int kTypeRadio[4] = {dlg::group_type::solid, dlg::group_type::solid_by_species,
                                 dlg::group_type::specified_entry, dlg::group_type::stream_entry};
  int32_t given = 0;
  for (int32_t g = 1; g <= groups; ++g) {
    // This shows how many intervals the earlier groups left. For example, a surface with 10
    // intervals and a first group of 4 shows 6 for the second group; the sum is not enforced.
    const int32_t remaining = intervals - given;
    OldGroup old;
    // The old group must be read before the mode is tested again, since the read itself can lower
    // the mode.
    if (old_surface && modify_mode() && g <= old_groups) read_old_group(pass, old);
    const bool old_group = old_surface && modify_mode() && g <= old_groups;
    load_editor_dialog(104);
    kit::dialog_put_string(dlg::group_type::title, title2("Interval Group", g, " Surface", k));
    kit::dialog_put_radio(old_group && old.type >= 1 && old.type <= 4 ? kTypeRadio[old.type - 1]
                                                                      : dlg::group_type::solid);
    kit::dialog_put_int(dlg::group_type::intervals, old_group ? old.intervals : remaining);
    kit::dialog_put_string(dlg::group_type::remaining,
                           "Number of intervals still to be set is" + format_iw(remaining, 5));
    int32_t n = 0;
    const int32_t type = show_until_chosen(dlg::group_type::specified_entry, dlg::group_type::solid,
                                           [&](NumberFields& f) { n = f.get_int(dlg::group_type::intervals); });
    kit::dialog_unload();
    pass.scratch.append(n);
    pass.scratch.append(type);
    given += n;
    // Types 1 and 2 add to the solid group and solid interval counts; types 3 and 4 add to the
    // entry elements.
    if (type <= 2) {
      ++e.EDITOR_SOLID_GROUPS;
      e.EDITOR_SOLID_INTERVALS += n;
    } else {
      e.EDITOR_ENTRY_ELEMENTS += n;
    }
    const OldGroup* source = old_group ? &old : nullptr;
    // Type 4 asks nothing further, matching read_old_group, which reads nothing after the type of
    // such a group.
    if (type <= 2) {
      solid_wall(pass, k, g, source);
      const int32_t sets = type == 1 ? 1 : GAS_SPECIES.NUM_SPECIES;
      for (int32_t i = 1; i <= sets; ++i) interaction_set(pass, k, type, i, source);
      reaction_probabilities(pass, k, source);
    } else if (type == 3) {
      entry_group(pass, k, g, source);
    }
  }
  // Old groups beyond the new count are read and discarded, so that the next read begins at the
  // following surface.
  if (old_surface && modify_mode()) {
    for (int32_t g = groups + 1; g <= old_groups; ++g) {
      OldGroup old;
      read_old_group(pass, old);
    }
  }
}

// ---- The segments ----

// The preview pane in world units (metres), as the region step set it.
void select_preview_pane() {
  const DisplayState& ds = DISPLAY_STATE;
  kit::select_window(0);
  kit::set_area(0.5f, 0.1f, 1.0f, 0.6f);
  kit::set_units(ds.PREVIEW_X_LEFT, ds.PREVIEW_Y_BOTTOM, ds.PREVIEW_X_RIGHT, ds.PREVIEW_Y_TOP);
}

// Segment j of surface k from (xi, yi), appended and drawn; returns its number of intervals and
// leaves its final point in (xi, yi).
int32_t segment_step(EditorPass& pass, int32_t k, int32_t j, bool old_surface, int32_t old_segments, float& xi,
                     float& yi) {
  const bool us = us_units_on();
  auto shown = [us](float metres) { return us ? us_units::length_from_si(metres) : metres; };
  auto metres = [us](float entered) { return us ? us_units::length_to_si(entered) : entered; };
  OldSegment old;
  // A segment numbered beyond the old segment count has nothing to read and starts blank.
  if (old_surface && modify_mode() && j <= old_segments) read_old_segment(pass, j, old);
  const bool old_segment = old_surface && modify_mode() && j <= old_segments;

  load_editor_dialog(110);
  kit::dialog_put_string(dlg::segment_type::title, " Segment Number " + format_iw(j, 5));
  // The straight radio is preset when there is no old segment, when the old type is 1, or when the
  // old type is not recognised.
  const int preset = !old_segment || old.type == 1 ? dlg::segment_type::straight
                     : old.type == 2               ? dlg::segment_type::clockwise
                     : old.type == -2              ? dlg::segment_type::anticlockwise
                                                   : dlg::segment_type::straight;
  kit::dialog_put_radio(preset);
  const int32_t choice = show_until_chosen(preset, dlg::segment_type::straight, [](NumberFields&) {});
  kit::dialog_unload();
  // Ordinal 1 gives straight (1) and ordinal 2 gives clockwise (2); anything else gives
  // anticlockwise (-2).
  const int32_t type = choice == 1 ? 1 : choice == 2 ? 2 : -2;

  // Only the first segment asks for a start point; each later segment starts where the previous
  // one ended, through xi and yi.
  if (j == 1) {
    load_editor_dialog(us ? 140 : 109);
    kit::dialog_put_string(dlg::initial_point::title, " Initial Point of Surface " + format_iw(k, 5));
    if (old_segment) {
      put_real(dlg::initial_point::x, shown(old.xi));
      put_real(dlg::initial_point::y, shown(old.yi));
    }
    show_and_read_numbers(dlg::initial_point::x, [&](NumberFields& f) {
      xi = f.get_real(dlg::initial_point::x);
      yi = f.get_real(dlg::initial_point::y);
    });
    kit::dialog_unload();
    xi = metres(xi);
    yi = metres(yi);
  }

  float xf = 0.0f, yf = 0.0f, xc = 0.0f, yc = 0.0f;
  int32_t intervals = 0;
  if (type == 1) {
    load_editor_dialog(us ? 106 : 111);
    kit::dialog_put_string(dlg::straight_segment::title, title2("of Segment", j, " Surface", k));
    if (old_segment) {
      put_real(dlg::straight_segment::x, shown(old.xf));
      put_real(dlg::straight_segment::y, shown(old.yf));
      kit::dialog_put_int(dlg::straight_segment::intervals, old.intervals);
    }
    show_and_read_numbers(dlg::straight_segment::x, [&](NumberFields& f) {
      xf = f.get_real(dlg::straight_segment::x);
      yf = f.get_real(dlg::straight_segment::y);
      intervals = f.get_int(dlg::straight_segment::intervals);
    });
    kit::dialog_unload();
    xf = metres(xf);
    yf = metres(yf);
  } else {
    // The arc dialog is shown again until the entered end point lies on the circle through the
    // start point.
    for (;;) {
      load_editor_dialog(us ? 143 : 112);
      kit::dialog_put_string(dlg::arc_segment::title, title2("  for Segment", j, " of Surface", k));
      kit::dialog_put_string(dlg::arc_segment::direction, type == 2 ? "Clockwise" : "Anti-clockwise");
      kit::dialog_put_string(
          dlg::arc_segment::initial_point,
          "x= " + format_gw(shown(xi), 12, 6) + ",y= " + format_gw(shown(yi), 12, 6) + (us ? " feet" : " metres"));
      if (old_segment) {
        put_real(dlg::arc_segment::x, shown(old.xf));
        put_real(dlg::arc_segment::y, shown(old.yf));
        put_real(dlg::arc_segment::centre_x, shown(old.xc));
        put_real(dlg::arc_segment::centre_y, shown(old.yc));
        kit::dialog_put_int(dlg::arc_segment::intervals, old.intervals);
      }
      show_and_read_numbers(dlg::arc_segment::x, [&](NumberFields& f) {
        xf = f.get_real(dlg::arc_segment::x);
        yf = f.get_real(dlg::arc_segment::y);
        xc = f.get_real(dlg::arc_segment::centre_x);
        yc = f.get_real(dlg::arc_segment::centre_y);
        intervals = f.get_int(dlg::arc_segment::intervals);
      });
      kit::dialog_unload();
      xf = metres(xf);
      yf = metres(yf);
      xc = metres(xc);
      yc = metres(yc);
      const float r1 = std::sqrt((xi - xc) * (xi - xc) + (yi - yc) * (yi - yc));
      const float r2 = std::sqrt((xf - xc) * (xf - xc) + (yf - yc) * (yf - yc));
      // A centre on the initial point gives no radius: refused like a ratio out of range.
      if (r1 > 0.0f && r2 / r1 >= kArcRatioLow && r2 / r1 <= kArcRatioHigh) break;
      kit::message_box(kit::kOk, kit::kExclamationIcon, 0, "Invalid arc data. Try again.", "Data Error");
    }
  }

  // The append order matches read_old_segment: type, centre for arcs, start point on the first
  // segment, end point, intervals.
  pass.scratch.append(type);
  if (type != 1) pass.scratch.append_pair(xc, yc);
  if (j == 1) pass.scratch.append_pair(xi, yi);
  pass.scratch.append_pair(xf, yf);
  pass.scratch.append(intervals);

  select_preview_pane();
  // Each surface gets its own colour step, so the segments of one surface share a colour.
  kit::set_colour(kSurfaceColourStep * k);
  // The pen is moved only on the first segment; draw_segment leaves it at the end point, so the
  // next segment continues from there.
  if (j == 1) kit::move_to(xi, yi);
  draw_segment(type, xi, yi, xf, yf, xc, yc);
  xi = xf;
  yi = yf;
  return intervals;
}

}  // namespace

// Draws one segment with a flow-side arrow and returns the number of line pieces used: 1 for a
// straight segment.
int32_t draw_segment(int32_t type, float xi, float yi, float xf, float yf, float xc, float yc) {
  int32_t lines = 1;
  if (type == 1) {
    kit::line_to(xf, yf);
    // The arrow starts at the midpoint and points along the travel vector turned to the right, at
    // 0.2 of the length. For example, from (0,0) to (1,0) it runs from (0.5,0) to (0.5,-0.2).
    const float mx = 0.5f * (xi + xf), my = 0.5f * (yi + yf);
    kit::set_fill_style(kit::kSolid);
    kit::draw_arrow(mx, my, mx + 0.2f * (yf - yi), my + 0.2f * (xi - xf), kArrowStyle);
  } else {
    constexpr float kPi = 3.14159265f, kFullTurn = 6.2831855f;
    const float r1 = std::sqrt((xi - xc) * (xi - xc) + (yi - yc) * (yi - yc));
    const float t1 = std::atan2(yi - yc, xi - xc);
    float d = std::atan2(yf - yc, xf - xc) - t1;
    if (std::fabs(d) < 0.001f) d = kFullTurn;  // an arc that ends where it starts is a full circle
    // The arc is split into about 40 pieces per radian. For example, d = π/2 gives 1.5708 × 40 + 1
    // = 63.8, truncated to 63 lines.
    lines = static_cast<int32_t>(std::fabs(d) * 40.0f + 1.0f);
    // Drawing starts on the circle at radius r1 rather than at the current pen position.
    kit::move_to(xc + r1 * std::cos(t1), yc + r1 * std::sin(t1));
    for (int32_t i = 1; i <= lines; ++i) {
      const float t = t1 + static_cast<float>(i) * d / static_cast<float>(lines);
      kit::line_to(xc + r1 * std::cos(t), yc + r1 * std::sin(t));
    }
    // The flow lies to the right of travel: inside a clockwise arc, outside an anti-clockwise one.
    const float tm = t1 + 0.5f * d, f = 0.2f * std::fabs(d) / kPi;
    // f grows with the arc's sweep. For example, a half circle (d = π) gives f = 0.2, so the arrow
    // reaches 0.8 r1 for a clockwise arc and 1.2 r1 for an anticlockwise one.
    const float reach = r1 * (type == 2 ? 1.0f - f : 1.0f + f);
    kit::set_fill_style(kit::kSolid);
    kit::draw_arrow(xc + r1 * std::cos(tm), yc + r1 * std::sin(tm), xc + reach * std::cos(tm),
                    yc + reach * std::sin(tm), kArrowStyle);
  }
  // The fill style is set back to outline, and the pen is moved to the exact end point for the
  // next segment.
  kit::set_fill_style(kit::kOutline);
  kit::move_to(xf, yf);
  return lines;
}

void surface_steps(EditorPass& pass) {
  EditorState& e = EDITOR_STATE;
  e.OLD_SURFACES_LEFT = 0;
  if (modify_mode()) {
    // In new-data mode the count stays 0, so the surface count dialog starts at 0.
    pass.old.read("NUMBER OF SURFACES", e.OLD_SURFACES_LEFT);
    if (e.OLD_SURFACES_LEFT > 0) {
      int32_t skipped = 0;
      // The per-surface point counts and the totals below are read only to be passed over; this
      // pass recomputes the counts in NPOINT and the EDITOR_ counters.
      for (int32_t k = 1; k <= e.OLD_SURFACES_LEFT; ++k) pass.old.read("NUMBER OF POINTS OF A SURFACE", skipped);
      for (const char* item : {"LARGEST NUMBER OF POINTS", "NUMBER OF SOLID GROUPS", "NUMBER OF SOLID INTERVALS",
                               "NUMBER OF ENTRY INTERVALS"})
        pass.old.read(item, skipped);
    }
  }
  load_editor_dialog(107);
  kit::dialog_put_int(dlg::surface_count::count, e.OLD_SURFACES_LEFT);
  int32_t surfaces = 0;
  show_and_read_numbers(dlg::surface_count::count,
                        [&](NumberFields& f) { surfaces = f.get_int(dlg::surface_count::count); });
  kit::dialog_unload();
  pass.scratch.append(surfaces);

  // NPOINT holds one entry per new surface; a negative count allocates none.
  allocate_or_stop(e.NPOINT, "PROGRAM COULD NOT ALLOCATE NPOINT", std::max(surfaces, 0));
  e.EDITOR_SOLID_GROUPS = e.EDITOR_SOLID_INTERVALS = e.EDITOR_ENTRY_ELEMENTS = 0;
  // The first specified entry group of the pass is preset from the main stream.
  const DataSet& d = DATA_SET;
  e.LAST_ENTRY_VELOCITY = d.STREAM_VELOCITY_X;
  e.LAST_ENTRY_TEMPERATURE = d.STREAM_TEMPERATURE;
  e.LAST_ENTRY_DENSITY = d.FND;

  for (int32_t k = 1; k <= surfaces; ++k) {
    e.NPOINT(k) = 0;
    // While old surfaces outnumber new ones, the user may drop old surface k; each drop consumes
    // the next old surface in file order, so a later old surface then presets surface k.
    if (modify_mode() && e.OLD_SURFACES_LEFT > surfaces) {
      load_editor_dialog(181);
      kit::dialog_put_string(dlg::old_surface::title, " Old Surface " + format_iw(k, 5));
      kit::dialog_put_radio(dlg::old_surface::retain);
      if (show_editor_radio_dialog(dlg::old_surface::retain) == 2) {
        read_past_old_surface(pass);
        --e.OLD_SURFACES_LEFT;
      }
    }
    int32_t old_segments = 0;
    // The segment count is read here, so the segment reads in segment_step continue from this
    // point.
    if (modify_mode() && k <= e.OLD_SURFACES_LEFT) pass.old.read("NUMBER OF SEGMENTS", old_segments);
    const bool old_surface = modify_mode() && k <= e.OLD_SURFACES_LEFT;

    load_editor_dialog(108);
    kit::dialog_put_string(dlg::surface::title, "  Definition of Surface " + format_iw(k, 5));
    if (old_surface) kit::dialog_put_int(dlg::surface::segments, old_segments);
    int32_t segments = 0;
    show_and_read_numbers(dlg::surface::segments,
                          [&](NumberFields& f) { segments = f.get_int(dlg::surface::segments); });
    kit::dialog_unload();
    pass.scratch.append(segments);

    float x = 0.0f, y = 0.0f;
    // NPOINT sums the segments' intervals and then adds one, giving points = intervals + 1. For
    // example, segments of 4 and 6 intervals give NPOINT 11, and group_steps receives 10.
    for (int32_t j = 1; j <= segments; ++j) e.NPOINT(k) += segment_step(pass, k, j, old_surface, old_segments, x, y);
    // Old segments beyond the new count are discarded before group_steps reads the old group
    // count.
    if (old_surface && modify_mode()) {
      OldSegment surplus;
      for (int32_t j = segments + 1; j <= old_segments; ++j) read_old_segment(pass, j, surplus);
    }
    e.NPOINT(k) += 1;
    e.EDITOR_MAX_POINTS = std::max(e.EDITOR_MAX_POINTS, e.NPOINT(k));
    group_steps(pass, k, e.NPOINT(k) - 1, old_surface && modify_mode());
  }
  // Old surfaces left after the last new surface are consumed, so that reading continues past the
  // whole surfaces block.
  while (modify_mode() && e.OLD_SURFACES_LEFT > surfaces) {
    read_past_old_surface(pass);
    --e.OLD_SURFACES_LEFT;
  }
}
