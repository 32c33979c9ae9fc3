// The flow composition: dialog 165, the previous gas, the custom gas and the gas block.
#include "editor/gas_steps.hpp"

#include <algorithm>
#include <string>

#include "common/edit_format.hpp"
#include "common/memory.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "editor/editor_dialogs.hpp"
#include "editor/editor_state.hpp"
#include "editor/gas_work_arrays.hpp"
#include "kit/dialogs.hpp"
#include "kit/message_box.hpp"
#include "resources/dialog_names.hpp"

namespace {

// The edit format for every previous real value placed in a dialog as a preset.
constexpr const char* kPresetFormat = "(G12.6)";

// Shows the message in an OK box only. The callers then show their dialog again until the input is
// accepted.
void data_error(const std::string& text) { kit::message_box(kit::kOk, kit::kExclamationIcon, 0, text, "Data Error"); }

// ---- The previous gas ----

// Reads the gas block of KYBOD.OLD with its own counts into the gas arrays, allocated with those
// counts. Every read is made, also after one has met the end of the file.
void read_previous_gas(EditorPass& pass) {
  EditorState& e = EDITOR_STATE;
  GasSpecies& g = GAS_SPECIES;
  ReactionTables& t = REACTION_TABLES;
  PreviousDataSet& old = pass.old;
  // The counts come first because they size the arrays and decide which items of the block follow.
  old.read("NUMBER OF SPECIES", e.OLD_NUM_SPECIES);
  old.read("LARGEST NUMBER OF VIBRATIONAL MODES", e.OLD_MAX_VIB_MODES);
  old.read("NUMBER OF REACTIONS", e.OLD_NUM_REACTIONS);
  // The table count exists only when there are reactions. Zero otherwise keeps the table loop
  // below from running.
  if (e.OLD_NUM_REACTIONS > 0)
    old.read("NUMBER OF THIRD BODY TABLES", e.OLD_NUM_THIRD_BODY_TABLES);
  else
    e.OLD_NUM_THIRD_BODY_TABLES = 0;
  old.read("NUMBER OF SURFACE REACTIONS", e.OLD_NUM_SURFACE_REACTIONS);
  // A retain choice needs the counts: without them the gas is defined afresh.
  if (e.COMPOSITION_CHOICE == 0 && e.EDIT_MODE != 2) e.COMPOSITION_CHOICE = 1;
  // Retaining the gas makes the previous counts the current ones, so write_gas_block writes the
  // retained gas as read. Other choices set their counts later.
  if (e.COMPOSITION_CHOICE == 0) {
    g.NUM_SPECIES = e.OLD_NUM_SPECIES;
    g.MAX_VIB_MODES = e.OLD_MAX_VIB_MODES;
    t.NUM_REACTIONS = e.OLD_NUM_REACTIONS;
    t.NUM_THIRD_BODY_TABLES = e.OLD_NUM_THIRD_BODY_TABLES;
    t.NUM_SURFACE_REACTIONS = e.OLD_NUM_SURFACE_REACTIONS;
  }
  const int32_t ns = e.OLD_NUM_SPECIES, mvm = e.OLD_MAX_VIB_MODES, nr = e.OLD_NUM_REACTIONS;
  const int32_t ntb = e.OLD_NUM_THIRD_BODY_TABLES, nsr = e.OLD_NUM_SURFACE_REACTIONS;
  // The arrays are sized with the previous counts whatever the choice, because every item of the
  // block is read below.
  allocate_gas_arrays(ns, mvm, nr, ntb, nsr);
  allocate_ver11_arrays(ns, nsr, "PROGRAM COULD NOT ALLOCATE VER11 VARIABLES a",
                        "PROGRAM COULD NOT ALLOCATE VER11 VARIABLES a");

  for (int32_t i = 1; i <= ns; ++i) {
    for (int k = 1; k <= 5; ++k) old.read("SPECIES COLLISION DATA", g.SPECIES_PROPS(k, i));
    old.read("ROTATIONAL DEGREES OF FREEDOM", g.SPECIES_ROT(ROT_DOF, i));
    // A non-rotating species has no more items, the same layout write_gas_block produces.
    if (g.SPECIES_ROT(ROT_DOF, i) <= 0) continue;
    old.read("ROTATIONAL RELAXATION MODEL", g.SPECIES_ROT(ROT_MODEL, i));
    old.read("ROTATIONAL RELAXATION COEFFICIENT", g.SPECIES_ROT_COEF(ROT_COEF_CONSTANT, i));
    if (g.SPECIES_ROT(ROT_MODEL, i) > 0) {
      old.read("ROTATIONAL RELAXATION COEFFICIENT", g.SPECIES_ROT_COEF(ROT_COEF_T, i));
      old.read("ROTATIONAL RELAXATION COEFFICIENT", g.SPECIES_ROT_COEF(ROT_COEF_T2, i));
    }
    // A gas without vibration has no mode count for any species.
    if (mvm <= 0) continue;
    old.read("NUMBER OF VIBRATIONAL MODES", g.SPECIES_VIB_MODES(i));
    // The mode arrays hold the largest number of modes: more would not fit.
    if (g.SPECIES_VIB_MODES(i) > mvm) previous_gas_item_out_of_range("NUMBER OF VIBRATIONAL MODES", i);
    for (int32_t m = 1; m <= g.SPECIES_VIB_MODES(i); ++m) {
      old.read("VIBRATIONAL TEMPERATURE", g.VIB_CHAR_TEMP(m, i));
      old.read("VIBRATIONAL RELAXATION COEFFICIENT", g.VIB_RELAX_COEF(1, m, i));
      old.read("VIBRATIONAL RELAXATION COEFFICIENT", g.VIB_RELAX_COEF(2, m, i));
    }
  }
  // The third-body tables are read only inside the reaction branch, matching the layout written by
  // write_gas_block.
  if (nr > 0) {
    for (int32_t r = 1; r <= nr; ++r) {
      for (int k = 1; k <= 5; ++k) old.read("REACTION CODE", e.REACTION_CODES(k, r));
      for (int k = 1; k <= 5; ++k) old.read("REACTION CONSTANT", e.REACTION_VALUES(k, r));
    }
    for (int32_t tb = 1; tb <= ntb; ++tb)
      for (int32_t s = 1; s <= ns; ++s) old.read("THIRD BODY FACTOR", t.THIRD_BODY_FACTORS(tb, s));
  }
  // Each surface reaction is read as two incident species, six reflected species and one energy.
  for (int32_t k = 1; k <= nsr; ++k) {
    old.read("INCIDENT SPECIES", t.SURF_REACTION_IN(1, k));
    old.read("INCIDENT SPECIES", t.SURF_REACTION_IN(2, k));
    for (int j = 1; j <= 6; ++j) old.read("REFLECTED SPECIES", t.SURF_REACTION_OUT(j, k));
    old.read("SURFACE REACTION ENERGY", t.SURF_REACTION_ENERGY(k));
  }
}

// ---- The custom gas ----

void gas_complexity(bool modify) {
  // Asks for the five gas counts. When modifying, the previous counts are the presets. The dialog
  // repeats until the counts pass the checks.
  constexpr int kDialog = 168, kSpecies = dlg::gas_complexity::species, kModes = dlg::gas_complexity::vib_modes,
                kReactions = dlg::gas_complexity::reactions, kTables = dlg::gas_complexity::third_body_tables,
                kSurface = dlg::gas_complexity::surface_reactions;
  const EditorState& e = EDITOR_STATE;
  load_editor_dialog(kDialog);
  if (modify) {
    kit::dialog_put_int(kSpecies, e.OLD_NUM_SPECIES);
    kit::dialog_put_int(kModes, e.OLD_MAX_VIB_MODES);
    kit::dialog_put_int(kReactions, e.OLD_NUM_REACTIONS);
    kit::dialog_put_int(kTables, e.OLD_NUM_THIRD_BODY_TABLES);
    kit::dialog_put_int(kSurface, e.OLD_NUM_SURFACE_REACTIONS);
  }
  int32_t n[5] = {};
  for (;;) {
    show_and_read_numbers(kSpecies, [&](NumberFields& f) {
      n[0] = f.get_int(kSpecies);
      n[1] = f.get_int(kModes);
      n[2] = f.get_int(kReactions);
      n[3] = f.get_int(kTables);
      n[4] = f.get_int(kSurface);
    });
    // Species must lie in 1 to 100 and the other counts must not be negative. For example, 0
    // species or -1 reactions shows an error and the dialog again.
    if (n[0] < 1 || n[0] > 100) {
      data_error("The number of species must lie in 1 to 100.");
    } else if (n[1] < 0 || n[2] < 0 || n[3] < 0 || n[4] < 0) {
      data_error(
          "The numbers of vibrational modes, reactions, third-body tables and surface reactions cannot be "
          "negative.");
    } else {
      break;
    }
  }
  kit::dialog_unload();
  // The counts reach the gas globals only after acceptance; custom_gas then allocates the arrays
  // with them.
  GAS_SPECIES.NUM_SPECIES = n[0];
  GAS_SPECIES.MAX_VIB_MODES = n[1];
  REACTION_TABLES.NUM_REACTIONS = n[2];
  REACTION_TABLES.NUM_THIRD_BODY_TABLES = n[3];
  REACTION_TABLES.NUM_SURFACE_REACTIONS = n[4];
}

// The previous number of modes of species i that its presets can use.
int32_t previous_modes(int32_t i) {
  // Zero when the previous gas had no vibration or the species did not rotate. Otherwise the count
  // is capped at the previous largest number: a stored count of 3 with a largest of 2 gives 2, so
  // presets stay within the previous mode arrays.
  const EditorState& e = EDITOR_STATE;
  if (e.OLD_MAX_VIB_MODES <= 0 || e.OLD_SPECIES_ROT(ROT_DOF, i) <= 0) return 0;
  return std::min(e.OLD_SPECIES_VIB_MODES(i), e.OLD_MAX_VIB_MODES);
}

// One mode of one species. The previous values are offered only when the species and the mode
// existed in the previous gas.
void vibrational_mode(bool modify, int32_t i, int32_t m) {
  constexpr int kDialog = 170, kTemperature = dlg::vibrational_mode::temperature, kC1 = dlg::vibrational_mode::c1,
                kC2 = dlg::vibrational_mode::c2;
  const EditorState& e = EDITOR_STATE;
  GasSpecies& g = GAS_SPECIES;
  load_editor_dialog(kDialog);
  kit::dialog_put_string(dlg::vibrational_mode::title, " Vib. mode" + format_iw(m, 5) + " of Sp. " + format_iw(i, 5));
  if (modify && i <= e.OLD_NUM_SPECIES && m <= previous_modes(i)) {
    kit::dialog_put_real(kTemperature, e.OLD_VIB_CHAR_TEMP(m, i), kPresetFormat);
    kit::dialog_put_real(kC1, e.OLD_VIB_RELAX_COEF(1, m, i), kPresetFormat);
    kit::dialog_put_real(kC2, e.OLD_VIB_RELAX_COEF(2, m, i), kPresetFormat);
  }
  float v[3] = {};
  show_and_read_numbers(kTemperature, [&](NumberFields& f) {
    v[0] = f.get_real(kTemperature);
    v[1] = f.get_real(kC1);
    v[2] = f.get_real(kC2);
  });
  kit::dialog_unload();
  g.VIB_CHAR_TEMP(m, i) = v[0];
  g.VIB_RELAX_COEF(1, m, i) = v[1];
  g.VIB_RELAX_COEF(2, m, i) = v[2];
}

// One species. Its collision data and rotation are asked first; after acceptance, each of its
// vibrational modes is asked in turn.
void species(bool modify, int32_t i) {
  constexpr int kDialog = 169, kRotation = dlg::species::rotation, kFixed = dlg::species::fixed,
                kPolynomial = dlg::species::polynomial, kCoef1 = dlg::species::coef_1, kCoef2 = dlg::species::coef_2,
                kCoef3 = dlg::species::coef_3, kModes = dlg::species::vib_modes;
  constexpr int kProps[5] = {dlg::species::diameter, dlg::species::ref_temperature, dlg::species::omega,
                             dlg::species::vss_alpha_r, dlg::species::mass};  // the fields of SPECIES_PROPS(1..5)
  const EditorState& e = EDITOR_STATE;
  GasSpecies& g = GAS_SPECIES;
  const int32_t mvm = g.MAX_VIB_MODES;
  // Without vibration in the gas, the mode count is zeroed, so the mode loop at the end runs no
  // dialogs.
  if (mvm == 0) g.SPECIES_VIB_MODES(i) = 0;
  load_editor_dialog(kDialog);
  kit::dialog_put_string(dlg::species::title, "  Definition of Species " + format_iw(i, 5));
  // The fixed-coefficient model is the default; a previous species replaces it by its own model.
  kit::dialog_put_radio(kFixed);
  if (modify && i <= e.OLD_NUM_SPECIES) {
    for (int k = 0; k < 5; ++k) kit::dialog_put_real(kProps[k], e.OLD_SPECIES_PROPS(k + 1, i), kPresetFormat);
    kit::dialog_put_int(kRotation, e.OLD_SPECIES_ROT(ROT_DOF, i));
    if (e.OLD_SPECIES_ROT(ROT_DOF, i) > 0) {
      const bool polynomial = e.OLD_SPECIES_ROT(ROT_MODEL, i) == 1;
      kit::dialog_put_radio(polynomial ? kPolynomial : kFixed);
      kit::dialog_put_real(kCoef1, e.OLD_SPECIES_ROT_COEF(ROT_COEF_CONSTANT, i), kPresetFormat);
      if (polynomial) {
        kit::dialog_put_real(kCoef2, e.OLD_SPECIES_ROT_COEF(ROT_COEF_T, i), kPresetFormat);
        kit::dialog_put_real(kCoef3, e.OLD_SPECIES_ROT_COEF(ROT_COEF_T2, i), kPresetFormat);
      }
    }
    if (mvm > 0) kit::dialog_put_int(kModes, previous_modes(i));
  }
  float props[5] = {}, coef[3] = {};
  int32_t rot = 0, model = 0, modes = 0;
  for (;;) {
    show_and_read_numbers(kProps[0], [&](NumberFields& f) {
      for (int k = 0; k < 5; ++k) props[k] = f.get_real(kProps[k]);
      rot = f.get_int(kRotation);
      if (rot <= 0) return;  // a species without rotation: nothing more is read
      // The second radio button is the polynomial model, stored as model 1; any other choice is
      // model 0.
      model = kit::dialog_get_radio(kFixed) == 2 ? 1 : 0;
      coef[0] = f.get_real(kCoef1);
      if (model == 1) {
        coef[1] = f.get_real(kCoef2);
        coef[2] = f.get_real(kCoef3);
      }
      if (mvm > 0) modes = f.get_int(kModes);
    });
    // Negative rotation is rejected. For a rotating species in a gas with vibration, the mode
    // count must lie in 0 to the gas's largest number.
    if (rot < 0) {
      data_error("The number of rotational degrees of freedom cannot be negative.");
    } else if (rot > 0 && mvm > 0 && (modes < 0 || modes > mvm)) {
      data_error("The number of vibrational modes must lie in 0 to" + format_iw(mvm, 5) +
                 ", the largest number of modes set for the gas.");
    } else {
      break;
    }
  }
  kit::dialog_unload();
  for (int k = 0; k < 5; ++k) g.SPECIES_PROPS(k + 1, i) = props[k];
  g.SPECIES_ROT(ROT_DOF, i) = rot;
  // For a non-rotating species, the model, coefficients and modes are left unchanged;
  // write_gas_block does not write them for such a species.
  if (rot <= 0) return;
  g.SPECIES_ROT(ROT_MODEL, i) = model;
  g.SPECIES_ROT_COEF(ROT_COEF_CONSTANT, i) = coef[0];
  if (model == 1) {
    g.SPECIES_ROT_COEF(ROT_COEF_T, i) = coef[1];
    g.SPECIES_ROT_COEF(ROT_COEF_T2, i) = coef[2];
  }
  if (mvm > 0) g.SPECIES_VIB_MODES(i) = modes;
  // The mode dialogs follow the species dialog, one per mode from 1 to the accepted count.
  for (int32_t m = 1; m <= g.SPECIES_VIB_MODES(i); ++m) vibrational_mode(modify, i, m);
}

// One reaction. The two species, the type fields and five reals are asked. The chosen radio button
// decides which pair or triple of type fields becomes codes 3 to 5.
void reaction(bool modify, int32_t r) {
  constexpr int kDialog = 171, kDissociation = dlg::reaction::dissociation,
                kRecombination = dlg::reaction::recombination, kExchange = dlg::reaction::exchange;
  constexpr int kSpecies1 = dlg::reaction::species_1, kSpecies2 = dlg::reaction::species_2;
  constexpr int kTypeFields[7] = {dlg::reaction::dissociation_1, dlg::reaction::dissociation_2,
                                  dlg::reaction::dissociation_3, dlg::reaction::recombined,
                                  dlg::reaction::third_body,     dlg::reaction::exchange_1,
                                  dlg::reaction::exchange_2};
  constexpr int kValues[5] = {dlg::reaction::internal_dof, dlg::reaction::activation_energy,
                              dlg::reaction::pre_exponential, dlg::reaction::temperature_exponent,
                              dlg::reaction::energy};
  EditorState& e = EDITOR_STATE;
  load_editor_dialog(kDialog);
  kit::dialog_put_string(dlg::reaction::title, "  Reaction " + format_iw(r, 5));
  if (modify && r <= e.OLD_NUM_REACTIONS) {
    kit::dialog_put_int(kSpecies1, e.OLD_REACTION_CODES(1, r));
    kit::dialog_put_int(kSpecies2, e.OLD_REACTION_CODES(2, r));
    const int32_t type = e.OLD_REACTION_CODES(3, r);
    // A previous third code goes to the first dissociation field. Codes 4 and 5 go to the matching
    // fields of all three types, so whichever type is selected shows the previous values.
    kit::dialog_put_int(dlg::reaction::dissociation_1, type);
    for (int field : {dlg::reaction::dissociation_2, dlg::reaction::recombined, dlg::reaction::exchange_1})
      kit::dialog_put_int(field, e.OLD_REACTION_CODES(4, r));
    for (int field : {dlg::reaction::dissociation_3, dlg::reaction::third_body, dlg::reaction::exchange_2})
      kit::dialog_put_int(field, e.OLD_REACTION_CODES(5, r));
    // The sign of the previous third code selects the radio: positive is dissociation, negative
    // recombination and zero exchange.
    kit::dialog_put_radio(type > 0 ? kDissociation : type < 0 ? kRecombination : kExchange);
    for (int k = 0; k < 5; ++k) kit::dialog_put_real(kValues[k], e.OLD_REACTION_VALUES(k + 1, r), kPresetFormat);
  }
  int32_t species1 = 0, species2 = 0, typed[7] = {};
  float values[5] = {};
  int32_t type = 0;
  for (;;) {
    show_and_read_numbers(kDissociation, [&](NumberFields& f) {
      species1 = f.get_int(kSpecies1);
      species2 = f.get_int(kSpecies2);
      for (int k = 0; k < 7; ++k) typed[k] = f.get_int(kTypeFields[k]);
      for (int k = 0; k < 5; ++k) values[k] = f.get_real(kValues[k]);
    });
    // Zero means no type is selected; the error is shown and the dialog repeated.
    type = kit::dialog_get_radio(kDissociation);
    if (type != 0) break;
    data_error("Select the type of the reaction: Dissociation, Recombination or Exchange Reaction.");
  }
  kit::dialog_unload();
  e.REACTION_CODES(1, r) = species1;
  e.REACTION_CODES(2, r) = species2;
  // A dissociation keeps the three typed codes. A recombination always has a third code of -1 and
  // an exchange 0, each followed by its own two fields.
  if (type == 1) {
    e.REACTION_CODES(3, r) = typed[0];
    e.REACTION_CODES(4, r) = typed[1];
    e.REACTION_CODES(5, r) = typed[2];
  } else if (type == 2) {
    e.REACTION_CODES(3, r) = -1;
    e.REACTION_CODES(4, r) = typed[3];
    e.REACTION_CODES(5, r) = typed[4];
  } else {
    e.REACTION_CODES(3, r) = 0;
    e.REACTION_CODES(4, r) = typed[5];
    e.REACTION_CODES(5, r) = typed[6];
  }
  for (int k = 0; k < 5; ++k) e.REACTION_VALUES(k + 1, r) = values[k];
}

// One factor for one species in one table. The previous value is offered only when both the table
// and the species existed before.
void third_body_factor(bool modify, int32_t table, int32_t s) {
  constexpr int kDialog = 172, kFactor = dlg::third_body::probability;
  const EditorState& e = EDITOR_STATE;
  load_editor_dialog(kDialog);
  kit::dialog_put_string(dlg::third_body::title, " For species" + format_iw(s, 5) + " in table " + format_iw(table, 5));
  if (modify && table <= e.OLD_NUM_THIRD_BODY_TABLES && s <= e.OLD_NUM_SPECIES)
    kit::dialog_put_real(kFactor, e.OLD_THIRD_BODY_FACTORS(table, s), kPresetFormat);
  float v = 0.0f;
  show_and_read_numbers(kFactor, [&](NumberFields& f) { v = f.get_real(kFactor); });
  kit::dialog_unload();
  REACTION_TABLES.THIRD_BODY_FACTORS(table, s) = v;
}

// One surface reaction: eight codes (two incident, six reflected) and an energy. The previous
// values are offered only for reactions that existed before.
void surface_reaction(bool modify, int32_t k) {
  constexpr int kDialog = 183, kEnergy = dlg::surface_reaction::energy;
  constexpr int kCodes[8] = {
      dlg::surface_reaction::incident_1,  dlg::surface_reaction::incident_2,  dlg::surface_reaction::reflected_1,
      dlg::surface_reaction::reflected_2, dlg::surface_reaction::reflected_3, dlg::surface_reaction::reflected_4,
      dlg::surface_reaction::reflected_5, dlg::surface_reaction::reflected_6};  // 2 incident, 6 reflected
  const EditorState& e = EDITOR_STATE;
  ReactionTables& t = REACTION_TABLES;
  load_editor_dialog(kDialog);
  kit::dialog_put_string(dlg::surface_reaction::title, "  Reaction " + format_iw(k, 5));
  if (modify && k <= e.OLD_NUM_SURFACE_REACTIONS) {
    kit::dialog_put_real(kEnergy, e.OLD_SURF_REACTION_ENERGY(k), kPresetFormat);
    for (int j = 0; j < 2; ++j) kit::dialog_put_int(kCodes[j], e.OLD_SURF_REACTION_IN(j + 1, k));
    for (int j = 0; j < 6; ++j) kit::dialog_put_int(kCodes[j + 2], e.OLD_SURF_REACTION_OUT(j + 1, k));
  }
  int32_t codes[8] = {};
  float energy = 0.0f;
  show_and_read_numbers(kCodes[0], [&](NumberFields& f) {
    for (int j = 0; j < 8; ++j) codes[j] = f.get_int(kCodes[j]);
    energy = f.get_real(kEnergy);
  });
  kit::dialog_unload();
  for (int j = 0; j < 2; ++j) t.SURF_REACTION_IN(j + 1, k) = codes[j];
  for (int j = 0; j < 6; ++j) t.SURF_REACTION_OUT(j + 1, k) = codes[j + 2];
  t.SURF_REACTION_ENERGY(k) = energy;
}

// `had_previous`: the previous gas was read into the gas arrays at the start of the step.
void custom_gas(bool had_previous) {
  const bool modify = EDITOR_STATE.EDIT_MODE == 2;
  if (had_previous) {
    // Runs while the arrays still hold the previous gas read at the start of the step, that is
    // before they are released.
    if (modify) copy_gas_to_old();
    release_gas_arrays();
  }
  gas_complexity(modify);
  const GasSpecies& g = GAS_SPECIES;
  const ReactionTables& t = REACTION_TABLES;
  // The arrays are sized with the counts just accepted in the complexity dialog.
  allocate_gas_arrays(g.NUM_SPECIES, g.MAX_VIB_MODES, t.NUM_REACTIONS, t.NUM_THIRD_BODY_TABLES,
                      t.NUM_SURFACE_REACTIONS);
  // The VER11 arrays are released only when read_previous_gas has allocated them.
  if (had_previous) release_ver11_arrays();
  allocate_ver11_arrays(g.NUM_SPECIES, t.NUM_SURFACE_REACTIONS, "PROGRAM COULD NOT ALLOCATE VER11 VARIABLE INPUT b",
                        "PROGRAM COULD NOT ALLOCATE VER11 VARIABLE INPUT bb");

  for (int32_t i = 1; i <= g.NUM_SPECIES; ++i) species(modify, i);
  // The dialog order is species, then reactions with their third-body tables, then surface
  // reactions. Tables are asked only when there are reactions.
  if (t.NUM_REACTIONS > 0) {
    for (int32_t r = 1; r <= t.NUM_REACTIONS; ++r) reaction(modify, r);
    for (int32_t table = 1; table <= t.NUM_THIRD_BODY_TABLES; ++table)
      for (int32_t s = 1; s <= g.NUM_SPECIES; ++s) third_body_factor(modify, table, s);
  }
  for (int32_t k = 1; k <= t.NUM_SURFACE_REACTIONS; ++k) surface_reaction(modify, k);
}

}  // namespace

