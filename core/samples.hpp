// SAMPLES: the sums sampled during a run.
#pragma once

#include "common/array.hpp"
#include "common/records.hpp"

struct Samples {
  Array<double, 1> REACTION_COUNT;       // (DR) events of each gas reaction since the last reset
  Array<double, 1> SURF_REACTION_COUNT;  // (DSR) events of each surface reaction

  // Surface sums: (0:8, NUM_LINES, NUM_SPECIES, 2) per line interval and species, last index
  // 1 incident and 2 reflected molecules; (6, NUM_LINES); (2, NUM_LINES); (2, NUM_SOLID_GROUPS);
  // (4, NUM_SURFACES).
  Array4<double> SURFACE_SAMPLE;
  Array2<double> SURFACE_SAMPLE_B;
  Array2<double> SURFACE_SAMPLE_C;
  Array2<double> GROUP_SAMPLE;
  Array2<double> SURFACE_FORCE_SAMPLE;

  // Flowfield sums per sampling cell: CS (0:8 + MAX_VIB_MODES, SAMPLING_CELL_CAPACITY,
  // NUM_SPECIES) per species, and the collisions, the molecules and the collision separations.
  Array3<double> CS;
  Array1<double> CELL_COLL_COUNT;
  Array1<double> CELL_MOL_COUNT;
  Array1<double> CELL_COLL_SEPARATION;

  void reset() { *this = Samples(); }
  bool operator==(const Samples&) const = default;
};

inline Samples SAMPLES;
inline const RecordRegistration SAMPLES_RECORD = register_record<SAMPLES>("SAMPLES");
