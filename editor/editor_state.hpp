// EDITOR_STATE: the state of one call of the data set editor.
//
// The mode and the version of the previous data set, the values of the pass that later steps
// and the copy test, the previous data set's values kept for presets, and the counters of the
// surface summary that the scratch file does not hold. Lengths in metres, whatever the units of
// data entry.
#pragma once

#include <cstdint>

#include "common/array.hpp"
#include "common/records.hpp"

struct EditorState {
  // 1 generate new data, 2 modify the existing data set, 3 new run with the existing data set.
  // The end of the previous data set lowers 2 to 1; a review pass sets 2.
  int32_t EDIT_MODE = 0;
  // Version n.m of the previous data set, read at the start of a modify pass.
  int32_t OLD_DATA_VERSION_MAJOR = 0;
  int32_t OLD_DATA_VERSION_MINOR = 0;

  // ---- Values of the pass ----
  int32_t PASS_FLOW_TYPE = 0;  // 0 plane, 1 axially symmetric
  int32_t PASS_WEIGHTING = 0;  // 0 none, 1 radial weighting factors (axially symmetric only)
  float PASS_X_MIN = 0.0f, PASS_X_MAX = 0.0f, PASS_Y_MIN = 0.0f, PASS_Y_MAX = 0.0f;
  float PASS_FLOW_FRACTION = 0.0f;
  float PASS_DENSITY_RATIO = 0.0f;

  // ---- The previous data set, for presets (kept from pass to pass of one call) ----
  int32_t OLD_MEGABYTES_TARGET = 0;
  int32_t OLD_FLOW_TYPE = 0;
  int32_t OLD_WEIGHTING = 0;
  float OLD_X_MIN = 0.0f, OLD_X_MAX = 0.0f, OLD_Y_MIN = 0.0f, OLD_Y_MAX = 0.0f;
  float OLD_FLOW_FRACTION = 0.0f;
  float OLD_DENSITY_RATIO = 0.0f;

  // ---- The gas and the stream ----
  // The choice of dialog 165 minus one: 0 retain, 1 custom, 2 Ideal Air, 3 Argon, 4 Hard Sphere
  // Gas, 5 Real Air with Reactions, 6 Martian Atmosphere.
  int32_t COMPOSITION_CHOICE = 0;
  // The five counts of the previous gas (the table count 0 when it has no reactions).
  int32_t OLD_NUM_SPECIES = 0, OLD_MAX_VIB_MODES = 0, OLD_NUM_REACTIONS = 0;
  int32_t OLD_NUM_THIRD_BODY_TABLES = 0, OLD_NUM_SURFACE_REACTIONS = 0;
  // The gas reactions as the data set file holds them, (5, NR) each: codes (species 1, species
  // 2, type: > 0 dissociation (its first product), -1 recombination, 0 exchange, then the type's
  // two further codes) and values (contributing internal degrees of freedom, activation energy
  // J, 1.E10 x pre-exponential parameter, temperature exponent, energy input to the gas J).
  Array<int32_t, 2> REACTION_CODES;
  Array<float, 2> REACTION_VALUES;
  // Copies of the previous gas, the presets of a custom gas in a modify pass; shapes as the gas
  // arrays, with the previous counts.
  Array<float, 2> OLD_SPECIES_PROPS, OLD_SPECIES_ROT_COEF;
  Array<int32_t, 2> OLD_SPECIES_ROT;
  Array<int32_t, 1> OLD_SPECIES_VIB_MODES;
  Array<float, 2> OLD_VIB_CHAR_TEMP;
  Array<float, 3> OLD_VIB_RELAX_COEF;
  Array<float, 2> OLD_THIRD_BODY_FACTORS;
  Array<int32_t, 2> OLD_REACTION_CODES;
  Array<float, 2> OLD_REACTION_VALUES;
  Array<int32_t, 2> OLD_SURF_REACTION_IN, OLD_SURF_REACTION_OUT;
  Array<float, 1> OLD_SURF_REACTION_ENERGY;
  // Species fractions (NS): the previous data set's (presets), those entered, and a copy of the
  // stream's (the presets of the entry intervals).
  Array<float, 1> FRACTION_DEFAULTS, FRACTION_ENTERED, STREAM_FRACTION_COPY;
  // The species-dependent work values of the interval groups: 21 reals and 3 integers per
  // species, 3 reals per surface reaction.
  Array<float, 2> VER11_REALS;       // (21, NS)
  Array<int32_t, 2> VER11_INTEGERS;  // (3, NS)
  Array<float, 2> VER11_SURFACE;     // (3, NSR)
  // The previous stream (SI units).
  float OLD_FND = 0.0f, OLD_STREAM_TEMPERATURE = 0.0f, OLD_STREAM_VIB_TEMPERATURE = 0.0f;
  float OLD_STREAM_VELOCITY_X = 0.0f, OLD_STREAM_VELOCITY_Y = 0.0f, OLD_STREAM_VELOCITY_Z = 0.0f;

