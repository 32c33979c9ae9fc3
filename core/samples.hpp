// SAMPLES: the sums sampled during a run. The members below are the reaction counters, which
// the data set reader allocates once the reaction counts are known.
#pragma once

#include "common/array.hpp"

struct Samples {
  Array<double, 1> REACTION_COUNT;       // (DR) events of each gas reaction since the last reset
  Array<double, 1> SURF_REACTION_COUNT;  // (DSR) events of each surface reaction

  void reset() { *this = Samples(); }
};

inline Samples SAMPLES;
