// The move of one molecule through one straight segment in plane flow, and the reflection from
// the piston that moves into the flow from the minimum-x side.
//
// A segment starts at the molecule's position in its current division and ends at the first of:
// the end of the path, a face of the division, a surface line interval met from its flow side,
// or a side of the flow rectangle, whose side code then decides: a plane of symmetry reflects
// the molecule and puts it GEOM_TOLERANCE inside the rectangle, a periodic x side moves it to
// the opposite side at the same y with the same velocity, every other code removes it (a
// constant-pressure x side counts it per species in SPECIES_R8_A or SPECIES_R8_B). A molecule at
// least three divisions (beyond the length of its path) from every surface and from the grid's
// edge flies to the end of its path in one segment with no face or surface test.
//
// Positions and velocities are 4-byte reals and every expression of the segment is formed in
// 4-byte arithmetic; only the molecule time and the flow time are 8-byte. Lengths and times are
// internal (scaled) units, velocities m/s (times scale like lengths, so u x dt is a length).
//
// The segment is the innermost step of the hottest loop of the program: the constants of the
// phase are copied once into a PlaneMoveContext, the molecule arrays are reached through raw
// columns (MoleculeColumns), the division being walked is a local of the caller (DivisionCursor)
// and the cell lookups are the value forms, so that a segment writes no record scalar. The rare
// branches (surfaces, removals, round-off replacements) are out of line. Nothing is allocated.
//
// A removal follows the store's convention: REMOVE_MOL lowers the caller's molecule number by
// one and the caller examines that slot again.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/molecule_output.hpp"
#include "core/molecules.hpp"
#include "geometry/grid_index.hpp"

// Whether a / size + 1 < K in 4-byte arithmetic (a >= 0, size > 0, K an integer), that is
// trunc(a / size + 1) <= K - 1, tested on the quotient before any conversion so that a huge or
// undefined quotient converts nothing. A path shorter than K - 1.5 sizes passes without the
// division: its quotient, rounded, is at most K - 1.5, and plus one it stays below K.
inline bool quotient_plus_one_below(float a, float size, int32_t K) {
  const float k = static_cast<float>(K);
  if (a < (k - 1.5f) * size) return true;
  return a / size + 1.0f < k;
}

// The per-molecule arrays as raw columns: molecule n (from 1) has its position at pp[2 (n - 1)],
// its velocity at pv[pv_stride (n - 1)], its integers at ip[ip_stride (n - 1)] and its time at
// pt[n - 1]. Taken again after anything that may re-allocate the store (EXTEND_MNM).
struct MoleculeColumns {
  float* pp = nullptr;
  float* pv = nullptr;
  double* pt = nullptr;
  int32_t* ip = nullptr;
  int64_t pv_stride = 0;
  int64_t ip_stride = 0;
  int32_t ip_dim = 0;

  static MoleculeColumns of(Molecules& m) {
    MoleculeColumns c;
    if (m.PP.size() == 0 || m.PV.size() == 0 || m.PT.size() == 0 || m.IP.size() == 0) return c;
    c.pp = &m.PP(1, 1);
    c.pv = &m.PV(1, 1);
    c.pt = &m.PT(1);
    c.ip = &m.IP(1, 1);
    c.pv_stride = m.PV.extent(1);
    c.ip_stride = m.IP.extent(1);
    c.ip_dim = m.IP_DIM;
    return c;
  }
  float* position(int32_t n) const { return pp + 2 * static_cast<int64_t>(n - 1); }
  float* velocity(int32_t n) const { return pv + pv_stride * (n - 1); }
  int32_t& cell(int32_t n) const { return ip[ip_stride * (n - 1) + 1]; }
  // The species, 1 when the store keeps none (a single species).
  int32_t species(int32_t n) const { return ip_dim >= 3 ? ip[ip_stride * (n - 1) + 2] : 1; }
};

// The division a molecule's segment starts in (row, column), carried from segment to segment.
struct DivisionCursor {
  int32_t row = 1;
  int32_t col = 1;
};

