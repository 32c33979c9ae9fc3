// Small cases for the geometry tests, set into the case records as the data set reader leaves
// them: limits, division counts, the surfaces as point chains, every interval of a surface a
// solid interval of the surface's own group.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "common/diag_log.hpp"
#include "core/samples.hpp"
#include "data/case_records.hpp"
#include "data/data_set.hpp"
#include "data/demo_cases.hpp"
#include "data/gas_species.hpp"
#include "data/read_data.hpp"
#include "data/surface_data.hpp"
#include "geometry/cells.hpp"
#include "geometry/divisions.hpp"
#include "geometry/geometry.hpp"
#include "geometry/surfaces.hpp"
#include "kit/session.hpp"
#include "output/display_state.hpp"

struct TestSurface {
  std::vector<std::pair<float, float>> points;
  float emissivity = 0.0f;
};

struct TestCase {
  float x_min = 0.0f, x_max = 1.0f, y_min = 0.0f, y_max = 1.0f;
  int nxd = 4, nyd = 4, epd = 10;
  int flow_geometry = 0, radial_weighting = 0;
  std::array<int, 4> side_codes{2, 2, 2, 2};
  std::vector<TestSurface> surfaces;
};

inline void reset_records() {
  reset_all_records();
}

inline void load_case(const TestCase& t) {
  reset_records();
  DataSet& d = DATA_SET;
  d.X_MIN = t.x_min, d.X_MAX = t.x_max, d.Y_MIN = t.y_min, d.Y_MAX = t.y_max;
  d.SCALE_FACTOR = 1.0f;
  d.STREAM_TEMPERATURE = 300.0f;
  d.FLOW_GEOMETRY = t.flow_geometry;
  d.RADIAL_WEIGHTING = t.radial_weighting;
  d.SIDE_CODE.allocate(4);
  for (int s = 1; s <= 4; ++s) d.SIDE_CODE(s) = t.side_codes[s - 1];
  GAS_SPECIES.NUM_SPECIES = 1;

  Geometry& g = GEOMETRY;
  g.NUM_X_DIVISIONS = t.nxd, g.NUM_Y_DIVISIONS = t.nyd;
  g.ELEMENTS_PER_DIVISION_X = g.ELEMENTS_PER_DIVISION_Y = t.epd;

  SurfaceData& s = SURFACE_DATA;
  const int nsurf = static_cast<int>(t.surfaces.size());
  s.NUM_SURFACES = nsurf;
  if (nsurf == 0) return;
  int msp = 0, nl = 0;
  for (const TestSurface& ts : t.surfaces) {
    msp = std::max(msp, static_cast<int>(ts.points.size()));
    nl += static_cast<int>(ts.points.size()) - 1;
  }
  s.MAX_SURFACE_POINTS = msp;
  s.NUM_SOLID_GROUPS = nsurf;
  s.NUM_SOLID_INTERVALS = nl;
  s.SURFACE_POINT_COUNT.allocate(nsurf);
  s.SURFACE_INFO.allocate(3, nsurf);
  s.XSI.allocate(msp, nsurf);
  s.YSI.allocate(msp, nsurf);
  s.SOLID_INTERVAL_CODES.allocate(2, nl);
  s.SOLID_INTERVAL_PROPS.allocate(5, nl);
  g.SURFACE_LINES.allocate(2, nsurf);
  g.LINE_INT.allocate(5, nl);
  g.LINE_REAL.allocate(8, nl);
  int line = 0;
  for (int n = 1; n <= nsurf; ++n) {
    const TestSurface& ts = t.surfaces[n - 1];
    s.SURFACE_POINT_COUNT(n) = static_cast<int>(ts.points.size());
    s.SURFACE_INFO(3, n) = 1;
    for (size_t i = 0; i < ts.points.size(); ++i) {
      s.XSI(i + 1, n) = ts.points[i].first;
      s.YSI(i + 1, n) = ts.points[i].second;
    }
    for (size_t i = 1; i < ts.points.size(); ++i) {
      ++line;
      g.LINE_INT(4, line) = line;
      s.SOLID_INTERVAL_CODES(1, line) = line;
      s.SOLID_INTERVAL_CODES(2, line) = n;
      s.SOLID_INTERVAL_PROPS(2, line) = ts.emissivity;
    }
  }
  g.NUM_LINES = nl;
}

// A square flow region of n by n divisions with the given surfaces, taken through the surface
// set-up and the division grid.
inline void set_up_divisions(const std::vector<TestSurface>& surfaces, int n = 4) {
  TestCase t;
  t.nxd = n, t.nyd = n;
  t.surfaces = surfaces;
  load_case(t);
  SET_SURFACES();
  SET_DIVISIONS();
}

// Demonstration data set k written into the working directory and read, on fresh records.
inline void read_demo_case(int k) {
  reset_records();
  run_demo_case(k, 0);
  READ_DATA();
}
