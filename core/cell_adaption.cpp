// Node placement: each division in the flow expects E molecules, the sum over its elements of
// the element's volume times the mean molecule count per volume of the old sampling cell that
// holds it (CELL_PROPS 13 over the cell volume). It receives trunc(E / target + carry) nodes,
// the fraction carried on to the next division (rows outer, columns inner), at most one node per
// available element (an element wholly in the flow with a sampling cell). A division that gets
// every available element takes a node on each; otherwise each node goes to the layer of
// candidates farthest, in neighbour steps, from the division's edge and from the nodes already
// there, at a candidate drawn with a probability proportional to its cell's density (after
// 1000 refused draws the next one is taken). A division in the flow left without a node and
// without a neighbouring division holding one gets a single node at its centre.
//
// Volumes are in internal units (lengths times SCALE_FACTOR); axially symmetric volumes are
// 2 pi y times the element area.
#include "core/cell_adaption.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/diag_log.hpp"
#include "common/memory.hpp"
#include "common/numeric.hpp"
#include "common/random.hpp"
#include "core/continued_run_dialogs.hpp"
#include "core/molecule_index.hpp"
#include "core/molecule_store.hpp"
#include "core/molecules.hpp"
#include "core/move.hpp"
#include "core/physical_constants.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "core/sampling.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "geometry/cell_divisions.hpp"
#include "geometry/cell_formation.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/cell_maps.hpp"
#include "geometry/cell_setup.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"
#include "geometry/setup_progress.hpp"

namespace {

constexpr int32_t kWholeElement = 10000;  // flow fraction of an element wholly in the flow
constexpr int32_t kExcluded = 1000000;    // element mark: never a node
constexpr int32_t kNode = 0;              // element mark: holds a node
constexpr int32_t kCandidate = -1;        // element mark: not yet in a layer
constexpr int32_t kMaxLayers = 1000;      // layers built for one node
constexpr int32_t kMaxRefusals = 1000;    // refused draws before a candidate is taken as it comes

struct NetworkRefs {
  int32_t& count;
  int32_t& capacity;
  const Array4<int32_t>& map;  // element map tested when a node is drawn
  void (*extend)();
};

NetworkRefs refs(CellNetwork network) {
  Cells& c = CELLS;
  if (network == CellNetwork::collision) return {c.NCCELLS, c.COLLISION_CELL_CAPACITY, c.NCCFEL, EXTEND_XNCL_COLL};
  return {c.NCELLS, c.SAMPLING_CELL_CAPACITY, c.NCFEL, EXTEND_XNCL};
}

// The nodes of one adaption as they are placed.
class NodePlacer {
 public:
  explicit NodePlacer(CellNetwork network) : net_(refs(network)) {
    const Geometry& g = GEOMETRY;
    const char* const kMsg = "PROGRAM COULD NOT ALLOCATE DEDIV";
    allocate_or_stop(layer_, kMsg, g.ELEMENTS_PER_DIVISION_Y, g.ELEMENTS_PER_DIVISION_X);
    allocate_or_stop(list_, kMsg, g.ELEMENTS_PER_DIVISION, 2);
  }

  void add_node(float x, float y) {
    Cells& c = CELLS;
    const int32_t n = net_.count + 1;
    if (n > net_.capacity) net_.extend();
    net_.count = n;
    c.XNCL(n) = x;
    c.YNCL(n) = y;
  }

  // Marks the elements of division (row, col) and returns the molecules it expects and the
  // elements available for nodes.
  void survey(int32_t row, int32_t col, double& expected, int32_t& available) {
    const Geometry& g = GEOMETRY;
    const Cells& c = CELLS;
    const Samples& s = SAMPLES;
    const bool axial = DATA_SET.FLOW_GEOMETRY == 1;
    const int32_t state = g.DIVISION_STATE(1, row, col);
    const int32_t cut = state < 0 ? g.DIVISION_STATE(2, row, col) : 0;
    expected = 0.0;
    available = 0;
    max_density_ = 0.0f;
    for (int32_t er = 1; er <= g.ELEMENTS_PER_DIVISION_Y; ++er)
      for (int32_t ec = 1; ec <= g.ELEMENTS_PER_DIVISION_X; ++ec) {
        layer_(er, ec) = kCandidate;
        const int32_t fraction = cut > 0 ? g.ELEMENT_FLOW_FRACTION(cut, er, ec) : kWholeElement;
        if (fraction == kWholeElement) ++available;
        const int32_t cell = c.NCFEL(row, col, er, ec);
        if (cell < 1) {
          layer_(er, ec) = kExcluded;
          continue;
        }
        if (fraction != kWholeElement) layer_(er, ec) = kExcluded;
        float v = g.ELEMENT_AREA * static_cast<float>(fraction) / static_cast<float>(kWholeElement);
        if (axial) v *= kTwoPi * element_centre_y(row, er);
        const float volume = c.CELL(CELL_VOLUME, cell);
        // A cell without volume has no molecule count per volume.
        if (volume > 0.0f) expected += static_cast<double>(v) * s.CELL_PROPS(CP_MOLS_PER_SAMPLE, cell) / volume;
        max_density_ = std::max(max_density_, s.CELL_PROPS(CP_DENSITY, cell));
      }
  }