// The constants of one move phase, copied from the records. The molecule output file switches
// are read once per phase; the molecule file's routines test MOF_ACTIVE again themselves, so a
// file completed within the phase records nothing more.
struct PlaneMoveContext {
  float x_min = 0, x_max = 0, y_min = 0, y_max = 0;
  float domain_width = 0, domain_height = 0, division_width = 0, division_height = 0;
  float tolerance = 0;
  float scale = 1;
  int32_t nx = 0, ny = 0, epdx = 0, epdy = 0;
  int32_t side[5] = {0, 0, 0, 0, 0};  // side codes, 1 minimum x .. 4 maximum y
  bool piston = false;                // minimum-x side is the moving wall (code 7)
  float wall_speed = 0;
  bool count_separation = false;  // secondary stream beyond x = separation, constant-pressure minimum x
  float separation = 0;
  bool continuous = false;  // continuous indexing
  bool reactions = false;   // surface reactions exist: the time of a hit is formed
  bool mof_active = false;
  bool mof_line = false;  // the molecule file records crossings of its output line
  double time = 0;        // flow time
  // DIVISION_STATE(1, row, col) at div_state[6 (row - 1) + ds_col (col - 1)].
  const int32_t* div_state = nullptr;
  int64_t ds_col = 0;
  // NCCFEL(row, col, erow, ecol) at
  // map[m_row (row - 1) + m_col (col - 1) + m_erow (erow - 1) + m_ecol (ecol - 1)]: NCCFEL itself
  // (m_row 1), or the move's copy of it laid out by element row and column over the whole grid.
  const int32_t* map = nullptr;
  int64_t m_row = 1, m_col = 0, m_erow = 0, m_ecol = 0;
  // CCELL(CCELL_HALF_STEP, c) at half[half_stride (c - 1)]: from_records() points it into CCELL
  // (stride 11), and the move then at its dense copy of the half steps (stride 1).
  const float* half = nullptr;
  int64_t half_stride = 0;
  // The molecule's time at its last surface hit; kept from segment to segment, formed only when
  // surface reactions exist (their products take it).
  float hit_time = 0;

  // From the records as they stand (grid, cells, sides, flow time).
  static PlaneMoveContext from_records();

  int32_t division_state(int32_t row, int32_t col) const { return div_state[6 * (row - 1) + ds_col * (col - 1)]; }
  float half_step(int32_t c) const { return half[half_stride * (c - 1)]; }
  // The collision cell of (x, y) in division (row, col), the element limited to the division:
  // the arithmetic of the geometry's lookup (geometry/cell_lookup.hpp), on the phase's copies.
  int32_t cell_in_division(int32_t row, int32_t col, float x, float y) const {
    const float xd = x_min + static_cast<float>(col - 1) * division_width;
    const float yd = y_min + static_cast<float>(row - 1) * division_height;
    const int32_t erow = grid_index(y, yd, epdy, division_height);
    const int32_t ecol = grid_index(x, xd, epdx, division_width);
    return map[m_row * (row - 1) + m_col * (col - 1) + m_erow * (erow - 1) + m_ecol * (ecol - 1)];
  }
  int32_t column_of(float x) const { return grid_index(x, x_min, nx, domain_width); }
  int32_t row_of(float y) const { return grid_index(y, y_min, ny, domain_height); }
};

// ---- The named routines ----

// One segment of molecule N in plane flow, starting in division (CELLS.NROW, CELLS.NCOL), which
// it updates. NCI: the molecule's collision cell; DTIM: the move time left; MOVE_FLAG: on return
// 1 when the path ended inside the flow, -1 when the molecule was removed or replaced (NCI and
// DTIM unchanged, N lowered by one after a removal), else unchanged with DTIM the time still to
// move.
void MOVE_PLANE(int32_t& N, int32_t& NCI, float& DTIM, int32_t& MOVE_FLAG);

// The moving wall of the minimum-x side (side code 7), which started at X_MIN at flow time 0 and
// moves in +x at MOVING_WALL_SPEED: when molecule N would reach the wall's position at the end
// of the remaining time DT, it is mirrored about the wall's position at the segment start,
// x' = 2 XP0 - x, u' = 2 VW - u, so that its free flight ends where the reflection would put it.
void PISTON_REFLECT(int32_t N, float DT);

// ---- The hot segment ----

// The displacement u DT of a segment; a tiny one counts as a small positive one, so that a face
// ahead always exists.
inline float segment_displacement(float velocity, float DT) {
  const float d = velocity * DT;
  return std::fabs(d) < 1.0e-6f ? 1.0e-6f : d;
}

