// A small case for the output-interval tests: a plane flow region of 2 by 2 internal units cut
// into 2 by 2 divisions of one element, each a sampling cell and a collision cell of unit
// volume (cell 1 bottom left, 2 bottom right, 3 top left, 4 top right), its outline one
// boundary loop, and sample sums filled from gases of known state.
#pragma once

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/case_records.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"
#include "tests/core/gas_case.hpp"
#include "tests/geometry/cell_grid.hpp"

namespace output_case {

constexpr double kK = 1.3806e-23;

// The 2 by 2 case with the species given, SAMPLE_COUNT samples, stream of argon-like values.
inline void make_case(const std::vector<TestSpecies>& species, int32_t max_vib_modes = 0) {
  cell_grid::make_grid(0.0f, 2.0f, 0.0f, 2.0f, 2, 2, 1);
  set_species(species);
  GasSpecies& g = GAS_SPECIES;
  const int32_t ns = g.NUM_SPECIES;
  g.MAX_VIB_MODES = max_vib_modes;
  if (max_vib_modes > 0) g.VIB_CHAR_TEMP.allocate(max_vib_modes, ns);

  DataSet& d = DATA_SET;
  d.SCALE_FACTOR = 1.0f;
  d.FND = 1.0e20f;
  d.STREAM_TEMPERATURE = 300.0f;
  d.STREAM_VIB_TEMPERATURE = 300.0f;
  d.STREAM_VELOCITY_X = 500.0f;
  d.STEADY_FLOW = 1;
  d.MOVES_PER_COLLISION_TIME = 4;
  d.MOVES_PER_TRANSIT_TIME = 5;
  RUN_STATE.FDEN = 6.63e-6f;
  RUN_STATE.STREAM_SPEED_RATIO = 1.55f;
  RUN_STATE.NONEQ_PARAMETER = 1;
  RUN_STATE.IDTM = 50;
  MOLECULES.FNUM = 1.0e15f;

  Cells& c = CELLS;
  c.NCELLS = c.NCCELLS = 4;
  c.SAMPLING_CELL_CAPACITY = c.COLLISION_CELL_CAPACITY = 4;
  c.CELL.allocate(7, 4);
  c.CCELL.allocate(11, 4);
  c.ICCELL.allocate(4, 4);
  for (int32_t n = 1; n <= 4; ++n) {
    const int row = (n - 1) / 2 + 1, col = (n - 1) % 2 + 1;
    c.NCFEL(row, col, 1, 1) = c.NCCFEL(row, col, 1, 1) = n;
    const float x0 = static_cast<float>(col - 1), y0 = static_cast<float>(row - 1);
    c.CELL(CELL_VOLUME, n) = 1.0f;
    c.CELL(CELL_X, n) = x0 + 0.5f, c.CELL(CELL_Y, n) = y0 + 0.5f;
    c.CELL(CELL_X_MIN, n) = x0, c.CELL(CELL_X_MAX, n) = x0 + 1.0f;
    c.CELL(CELL_Y_MIN, n) = y0, c.CELL(CELL_Y_MAX, n) = y0 + 1.0f;
    for (int k = 1; k <= 7; ++k) c.CCELL(k, n) = c.CELL(k, n);
    c.ICCELL(ICCELL_SAMPLING_CELL, n) = n;
  }

  Samples& s = SAMPLES;
  s.CS.allocate(Dim(0, 8 + max_vib_modes), 4, ns);
  s.CELL_COLL_COUNT.allocate(4);
  s.CELL_MOL_COUNT.allocate(4);
  s.CELL_COLL_SEPARATION.allocate(4);
  s.CELL_PROPS.allocate(Dim(0, 23), 4);
  s.CELL_SPECIES_PROPS.allocate(Dim(0, 11), 4, ns);
  s.SAMPLE_COUNT = 10;

  Geometry& geo = GEOMETRY;
  geo.NUM_BOUNDARY_POINTS = 5;
  geo.NUM_BOUNDARY_LOOPS = 1;
  geo.BOUNDARY_POINTS.allocate(2, 5);
  const float pts[5][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
  for (int i = 0; i < 5; ++i) geo.BOUNDARY_POINTS(1, i + 1) = pts[i][0], geo.BOUNDARY_POINTS(2, i + 1) = pts[i][1];
  geo.BOUNDARY_LOOPS.allocate(2, 1);
  geo.BOUNDARY_LOOPS(1, 1) = 5;
  geo.BOUNDARY_LOOPS(2, 1) = 0;
}

// A gas of species m in cell n as the sampling would sum it: `count` molecules of weight 1 with
// mean velocity (u, v, w), translational temperature t, rotational temperature t_rot (over the
// species' rotational degrees of freedom) and, per vibrational mode, a vibrational temperature.
struct Gas {
  double count, u, v, w, t, t_rot = 0.0;
  std::vector<double> t_vib = {};
};

inline void put_gas(int32_t n, int32_t m, const Gas& gas) {
  const GasSpecies& g = GAS_SPECIES;
  const double mass = g.SPECIES_PROPS(5, m);
  const double kt_m = kK * gas.t / mass;
  double* cs = &SAMPLES.CS(0, n, m);
  cs[0] = cs[1] = gas.count;
  cs[2] = gas.count * gas.u, cs[3] = gas.count * gas.v, cs[4] = gas.count * gas.w;
  cs[5] = gas.count * (gas.u * gas.u + kt_m);
  cs[6] = gas.count * (gas.v * gas.v + kt_m);
  cs[7] = gas.count * (gas.w * gas.w + kt_m);
  cs[8] = gas.count * 0.5 * g.SPECIES_ROT(1, m) * kK * gas.t_rot;
  for (size_t j = 0; j < gas.t_vib.size(); ++j) {
    const double theta = g.VIB_CHAR_TEMP(static_cast<int32_t>(j + 1), m);
    cs[9 + j] = gas.count * kK * theta / (std::exp(theta / gas.t_vib[j]) - 1.0);
  }
}

// A TECPLOT point-format reader: the VARIABLES line, then zones "ZONE I=n F=POINT" each followed
// by n points of as many numbers as there are variables (over one or more lines).
struct TecplotZones {
  size_t variables = 0;
  std::vector<int> points;
  std::string error;
};

inline TecplotZones read_tecplot(const std::string& text) {
  TecplotZones z;
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line.rfind("VARIABLES = ", 0) != 0) return z.error = "no VARIABLES line", z;
  for (char c : line) z.variables += c == '"';
  z.variables /= 2;
  std::vector<std::string> tokens;
  std::string tok;
  while (in >> tok) tokens.push_back(tok);
  size_t k = 0;
  while (k < tokens.size()) {
    if (tokens[k] != "ZONE" || k + 3 >= tokens.size() || tokens[k + 1] != "I=" || tokens[k + 3] != "F=POINT")
      return z.error = "bad zone line at token " + std::to_string(k), z;
    const int n = std::stoi(tokens[k + 2]);
    k += 4;
    for (size_t v = 0; v < n * z.variables; ++v, ++k) {
      if (k >= tokens.size()) return z.error = "zone short of values", z;
      size_t used = 0;
      std::stod(tokens[k], &used);
      if (used != tokens[k].size()) return z.error = "not a number: " + tokens[k], z;
    }
    z.points.push_back(n);
  }
  return z;
}

}  // namespace output_case
