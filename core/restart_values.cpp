#include "core/restart_values.hpp"

#include <cmath>
#include <cstdint>
#include <string>

#include "common/diag_log.hpp"
#include "common/stop.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"

namespace {

// No molecule, however hot the gas, moves faster than light (m/s).
constexpr double kSpeedOfLight = 299792458.0;
// Flow fractions are sums of 4-byte areas divided by a 4-byte box area: they may come out a
// little above 1.
constexpr float kMostFlowFraction = 1.01f;

// Subscripts of an element: none for a scalar, else the first `count` of `at` (count -1: a
// molecule's velocity vector).
struct At {
  int count = 0;
  int64_t at[4] = {};
};
At at1(int64_t i) { return {1, {i}}; }
At at2(int64_t i, int64_t j) { return {2, {i, j}}; }
At at3(int64_t i, int64_t j, int64_t k) { return {3, {i, j, k}}; }
// The velocity u, v, w of molecule n as a whole: written (1:3,n).
At at_velocity(int64_t n) { return {-1, {n}}; }

// The subscripts of storage position `p` of an array (first subscript fastest, all from 1).
template <typename A>
At at_position(const A& a, int dims, int64_t p) {
  At r{dims, {}};
  for (int d = 1; d <= dims; ++d) {
    const int64_t e = a.extent(d);
    r.at[d - 1] = e > 0 ? p % e + 1 : 1;
    p = e > 0 ? p / e : 0;
  }
  return r;
}

class Checker {
 public:
  explicit Checker(RestartItemFile file_of) : file_of_(file_of) {}

  void integer(const char* item, At at, int64_t v, int64_t lo, int64_t hi) const {
    if (v < lo || v > hi) refuse(item, at, " IS", static_cast<int32_t>(v), ", OUT OF RANGE");
  }
  // A finite value within [lo, hi]; `above_lo` makes the lower bound open.
  template <typename T>
  void real(const char* item, At at, T v, T lo, T hi, bool above_lo = false) const {
    if (!std::isfinite(v)) refuse(item, at, " IS NOT A FINITE NUMBER");
    if (v < lo || (above_lo && v == lo) || v > hi) refuse(item, at, " IS", v, ", OUT OF RANGE");
  }
  template <typename T>
  void finite(const char* item, At at, T v) const {
    if (!std::isfinite(v)) refuse(item, at, " IS NOT A FINITE NUMBER");
  }

  template <typename... V>
  [[noreturn]] void refuse(const char* item, At at, const V&... what) const {
    const char* file = file_of_(item);
    std::string element = item;
    if (at.count < 0) element += "(1:3," + std::to_string(at.at[0]) + ")";
    for (int d = 0; d < at.count; ++d) element += (d == 0 ? "(" : ",") + std::to_string(at.at[d]);
    if (at.count > 0) element += ")";
    diag(file, " ITEM ", element, what...);
    stop_program(StopKind::error, std::string("restart file ") + file + " refused at " + element);
  }