// Whether the path (DX, DY) from division `at`, whose state is L, is a free flight: the division
// lies at least three divisions beyond the path's extent from every surface (L - MX >= 3 and
// L - MY >= 3, MX = trunc(|DX| / width + 1) the divisions spanned in x, MY in y) and the path
// cannot leave the grid (NCOL + MX < NUM_X_DIVISIONS ahead in +x, NCOL - MX >= 1 in -x; the
// same in y). Each condition bounds the quotient: MX <= K - 1, that is |DX| / width + 1 < K.
inline bool flies_free(const PlaneMoveContext& c, int32_t L, const DivisionCursor& at, float DX, float DY) {
  if (L < 1) return false;
  // The sign of a velocity is a coin toss: the bounds are selected without a branch.
  const int32_t px = DX > 0.0f, py = DY > 0.0f;
  const int32_t kx = std::min(L - 2, at.col + px * (c.nx - 2 * at.col));
  const int32_t ky = std::min(L - 2, at.row + py * (c.ny - 2 * at.row));
  return quotient_plus_one_below(std::fabs(DX), c.division_width, kx) &&
         quotient_plus_one_below(std::fabs(DY), c.division_height, ky);
}

namespace move_plane_detail {

// The rare branches of a segment, out of line.

// A segment that starts in a cut division: the surfaces of the division against the path. When
// a surface is met before the path leaves the division, the molecule is put just short of it
// and interacts: returns true with (xe, ye) the molecule's position and `remaining` the time
// left (MOVE_FLAG -1 when it was removed). `intervals` tells that the division holds intervals.
bool surface_segment(PlaneMoveContext& c, MoleculeColumns& mc, int32_t cut, int32_t& N, int32_t& NCI,
                     int32_t& MOVE_FLAG, float XI, float YI, float DX, float DY, float DT, float SDX, float SDY,
                     bool& intervals, float& remaining);

// The path met line interval LS of entry element K. A vacuum line, or one whose entry flow is
// running, takes the molecule out (true, MOVE_FLAG -1); a stopped line of code 0 is a plane of
// symmetry and reflects u and v specularly about it (false).
bool entry_line_removes(const PlaneMoveContext& c, MoleculeColumns& mc, int32_t LS, int32_t K, int32_t& N,
                        int32_t& MOVE_FLAG);

// The time left of a segment of length DT hit at fraction SDMIN: at least a thousandth of the
// half step of cell NCI, so the molecule moves on with its new velocity or gives that time back.
float time_after_hit(const PlaneMoveContext& c, float SDMIN, float DT, int32_t NCI);

// The molecule leaves through side `side` (1 to 4) of the flow rectangle: the molecule file,
// the constant-pressure counts, the removal.
void leave_through_side(const PlaneMoveContext& c, MoleculeColumns& mc, int32_t side, int32_t& N, int32_t& MOVE_FLAG);

// The end point of a segment lies in no collision cell: the retry where the division holds
// intervals, else the round-off replacement. Returns the cell found, or 0 after a replacement
// (MOVE_FLAG -1).
int32_t no_cell(const PlaneMoveContext& c, MoleculeColumns& mc, const DivisionCursor& at, int32_t& N,
                int32_t& MOVE_FLAG, bool intervals, int32_t cell);

// A molecule of the continuous index that changed cell moves to the block of its new cell.
void reindex(int32_t from, int32_t to, int32_t N);

// Net crossings of the separation line x = separation of the secondary stream, per species,
// +1 towards larger x, for a segment from x = XI to x.
void count_separation(const PlaneMoveContext& c, const MoleculeColumns& mc, int32_t N, float XI, float x);

inline void piston_reflect(const PlaneMoveContext& c, const MoleculeColumns& mc, int32_t N, float DT) {
  float* const p = mc.position(N);
  float* const v = mc.velocity(N);
  const float vw = c.wall_speed;
  // Wall position at the segment start, formed from the molecule time and rounded once.
  const float xp0 = static_cast<float>(static_cast<double>(c.x_min) +
                                       static_cast<double>(vw) * (mc.pt[N - 1] - static_cast<double>(DT)));
  const float xp1 = xp0 + vw * DT;
  if (p[0] + v[0] * DT <= xp1) {
    p[0] = 2.0f * xp0 - p[0];
    v[0] = 2.0f * vw - v[0];
  }
}

}  // namespace move_plane_detail

