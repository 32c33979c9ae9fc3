// SAMPLES: the sums sampled during a run, the properties derived from them at each output
// interval, and the history of the molecule number.
#pragma once

#include <cstdint>

#include "common/array.hpp"
#include "common/records.hpp"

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
