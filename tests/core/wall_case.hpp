// Solid walls for the core tests, set into the records as the data set reader and the surface
// set-up leave them: line intervals with their unit normals, all of surface 1, each its own solid
// interval of solid group 1, with the sums of the surface samples allocated. The interaction is
// diffuse and fully accommodated at the wall temperature given, with no specular fraction, no
// adsorption and no surface reactions; tests change the entries they need.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "data/surface_data.hpp"
#include "geometry/geometry.hpp"
#include "tests/geometry/cell_grid.hpp"

// `reactions` surface reactions are allocated (their tables empty).
inline void set_solid_walls(const std::vector<cell_grid::Line>& lines, float tw, int32_t reactions = 0) {
  cell_grid::set_lines(lines);
  Geometry& g = GEOMETRY;
  const int32_t nl = g.NUM_LINES;
  const int32_t ns = GAS_SPECIES.NUM_SPECIES;
  g.POINT_SURFACE.allocate(g.TOTAL_POINTS);
  g.POINT_SURFACE.fill(1);
  for (int32_t L = 1; L <= nl; ++L) {
    const float len = std::sqrt(g.LINE_REAL(1, L) * g.LINE_REAL(1, L) + g.LINE_REAL(2, L) * g.LINE_REAL(2, L));
    g.LINE_REAL(4, L) = len;
    g.LINE_REAL(5, L) = g.LINE_REAL(1, L) / len;
    g.LINE_REAL(6, L) = g.LINE_REAL(2, L) / len;
  }
  g.SOLID_GROUP.allocate(3, 1);

  SurfaceData& s = SURFACE_DATA;
  s.NUM_SURFACES = 1;
  s.NUM_SOLID_GROUPS = 1;
  s.NUM_SOLID_INTERVALS = nl;
  s.SOLID_INTERVAL_PROPS.allocate(5, nl);
  s.SOLID_INTERVAL_CODES.allocate(2, nl);
  s.SOLID_SPECIES_PROPS.allocate(9, ns, nl);
  ReactionTables& rt = REACTION_TABLES;
  rt.NUM_SURFACE_REACTIONS = reactions;
  rt.DIM_SURFACE_REACTIONS = reactions > 0 ? reactions : 1;
  const int32_t dsr = rt.DIM_SURFACE_REACTIONS;
  s.SURF_REACTION_PROB.allocate(dsr, nl);
  rt.SURF_REACTION_IN.allocate(2, dsr);
  rt.SURF_REACTION_OUT.allocate(6, dsr);
  rt.SURF_REACTION_ENERGY.allocate(dsr);
  rt.SURF_REACTION_SPECIES.allocate(ns);
  rt.SURF_REACTION_LIST.allocate(dsr, ns);
  for (int32_t M = 1; M <= nl; ++M) {
    s.SOLID_INTERVAL_PROPS(1, M) = tw;
    s.SOLID_INTERVAL_PROPS(5, M) = tw;
    s.SOLID_INTERVAL_CODES(1, M) = M;
    s.SOLID_INTERVAL_CODES(2, M) = 1;
    for (int32_t L = 1; L <= ns; ++L) {
      s.SOLID_SPECIES_PROPS(4, L, M) = -1.0f;  // diffuse
      for (int k = 5; k <= 8; ++k) s.SOLID_SPECIES_PROPS(k, L, M) = 1.0f;
    }
  }

  Samples& smp = SAMPLES;
  smp.SURFACE_SAMPLE.allocate(Dim(0, 8), nl, ns, 2);
  smp.SURFACE_SAMPLE_B.allocate(6, nl);
  smp.SURFACE_SAMPLE_C.allocate(2, nl);
  smp.GROUP_SAMPLE.allocate(2, 1);
  smp.SURFACE_FORCE_SAMPLE.allocate(4, 1, 2);
  smp.SURF_REACTION_COUNT.allocate(dsr);
}