// One segment of molecule N (MOVE_PLANE with the phase's context and the division in `at`).
[[gnu::always_inline]] inline void move_plane_segment(PlaneMoveContext& c, MoleculeColumns& mc, DivisionCursor& at,
                                                      int32_t& N, int32_t& NCI, float& DTIM, int32_t& MOVE_FLAG) {
  namespace detail = move_plane_detail;
  if (c.piston) detail::piston_reflect(c, mc, N, DTIM);
  float* p = mc.position(N);
  float* const v = mc.velocity(N);
  const float XI = p[0], YI = p[1];
  const float DT = DTIM;
  const float DX = segment_displacement(v[0], DT), DY = segment_displacement(v[1], DT);
  if (c.mof_active) mol_file_flow_plane(N, v[2] * DT);

  float xe = XI, ye = YI, remaining = 0.0f;
  bool hit = false, intervals = false;
  const int32_t L = c.division_state(at.row, at.col);
  const bool free_flight = flies_free(c, L, at, DX, DY);
  if (free_flight) {
    xe = XI + DX;
    ye = YI + DY;
    at.col = c.column_of(xe);
    at.row = c.row_of(ye);
    MOVE_FLAG = 1;
  } else {
    // Fractions of the path at which it reaches the x and the y face of the division ahead.
    const float fx = static_cast<float>(DX > 0.0f ? at.col : at.col - 1) * c.division_width + c.x_min;
    const float fy = static_cast<float>(DY > 0.0f ? at.row : at.row - 1) * c.division_height + c.y_min;
    const float SDX = (fx - XI) / DX;
    const float SDY = (fy - YI) / DY;
    if (L < 0) {
      hit = detail::surface_segment(c, mc, -L, N, NCI, MOVE_FLAG, XI, YI, DX, DY, DT, SDX, SDY, intervals, remaining);
      if (MOVE_FLAG == -1) return;
      if (hit) {
        p = mc.position(N);  // the interaction may have grown the store
        xe = p[0], ye = p[1];
      }
    }
    if (!hit) {
      if (SDX > 1.0f && SDY > 1.0f) {  // the path ends inside the division
        xe = XI + DX;
        ye = YI + DY;
        remaining = 0.0f;
        MOVE_FLAG = 1;
      }
      // Not an else: a path ending between 1 and 1.001 of the way to a face is carried across it
      // by the tests below (the free-flight shortcut's 0.002 margin allows for exactly that).
      if (SDX < 1.001f && SDX <= SDY) {  // x face: put just beyond it
        const float F = 1.001f * SDX;
        remaining = (1.0f - F) * DT;
        at.col += DX > 0.0f ? 1 : -1;
        if (at.col >= 1 && at.col <= c.nx) {
          xe = XI + F * DX;
          ye = YI + F * DY;
        } else {
          const int32_t side = DX > 0.0f ? 2 : 1;
          const int32_t code = c.side[side];
          if (code == 2) {  // plane of symmetry
            xe = side == 2 ? c.x_max - c.tolerance : c.x_min + c.tolerance;
            ye = YI + SDX * DY;
            at.col = side == 2 ? c.nx : 1;
            v[0] = -v[0];
          } else if (code == 5) {  // periodic: in again at the opposite side
            xe = side == 2 ? c.x_min + c.tolerance : c.x_max - c.tolerance;
            ye = YI + SDX * DY;
            at.col = side == 2 ? 1 : c.nx;
          } else {
            detail::leave_through_side(c, mc, side, N, MOVE_FLAG);
            return;
          }
        }
      }
      if (SDY < 1.001f && SDY <= SDX) {  // y face
        const float F = 1.001f * SDY;
        remaining = (1.0f - F) * DT;
        at.row += DY > 0.0f ? 1 : -1;
        if (at.row >= 1 && at.row <= c.ny) {
          xe = XI + F * DX;
          ye = YI + F * DY;
        } else {
          const int32_t side = DY > 0.0f ? 4 : 3;
          if (c.side[side] == 2) {  // plane of symmetry; the y sides have no periodic option
            xe = XI + SDY * DX;
            ye = side == 4 ? c.y_max - c.tolerance : c.y_min + c.tolerance;
            at.row = side == 4 ? c.ny : 1;
            v[1] = -v[1];
          } else {
            detail::leave_through_side(c, mc, side, N, MOVE_FLAG);
            return;
          }
        }
      }
    }
  }

  // The cell of the end point (after a surface hit, of the point short of the surface).
  if (!hit) p[0] = xe, p[1] = ye;
  int32_t C = c.cell_in_division(at.row, at.col, xe, ye);
  if (C <= 0) {
    C = detail::no_cell(c, mc, at, N, MOVE_FLAG, intervals, C);
    if (C <= 0) return;
  }
  mc.cell(N) = C;
  if (c.continuous && C != NCI) detail::reindex(NCI, C, N);
  NCI = C;
  if (c.count_separation) detail::count_separation(c, mc, N, XI, p[0]);
  DTIM = remaining;
  if (c.mof_active && c.mof_line) CROSS_LINE(N, XI, YI, p[0], p[1], 0.0f);
}
