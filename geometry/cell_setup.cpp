// The cell structure set-up of a new run.
//
// Initial nodes: every division is walked element by element (element rows outer, element
// columns inner) with two counters that start half-way to their trip points, so that a
// division wholly in the flow with the default 10 x 10 elements gets its sampling node at
// its 51st element (row 6, column 1) and its four collision nodes at its 14th, 40th, 66th and
// 92nd elements. Only elements wholly in the flow (flow fraction exactly 10000 in a cut
// division) advance the counters, and the counters never carry over to the next division. The
// same walk first counts the nodes, so that the cell arrays are allocated once.
//
// Volumes are flow areas per unit depth in plane flow and volumes of revolution in axially
// symmetric flow, in internal units (lengths times SCALE_FACTOR); they are logged in metres.
#include "geometry/cell_setup.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "common/diag_log.hpp"
#include "common/memory.hpp"
#include "common/numeric.hpp"
#include "common/stop.hpp"
#include "common/text_file.hpp"
#include "core/molecules.hpp"
#include "core/samples.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "geometry/boundary_points.hpp"
#include "geometry/cell_divisions.hpp"
#include "geometry/cell_formation.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/cell_maps.hpp"
#include "geometry/cells.hpp"
#include "geometry/close_request.hpp"
#include "geometry/elements.hpp"
#include "geometry/geometry.hpp"
#include "geometry/search_tables.hpp"
#include "geometry/setup_progress.hpp"

float element_centre_x(int32_t c, int32_t ec) {
  const Geometry& g = GEOMETRY;
  return DATA_SET.X_MIN + static_cast<float>(c - 1) * g.DIVISION_WIDTH +
         (static_cast<float>(ec) - 0.5f) * g.ELEMENT_WIDTH;
}

float element_centre_y(int32_t r, int32_t er) {
  const Geometry& g = GEOMETRY;
  return DATA_SET.Y_MIN + static_cast<float>(r - 1) * g.DIVISION_HEIGHT +
         (static_cast<float>(er) - 0.5f) * g.ELEMENT_HEIGHT;
}

