#include "core/move_axi.hpp"

#include <cmath>

#include "common/diag_log.hpp"
#include "core/molecule_store.hpp"
#include "core/run_state.hpp"
#include "core/surface_interaction.hpp"
#include "data/surface_data.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"
#include "geometry/hit_element.hpp"

float radial_face_fraction(float YI, float DY, float DZ, float RB, bool outwards) {
  const double dy = DY, dz = DZ, y = YI, rb = RB;
  const double S2 = dy * dy + dz * dz;
  if (S2 == 0.0) return 1.2f;
  const double B = y * dy / S2;
  const double C = (y * y - rb * rb) / S2;
  const double D = B * B - C;
  if (D <= 0.0) return 1.2f;
  const double root = std::sqrt(D);
  return static_cast<float>(outwards ? root - B : -B - root);
}

namespace {

namespace detail = move_plane_detail;

// The free-flight test of the plane segment on the change of radius DR; with the axis as the
// minimum-y side a path cannot leave the grid towards smaller radius.
bool flies_free_axi(const PlaneMoveContext& c, int32_t L, const DivisionCursor& at, float DX, float DR) {
  if (L < 1) return false;
  const int32_t kx = std::min(L - 2, DX > 0.0f ? c.nx - at.col : at.col);
  int32_t ky = std::min(L - 2, DR > 0.0f ? c.ny - at.row : at.row);
  if (DR <= 0.0f && c.side[3] == 1) ky = L - 2;
  return quotient_plus_one_below(std::fabs(DX), c.division_width, kx) &&
         quotient_plus_one_below(std::fabs(DR), c.division_height, ky);
}

// A segment that starts in a cut division: the swept surfaces of its intervals against the path.
// As the plane twin (surface_segment), with the hit point in three dimensions; after a solid
// hit the molecule stands at (xh, rh) with its velocity in the meridian plane of the hit point,
// after a stopped entry line it stays at the segment start with u and v reflected.
[[gnu::noinline]] bool surface_segment_axi(PlaneMoveContext& c, MoleculeColumns& mc, int32_t cut, int32_t& N,
                                           int32_t& NCI, int32_t& MOVE_FLAG, float XI, float YI, float DX, float DY,
                                           float DZ, float DT, float SDX, float SDR, float WFI, bool& intervals,
                                           float& remaining) {
  const Geometry& g = GEOMETRY;
  const float* const vel = mc.velocity(N);
  const float u = vel[0], v = vel[1], w = vel[2];
  float SDMIN = 1.1f;
  int32_t LS = 0;
  float xh = XI, yh = YI, zh = 0.0f, rh = YI > 0.0f ? YI : 1.0f;
  const int32_t first = g.CUT_DIVISION(2, cut);
  const int32_t count = g.CUT_DIVISION(1, cut);
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t L = g.ISFE(first + i);
    intervals = true;
    float SD;
    HIT_ELEMENT_AXI(L, XI, YI, DX, DY, DZ, xh, yh, zh, rh, SD);
    const float VR = (yh * v + zh * w) / rh;  // radial velocity at the hit point
    const float UN = u * g.LINE_REAL(5, L) + VR * g.LINE_REAL(6, L);
    if (SD < SDMIN && UN <= 0.0f) SDMIN = SD, LS = L;
  }
  if (!(SDMIN <= 1.01f && SDMIN < SDX && SDMIN < SDR)) return false;

  RUN_STATE.REFLECTION_COUNT += 1.0;
  SDMIN = SDMIN - 0.015f;
  // The hit point again, at the fraction that stops short of the surface.
  xh = XI + u * DT * SDMIN;
  yh = YI + v * DT * SDMIN;
  zh = w * DT * SDMIN;
  rh = std::sqrt(yh * yh + zh * zh);
  if (c.reactions) c.hit_time = static_cast<float>(mc.pt[N - 1] - static_cast<double>((1.0f - SDMIN) * DT));
  const int32_t code = g.LINE_INT(4, LS);
  if (code > 0) {
    float W = WFI;
    REFLECT_AXI(N, LS, xh, yh, zh, rh, W, NCI, MOVE_FLAG, c.hit_time);
    mc = MoleculeColumns::of(MOLECULES);
    if (MOVE_FLAG == -1) return true;
    float* const p = mc.position(N);
    p[0] = xh, p[1] = rh;
  } else if (detail::entry_line_removes(c, mc, LS, -code, N, MOVE_FLAG)) {
    return true;
  }
  // After a stopped entry line (u and v reflected) the molecule stays at the segment start.
  remaining = detail::time_after_hit(c, SDMIN, DT, NCI);
  return true;
}

}  // namespace