 private:
  RestartItemFile file_of_;
};

constexpr float kInf = INFINITY;

void check_counts_and_scalars(const Checker& c) {
  const Molecules& m = MOLECULES;
  const Cells& cells = CELLS;
  const DataSet& d = DATA_SET;
  c.integer("NM", {}, m.NM, 0, m.MNM);
  c.integer("NCELLS", {}, cells.NCELLS, 0, cells.SAMPLING_CELL_CAPACITY);
  c.integer("NCCELLS", {}, cells.NCCELLS, 0, cells.COLLISION_CELL_CAPACITY);
  if (d.RADIAL_WEIGHTING == 1) c.integer("NMB", {}, m.NMB, 0, m.DELAY_BUFFER_CAPACITY);

  c.finite("X_MIN", {}, d.X_MIN);
  c.real("X_MAX", {}, d.X_MAX, d.X_MIN, kInf, true);
  c.finite("Y_MIN", {}, d.Y_MIN);
  c.real("Y_MAX", {}, d.Y_MAX, d.Y_MIN, kInf, true);
  c.real("SCALE_FACTOR", {}, d.SCALE_FACTOR, 0.0f, kInf, true);
  c.real("FNUM", {}, m.FNUM, 0.0f, kInf, true);
  c.real("DTM", {}, RUN_STATE.DTM, 0.0f, kInf, true);
  c.real("TIME", {}, RUN_STATE.TIME, 0.0, static_cast<double>(kInf));
  const GasSpecies& s = GAS_SPECIES;
  for (int32_t L = 1; L <= s.NUM_SPECIES; ++L)
    c.real("SPECIES_PROPS", at2(5, L), s.SPECIES_PROPS(5, L), 0.0f, kInf, true);
}

// One molecule's values, in the main store (`buffer` false) or the delay buffer.
struct MoleculeArrays {
  const char *pp, *pv, *pt, *ip, *vib;
  const Array<float, 2>& PP;
  const Array<float, 2>& PV;
  const Array<double, 1>& PT;
  const Array<int32_t, 2>& IP;
  const Array<int8_t, 2>& VIB;
  bool cell_held;  // the delay buffer keeps no cell the run indexes by
};

void check_molecules(const Checker& c, const MoleculeArrays& a, int32_t count) {
  const Molecules& m = MOLECULES;
  const DataSet& d = DATA_SET;
  const int32_t pv_dim = m.PV_DIM, ip_dim = m.IP_DIM, vib_modes = GAS_SPECIES.MAX_VIB_MODES;
  const int32_t ns = GAS_SPECIES.NUM_SPECIES, ncc = CELLS.NCCELLS;
  const bool continuous = d.CONTINUOUS_INDEXING == 1;
  for (int32_t n = 1; n <= count; ++n) {
    c.real(a.pp, at2(1, n), a.PP(1, n), d.X_MIN, d.X_MAX);
    c.real(a.pp, at2(2, n), a.PP(2, n), d.Y_MIN, d.Y_MAX);
    double speed2 = 0.0;
    for (int32_t k = 1; k <= 3; ++k) {
      c.finite(a.pv, at2(k, n), a.PV(k, n));
      speed2 += static_cast<double>(a.PV(k, n)) * static_cast<double>(a.PV(k, n));
    }
    if (!(speed2 < kSpeedOfLight * kSpeedOfLight)) c.refuse(a.pv, at_velocity(n), " IS FASTER THAN LIGHT");
    if (pv_dim == 4) c.real(a.pv, at2(4, n), a.PV(4, n), 0.0f, kInf);
    c.finite(a.pt, at1(n), a.PT(n));
    if (a.cell_held) {
      c.integer(a.ip, at2(1, n), a.IP(1, n), 0, continuous ? m.IR_LENGTH : m.MNM);
      c.integer(a.ip, at2(2, n), a.IP(2, n), 1, ncc);
    }
    if (ip_dim == 3) c.integer(a.ip, at2(3, n), a.IP(3, n), 1, ns);
    for (int32_t k = 1; k <= vib_modes; ++k) c.integer(a.vib, at2(k, n), a.VIB(k, n), 0, INT8_MAX);
  }
}

void check_all_molecules(const Checker& c) {
  const Molecules& m = MOLECULES;
  check_molecules(c, {"PP", "PV", "PT", "IP", "VIB_LEVEL", m.PP, m.PV, m.PT, m.IP, m.VIB_LEVEL, true}, m.NM);
  for (int32_t n = 1; n <= m.NM; ++n) c.integer("IPC", at2(1, n), m.IPC(1, n), 0, m.MNM);
  if (DATA_SET.RADIAL_WEIGHTING != 1) return;
  check_molecules(c,
                  {"BUFFER_PP", "BUFFER_PV", "BUFFER_PT", "BUFFER_IP", "BUFFER_VIB_LEVEL", m.BUFFER_PP, m.BUFFER_PV,
                   m.BUFFER_PT, m.BUFFER_IP, m.BUFFER_VIB_LEVEL, false},
                  m.NMB);
  for (int32_t n = 1; n <= m.NMB; ++n) c.finite("BUFFER_TIME", at1(n), m.BUFFER_TIME(n));
}

// The box of a cell's elements (slots 4-7 of CELL or CCELL), at least half an element each way.
void check_box(const Checker& c, const char* item, const Array2<float>& a, int32_t n) {
  const Geometry& g = GEOMETRY;
  c.real(item, at2(CELL_X_MAX, n), a(CELL_X_MAX, n), a(CELL_X_MIN, n) + 0.5f * g.ELEMENT_WIDTH, kInf);
  c.real(item, at2(CELL_Y_MAX, n), a(CELL_Y_MAX, n), a(CELL_Y_MIN, n) + 0.5f * g.ELEMENT_HEIGHT, kInf);
}

void check_cells(const Checker& c) {
  const Cells& cells = CELLS;
  const Molecules& m = MOLECULES;
  const int32_t nc = cells.NCELLS, ncc = cells.NCCELLS;
  const bool continuous = DATA_SET.CONTINUOUS_INDEXING == 1;
  const Geometry& g = GEOMETRY;
  c.real("ELEMENT_WIDTH", {}, g.ELEMENT_WIDTH, 0.0f, kInf, true);
  c.real("ELEMENT_HEIGHT", {}, g.ELEMENT_HEIGHT, 0.0f, kInf, true);

  for (int32_t n = 1; n <= nc; ++n) {
    for (int32_t k = 1; k <= 7; ++k) c.finite("CELL", at2(k, n), cells.CELL(k, n));
    c.real("CELL", at2(CELL_VOLUME, n), cells.CELL(CELL_VOLUME, n), 0.0f, kInf);
    check_box(c, "CELL", cells.CELL, n);
    c.integer("ICELL", at2(ICELL_DIVISION_LIST, n), cells.ICELL(ICELL_DIVISION_LIST, n), 0, nc);
  }
  // The molecule list: IR with continuous indexing, else IP(1, .) over the molecule slots.
  const int64_t list = continuous ? m.IR_LENGTH : m.MNM;
  // The selection remainder keeps the fraction of a selection and every selection that found no
  // partner; a cell step never makes more selections than there are molecules.
  const float most_remainder = 1.0f + static_cast<float>(m.NM);
  for (int32_t n = 1; n <= ncc; ++n) {
    for (int32_t k = 1; k <= 11; ++k) c.finite("CCELL", at2(k, n), cells.CCELL(k, n));
    c.real("CCELL", at2(CELL_VOLUME, n), cells.CCELL(CELL_VOLUME, n), 0.0f, kInf, true);
    check_box(c, "CCELL", cells.CCELL, n);
    c.real("CCELL", at2(CCELL_FLOW_FRACTION, n), cells.CCELL(CCELL_FLOW_FRACTION, n), 0.0f, kMostFlowFraction, true);
    c.real("CCELL", at2(CCELL_REMAINDER, n), cells.CCELL(CCELL_REMAINDER, n), 0.0f, most_remainder);
    c.real("CCELL", at2(CCELL_HALF_STEP, n), cells.CCELL(CCELL_HALF_STEP, n), 0.0f, kInf, true);
    c.real("CCELL", at2(CCELL_MAX_SIGMA_CR, n), cells.CCELL(CCELL_MAX_SIGMA_CR, n), 0.0f, kInf);
    c.finite("CELL_TIME", at1(n), cells.CELL_TIME(n));
    const int32_t start = cells.ICCELL(ICCELL_START, n);
    c.integer("ICCELL", at2(ICCELL_START, n), start, 0, list);
    c.integer("ICCELL", at2(ICCELL_COUNT, n), cells.ICCELL(ICCELL_COUNT, n), 0, list - start);
    c.integer("ICCELL", at2(ICCELL_DIVISION_LIST, n), cells.ICCELL(ICCELL_DIVISION_LIST, n), 0, ncc);
    c.integer("ICCELL", at2(ICCELL_SAMPLING_CELL, n), cells.ICCELL(ICCELL_SAMPLING_CELL, n), 0, nc);
    if (continuous) c.integer("IRCELL", at1(n), cells.IRCELL(n), 0, m.IR_LENGTH);
  }
  if (continuous)
    for (int32_t k = 1; k <= m.IR_LENGTH; ++k) c.integer("IR", at1(k), m.IR(k), 0, m.MNM);

  // The element-to-cell maps: negative outside the flow, 0 without a cell, else a cell in use.
  const int32_t* fel = cells.NCFEL.data();
  for (size_t p = 0; p < cells.NCFEL.size(); ++p)
    if (fel[p] > nc) c.integer("NCFEL", at_position(cells.NCFEL, 4, static_cast<int64_t>(p)), fel[p], INT32_MIN, nc);
  const int32_t* cfel = cells.NCCFEL.data();
  for (size_t p = 0; p < cells.NCCFEL.size(); ++p)
    if (cfel[p] > ncc)
      c.integer("NCCFEL", at_position(cells.NCCFEL, 4, static_cast<int64_t>(p)), cfel[p], INT32_MIN, ncc);
}

// The divisions: the state of each (the cut division it is, the lists of the cells whose nodes
// lie in it) and the line intervals of the cut divisions.
void check_divisions(const Checker& c) {
  const Geometry& g = GEOMETRY;
  const Cells& cells = CELLS;
  const Array3<int32_t>& ds = g.DIVISION_STATE;
  for (int64_t col = 1; col <= ds.extent(3); ++col)
    for (int64_t row = 1; row <= ds.extent(2); ++row) {
      const auto r = static_cast<int32_t>(row), k = static_cast<int32_t>(col);
      c.integer("DIVISION_STATE", at3(1, r, k), ds(1, r, k), -int64_t{g.NUM_CUT_DIVISIONS}, INT32_MAX);
      for (const auto& [slot, cells_in_use] : {std::pair{3, cells.NCELLS}, std::pair{5, cells.NCCELLS}}) {
        c.integer("DIVISION_STATE", at3(slot, r, k), ds(slot, r, k), 0, cells_in_use);
        c.integer("DIVISION_STATE", at3(slot + 1, r, k), ds(slot + 1, r, k), 0, cells_in_use - ds(slot, r, k));
      }
    }
  for (int32_t k = 1; k <= g.NUM_CUT_DIVISIONS; ++k) {
    const int32_t count = g.CUT_DIVISION(1, k);
    c.integer("CUT_DIVISION", at2(1, k), count, 0, g.NUM_SFE);
    c.integer("CUT_DIVISION", at2(2, k), g.CUT_DIVISION(2, k), 0, int64_t{g.NUM_SFE} - count);
  }
  for (int32_t i = 1; i <= g.NUM_SFE; ++i) c.integer("ISFE", at1(i), g.ISFE(i), 1, g.NUM_LINES);
}

}  // namespace

void check_restart_values(RestartItemFile file_of) {
  const Checker c(file_of);
  check_counts_and_scalars(c);
  check_all_molecules(c);
  check_cells(c);
  check_divisions(c);
}
