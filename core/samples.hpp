// SAMPLES: the sums sampled during a run, the properties derived from them at each output
// interval, and the history of the molecule number.
#pragma once

#include <cstdint>
#include <optional>

#include "common/array.hpp"
#include "common/records.hpp"

// The first subscript of CS, the flowfield sums of one species in one sampling cell: molecules,
// weighted molecules (radial weighting), and weighted sums of the velocity components, of their
// squares, of the rotational energy and, from CS_ROT_ENERGY + 1, of each vibrational mode's
// energy.
enum CellSum : int32_t {
  CS_COUNT = 0,
  CS_WEIGHT = 1,
  CS_U = 2,
  CS_V = 3,
  CS_W = 4,
  CS_UU = 5,
  CS_VV = 6,
  CS_WW = 7,
  CS_ROT_ENERGY = 8,
};

// The first subscript of CELL_PROPS, the gas properties of a sampling cell (SI units).
enum CellProp : int32_t {
  CP_SAMPLED = 0,  // molecules sampled
  CP_X = 1,        // position of the cell's centre
  CP_Y = 2,
  CP_NUMBER_DENSITY = 3,
  CP_DENSITY = 4,
  CP_U = 5,  // mass average velocity
  CP_V = 6,
  CP_W = 7,
  CP_TRANS_TEMP = 8,
  CP_ROT_TEMP = 9,
  CP_VIB_TEMP = 10,
  CP_TEMP = 11,  // overall temperature
  CP_MACH = 12,
  CP_MOLS_PER_SAMPLE = 13,  // simulated molecules per sample
  CP_COLL_TIME = 14,        // mean collision time
  CP_MFP = 15,              // mean free path
  CP_MCS_MFP = 16,          // mean collision separation over the mean free path
  CP_SPEED = 17,
  CP_ANGLE = 18,  // flow angle, degrees
  CP_PRESSURE = 19,
  CP_TEMP_X = 20,  // temperatures of the x, y, z motion
  CP_TEMP_Y = 21,
  CP_TEMP_Z = 22,
  CP_NONEQ = 23,  // the chosen non-equilibrium measure
};

// The first subscript of CELL_SPECIES_PROPS, the properties of one species in a sampling cell.
enum CellSpeciesProp : int32_t {
  CSP_SAMPLED = 0,  // molecules sampled
  CSP_PERCENT = 1,  // percentage by weighted number
  CSP_TEMP_X = 2,   // temperatures of the x, y, z motion
  CSP_TEMP_Y = 3,
  CSP_TEMP_Z = 4,
  CSP_TRANS_TEMP = 5,
  CSP_ROT_TEMP = 6,
  CSP_VIB_TEMP = 7,
  CSP_TEMP = 8,         // overall temperature
  CSP_DIFFUSION_U = 9,  // diffusion velocity
  CSP_DIFFUSION_V = 10,
  CSP_DIFFUSION_W = 11,
};

struct Samples {
  Array<double, 1> REACTION_COUNT;       // (DR) events of each gas reaction since the last reset
  Array<double, 1> SURF_REACTION_COUNT;  // (DSR) events of each surface reaction

  // Surface sums: (0:8, NUM_LINES, NUM_SPECIES, 2) per line interval and species, last index
  // 1 incident and 2 reflected molecules; (6, NUM_LINES); (2, NUM_LINES); (2, NUM_SOLID_GROUPS);
  // (4, NUM_SURFACES, 2), the force sums of each surface in two layers (the first is the one
  // the surface interaction sums and KYBO's restart set carries; the console program's restart
  // set carries both).
  Array4<double> SURFACE_SAMPLE;
  Array2<double> SURFACE_SAMPLE_B;
  Array2<double> SURFACE_SAMPLE_C;
  Array2<double> GROUP_SAMPLE;
  Array3<double> SURFACE_FORCE_SAMPLE;

  // Flowfield sums per sampling cell: CS (0:8 + MAX_VIB_MODES, SAMPLING_CELL_CAPACITY,
  // NUM_SPECIES) per species, and the collisions, the molecules and the collision separations.
  Array3<double> CS;
  Array1<double> CELL_COLL_COUNT;
  Array1<double> CELL_MOL_COUNT;
  Array1<double> CELL_COLL_SEPARATION;
  Array2<double> COLLISION_PAIR_COUNT;  // (NS, NS) collisions of each species pair

  // Properties derived from the sums at each output interval (not sums; a reset leaves them):
  // per sampling cell (0:23, SAMPLING_CELL_CAPACITY), per cell and species (0:11,
  // SAMPLING_CELL_CAPACITY, NUM_SPECIES), per line interval of each surface (0:32 + NUM_SPECIES,
  // NUM_SURFACES, MAX_SURFACE_LINES).
  Array2<float> CELL_PROPS;
  Array3<float> CELL_SPECIES_PROPS;
  Array3<float> SURFACE_PLOT_DATA;

  // The current sample: samples taken since the last reset, and the flow time (internal) and
  // the molecule number at that reset.
  int32_t SAMPLE_COUNT = 0;
  float SAMPLE_START_TIME = 0.0f;
  int32_t SAMPLE_START_NM = 0;
  // The flow time (internal) up to which SURFACE_FORCE_SAMPLE holds the impulse given to the
  // surfaces, while that is not TIME: the time-step loop advances TIME before the step's move
  // adds the step's impulse, so from the advance to the end of the move the sums hold the time
  // before the step. Empty otherwise: the sums hold TIME. No restart set carries it, as none is
  // written within a step.
  std::optional<double> SURFACE_FORCE_TIME;

  // Ring of the last 200 (flow time, molecule number) pairs, one per sample, for the history
  // display; NM_HISTORY_INDEX is the entry the next sample fills (1 to 200). A reset of the
  // sample leaves both alone.
  static constexpr int32_t NM_HISTORY_LENGTH = 200;
  Array2<float> NM_HISTORY;
  int32_t NM_HISTORY_INDEX = 0;

  Samples() { NM_HISTORY.allocate(2, NM_HISTORY_LENGTH); }
  void reset() { *this = Samples(); }
  bool operator==(const Samples&) const = default;
};

inline Samples SAMPLES;
inline const RecordRegistration SAMPLES_RECORD = register_record<SAMPLES>("SAMPLES");
