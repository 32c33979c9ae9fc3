#include "geometry/cell_formation.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "common/diag_log.hpp"
#include "common/memory.hpp"
#include "common/stop.hpp"
#include "data/data_set.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"
#include "geometry/hit_element.hpp"
#include "geometry/setup_progress.hpp"

namespace {

// What tells the two networks apart.
struct Network {
  int32_t cells;                // NCELLS or NCCELLS
  Array2<float>& cell;          // CELL or CCELL
  Array4<int32_t>& map;         // NCFEL or NCCFEL
  const Array2<int32_t>& list;  // ICELL or ICCELL: the nodes by division
  int32_t list_row;             // 2 or 3
  int32_t count_slot;           // DIVISION_STATE slot of the node count; the start follows it
  bool collision;               // also the flow fraction of the cell's rectangle, CCELL(8)
  const char* progress_text;
  const char* no_nodes_text;
};

// A node met by the search, with the group of divisions whose walls may hide it: 0 for a node of
// the element's own division, m for ring-1 neighbour m, 8 + m for ring-2 neighbour m.
struct Candidate {
  float x, y;
  int32_t n;
  int32_t group;
};

constexpr int kGroups = 25;

// An element that found no node around it and took the nearest node of all: its log lines.
struct Fallback {
  int32_t r, c, er, ec;
  float x, y;  // the last trial point
  int32_t n;   // the node taken, 0 for none
};

class Formation {
 public:
  explicit Formation(const Network& net) : net_(net), g_(GEOMETRY), c_(CELLS), d_(DATA_SET) {
    seen_.assign(static_cast<size_t>(std::max<int32_t>(g_.NUM_LINES, 0)) + 1, 0);
    // The search bound: the squared diagonal of the flow rectangle.
    d2max_ = g_.DOMAIN_WIDTH * g_.DOMAIN_WIDTH + g_.DOMAIN_HEIGHT * g_.DOMAIN_HEIGHT;
  }

  void run();

 private:
  bool inside_grid(int32_t r, int32_t c) const {
    return r >= 1 && r <= g_.NUM_Y_DIVISIONS && c >= 1 && c <= g_.NUM_X_DIVISIONS;
  }
  void gather(int32_t r, int32_t c);
  void add_walls(int32_t r, int32_t c);
  void add_nodes(int32_t r, int32_t c, int32_t group, std::vector<Candidate>& to);
  bool visible(int32_t group, float x, float y, float dx, float dy) const;
  void scan(const std::vector<Candidate>& cands, float x, float y, bool test, int32_t& best, float& d2min) const;
  int32_t search(float x, float y, bool test) const;
  void form_element(int32_t r, int32_t c, int32_t er, int32_t ec);
  int32_t nearest_of_all(float x, float y) const;
  void add_volumes();
  void write_fallbacks();

  const Network& net_;
  const Geometry& g_;
  Cells& c_;
  const DataSet& d_;
  float d2max_ = 0.0f;

  // The candidates and walls of the division whose elements are being formed.
  std::vector<Candidate> near_;  // own division, then ring 1 in table order
  std::vector<Candidate> far_;   // ring 2 in table order
  std::vector<int32_t> walls_;   // solid intervals of each group, group after group
  std::array<int32_t, kGroups + 1> group_start_{};
  std::vector<int32_t> seen_;  // per line interval: the last group that listed it
  std::vector<Fallback> fallbacks_;
  // The cell each element joined in this formation (0 for an element passed over), laid out
  // (NCOLE, NROWE, NCOL, NROW) so that the elements stand row by row: the volumes are summed in
  // that order once every element has its cell.
  Array4<int32_t> joined_;
  int32_t stamp_ = 0;
};

// The solid wall intervals of the cut division (r, c), each once per group.
void Formation::add_walls(int32_t r, int32_t c) {
  if (!inside_grid(r, c)) return;
  const int32_t state = g_.DIVISION_STATE(1, r, c);
  if (state >= 0) return;  // not cut
  const int32_t k = -state;
  const int32_t first = g_.CUT_DIVISION(2, k);
  for (int32_t i = 1; i <= g_.CUT_DIVISION(1, k); ++i) {
    const int32_t L = g_.ISFE(first + i);
    if (g_.LINE_INT(4, L) <= 0 || seen_[L] == stamp_) continue;  // entry intervals do not block
    seen_[L] = stamp_;
    walls_.push_back(L);
  }
}

void Formation::add_nodes(int32_t r, int32_t c, int32_t group, std::vector<Candidate>& to) {
  if (!inside_grid(r, c)) return;
  const int32_t count = g_.DIVISION_STATE(net_.count_slot, r, c);
  const int32_t start = g_.DIVISION_STATE(net_.count_slot + 1, r, c);
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t n = net_.list(net_.list_row, start + i);
    to.push_back({net_.cell(CELL_X, n), net_.cell(CELL_Y, n), n, group});
  }
}

