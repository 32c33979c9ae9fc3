// The collision step: the candidate pairs of one time step, cell by cell, selected by the
// no-time-counter method and handed to the pair collision.
//
// A collision cell N takes one cell step when the flow time leads its collision time by more
// than its half step: TIME - CELL_TIME(N) > CCELL(CCELL_HALF_STEP, N). With n molecules listed in
// it, cell volume V = CCELL(CELL_VOLUME, N) (area per unit depth in plane flow), cell step
// DTC = 2 CCELL(CCELL_HALF_STEP, N), weighting factor W = RWF CCELL(CELL_Y, N) + 1 with radial
// weighting (else 1) and scale factor S, the selections of the step are
//     A = n (n - 1)/2 W FNUM (sigma c_r)max DTC S / V + CCELL(CCELL_REMAINDER, N)
// with (sigma c_r)max = CCELL(CCELL_MAX_SIGMA_CR, N) and S twice in axially symmetric flow;
// NSEL = trunc(A) of them, the fraction A - NSEL carried in CCELL(CCELL_REMAINDER, N).
// CELL_TIME(N) advances by DTC only when n > 1. All of this is 4-byte arithmetic; a count that
// cannot be formed (a NaN or more than the 4-byte integer range) logs a line and stops the
// program.
//
// Each selection draws its first molecule L uniformly from the cell's list (never a molecule
// the chemistry has marked with a negative cell; after n + 10 draws without an unmarked one the
// selection is skipped, logged once per output interval), then seeks a partner M in up to five
// tries: the nearest molecule in a cell of fewer than kNearestSearchLimit (40), a molecule of
// L's transient sub-cell or of the rings of sub-cells around it in a larger cell (SUB_CELLS), a
// random molecule of the cell when NEAREST_NEIGHBOR_ACTIVE is 0. A molecule whose last partner
// IPC(1, .) is L is never taken.
// Without a partner (or with only a partner marked for removal, which counts as none) the pair
// collision gets L with itself and returns the selection to the remainder.
// More than three tries log "CELL,NTRY,M,L", N, tries, M, L.
//
// After the last cell, when the gas has reactions, the molecules marked for removal leave the
// store (REMOVE_MOL, which also takes them out of the continuous index).
//
// Random numbers, in this order per selection: the first molecule's draws; per try of a random
// scan its start; per sub-cell try the start of the scan of L's own sub-cell when it holds more
// than L, then one draw per ring searched and the starts of the scans it makes; then whatever
// the pair collision draws.
//
// The sub-cell work arrays IPS, ISCH, ISCH_B of RUN_STATE hold the last cell's grid and only
// grow. A cell that takes the nearest search in a gas without reactions first gathers its
// molecules' positions and last partners into a fixed buffer on the stack (it has fewer than
// kNearestSearchLimit) and keeps the last partners of each collided pair up to date there.
// Nothing else is allocated during the step.
#pragma once

#include <cstdint>

#include "common/diag_log.hpp"
#include "common/numeric.hpp"
#include "common/random.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "data/reaction_tables.hpp"
#include "geometry/cells.hpp"

// The collisions of one time step in every collision cell, with the system's pair collision.
void COLLISIONS();

// Builds the sub-cell grid of collision cell N from its listed molecules: NX columns and NY rows
// over the cell's bounding rectangle, NX = trunc(2 sqrt(n dx / (dy f))) and NY = trunc(NX dy /
// dx), each at least 1 (about four sub-cells per molecule of the flow part of the rectangle,
// shaped like it), f = CCELL(CCELL_FLOW_FRACTION, N). Fills IPS (3, n): IPS(3, j) the j-th
// listed molecule, IPS(2, j) its sub-cell (row - 1) NX + column, IPS(1, .) the values j ordered
// by sub-cell; ISCH(1:2, k) the entries of IPS(1, .) before sub-cell k's block and its molecule
// count; ISCH_B(1:2, k) its row and column; NSC = NX NY. With fewer than two molecules the
// outputs are left as they were; without a grid (NX < 2 and NY < 2) only NX and NY are set. A
// failed allocation logs "PROGRAM COULD NOT ALLOCATE IPS" or "... ISCH" and stops; a grid too
// large for 4-byte counts stops too.
void SUB_CELLS(int32_t N, int32_t& NX, int32_t& NY, int32_t& NSC);