  // A node on every available element, element rows outer.
  void fill(int32_t row, int32_t col) {
    const Geometry& g = GEOMETRY;
    const int32_t state = g.DIVISION_STATE(1, row, col);
    const int32_t cut = state < 0 ? g.DIVISION_STATE(2, row, col) : 0;
    for (int32_t er = 1; er <= g.ELEMENTS_PER_DIVISION_Y; ++er)
      for (int32_t ec = 1; ec <= g.ELEMENTS_PER_DIVISION_X; ++ec)
        if (cut == 0 || g.ELEMENT_FLOW_FRACTION(cut, er, ec) == kWholeElement)
          add_node(element_centre_x(col, ec), element_centre_y(row, er));
  }

  // One node by the layered random placement; false when the layers of the candidates do not
  // close within 1000 layers (or no candidate is left).
  bool place_one(int32_t row, int32_t col) {
    const Geometry& g = GEOMETRY;
    const int32_t ny = g.ELEMENTS_PER_DIVISION_Y, nx = g.ELEMENTS_PER_DIVISION_X;
    int32_t left = 0;
    for (int32_t er = 1; er <= ny; ++er)
      for (int32_t ec = 1; ec <= nx; ++ec)
        if (layer_(er, ec) != kNode && layer_(er, ec) != kExcluded) layer_(er, ec) = kCandidate, ++left;
    if (left == 0) return false;
    int32_t listed = 0;
    for (int32_t L = 1; left > 0; ++L) {
      if (L > kMaxLayers) return false;
      listed = 0;
      auto take = [&](int32_t er, int32_t ec) {
        layer_(er, ec) = L;
        ++listed;
        list_(listed, 1) = ec;
        list_(listed, 2) = er;
        --left;
      };
      if (L == 1)
        for (int32_t er = 1; er <= ny; ++er)
          for (int32_t ec = 1; ec <= nx; ++ec)
            if (layer_(er, ec) == kCandidate && (er == 1 || er == ny || ec == 1 || ec == nx)) take(er, ec);
      const Array2<int32_t>& ring = CELLS.NEIGHBOR_LAYER_1;
      for (int32_t er = 1; er <= ny; ++er)
        for (int32_t ec = 1; ec <= nx; ++ec) {
          if (layer_(er, ec) != kCandidate) continue;
          for (int32_t m = 1; m <= 8; ++m) {
            const int32_t r = er + ring(m, 1), k = ec + ring(m, 2);
            if (r < 1 || r > ny || k < 1 || k > nx) continue;
            if (layer_(r, k) == L - 1) {
              take(er, ec);
              break;
            }
          }
        }
    }
    add_node(0.0f, 0.0f);  // the position follows from the draw
    const int32_t node = net_.count;
    const Samples& s = SAMPLES;
    const Cells& c = CELLS;
    for (int32_t tries = 1;; ++tries) {
      const int32_t k = std::min(static_cast<int32_t>(static_cast<float>(listed) * RF() + 1.0f), listed);
      const int32_t ec = list_(k, 1), er = list_(k, 2);
      float p = 0.0f;
      if (net_.map(row, col, er, ec) >= 1 && max_density_ > 0.0f)
        p = s.CELL_PROPS(CP_DENSITY, c.NCFEL(row, col, er, ec)) / max_density_;
      if (RF() < p || tries > kMaxRefusals) {
        layer_(er, ec) = kNode;
        CELLS.XNCL(node) = element_centre_x(col, ec);
        CELLS.YNCL(node) = element_centre_y(row, er);
        return true;
      }
    }
  }