// The candidate nodes of division (r, c) and, for each group, the walls to test. Every element
// of the division searches the same divisions, so this is done once per division.
void Formation::gather(int32_t r, int32_t c) {
  near_.clear();
  far_.clear();
  walls_.clear();
  // Own division: its own walls.
  group_start_[0] = 0;
  ++stamp_;
  add_walls(r, c);
  add_nodes(r, c, 0, near_);
  // Ring 1: the divisions of SEARCH_TABLE_B (row offsets of 5 or more are empty slots).
  for (int32_t m = 1; m <= 8; ++m) {
    group_start_[m] = static_cast<int32_t>(walls_.size());
    ++stamp_;
    for (int32_t j = 1; j <= 4; ++j) {
      const int32_t dr = c_.SEARCH_TABLE_B(m, j);
      if (dr >= 5) continue;
      add_walls(r + dr, c + c_.SEARCH_TABLE_B(m + 8, j));
    }
    add_nodes(r + c_.NEIGHBOR_LAYER_1(m, 1), c + c_.NEIGHBOR_LAYER_1(m, 2), m, near_);
  }
  // Ring 2: the divisions of SEARCH_TABLE_A.
  for (int32_t m = 1; m <= 16; ++m) {
    group_start_[8 + m] = static_cast<int32_t>(walls_.size());
    ++stamp_;
    for (int32_t j = 1; j <= 7; ++j) {
      const int32_t dr = c_.SEARCH_TABLE_A(m, 2 * j - 1);
      if (dr >= 5) continue;
      add_walls(r + dr, c + c_.SEARCH_TABLE_A(m, 2 * j));
    }
    add_nodes(r + c_.NEIGHBOR_LAYER_2(m, 1), c + c_.NEIGHBOR_LAYER_2(m, 2), 8 + m, far_);
  }
  group_start_[kGroups] = static_cast<int32_t>(walls_.size());
}

// True when no wall of the group meets the path from (x, y) to the node before the node. A wall
// met at fraction 0 (the point lies on it) does not block; one met up to 1 % beyond the node
// does, since every hit result is below 0.995.
bool Formation::visible(int32_t group, float x, float y, float dx, float dy) const {
  for (int32_t i = group_start_[group]; i < group_start_[group + 1]; ++i) {
    float t;
    HIT_ELEMENT_PLANE(walls_[i], x, y, dx, dy, t);
    if (t > 0.0f && t < 0.999f) return false;
  }
  return true;
}

// Only a strictly smaller distance replaces the best, so of equally distant visible nodes the
// first in search order wins; visibility is tested only for a node nearer than the best.
void Formation::scan(const std::vector<Candidate>& cands, float x, float y, bool test, int32_t& best,
                     float& d2min) const {
  for (const Candidate& k : cands) {
    const float dx = k.x - x;
    const float dy = k.y - y;
    const float d2 = dx * dx + dy * dy;
    if (d2 < d2min && (!test || visible(k.group, x, y, dx, dy))) {
      best = k.n;
      d2min = d2;
    }
  }
}

// One trial from (x, y): the nearest visible node of the own division and ring 1, and of ring 2
// when the best squared distance so far exceeds MIN_DIVISION_SIZE (the squared distance is
// compared with the length itself, so that the choice depends on the length unit); 0 when none
// is found.
int32_t Formation::search(float x, float y, bool test) const {
  int32_t best = 0;
  float d2min = d2max_;
  scan(near_, x, y, test, best, d2min);
  if (d2min > g_.MIN_DIVISION_SIZE) scan(far_, x, y, test, best, d2min);
  return best;
}

// The nearest node of all, without visibility, measured from (x, y); the lowest cell number wins
// among equals. Nodes are not limited to the search bound: a node at or beyond the diagonal of
// the flow rectangle is still a node.
int32_t Formation::nearest_of_all(float x, float y) const {
  int32_t best = 0;
  float d2min = std::numeric_limits<float>::infinity();
  for (int32_t n = 1; n <= net_.cells; ++n) {
    const float dx = net_.cell(CELL_X, n) - x;
    const float dy = net_.cell(CELL_Y, n) - y;
    const float d2 = dx * dx + dy * dy;
    if (d2 < d2min) {
      best = n;
      d2min = d2;
    }
  }
  return best;
}