// Removes every molecule marked for removal (negative cell) from the store: the end of a
// collision step of a reacting gas.
void remove_marked_molecules();

namespace collision_detail {

[[noreturn]] void selection_count_failure(int32_t N, float a);
// Logs, once per output interval, a selection skipped after `draws` draws found no unmarked
// first molecule in cell N.
void log_no_first_molecule(int32_t N, int32_t draws);

// The molecule arrays the search reads, as raw pointers. Taken again after every pair
// collision, which may grow the store.
struct MoleculeView {
  const float* pp;
  const int32_t* ip;
  int64_t ip_stride;
  const int32_t* ipc;
  int64_t ipc_stride;
  const int32_t* list;  // the cell-ordered list: IP(1, .) or, with continuous indexing, IR
  int64_t list_stride;

  int32_t at(int32_t q) const { return list[(q - 1) * list_stride]; }    // molecule at list position q
  int32_t cell(int32_t n) const { return ip[(n - 1) * ip_stride + 1]; }  // IP(2, n), sign included
  int32_t last_partner(int32_t n) const { return ipc[(n - 1) * ipc_stride]; }
  float x(int32_t n) const { return pp[2 * (n - 1)]; }
  float y(int32_t n) const { return pp[2 * (n - 1) + 1]; }
};

inline MoleculeView molecule_view(bool continuous) {
  const Molecules& m = MOLECULES;
  return {m.PP.data(),
          m.IP.data(),
          m.IP.extent(1),
          m.IPC.data(),
          m.IPC.extent(1),
          continuous ? m.IR.data() : m.IP.data(),
          continuous ? int64_t{1} : m.IP.extent(1)};
}

// The transient sub-cell grid of the cell being collided.
struct SubCellView {
  const int32_t* ips;     // IPS(a, j) = ips[3 (j - 1) + a - 1]
  const int32_t* isch;    // ISCH(a, k) = isch[2 (k - 1) + a - 1]
  const int32_t* isch_b;  // ISCH_B(a, k), the same layout
  int32_t nx, ny;
  int32_t molecules;  // the molecules listed when the grid was built