 private:
  NetworkRefs net_;
  Array2<int32_t> layer_;  // ELEMENT_LAYER (element row, element column)
  Array2<int32_t> list_;   // LAYER_LIST (member, 1 column / 2 row)
  float max_density_ = 0.0f;
};

// Relocation of the molecules and the delay-buffer molecules in the new collision cells.
int32_t new_collision_cell(float x, float y) {
  int32_t cell = 0;
  FIND_COLLISION_CELL(cell, x, y);
  if (cell < 1) RETRY_CELL(cell, x, y);
  return cell;
}

void relocate_molecules() {
  Molecules& m = MOLECULES;
  RunState& r = RUN_STATE;
  const int32_t ncells = CELLS.NCCELLS;
  for (int32_t n = 1; n <= m.NM; ++n) {
    const int32_t cell = new_collision_cell(m.PP(1, n), m.PP(2, n));
    if (cell >= 1 && cell <= ncells) {
      m.IP(2, n) = cell;
      continue;
    }
    diag("Mol", n, " out of cell range at x,y", m.PP(1, n), m.PP(2, n));
    // Its old cell number may lie beyond the new count: it leaves with a valid one (the index
    // is rebuilt afterwards).
    m.IP(2, n) = 1;
    REMOVE_MOL(n);
    r.ROUNDOFF_COUNT += 1;
  }
  const float sf = DATA_SET.SCALE_FACTOR;
  const int32_t modes = GAS_SPECIES.MAX_VIB_MODES;
  for (int32_t n = 1; n <= m.NMB; ++n) {
    const int32_t cell = new_collision_cell(m.BUFFER_PP(1, n), m.BUFFER_PP(2, n));
    if (cell >= 1 && cell <= ncells) {
      m.BUFFER_IP(2, n) = cell;
      continue;
    }
    diag("Buffer mol", n, " out of cell range at x,y", m.BUFFER_PP(1, n) / sf, m.BUFFER_PP(2, n) / sf);
    // The last buffer molecule takes its slot and is examined there in its turn.
    const int32_t last = m.NMB;
    if (n != last) {
      for (int32_t j = 1; j <= 2; ++j) m.BUFFER_PP(j, n) = m.BUFFER_PP(j, last);
      for (int32_t j = 1; j <= m.PV_DIM; ++j) m.BUFFER_PV(j, n) = m.BUFFER_PV(j, last);
      for (int32_t j = 1; j <= modes; ++j) m.BUFFER_VIB_LEVEL(j, n) = m.BUFFER_VIB_LEVEL(j, last);
      for (int32_t j = 1; j <= m.IP_DIM; ++j) m.BUFFER_IP(j, n) = m.BUFFER_IP(j, last);
      for (int32_t j = 1; j <= m.IPC_DIM; ++j) m.BUFFER_IPC(j, n) = m.BUFFER_IPC(j, last);
      m.BUFFER_PT(n) = m.BUFFER_PT(last);
      m.BUFFER_TIME(n) = m.BUFFER_TIME(last);
    }
    m.NMB = last - 1;
    --n;
  }
}

// The positive entries of a division's part of an element map become 0 (to be formed again);
// elements outside the flow stay negative.
void clear_map(Array4<int32_t>& map, int32_t row, int32_t col) {
  const Geometry& g = GEOMETRY;
  for (int32_t er = 1; er <= g.ELEMENTS_PER_DIVISION_Y; ++er)
    for (int32_t ec = 1; ec <= g.ELEMENTS_PER_DIVISION_X; ++ec)
      if (map(row, col, er, ec) > 0) map(row, col, er, ec) = 0;
}

void release_nodes() {
  CELLS.XNCL.deallocate();
  CELLS.YNCL.deallocate();
}

float adapted_target(CellNetwork network) {
  const int32_t recommended =
      network == CellNetwork::collision ? recommended_collision_target() : recommended_sampling_target();
  return static_cast<float>(ask_molecules_per_cell(network, recommended));
}

}  // namespace

int32_t recommended_collision_target() {
  const RunState& r = RUN_STATE;
  const double nm = MOLECULES.NM;
  return r.ENTRY_COUNT <= r.COLLISION_COUNT && 10.0 * nm <= r.COLLISION_COUNT ? 8 : 30;
}

int32_t recommended_sampling_target() {
  const float nm = static_cast<float>(MOLECULES.NM);
  return trunc_i4((nm / 2000000.0f + 1.0f) * 24.0f, "recommended molecules per sampling cell");
}