void Formation::form_element(int32_t r, int32_t c, int32_t er, int32_t ec) {
  const float ew = g_.ELEMENT_WIDTH, eh = g_.ELEMENT_HEIGHT;
  const int32_t epdx = g_.ELEMENTS_PER_DIVISION_X, epdy = g_.ELEMENTS_PER_DIVISION_Y;
  const float xc = d_.X_MIN + static_cast<float>(c - 1) * g_.DIVISION_WIDTH + (static_cast<float>(ec) - 0.5f) * ew;
  const float yc = d_.Y_MIN + static_cast<float>(r - 1) * g_.DIVISION_HEIGHT + (static_cast<float>(er) - 0.5f) * eh;

  const bool cut = g_.DIVISION_STATE(1, r, c) < 0;
  const int32_t fraction = cut ? g_.ELEMENT_FLOW_FRACTION(g_.DIVISION_STATE(2, r, c), er, ec) : 10000;
  // A partial element takes its nearest node without any visibility test.
  const bool test = !(cut && fraction < 9000);

  // Test point: the centre, moved towards the flow for an element with hardly any flow in it,
  // by one element size for each neighbouring element that lies (almost) wholly in the flow.
  float x = xc, y = yc;
  if (cut && fraction < 100) {
    for (int32_t dr = -1; dr <= 1; ++dr)
      for (int32_t dc = -1; dc <= 1; ++dc) {
        if (dr == 0 && dc == 0) continue;
        int32_t nr = r, nc = c, ner = er + dr, nec = ec + dc;
        if (ner < 1) --nr, ner = epdy;
        if (ner > epdy) ++nr, ner = 1;
        if (nec < 1) --nc, nec = epdx;
        if (nec > epdx) ++nc, nec = 1;
        if (!inside_grid(nr, nc)) continue;
        const int32_t state = g_.DIVISION_STATE(1, nr, nc);
        const bool in_flow =
            state > 0 || (state < 0 && g_.ELEMENT_FLOW_FRACTION(g_.DIVISION_STATE(2, nr, nc), ner, nec) > 9800);
        if (in_flow) {
          x += static_cast<float>(dc) * ew;
          y += static_cast<float>(dr) * eh;
        }
      }
  }

  // Trial 1 from the test point; trials 2 to 5 from the corners, lower left, upper left, upper
  // right, lower right; trial 6 from the lower right corner without visibility.
  int32_t n = search(x, y, test);
  if (n == 0) {
    const float hw = ew / 2.0f, hh = eh / 2.0f;
    const std::array<std::array<float, 2>, 4> corners{
        {{xc - hw, yc - hh}, {xc - hw, yc + hh}, {xc + hw, yc + hh}, {xc + hw, yc - hh}}};
    for (const auto& corner : corners) {
      x = corner[0], y = corner[1];
      n = search(x, y, test);
      if (n != 0) break;
    }
    if (n == 0) n = search(x, y, false);
  }
  if (n == 0) {
    // No node listed around the element: the nearest node of all, from the centre.
    fallbacks_.push_back({r, c, er, ec, x, y, 0});
    x = xc, y = yc;
    n = nearest_of_all(x, y);
    fallbacks_.back().n = n;
    if (n == 0) {
      // Only nodes that are not numbers are left. The elements without a node say where.
      const StopMessage message;
      write_fallbacks();
      diag("NO CELL NODE AT A MEASURABLE DISTANCE, THE CELLS CANNOT BE FORMED");
      stop_program(StopKind::error, "no cell node at a measurable distance from an element");
    }
  }

  // Assignment: the element-sized box around the point of the trial that found the cell to its
  // rectangle; the flow area goes to the cell's volume later, in the order of the elements.
  net_.map(r, c, er, ec) = n;
  joined_(ec, er, c, r) = n;
  Array2<float>& cell = net_.cell;
  cell(CELL_X_MIN, n) = std::min(cell(CELL_X_MIN, n), x - ew / 2.0f);
  cell(CELL_X_MAX, n) = std::max(cell(CELL_X_MAX, n), x + ew / 2.0f);
  cell(CELL_Y_MIN, n) = std::min(cell(CELL_Y_MIN, n), y - eh / 2.0f);
  cell(CELL_Y_MAX, n) = std::max(cell(CELL_Y_MAX, n), y + eh / 2.0f);
}