  int32_t subcell_of(int32_t j) const { return ips[3 * (j - 1) + 1]; }
  int32_t molecule_at(int32_t q) const { return ips[3 * (ips[3 * (q - 1)] - 1) + 2]; }  // IPS(3, IPS(1, q))
  int32_t before(int32_t k) const { return isch[2 * (k - 1)]; }
  int32_t count(int32_t k) const { return isch[2 * (k - 1) + 1]; }
  int32_t row(int32_t k) const { return isch_b[2 * (k - 1)]; }
  int32_t column(int32_t k) const { return isch_b[2 * (k - 1) + 1]; }
};

// Row and column offsets of the members of the rings 1 to 6 of sub-cells around a sub-cell,
// from NEIGHBOR_LAYER_1 .. 6 (8 L, 2): element (m, 1) the row offset, (m, 2) the column offset,
// as the geometry reads the same tables, so ring L lists its 8 L row offsets,
// then their 8 L column offsets.
struct Rings {
  const int32_t* offsets[7];
  int32_t row(int32_t ring, int32_t m) const { return offsets[ring][m]; }  // m from 0
  int32_t column(int32_t ring, int32_t m) const { return offsets[ring][8 * ring + m]; }
};

inline Rings ring_tables() {
  const Cells& c = CELLS;
  return {{nullptr, c.NEIGHBOR_LAYER_1.data(), c.NEIGHBOR_LAYER_2.data(), c.NEIGHBOR_LAYER_3.data(),
           c.NEIGHBOR_LAYER_4.data(), c.NEIGHBOR_LAYER_5.data(), c.NEIGHBOR_LAYER_6.data()}};
}

// The partner search of one selection: L the first molecule, M the partner (L while there is
// none), found once an unmarked partner has been taken.
struct Search {
  int32_t L;
  int32_t M;
  bool found;
};

// L itself is passed over; a molecule whose last partner was L is rejected; any other becomes
// the partner, and ends the tries only when it is not marked for removal.
inline void test_candidate(const MoleculeView& v, Search& s, int32_t C) {
  if (C == s.L || v.last_partner(C) == s.L) return;
  s.M = C;
  s.found = v.cell(C) >= 1;
}

// Visits the c >= 1 entries after position b once each, from a random one (always drawn) and
// wrapping round, while no partner has been taken. candidate(q) is the molecule at position q.
template <typename Candidate>
inline void random_scan(const MoleculeView& v, Search& s, int32_t b, int32_t c, Candidate candidate) {
  const int32_t first = static_cast<int32_t>((static_cast<float>(c) - 0.0001f) * RF()) + 1;
  for (int32_t i = 0; i < c && s.M == s.L; ++i) {
    int32_t q = b + first + i;
    if (q > b + c) q -= c;
    test_candidate(v, s, candidate(q));
  }
}

// The nearest molecule of the cell (the first of equally near ones) that L may collide with.
inline void nearest_search(const MoleculeView& v, Search& s, int32_t start, int32_t count) {
  const int32_t L = s.L;
  const float xl = v.x(L);
  const float yl = v.y(L);
  float nearest = 1.0E6f;
  for (int32_t q = start + 1; q <= start + count; ++q) {
    const int32_t C = v.at(q);
    if (C == L || v.last_partner(C) == L) continue;
    const float dx = xl - v.x(C);
    const float dy = yl - v.y(C);
    const float d = dx * dx + dy * dy;
    if (d < nearest) {
      nearest = d;
      s.M = C;
    }
  }
  s.found = v.cell(s.M) >= 1;
}

// The cells below this count search the nearest partner; their candidates fit a fixed buffer.
constexpr int32_t kNearestSearchLimit = 40;

// One listed molecule of a cell as the nearest search reads it, gathered once per cell so that
// the scan runs over contiguous memory instead of through the list into PP and IPC.
struct NearestCandidate {
  float x, y;            // PP(1:2, molecule)
  int32_t last_partner;  // IPC(1, molecule), refreshed after every pair collision of the cell
  int32_t molecule;
};

// Copies the count molecules listed after position start into buffer, in list order.
inline void gather_candidates(const MoleculeView& v, int32_t start, int32_t count, NearestCandidate* buffer) {
  for (int32_t j = 0; j < count; ++j) {
    const int32_t C = v.at(start + 1 + j);
    buffer[j] = {v.x(C), v.y(C), v.last_partner(C), C};
  }
}

// nearest_search over the gathered candidates, with the same result: strictly nearer wins, so
// the first of equally near ones stays, nothing at 1.0E6 or beyond and no NaN distance is taken.
// The nearer candidate is taken by selects, not a branch, since which one is nearer is
// unpredictable; L and its former partners are skipped by a branch, rare and so well predicted
// (that measured faster than folding them into the select). jL is L's entry;
// returns the entry of the partner, or -1 (s.M left as it was) when there is none.
inline int32_t nearest_search(const MoleculeView& v, Search& s, const NearestCandidate* buffer, int32_t count,
                              int32_t jL) {
  const int32_t L = s.L;
  const float xl = buffer[jL].x;
  const float yl = buffer[jL].y;
  float nearest = 1.0E6f;
  int32_t best = -1;
  for (int32_t j = 0; j < count; ++j) {
    const NearestCandidate& c = buffer[j];
    if (c.molecule == L || c.last_partner == L) continue;  // rare, so well predicted
    const float dx = xl - c.x;
    const float dy = yl - c.y;
    const float d = dx * dx + dy * dy;
    const bool nearer = d < nearest;
    nearest = nearer ? d : nearest;
    best = nearer ? j : best;
  }
  if (best >= 0) s.M = buffer[best].molecule;
  s.found = v.cell(s.M) >= 1;
  return best;
}

// L's own sub-cell, then the rings 1 to 6 around it, each entered at a random member and
// closed by visiting that member again, then the whole cell. jL is L's entry in IPS.
inline void subcell_search(const MoleculeView& v, const SubCellView& g, const Rings& rings, Search& s, int32_t jL,
                           int32_t start, int32_t count) {
  auto in_subcell = [&g](int32_t q) { return g.molecule_at(q); };
  const int32_t K = g.subcell_of(jL);
  if (g.count(K) > 1) random_scan(v, s, g.before(K), g.count(K), in_subcell);
  if (s.M == s.L) {
    const int32_t row0 = g.row(K);
    const int32_t col0 = g.column(K);
    for (int32_t ring = 1; ring <= 6 && s.M == s.L; ++ring) {
      const int32_t members = 8 * ring;
      const int32_t first = static_cast<int32_t>(RF() * (static_cast<float>(members) - 0.0001f));
      for (int32_t visit = 0; visit <= members && s.M == s.L; ++visit) {
        int32_t m = first + visit;
        if (m >= members) m -= members;
        const int32_t col = col0 + rings.column(ring, m);
        const int32_t row = row0 + rings.row(ring, m);
        if (col < 1 || col > g.nx || row < 1 || row > g.ny) continue;
        const int32_t k = (row - 1) * g.nx + col;
        const int32_t c = g.count(k);
        if (c == 1) {
          test_candidate(v, s, g.molecule_at(g.before(k) + 1));
        } else if (c > 1) {
          random_scan(v, s, g.before(k), c, in_subcell);
        }
      }
    }
  }
  if (s.M == s.L) random_scan(v, s, start, count, [&v](int32_t q) { return v.at(q); });
}

}  // namespace collision_detail