void place_adapted_nodes(CellNetwork network, float target, Array2<int32_t>& nodes_per_division) {
  const Geometry& g = GEOMETRY;
  Cells& c = CELLS;
  NetworkRefs net = refs(network);
  allocate_or_stop(nodes_per_division, "PROGRAM COULD NOT ALLOCATE DEDIV", g.NUM_Y_DIVISIONS, g.NUM_X_DIVISIONS);
  NodePlacer placer(network);

  net.count = 0;
  // Room for the nodes expected, at least one; the arrays grow whenever a node finds them full.
  const float wanted = 1.1f * static_cast<float>(MOLECULES.NM) / target;
  net.capacity = std::max(trunc_i4(wanted, "node capacity"), 1);
  allocate_or_stop(c.XNCL, "PROGRAM COULD NOT ALLOCATE XNCL", net.capacity);
  allocate_or_stop(c.YNCL, "PROGRAM COULD NOT ALLOCATE XNCL", net.capacity);

  ProgressDialog dialog(network == CellNetwork::collision ? kCollisionCellProgress : kCellFormationProgress);
  SetupProgress progress = dialog.start_bar(g.NUM_DIVISIONS, "Setting Locations of Cell Nodes");
  float carried = 0.0f;  // the fraction of a node carried from division to division
  for (int32_t row = 1; row <= g.NUM_Y_DIVISIONS; ++row)
    for (int32_t col = 1; col <= g.NUM_X_DIVISIONS; ++col) {
      progress.advance();
      if (g.DIVISION_STATE(1, row, col) == 0) continue;
      double expected = 0.0;
      int32_t available = 0;
      placer.survey(row, col, expected, available);
      const float R = static_cast<float>(expected) / target + carried;
      int32_t n = trunc_i4(R, "nodes of a division");
      carried = R - static_cast<float>(n);
      n = std::min(n, available);
      nodes_per_division(row, col) = n;
      if (n > 0 && n == available)
        placer.fill(row, col);
      else
        for (int32_t k = 1; k <= n; ++k)
          if (!placer.place_one(row, col)) break;  // the division's remaining nodes are not placed
    }

  // Divisions of the flow still without a node and without a neighbour that holds one.
  const Array2<int32_t>& ring = c.NEIGHBOR_LAYER_1;
  for (int32_t row = 1; row <= g.NUM_Y_DIVISIONS; ++row)
    for (int32_t col = 1; col <= g.NUM_X_DIVISIONS; ++col) {
      if (g.DIVISION_STATE(1, row, col) == 0 || nodes_per_division(row, col) != 0) continue;
      bool neighbour = false;
      for (int32_t m = 1; m <= 8 && !neighbour; ++m) {
        const int32_t r = row + ring(m, 1), k = col + ring(m, 2);
        if (r >= 1 && r <= g.NUM_Y_DIVISIONS && k >= 1 && k <= g.NUM_X_DIVISIONS)
          neighbour = nodes_per_division(r, k) >= 1;
      }
      if (neighbour) continue;
      placer.add_node(DATA_SET.X_MIN + (static_cast<float>(col) - 0.5f) * g.DIVISION_WIDTH,
                      DATA_SET.Y_MIN + (static_cast<float>(row) - 0.5f) * g.DIVISION_HEIGHT);
      nodes_per_division(row, col) = 1;
    }
  dialog.finish();
}

void EXTEND_XNCL_COLL() { grow_node_arrays(CELLS.COLLISION_CELL_CAPACITY, "COLLISION_CELL_CAPACITY"); }