namespace {

constexpr int32_t kWholeElement = 10000;  // flow fraction of an element wholly in the flow

// The memory target sets the molecule capacity 10000 x MEGABYTES_TARGET, the list length
// 6 x MNM with continuous indexing, and the divisor 6000 x MEGABYTES_TARGET x MOLECULE_FACTOR
// of FNUM, whose dividend is scaled by the density ratio. A target whose products do not fit a
// 4-byte integer, a target or a factor that is not positive (each on its own: two negatives
// would give a positive divisor and a negative MNM) or a density ratio that is not positive is
// refused before the long set-up starts.
void check_memory_target() {
  const DataSet& d = DATA_SET;
  const int64_t mnm = int64_t{10000} * d.MEGABYTES_TARGET;
  const int64_t int_max = std::numeric_limits<int32_t>::max();
  if (mnm > int_max) {
    diag("MEGABYTES_TARGET", d.MEGABYTES_TARGET, " IS TOO LARGE FOR MNM = 10000 x MEGABYTES_TARGET");
    stop_program(StopKind::error, "MEGABYTES_TARGET too large for MNM");
  }
  if (d.CONTINUOUS_INDEXING == 1 && 6 * mnm > int_max) {
    diag("MEGABYTES_TARGET", d.MEGABYTES_TARGET, " IS TOO LARGE FOR 6 x MNM WITH CONTINUOUS INDEXING");
    stop_program(StopKind::error, "MEGABYTES_TARGET too large for IR_LENGTH");
  }
  const float divisor = 6000.0f * static_cast<float>(d.MEGABYTES_TARGET) * d.MOLECULE_FACTOR;
  if (d.MEGABYTES_TARGET <= 0 || !(d.MOLECULE_FACTOR > 0.0f) || !(divisor > 0.0f) || !std::isfinite(divisor)) {
    const StopMessage message;
    diag("FNUM CANNOT BE SET: MEGABYTES_TARGET AND MOLECULE_FACTOR MUST BE ABOVE 0");
    diag("MEGABYTES_TARGET", d.MEGABYTES_TARGET, " MOLECULE_FACTOR", d.MOLECULE_FACTOR);
    stop_program(StopKind::error, "MEGABYTES_TARGET or MOLECULE_FACTOR not positive");
  }
  if (!(d.DENSITY_RATIO_ESTIMATE > 0.0f) || !std::isfinite(d.DENSITY_RATIO_ESTIMATE)) {
    diag("FNUM CANNOT BE SET: DENSITY_RATIO_ESTIMATE", d.DENSITY_RATIO_ESTIMATE, " MUST BE ABOVE 0");
    stop_program(StopKind::error, "DENSITY_RATIO_ESTIMATE not positive");
  }
}

// Once the outline is built, the crossing lists and corner codes of the division set-up are no
// longer needed.
void free_division_work_arrays() {
  Geometry& g = GEOMETRY;
  g.LEVC.deallocate();
  g.CROSSING_KEY.deallocate();
  g.CROSSING_LIST.deallocate();
  g.CROSSING_COUNT.deallocate();
}

struct NodeCounts {
  int32_t sampling = 0;
  int32_t collision = 0;
};

// The walk of the initial nodes. Without `nodes` it only counts; with it, it also places each
// node at the centre of its element, lists the sampling nodes in NODES.TXT and moves the
// progress bar one step at the start of each division row.
NodeCounts walk_nodes(TextFile* nodes, SetupProgress* progress) {
  const Geometry& g = GEOMETRY;
  Cells& cells = CELLS;
  const float sf = DATA_SET.SCALE_FACTOR;
  const int32_t epd = g.ELEMENTS_PER_DIVISION;
  const int32_t quarter = epd / 4;
  NodeCounts n;
  for (int32_t r = 1; r <= g.NUM_Y_DIVISIONS; ++r) {
    if (progress) progress->advance();
    for (int32_t c = 1; c <= g.NUM_X_DIVISIONS; ++c) {
      const int32_t state = g.DIVISION_STATE(1, r, c);
      if (state == 0) continue;  // outside the flow
      const int32_t k = g.DIVISION_STATE(2, r, c);
      int32_t a = epd / 2;
      int32_t b = quarter / 2;
      for (int32_t er = 1; er <= g.ELEMENTS_PER_DIVISION_Y; ++er)
        for (int32_t ec = 1; ec <= g.ELEMENTS_PER_DIVISION_X; ++ec) {
          bool sampling = true, collision = true;
          if (state < 0) {  // cut: only the elements wholly in the flow
            sampling = g.ELEMENT_FLOW_FRACTION(k, er, ec) == kWholeElement;
            collision = sampling && cells.NCCFEL(r, c, er, ec) == 0;
          }
          if (sampling && ++a > epd) {
            a = 0;
            const int32_t s = ++n.sampling;
            if (nodes) {
              const float x = element_centre_x(c, ec), y = element_centre_y(r, er);
              cells.CELL(CELL_X, s) = x;
              cells.CELL(CELL_Y, s) = y;
              cells.ICELL(1, s) = 0;
              nodes->line("  POINT, X, Y", s, x / sf, y / sf);
            }
          }
          if (collision && ++b > quarter) {
            b = 0;
            const int32_t m = ++n.collision;
            if (nodes) {
              cells.CCELL(CELL_X, m) = element_centre_x(c, ec);
              cells.CCELL(CELL_Y, m) = element_centre_y(r, er);
              cells.ICCELL(ICCELL_DIVISION_LIST, m) = 0;
            }
          }
        }
    }
  }
  return n;
}

// The cell records and the per-cell sample sums, with the capacities just counted.
void allocate_cell_arrays() {
  Cells& c = CELLS;
  const int32_t scap = c.SAMPLING_CELL_CAPACITY, ccap = c.COLLISION_CELL_CAPACITY;
  const int32_t species = GAS_SPECIES.NUM_SPECIES;
  const char* const kMsg = "PROGRAM COULD NOT ALLOCATE CELL";
  Samples& s = SAMPLES;
  allocate_or_stop(c.CELL, kMsg, 7, scap);
  allocate_or_stop(c.CELL_TIME, kMsg, ccap);
  allocate_or_stop(c.ICELL, kMsg, 2, scap);
  allocate_or_stop(s.CS, kMsg, Dim(0, 8 + GAS_SPECIES.MAX_VIB_MODES), scap, species);
  allocate_or_stop(s.CELL_COLL_COUNT, kMsg, scap);
  allocate_or_stop(s.CELL_MOL_COUNT, kMsg, scap);
  allocate_or_stop(s.CELL_COLL_SEPARATION, kMsg, scap);
  allocate_or_stop(c.IRCELL, kMsg, DATA_SET.CONTINUOUS_INDEXING == 1 ? ccap : 1);
  allocate_or_stop(c.ICCELL, kMsg, 4, ccap);
  allocate_or_stop(c.CCELL, kMsg, 11, ccap);
}

// The nodes placed under progress dialog 188, NODES.TXT, the two count lines.
void place_nodes(const NodeCounts& counted) {
  const Geometry& g = GEOMETRY;
  ProgressDialog dialog(kGeometryProgress);
  SetupProgress progress = dialog.start_bar(g.NUM_Y_DIVISIONS, "Calculating Cell Locations and Volumes");

  allocate_cell_arrays();

  TextFile nodes;
  nodes.open_or_stop("NODES.TXT");
  nodes.line("DIVISION NODES FROM", int32_t{0});
  const NodeCounts placed = walk_nodes(&nodes, &progress);
  nodes.close_or_stop();

  dialog.finish();
  diag(" TOTAL NUMBER OF SAMPLING CELLS L,NCELLS", placed.sampling, counted.sampling);
  diag(" TOTAL NUMBER OF COLLISION CELLS CELLS LC,NCCELLS", placed.collision, counted.collision);
}

// The molecule capacity, the list length and FNUM, which aims at 6000
// simulated molecules per megabyte of the memory target (scaled by MOLECULE_FACTOR and divided
// by the expected density ratio), and is never below one real molecule per simulated one.
void set_molecule_numbers() {
  const DataSet& d = DATA_SET;
  const Cells& c = CELLS;
  Molecules& m = MOLECULES;
  m.MNM = 10000 * d.MEGABYTES_TARGET;
  diag("MNM has been set to", m.MNM);
  m.IR_LENGTH = d.CONTINUOUS_INDEXING == 1 ? 6 * m.MNM : 1;

  const bool axial = d.FLOW_GEOMETRY == 1;
  const bool weighted = axial && d.RADIAL_WEIGHTING == 1;
  const double sf = d.SCALE_FACTOR;
  double s = 0.0;  // real molecules in the flow (per unit depth in plane flow), over the weights
  for (int32_t n = 1; n <= c.NCELLS; ++n) {
    float density = d.FND;
    if (d.SECONDARY_STREAM == 1)
      density = c.CELL(CELL_X, n) < d.SEPARATION_COORD ? d.FND : d.SECONDARY_DENSITY;
    else if (d.SECONDARY_STREAM == -1)
      density = c.CELL(CELL_Y, n) < d.SEPARATION_COORD ? d.FND : d.SECONDARY_DENSITY;
    else if (d.SECONDARY_STREAM != 0)
      density = d.SECONDARY_DENSITY;
    double term = double(density) * c.CELL(CELL_VOLUME, n) / (sf * sf);
    if (axial) term /= sf;
    if (weighted) term /= 1.0 + double(d.RWF) * c.CELL(CELL_Y, n);
    s += term;
  }
  const double f = s * d.DENSITY_RATIO_ESTIMATE /
                   (6000.0 * static_cast<double>(d.MEGABYTES_TARGET) * static_cast<double>(d.MOLECULE_FACTOR));
  if (!std::isfinite(f) || f > std::numeric_limits<float>::max()) {
    diag("FNUM CANNOT BE SET FROM FND", d.FND, " SECONDARY_DENSITY", d.SECONDARY_DENSITY);
    stop_program(StopKind::error, "FNUM not a number");
  }
  const float fnum = static_cast<float>(f);
  m.FNUM = fnum >= 1.2f ? fnum : 1.0f;
  diag("FNUM has been set to", m.FNUM, " FND is", d.FND);
}

}  // namespace