// The flow volume of each cell (and the flow area of a collision cell), summed over its elements
// row by row: 4-byte sums depend on their order, and this order gives the same sums whatever
// order the elements were formed in. An element's flow area is all of ELEMENT_AREA in an uncut
// division and its flow fraction (in 1/10000) of it in a cut one.
void Formation::add_volumes() {
  Array2<float>& cell = net_.cell;
  const float eh = g_.ELEMENT_HEIGHT, area = g_.ELEMENT_AREA;
  const bool axial = d_.FLOW_GEOMETRY == 1;
  for (int32_t r = 1; r <= g_.NUM_Y_DIVISIONS; ++r)
    for (int32_t c = 1; c <= g_.NUM_X_DIVISIONS; ++c) {
      const bool cut = g_.DIVISION_STATE(1, r, c) < 0;
      const int32_t k = cut ? g_.DIVISION_STATE(2, r, c) : 0;
      for (int32_t er = 1; er <= g_.ELEMENTS_PER_DIVISION_Y; ++er) {
        // 2 pi y at the element centre: the ring swept about the axis.
        const float yc =
            d_.Y_MIN + static_cast<float>(r - 1) * g_.DIVISION_HEIGHT + (static_cast<float>(er) - 0.5f) * eh;
        for (int32_t ec = 1; ec <= g_.ELEMENTS_PER_DIVISION_X; ++ec) {
          const int32_t n = joined_(ec, er, c, r);
          if (n == 0) continue;
          const float a = cut ? static_cast<float>(g_.ELEMENT_FLOW_FRACTION(k, er, ec)) * area / 10000.0f : area;
          if (axial)
            cell(CELL_VOLUME, n) += a * 6.2831855f * yc;
          else
            cell(CELL_VOLUME, n) += a;
          if (net_.collision) cell(CCELL_FLOW_FRACTION, n) += a;
        }
      }
    }
}

// The three log lines of each fallback, in the order of the elements row by row.
void Formation::write_fallbacks() {
  auto key = [](const Fallback& f) { return std::array<int32_t, 4>{f.r, f.c, f.er, f.ec}; };
  std::sort(fallbacks_.begin(), fallbacks_.end(),
            [&](const Fallback& a, const Fallback& b) { return key(a) < key(b); });
  const float sf = d_.SCALE_FACTOR;
  for (const Fallback& f : fallbacks_) {
    diag("NO CELL FOR ELEMENT AT", f.x / sf, f.y / sf);
    diag(" IN DIV ", f.r, f.c, " EL", f.er, f.ec);
    if (f.n != 0) diag("Set to nearest cell", f.n, " at", net_.cell(CELL_X, f.n) / sf, net_.cell(CELL_Y, f.n) / sf);
  }
  fallbacks_.clear();
}

void Formation::run() {
  Array2<float>& cell = net_.cell;
  for (int32_t n = 1; n <= net_.cells; ++n) {
    // An inverted rectangle, which the first element sets.
    cell(CELL_VOLUME, n) = 0.0f;
    cell(CELL_X_MIN, n) = d_.X_MAX;
    cell(CELL_X_MAX, n) = d_.X_MIN;
    cell(CELL_Y_MIN, n) = d_.Y_MAX;
    cell(CELL_Y_MAX, n) = d_.Y_MIN;
    if (net_.collision) cell(CCELL_FLOW_FRACTION, n) = 0.0f;
  }

  // Progress by division, the range scaled down to what the bar takes.
  ProgressDialog dialog(kCellFormationProgress);
  SetupProgress progress = dialog.start_bar(g_.NUM_DIVISIONS, net_.progress_text);

  // The divisions are visited column by column, rows inner: the element maps hold the rows of
  // divisions fastest, so the divisions of one column share the cache lines of their map entries
  // (in row-by-row order every element would be a miss in a large grid). The cell of an element
  // does not depend on the others; the progress advances by one step per division either way,
  // and the fallback lines and the sums of the volumes follow the row-by-row order of the
  // elements.
  const int32_t epdx = g_.ELEMENTS_PER_DIVISION_X, epdy = g_.ELEMENTS_PER_DIVISION_Y;
  allocate_or_stop(joined_, "PROGRAM COULD NOT ALLOCATE CELL FORMATION", epdx, epdy, g_.NUM_X_DIVISIONS,
                   g_.NUM_Y_DIVISIONS);
  for (int32_t c = 1; c <= g_.NUM_X_DIVISIONS; ++c)
    for (int32_t r = 1; r <= g_.NUM_Y_DIVISIONS; ++r) {
      progress.advance();
      bool gathered = false;
      for (int32_t er = 1; er <= epdy; ++er)
        for (int32_t ec = 1; ec <= epdx; ++ec) {
          if (net_.map(r, c, er, ec) != 0) continue;  // outside the flow, or kept
          if (!gathered) gather(r, c), gathered = true;
          form_element(r, c, er, ec);
        }
    }
  write_fallbacks();
  add_volumes();

  dialog.finish();

  if (net_.collision)
    for (int32_t n = 1; n <= net_.cells; ++n)
      cell(CCELL_FLOW_FRACTION, n) = cell(CCELL_FLOW_FRACTION, n) / ((cell(CELL_X_MAX, n) - cell(CELL_X_MIN, n)) *
                                                                     (cell(CELL_Y_MAX, n) - cell(CELL_Y_MIN, n)));
}