void ADAPT_COLLISION_CELLS() {
  Cells& c = CELLS;
  Samples& s = SAMPLES;
  const Geometry& g = GEOMETRY;
  const RunState& r = RUN_STATE;
  c.ADAPTION_COUNT += 1;
  const float target = adapted_target(CellNetwork::collision);
  Array2<int32_t> dediv;
  place_adapted_nodes(CellNetwork::collision, target, dediv);

  const int32_t n = c.COLLISION_CELL_CAPACITY = c.NCCELLS;
  c.CCELL.deallocate();
  c.ICCELL.deallocate();
  c.CELL_TIME.deallocate();
  c.IRCELL.deallocate();
  s.CELL_COLL_COUNT.deallocate();
  s.CELL_MOL_COUNT.deallocate();
  s.CELL_COLL_SEPARATION.deallocate();
  const char* const kMsg = "PROGRAM COULD NOT ALLOCATE NEW CELLS";
  allocate_or_stop(c.CCELL, kMsg, 11, n);
  allocate_or_stop(c.ICCELL, kMsg, 4, n);
  allocate_or_stop(c.CELL_TIME, kMsg, n);
  allocate_or_stop(c.IRCELL, kMsg, DATA_SET.CONTINUOUS_INDEXING == 1 ? n : 1);
  diag("CELLS ALLOCATED TO", c.COLLISION_CELL_CAPACITY);

  // The largest sigma c_r of a cell starts from the stream's most probable speed, and from the
  // stream speed too while the flow is still being set up (entries or molecules outnumber the
  // collisions).
  const float sigma = GAS_SPECIES.SPECIES_PAIR_PROPS(PAIR_CROSS_SECTION, 1, 1);
  float sigma_cr = 2.0f * r.VMPM * sigma;
  if (r.ENTRY_COUNT > r.COLLISION_COUNT || 10.0 * MOLECULES.NM > r.COLLISION_COUNT) sigma_cr += r.FVEL * sigma;
  const float half_step = r.DTM / 2.0f;
  for (int32_t k = 1; k <= n; ++k) {
    c.CCELL(CELL_X, k) = c.XNCL(k);
    c.CCELL(CELL_Y, k) = c.YNCL(k);
    c.CELL_TIME(k) = r.TIME;
    c.CCELL(CCELL_HALF_STEP, k) = half_step;
    c.CCELL(CCELL_MAX_SIGMA_CR, k) = sigma_cr;
    c.CCELL(CCELL_REMAINDER, k) = RF();
  }
  diag(c.NCCELLS, " adapted collision cells have been set");

  COLLISION_CELL_DIVISIONS();
  // The console program writes no per-division node counts.
  const bool console = RUN_STATE.console_program();
  for (int32_t row = 1; row <= g.NUM_Y_DIVISIONS; ++row)
    for (int32_t col = 1; col <= g.NUM_X_DIVISIONS; ++col) {
      if (!console) diag(g.DIVISION_STATE(5, row, col), " nodes in", row, col);
      clear_map(c.NCCFEL, row, col);
    }
  FORM_COLLISION_CELLS();
  SHOW_COLLISION_CELLS();
  log_volumes_from_collision_cells();

  relocate_molecules();
  release_nodes();
  if (DATA_SET.CONTINUOUS_INDEXING == 1) RESET_CONT_INDEX();
}

void ADAPT_SAMPLING_CELLS() {
  Cells& c = CELLS;
  Samples& s = SAMPLES;
  const Geometry& g = GEOMETRY;
  const float target = adapted_target(CellNetwork::sampling);
  Array2<int32_t> dediv;
  place_adapted_nodes(CellNetwork::sampling, target, dediv);

  const int32_t n = c.SAMPLING_CELL_CAPACITY = c.NCELLS;
  c.CELL.deallocate();
  c.ICELL.deallocate();
  s.CS.deallocate();
  s.CELL_PROPS.deallocate();
  s.CELL_SPECIES_PROPS.deallocate();
  const int32_t species = GAS_SPECIES.NUM_SPECIES;
  const char* const kMsg = "PROGRAM COULD NOT ALLOCATE NEW SAMPLING CELLS";
  allocate_or_stop(c.CELL, kMsg, 7, n);
  allocate_or_stop(c.ICELL, kMsg, 2, n);
  allocate_or_stop(s.CS, kMsg, Dim(0, 8 + GAS_SPECIES.MAX_VIB_MODES), n, species);
  allocate_or_stop(s.CELL_PROPS, kMsg, Dim(0, 23), n);
  allocate_or_stop(s.CELL_SPECIES_PROPS, kMsg, Dim(0, 11), n, species);
  allocate_or_stop(s.CELL_COLL_COUNT, kMsg, n);
  allocate_or_stop(s.CELL_MOL_COUNT, kMsg, n);
  allocate_or_stop(s.CELL_COLL_SEPARATION, kMsg, n);
  diag("SAMPLING CELLS ALLOCATED TO", c.NCELLS);
  for (int32_t k = 1; k <= n; ++k) {
    c.CELL(CELL_X, k) = c.XNCL(k);
    c.CELL(CELL_Y, k) = c.YNCL(k);
  }
  diag(c.NCELLS, " adapted sampling cells have been set");

  SAMPLING_CELL_DIVISIONS();
  for (int32_t row = 1; row <= g.NUM_Y_DIVISIONS; ++row)
    for (int32_t col = 1; col <= g.NUM_X_DIVISIONS; ++col) clear_map(c.NCFEL, row, col);
  FORM_SAMPLING_CELLS();
  SHOW_SAMPLING_CELLS(1);  // an adaption never offers to stop the program

  // Volumes in metres: areas per unit depth in plane flow, volumes in axially symmetric flow.
  const double sf = DATA_SET.SCALE_FACTOR;
  double v = 0.0;
  for (int32_t k = 1; k <= c.NCELLS; ++k) v += c.CELL(CELL_VOLUME, k);
  v /= DATA_SET.FLOW_GEOMETRY == 1 ? sf * sf * sf : sf * sf;
  diag("Total flow volume from cells", static_cast<float>(v));
  RESET_SAMPLES();

  release_nodes();
  adaption_complete_notice();
}