// Each node becomes the centre of its cell's rectangle; in axially symmetric flow the
// radial centre is the centroid 2/3 (r2^3 - r1^3) / (r2^2 - r1^2) of the annulus, with the
// factor as the 4-byte 0.666667.
void set_cell_centres(Array2<float>& cell, int32_t count) {
  const bool axial = DATA_SET.FLOW_GEOMETRY == 1;
  for (int32_t n = 1; n <= count; ++n) {
    cell(CELL_X, n) = (cell(CELL_X_MIN, n) + cell(CELL_X_MAX, n)) * 0.5f;
    const float r1 = cell(CELL_Y_MIN, n), r2 = cell(CELL_Y_MAX, n);
    const float squares = r2 * r2 - r1 * r1;
    // A cell without height has no annulus: its centre is its one radius, as in plane flow.
    if (axial && squares != 0.0f)
      cell(CELL_Y, n) = 0.666667f * (r2 * r2 * r2 - r1 * r1 * r1) / squares;
    else
      cell(CELL_Y, n) = (r1 + r2) * 0.5f;
  }
}

// The total volumes of the two networks, in metres (square metres per unit
// depth in plane flow). The sums are held in 8-byte reals.
void log_volumes_from_collision_cells() {
  const Cells& c = CELLS;
  const double sf = DATA_SET.SCALE_FACTOR;
  double v = 0.0;
  for (int32_t n = 1; n <= c.NCCELLS; ++n) v += c.CCELL(CELL_VOLUME, n);
  v /= DATA_SET.FLOW_GEOMETRY == 1 ? sf * sf * sf : sf * sf;
  diag("Total flow volume from collision cells", static_cast<float>(v));
}