void composition_step(EditorPass& pass) {
  constexpr int kDialog = 165, kRetain = dlg::composition::retain, kCustom = dlg::composition::custom;
  EditorState& e = EDITOR_STATE;
  load_editor_dialog(kDialog);
  // Custom is the default choice. Retaining is disabled unless a previous data set is being
  // modified.
  kit::dialog_put_radio(kCustom);
  if (e.EDIT_MODE != 2) kit::dialog_field_state(kRetain, kit::kFieldDisabled);
  // The radio number less one: 0 retains the previous gas, 1 defines a custom gas and 2 to 6 pick
  // a built-in gas. The fourth radio, for example, gives choice 3.
  e.COMPOSITION_CHOICE = show_editor_radio_dialog(kRetain) - 1;

  const bool had_previous = e.EDIT_MODE == 2;
  // The previous gas is read before the choice is acted on, so a retained gas is in place and a
  // custom gas can offer its values as presets.
  if (had_previous) read_previous_gas(pass);
  if (e.COMPOSITION_CHOICE == 1)
    custom_gas(had_previous);
  else if (e.COMPOSITION_CHOICE >= 2)
    SET_GAS_PRESET(e.COMPOSITION_CHOICE);
  // Whichever gas was set up, it is written to the scratch file in the same layout.
  write_gas_block(pass.scratch);
}