  // ---- The surface summary, counted by the surface steps and written by the copy ----
  Array<int32_t, 1> NPOINT;            // points of each surface: 1 + the intervals of its segments
  int32_t EDITOR_MAX_POINTS = 0;       // the largest NPOINT, at least 1
  int32_t EDITOR_SOLID_GROUPS = 0;     // groups of type 1 or 2
  int32_t EDITOR_SOLID_INTERVALS = 0;  // intervals of those groups
  int32_t EDITOR_ENTRY_ELEMENTS = 0;   // intervals of the groups of type 3 or 4

  // ---- Surfaces, interval groups, sides and computational variables ----
  // Surfaces of the previous data set still available in a modify pass (0 with new data).
  int32_t OLD_SURFACES_LEFT = 0;
  // The last solid group (temperature as stored, negative for an adiabatic wall), kept over the
  // passes of one call, and the emissivity last read from a wall dialog.
  float LAST_WALL_TEMPERATURE = 0.0f, LAST_WALL_EMISSIVITY = 0.0f;
  float LAST_WALL_VELOCITY = 0.0f, LAST_WALL_SECOND_VELOCITY = 0.0f;
  float LAST_EMISSIVITY_READ = 0.0f;
  // The last specified entry group of the pass (its fractions are STREAM_FRACTION_COPY); each
  // pass starts them from the main stream.
  float LAST_ENTRY_VELOCITY = 0.0f, LAST_ENTRY_TEMPERATURE = 0.0f, LAST_ENTRY_DENSITY = 0.0f;
  // The previous sides, separation and secondary stream (SI units); fractions by previous species.
  int32_t OLD_SIDE_CODES[4] = {};
  float OLD_MOVING_WALL_SPEED = 0.0f;
  int32_t OLD_INITIAL_STATE = 0, OLD_FILE_MOLECULES = 0, OLD_SECONDARY_STREAM = 0;
  float OLD_SEPARATION_COORD = 0.0f;
  float OLD_SECONDARY_DENSITY = 0.0f, OLD_SECONDARY_TEMPERATURE = 0.0f;
  float OLD_SECONDARY_VELOCITY_X = 0.0f, OLD_SECONDARY_VELOCITY_Y = 0.0f;
  Array<float, 1> OLD_SECONDARY_FRACTION;
  // The previous computational variables.
  int32_t OLD_STEADY_FLOW = 0, OLD_CUSTOM_PARAMETERS = 0;
  float OLD_RWF = 0.0f, OLD_DIVISION_FACTOR = 0.0f;
  int32_t OLD_ELEMENTS_PER_DIVISION = 0;
  float OLD_MOLECULE_FACTOR = 0.0f;
  int32_t OLD_MOVES_PER_COLLISION_TIME = 0, OLD_MOVES_PER_TRANSIT_TIME = 0;
  float OLD_SAMPLING_INTERVAL_FACTOR = 0.0f, OLD_OUTPUT_INTERVAL_FACTOR = 0.0f;
  float OLD_TIME_AVERAGE_FRACTION = 0.0f, OLD_DELAY_BUFFER_FACTOR = 0.0f;
  int32_t OLD_CONTINUOUS_INDEXING = 0, OLD_NEAREST_NEIGHBOR_OPTION = 0;

  void reset() { *this = EditorState(); }
  bool operator==(const EditorState&) const = default;
};

inline EditorState EDITOR_STATE;
inline const RecordRegistration EDITOR_STATE_RECORD = register_record<EDITOR_STATE>("EDITOR_STATE");