void move_axi_segment(PlaneMoveContext& c, MoleculeColumns& mc, DivisionCursor& at, int32_t& N, int32_t& NCI,
                      float& DTIM, int32_t& MOVE_FLAG, float WFI) {
  if (c.piston) detail::piston_reflect(c, mc, N, DTIM);
  float* p = mc.position(N);
  float* v = mc.velocity(N);
  const float XI = p[0], YI = p[1];
  const float DT = DTIM;
  const float DX = segment_displacement(v[0], DT);
  const float DY = v[1] * DT, DZ = v[2] * DT;
  float R1 = std::sqrt((YI + DY) * (YI + DY) + DZ * DZ);
  const float DR = segment_displacement(R1 - YI, 1.0f);

  // dy, dz: the displacement across the axis up to the end point, which turns the velocity.
  float xe = XI, ye = YI, remaining = 0.0f, dy = DY, dz = DZ;
  bool hit = false, intervals = false, radial_reflection = false;
  const int32_t L = c.division_state(at.row, at.col);
  if (flies_free_axi(c, L, at, DX, DR)) {
    xe = XI + DX;
    ye = R1;
    at.col = c.column_of(xe);
    at.row = c.row_of(ye);
    MOVE_FLAG = 1;
  } else {
    const float fx = static_cast<float>(DX > 0.0f ? at.col : at.col - 1) * c.division_width + c.x_min;
    const float SDX = (fx - XI) / DX;
    const bool outwards = DR > 0.0f;
    const float RB = static_cast<float>(outwards ? at.row : at.row - 1) * c.division_height + c.y_min;
    const float SDR = radial_face_fraction(YI, DY, DZ, RB, outwards);
    if (L < 0) {
      hit = surface_segment_axi(c, mc, -L, N, NCI, MOVE_FLAG, XI, YI, DX, DY, DZ, DT, SDX, SDR, WFI, intervals,
                                remaining);
      if (MOVE_FLAG == -1) return;
      if (hit) {
        p = mc.position(N);
        v = mc.velocity(N);
        xe = p[0], ye = p[1];
      }
    }
    if (!hit) {
      if (SDX > 1.0f && SDR > 1.0f) {  // the path ends inside the division
        xe = XI + DX;
        ye = R1;
        remaining = 0.0f;
        MOVE_FLAG = 1;
      }
      // The part of the path up to a face, fraction f: its end radius.
      auto cut_at = [&](float f) {
        dy = DY * f, dz = DZ * f;
        R1 = std::sqrt((YI + dy) * (YI + dy) + dz * dz);
      };
      if (SDX < 1.001f && SDX <= SDR) {  // x face
        const float F = 1.001f * SDX;
        remaining = (1.0f - F) * DT;
        at.col += DX > 0.0f ? 1 : -1;
        if (at.col >= 1 && at.col <= c.nx) {
          cut_at(F);
          xe = XI + F * DX;
          ye = R1;
        } else {
          const int32_t side = DX > 0.0f ? 2 : 1;
          const int32_t code = c.side[side];
          if (code == 2) {  // plane of symmetry
            cut_at(SDX);
            xe = side == 2 ? c.x_max - c.tolerance : c.x_min + c.tolerance;
            ye = R1;
            at.col = side == 2 ? c.nx : 1;
            v[0] = -v[0];
          } else if (code == 5) {  // periodic
            cut_at(SDX);
            xe = side == 2 ? c.x_min + c.tolerance : c.x_max - c.tolerance;
            ye = R1;
            at.col = side == 2 ? 1 : c.nx;
          } else {
            detail::leave_through_side(c, mc, side, N, MOVE_FLAG);
            return;
          }
        }
      }
      if (SDR < 1.001f && SDR <= SDX) {  // radial face
        const float F = 1.001f * SDR;
        remaining = (1.0f - F) * DT;
        const bool inside = outwards ? at.row < c.ny : at.row > 1;
        if (inside) {
          at.row += outwards ? 1 : -1;
          cut_at(F);
          xe = XI + F * DX;
          ye = R1;
        } else {
          const int32_t side = outwards ? 4 : 3;
          if (c.side[side] == 2) {
            // A plane of symmetry: the velocity is turned into the meridian plane of the point
            // where the path meets the face and its radial part then reversed, a specular
            // reflection off the cylinder. (Turning it with the whole path would turn it too far
            // and take angular momentum from every molecule that meets the face: the gas would
            // gather at the axis.)
            cut_at(SDR);
            xe = XI + SDR * DX;
            ye = outwards ? c.y_max - c.tolerance : c.y_min + c.tolerance;
            at.row = outwards ? c.ny : 1;
            radial_reflection = true;
          } else {
            detail::leave_through_side(c, mc, side, N, MOVE_FLAG);
            return;
          }
        }
      }
    }
  }

  if (!hit) {
    p[0] = xe, p[1] = ye;
    // Into the meridian plane of the end point.
    const float Y = YI + dy;
    const float R = std::sqrt(Y * Y + dz * dz);
    if (R > 1.0e-7f) {
      const float cs = Y / R, sn = dz / R;
      const float vr = v[1] * cs + v[2] * sn;
      v[2] = v[2] * cs - v[1] * sn;
      v[1] = vr;
    }
    if (radial_reflection) v[1] = -v[1];
  }

  int32_t C = c.cell_in_division(at.row, at.col, p[0], p[1]);
  if (C <= 0) {
    if (!intervals) {
      // Outside every cell of a division without surfaces: the molecule goes, uncounted.
      REMOVE_MOL(N);
      MOVE_FLAG = -1;
      return;
    }
    diag("Inside surface, MOL", N);
    C = detail::no_cell(c, mc, at, N, MOVE_FLAG, intervals, C);
    if (C <= 0) return;
  }
  mc.cell(N) = C;
  if (c.continuous && C != NCI) detail::reindex(NCI, C, N);
  NCI = C;
  if (c.count_separation) detail::count_separation(c, mc, N, XI, p[0]);
  DTIM = remaining;
  if (c.mof_active && c.mof_line) CROSS_LINE(N, XI, YI, p[0], p[1], dz);
}

void MOVE_AXI(int32_t& N, int32_t& NCI, float& DTIM, int32_t& MOVE_FLAG, float& WFI) {
  PlaneMoveContext c = PlaneMoveContext::from_records();
  MoleculeColumns mc = MoleculeColumns::of(MOLECULES);
  DivisionCursor at{CELLS.NROW, CELLS.NCOL};
  move_axi_segment(c, mc, at, N, NCI, DTIM, MOVE_FLAG, WFI);
  CELLS.NROW = at.row, CELLS.NCOL = at.col;
}