namespace {

void log_volumes_from_sampling_cells() {
  const Cells& c = CELLS;
  const double sf = DATA_SET.SCALE_FACTOR;
  double v = 0.0;
  for (int32_t n = 1; n <= c.NCELLS; ++n) v += c.CELL(CELL_VOLUME, n);
  v /= sf * sf;
  if (DATA_SET.FLOW_GEOMETRY == 1) v /= sf;
  diag("Total flow volume from sampling cells is", static_cast<float>(v));
}

}  // namespace

void find_sampling_cells_of_collision_cells() {
  Cells& c = CELLS;
  for (int32_t n = 1; n <= c.COLLISION_CELL_CAPACITY; ++n) {
    const float x0 = c.CCELL(CELL_X, n), y0 = c.CCELL(CELL_Y, n);
    int32_t cell = 0;
    FIND_SAMPLING_CELL(cell, c.CCELL(CELL_X, n), c.CCELL(CELL_Y, n));
    if (cell < 1) RETRY_SAMPLING_CELL(cell, c.CCELL(CELL_X, n), c.CCELL(CELL_Y, n));
    if (cell < 1 && c.NCELLS > 0) {
      // No sampling cell near the centre: the centre stays where it was and takes the sampling
      // cell whose centre is nearest, so that no per-cell array is ever indexed by a cell below 1.
      c.CCELL(CELL_X, n) = x0, c.CCELL(CELL_Y, n) = y0;
      double best = -1.0;
      for (int32_t k = 1; k <= c.NCELLS; ++k) {
        const double dx = double(c.CELL(CELL_X, k)) - x0, dy = double(c.CELL(CELL_Y, k)) - y0;
        if (best < 0.0 || dx * dx + dy * dy < best) best = dx * dx + dy * dy, cell = k;
      }
      diag("COLLISION CELL", n, " IN NO SAMPLING CELL, THE NEAREST IS", cell);
    }
    c.ICCELL(ICCELL_SAMPLING_CELL, n) = cell;
  }
}

void SET_GEOMETRY_CELLS() {
  check_memory_target();
  set_element_flow_fractions();

  set_search_tables();
  CHECK_CLOSE_REQUEST();
  diag("BOUND LINES");
  SET_BOUNDARY_POINTS();
  free_division_work_arrays();

  Cells& c = CELLS;
  const NodeCounts counted = walk_nodes(nullptr, nullptr);
  if (counted.sampling < 1) {
    // No division has enough elements wholly in the flow to reach the sampling counter's trip
    // point. (A division that has a sampling node always has a collision node too.)
    diag("NO SAMPLING CELL NODE: NO DIVISION HAS ENOUGH ELEMENTS WHOLLY IN THE FLOW");
    stop_program(StopKind::error, "no sampling cell node");
  }
  c.NCELLS = counted.sampling;
  c.NCCELLS = counted.collision;
  c.SAMPLING_CELL_CAPACITY = c.NCELLS;
  c.COLLISION_CELL_CAPACITY = c.NCCELLS;
  place_nodes(counted);

  SAMPLING_CELL_DIVISIONS();
  FORM_SAMPLING_CELLS();
  SHOW_SAMPLING_CELLS(0);
  COLLISION_CELL_DIVISIONS();
  FORM_COLLISION_CELLS();

  set_cell_centres(c.CELL, c.NCELLS);
  set_cell_centres(c.CCELL, c.NCCELLS);
  find_sampling_cells_of_collision_cells();
  SHOW_COLLISION_CELLS();

  log_volumes_from_collision_cells();
  CHECK_CLOSE_REQUEST();
  log_volumes_from_sampling_cells();
  set_molecule_numbers();
}

void grow_node_arrays(int32_t& capacity, const char* name) {
  Cells& c = CELLS;
  const int32_t n = capacity;
  // N x 1.1 truncated does not grow a capacity below 10, while the caller needs at least one
  // more entry.
  int32_t grown = trunc_i4(static_cast<float>(n) * 1.1f, name);
  if (grown <= n) grown = n + 1;
  const char* const kMsg = "PROGRAM COULD NOT REALLOCATE XNCL";
  reallocate_or_stop(c.XNCL, kMsg, grown);
  reallocate_or_stop(c.YNCL, kMsg, grown);
  // The arrays may have held more than n entries (the two networks grow them by their own
  // capacities): only the first n are kept.
  for (int32_t i = n + 1; i <= grown; ++i) c.XNCL(i) = c.YNCL(i) = 0.0f;
  capacity = grown;
  diag("XNCL,YNCL extended to", capacity);
}

void EXTEND_XNCL() { grow_node_arrays(CELLS.SAMPLING_CELL_CAPACITY, "SAMPLING_CELL_CAPACITY"); }