// Writes the current gas in the layout copy_gas in final_copy.cpp reads. The counts come first and
// decide which items follow.
void write_gas_block(ScratchFile& scratch) {
  const GasSpecies& g = GAS_SPECIES;
  const ReactionTables& t = REACTION_TABLES;
  const EditorState& e = EDITOR_STATE;
  const int32_t ns = g.NUM_SPECIES, mvm = g.MAX_VIB_MODES, nr = t.NUM_REACTIONS;
  scratch.append(ns);
  scratch.append(mvm);
  scratch.append(nr);
  // The table count is written only with reactions, as read_previous_gas and copy_gas expect.
  if (nr > 0) scratch.append(t.NUM_THIRD_BODY_TABLES);
  scratch.append(t.NUM_SURFACE_REACTIONS);
  for (int32_t i = 1; i <= ns; ++i) {
    for (int k = 1; k <= 5; ++k) scratch.append(g.SPECIES_PROPS(k, i));
    const int32_t rot = g.SPECIES_ROT(ROT_DOF, i);
    scratch.append(rot);
    if (rot <= 0) continue;
    scratch.append(g.SPECIES_ROT(ROT_MODEL, i));
    scratch.append(g.SPECIES_ROT_COEF(ROT_COEF_CONSTANT, i));
    // Only model 1 writes the two extra coefficients.
    if (g.SPECIES_ROT(ROT_MODEL, i) == 1) {
      scratch.append(g.SPECIES_ROT_COEF(ROT_COEF_T, i));
      scratch.append(g.SPECIES_ROT_COEF(ROT_COEF_T2, i));
    }
    // Mode counts and mode data are written only when the gas has vibration.
    if (mvm <= 0) continue;
    scratch.append(g.SPECIES_VIB_MODES(i));
    for (int32_t m = 1; m <= g.SPECIES_VIB_MODES(i); ++m) {
      scratch.append(g.VIB_CHAR_TEMP(m, i));
      scratch.append(g.VIB_RELAX_COEF(1, m, i));
      scratch.append(g.VIB_RELAX_COEF(2, m, i));
    }
  }
  if (nr > 0) {
    for (int32_t r = 1; r <= nr; ++r) {
      for (int k = 1; k <= 5; ++k) scratch.append(e.REACTION_CODES(k, r));
      for (int k = 1; k <= 5; ++k) scratch.append(e.REACTION_VALUES(k, r));
    }
    for (int32_t table = 1; table <= t.NUM_THIRD_BODY_TABLES; ++table)
      for (int32_t s = 1; s <= ns; ++s) scratch.append(t.THIRD_BODY_FACTORS(table, s));
  }
  for (int32_t k = 1; k <= t.NUM_SURFACE_REACTIONS; ++k) {
    scratch.append(t.SURF_REACTION_IN(1, k));
    scratch.append(t.SURF_REACTION_IN(2, k));
    for (int j = 1; j <= 6; ++j) scratch.append(t.SURF_REACTION_OUT(j, k));
    scratch.append(t.SURF_REACTION_ENERGY(k));
  }
}
