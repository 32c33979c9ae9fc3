// Small gases and streams for the core tests, set into the case records as the data set reader
// and the geometry set-up leave them, on the records of a fresh process.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "common/diag_log.hpp"
#include "common/random.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/case_records.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"
#include "kit/session.hpp"

struct TestSpecies {
  float diameter, tref, omega, inv_alpha, mass;
  int32_t rot = 0, rot_model = 0;
  float rot_coef[3] = {0.0f, 0.0f, 0.0f};
  float fraction = 1.0f, secondary_fraction = 0.0f;
};

// Argon, the variable-hard-sphere values of the textbook.
inline TestSpecies argon() { return {4.17E-10f, 273.0f, 0.81f, 1.0f, 6.63E-26f}; }

// The species with the arrays the reader allocates for them (no vibration).
inline void set_species(const std::vector<TestSpecies>& species) {
  GasSpecies& g = GAS_SPECIES;
  const int32_t ns = static_cast<int32_t>(species.size());
  g.NUM_SPECIES = ns;
  g.SPECIES_PAIR_PROPS.allocate(10, ns, ns);
  g.SPECIES_PROPS.allocate(5, ns);
  g.STREAM_FRACTION.allocate(ns);
  g.SECONDARY_FRACTION.allocate(ns);
  g.SPECIES_ROT.allocate(2, ns);
  g.SPECIES_ROT_COEF.allocate(3, ns);
  g.SPECIES_VIB_MODES.allocate(ns);
  for (int32_t L = 1; L <= ns; ++L) {
    const TestSpecies& s = species[L - 1];
    g.SPECIES_PROPS(1, L) = s.diameter;
    g.SPECIES_PROPS(2, L) = s.tref;
    g.SPECIES_PROPS(3, L) = s.omega;
    g.SPECIES_PROPS(4, L) = s.inv_alpha;
    g.SPECIES_PROPS(5, L) = s.mass;
    g.SPECIES_ROT(1, L) = s.rot;
    g.SPECIES_ROT(2, L) = s.rot_model;
    for (int k = 1; k <= 3; ++k) g.SPECIES_ROT_COEF(k, L) = s.rot_coef[k - 1];
    g.STREAM_FRACTION(L) = s.fraction;
    g.SECONDARY_FRACTION(L) = s.secondary_fraction;
  }
  REACTION_TABLES.DIM_REACTIONS = 1;
}

// A plane flow region of 2 by 1 internal units holding the stream (n, T, u, v), scale factor S,
// FNUM 1E12.
inline void set_stream(float n, float t, float u = 0.0f, float v = 0.0f, float scale = 1.0f) {
  DataSet& d = DATA_SET;
  d.X_MIN = 0.0f, d.X_MAX = 2.0f, d.Y_MIN = 0.0f, d.Y_MAX = 1.0f;
  d.SCALE_FACTOR = scale;
  d.FND = n;
  d.STREAM_TEMPERATURE = t;
  d.STREAM_VELOCITY_X = u;
  d.STREAM_VELOCITY_Y = v;
  MOLECULES.FNUM = 1.0E12f;
}

struct TestSideEntry {
  int32_t side;
  float x1, y1, x2, y2;
};

// The four sides of the 2 by 1 rectangle, each one entry interval, walked as the geometry walks
// them (the flow on the right).
inline std::vector<TestSideEntry> four_sides() {
  return {{1, 0.0f, 0.0f, 0.0f, 1.0f},
          {2, 2.0f, 1.0f, 2.0f, 0.0f},
          {3, 2.0f, 0.0f, 0.0f, 0.0f},
          {4, 0.0f, 1.0f, 2.0f, 1.0f}};
}

inline void set_side_entries(const std::vector<TestSideEntry>& entries) {
  Geometry& g = GEOMETRY;
  const int32_t ne = static_cast<int32_t>(entries.size());
  g.NUM_SIDE_ENTRIES = ne;
  g.ENTR.allocate(10, ne);
  g.ENTRY_SIDE_FLAG.allocate(ne);
  for (int32_t N = 1; N <= ne; ++N) {
    const TestSideEntry& e = entries[N - 1];
    g.ENTRY_SIDE_FLAG(N) = e.side;
    g.ENTR(1, N) = e.x1, g.ENTR(2, N) = e.y1, g.ENTR(3, N) = e.x2, g.ENTR(4, N) = e.y2;
  }
}

// Most probable speed sqrt(2kT/m) in 8-byte arithmetic, for expected values.
inline double most_probable_speed(double t, double m) { return std::sqrt(2 * 1.3806E-23 * t / m); }