void form_cells(const Network& net) {
  if (net.cells < 1) {
    diag(net.no_nodes_text);
    stop_program(StopKind::error, net.no_nodes_text);
  }
  if (net.cells > net.cell.upper(2)) {
    diag("CELL NODES", net.cells, "EXCEED THE", static_cast<int32_t>(net.cell.upper(2)), "CELL ENTRIES");
    stop_program(StopKind::error, "more cell nodes than cell entries");
  }
  Formation(net).run();
}

}  // namespace

void FORM_SAMPLING_CELLS() {
  Cells& c = CELLS;
  form_cells({c.NCELLS, c.CELL, c.NCFEL, c.ICELL, 2, 3, false, "Combining Elements to Form Sampling Cells",
              "NO SAMPLING CELL NODES, THE SAMPLING CELLS CANNOT BE FORMED"});
}

void FORM_COLLISION_CELLS() {
  Cells& c = CELLS;
  form_cells({c.NCCELLS, c.CCELL, c.NCCFEL, c.ICCELL, 3, 5, true, "Combining Elements to Form Collision Cells",
              "NO COLLISION CELL NODES, THE COLLISION CELLS CANNOT BE FORMED"});
}

void CHECK_CELLS() {
  Cells& c = CELLS;
  const Geometry& g = GEOMETRY;
  const DataSet& d = DATA_SET;
  const float sf = d.SCALE_FACTOR;
  diag("Check cells and elements");
  for (int32_t r = 1; r <= g.NUM_Y_DIVISIONS; ++r)
    for (int32_t q = 1; q <= g.NUM_X_DIVISIONS; ++q)
      for (int32_t er = 1; er <= g.ELEMENTS_PER_DIVISION_Y; ++er)
        for (int32_t ec = 1; ec <= g.ELEMENTS_PER_DIVISION_X; ++ec) {
          const int32_t s = c.NCFEL(r, q, er, ec);
          const int32_t k = c.NCCFEL(r, q, er, ec);
          if (s == 0) diag(r, q, er, ec, "Not assigned to sampling cell");
          if (k == 0) diag(r, q, er, ec, "Not assigned to collision cell");
          if (s < 0 && k > 0) diag(r, q, er, ec, "Not in flow for sampling, but in collision cell", k);
          if (k < 0 && s > 0) diag(r, q, er, ec, "Not in flow for collisions, but in sampling cell", s);
          if (s > 0 && k > 0 && c.ICCELL(ICCELL_SAMPLING_CELL, k) != s) {
            const int32_t u = c.ICCELL(ICCELL_SAMPLING_CELL, k);
            const float xc = d.X_MIN + static_cast<float>(q - 1) * g.DIVISION_WIDTH +
                             (static_cast<float>(ec) - 0.5f) * g.ELEMENT_WIDTH;
            const float yc = d.Y_MIN + static_cast<float>(r - 1) * g.DIVISION_HEIGHT +
                             (static_cast<float>(er) - 0.5f) * g.ELEMENT_HEIGHT;
            diag("Element NROW,NCOL,NROWE,NCOLE", r, q, er, ec);
            diag("Is located at                    ", xc / sf, yc / sf);
            diag("Is in collision cell", k, " at", c.CCELL(CELL_X, k) / sf, c.CCELL(CELL_Y, k) / sf);
            diag("Is in sampling cell", s, "   at", c.CELL(CELL_X, s) / sf, c.CELL(CELL_Y, s) / sf);
            // The recorded cell is not a cell when no sampling cell was found for the collision
            // cell's centre: then it has no position to show.
            if (u >= 1 && u <= c.NCELLS)
              diag("But ICCELL(4 =", u, " at", c.CELL(CELL_X, u) / sf, c.CELL(CELL_Y, u) / sf);
            else
              diag("But ICCELL(4 =", u);
          }
        }
  // The shared indices end as the check's loop counters leave them: one past their last values.
  c.NROW = g.NUM_Y_DIVISIONS + 1, c.NCOL = g.NUM_X_DIVISIONS + 1;
  c.NROWE = g.ELEMENTS_PER_DIVISION_Y + 1, c.NCOLE = g.ELEMENTS_PER_DIVISION_X + 1;
}