// The collision step with the pair collision `collide_pair`, called as collide_pair(N, L, M) for
// every selection that has a first molecule. COLLISIONS() is this step with COLLIDE_PAIR; tests
// and benchmarks pass a pair collision of their own.
template <typename PairCollision>
void collide_cells(PairCollision&& collide_pair) {
  using namespace collision_detail;
  Cells& cells = CELLS;
  const RunState& run = RUN_STATE;
  const DataSet& data = DATA_SET;
  const int32_t ncc = cells.NCCELLS;
  const double time = run.TIME;
  const bool nn_active = run.NEAREST_NEIGHBOR_ACTIVE == 1;
  const bool continuous = data.CONTINUOUS_INDEXING == 1;
  const bool weighted = data.RADIAL_WEIGHTING == 1;
  const bool axially_symmetric = data.FLOW_GEOMETRY == 1;
  const float rwf = data.RWF;
  const float scale = data.SCALE_FACTOR;
  const float fnum = MOLECULES.FNUM;
  const Rings rings = ring_tables();
  const bool reacting = REACTION_TABLES.NUM_REACTIONS > 0;
  NearestCandidate candidates[kNearestSearchLimit];

  for (int32_t N = 1; N <= ncc; ++N) {
    // The cell's column of CCELL: slot k (CCELL_HALF_STEP, CCELL_REMAINDER, ...) at cc[k - 1].
    float* const cc = &cells.CCELL(1, N);
    const float half_step = cc[CCELL_HALF_STEP - 1];
    if (!(time - cells.CELL_TIME(N) > half_step)) continue;
    const float dtc = 2.0f * half_step;
    const int32_t n = cells.ICCELL(ICCELL_COUNT, N);
    if (n > 1) cells.CELL_TIME(N) += dtc;

    const float w = weighted ? rwf * cc[CELL_Y - 1] + 1.0f : 1.0f;
    float a = static_cast<float>(n) * 0.5f * static_cast<float>(n - 1) * w * fnum * cc[CCELL_MAX_SIGMA_CR - 1] * dtc;
    if (axially_symmetric) a *= scale;
    a = a * scale / cc[CELL_VOLUME - 1] + cc[CCELL_REMAINDER - 1];
    if (a < 0.0f) a = 0.0f;
    int32_t nsel = 0;
    if (!checked_trunc(a, nsel)) selection_count_failure(N, a);
    cc[CCELL_REMAINDER - 1] = a - static_cast<float>(nsel);
    if (nsel == 0 || n <= 1) continue;

    int32_t nx = 1, ny = 1, nsc = 0;
    if (nn_active && n >= kNearestSearchLimit) SUB_CELLS(N, nx, ny, nsc);
    const bool grid = nx >= 2 || ny >= 2;
    const RunState& r = RUN_STATE;
    const SubCellView g{r.IPS.data(), r.ISCH.data(), r.ISCH_B.data(), nx, ny, grid ? n : 0};
    const bool nearest = !grid && n < kNearestSearchLimit && nn_active;
    // Without reactions a pair collision moves no molecule and changes only the last partners of
    // its pair, which are refreshed below, so the gathered candidates stay exact for the cell.
    // A reaction may move, add or mark molecules: the search then reads the arrays themselves.
    const bool gathered = nearest && !reacting;
    if (gathered) gather_candidates(molecule_view(continuous), cells.ICCELL(ICCELL_START, N), n, candidates);

    for (int32_t selection = 0; selection < nsel; ++selection) {
      const MoleculeView v = molecule_view(continuous);
      const int32_t start = cells.ICCELL(ICCELL_START, N);
      const int32_t count = cells.ICCELL(ICCELL_COUNT, N);
      if (count < 1) break;

      // The first molecule, uniform over the list, never one marked for removal.
      const float span = static_cast<float>(count) - 0.0001f;
      const int32_t max_draws = count + 10;
      int32_t p = 0, L = 0;
      bool drawn = false;
      for (int32_t d = 0; d < max_draws && !drawn; ++d) {
        p = start + static_cast<int32_t>(span * RF()) + 1;
        L = v.at(p);
        drawn = v.cell(L) >= 1;
      }
      if (!drawn) {
        log_no_first_molecule(N, max_draws);
        continue;
      }

      Search s{L, L, false};
      const int32_t jL = p - start;
      const bool by_subcells = grid && jL <= g.molecules;
      int32_t partner_entry = -1;
      int32_t tries = 0;
      while (tries < 5 && !s.found) {
        if (by_subcells) {
          subcell_search(v, g, rings, s, jL, start, count);
        } else if (gathered) {
          const int32_t j = nearest_search(v, s, candidates, count, jL - 1);
          if (j >= 0) partner_entry = j;
        } else if (nearest) {
          nearest_search(v, s, start, count);
        } else {
          random_scan(v, s, start, count, [&v](int32_t q) { return v.at(q); });
        }
        ++tries;
      }
      if (tries > 3) diag("CELL,NTRY,M,L", N, tries, s.M, L);
      // A partner marked for removal is no partner: the pair goes on as L with itself and the
      // selection returns to the remainder, so a molecule about to leave never collides or
      // reacts again.
      const int32_t M = v.cell(s.M) >= 1 ? s.M : L;
      collide_pair(N, L, M);
      if (gathered) {
        const Molecules& m = MOLECULES;
        candidates[jL - 1].last_partner = m.IPC(1, L);
        if (partner_entry >= 0) candidates[partner_entry].last_partner = m.IPC(1, candidates[partner_entry].molecule);
      }
    }
  }

  if (reacting) remove_marked_molecules();
}
