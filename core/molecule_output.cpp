/*
 * Builds DSMOF.DAT from molecules that cross a line, leave across sides of the flow rectangle, or
 * leave the flow plane. set_molecule_output_line stores the line as A x + B y + C = 0, and
 * open_molecule_output_file sizes the buffers and creates the file. During the move, CROSS_LINE,
 * mol_file_leaving and mol_file_flow_plane decide whether a molecule counts and hand it, with its
 * recorded position, to MOL_FILE_STORE. MOL_FILE_STORE fills the buffers, writes each full record
 * and closes the file after record NOOF. MOF_ACTIVE, MOF_RECORD and MOF_POSITION carry the
 * progress between these calls.
 */
#include "core/molecule_output.hpp"

#include <cerrno>
#include <cmath>
#include <new>
#include <vector>

#include "common/binary_file.hpp"
#include "common/diag_log.hpp"
#include "common/random.hpp"
#include "common/stop.hpp"
#include "common/text_file.hpp"
#include "core/molecule_record.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/cells.hpp"

namespace {

constexpr const char* kOutputFile = "DSMOF.DAT";

// The file while it is built: it stays open from the set-up to the last record.
FixedRecordFile& output_file() {
  // A function-local static, so the same open file serves every call from the set-up to the close.
  static FixedRecordFile f;
  return f;
}

MoleculeRecordBuffers output_buffers() {
  Molecules& m = MOLECULES;
  return {m.MOF_PP, m.MOF_PV, m.MOF_SPECIES, m.MOF_VIB_LEVEL, m.NMOF, m.PV_DIM, GAS_SPECIES.MAX_VIB_MODES};
}

// `error` is the system's error number of the failed call (read from errno right after it).
[[noreturn]] void output_file_failed(const char* what, int error) {
  diag("FILE ", kOutputFile, what, failure_reason(error));
  stop_program(StopKind::error, "the molecule output file could not be written");
}

}  // namespace

bool molecule_output_point_in_flow(float x, float y) {
  // Inside the flow rectangle (the lookup takes the nearest division for a point beyond it) and
  // in an element of the flow.
  const DataSet& d = DATA_SET;
  if (!(x >= d.X_MIN && x <= d.X_MAX && y >= d.Y_MIN && y <= d.Y_MAX)) return false;
  int32_t cell = 0;
  // A cell number outside 1..NCELLS means the point lies in no element of the flow.
  FIND_SAMPLING_CELL(cell, x, y);
  return cell >= 1 && cell <= CELLS.NCELLS;
}

bool set_molecule_output_line(float x1, float y1, float x2, float y2) {
  Molecules& m = MOLECULES;
  // The end points are stored even when the line is refused.
  m.MOF_LINE_X1 = x1, m.MOF_LINE_Y1 = y1;
  m.MOF_LINE_X2 = x2, m.MOF_LINE_Y2 = y2;
  // With A = y2 - y1, B = x1 - x2 and C = D, both end points satisfy A x + B y + C = 0, and C is
  // the value at the origin. For (1, 0) to (1, 2): A = 2, B = 0, C = -2, the line x = 1.
  const float D = x2 * y1 - x1 * y2;
  if (!(std::fabs(D) > 1.0e-6f && molecule_output_point_in_flow(x1, y1) && molecule_output_point_in_flow(x2, y2)))
    return false;
  m.MOF_LINE_A = y2 - y1;
  m.MOF_LINE_B = x1 - x2;
  m.MOF_LINE_C = D;
  return true;
}

void open_molecule_output_file() {
  Molecules& m = MOLECULES;
  const int32_t modes = GAS_SPECIES.MAX_VIB_MODES;
  const int64_t R = molecule_record_length(m.NMOF, m.PV_DIM, modes);
  const char* const kFailure = "PROGRAM COULD NOT ALLOCATE SPACE FOR OUTPUT FILS";
  // A record must be addressable by the file layer.
  if (R > 0x7fffffff) {
    diag(kFailure, 4);
    stop_program(StopKind::error, "the molecule output record is too long");
  }
  allocate_molecule_record_buffers(output_buffers(), kFailure);
  m.MOF_RECORD_LENGTH = static_cast<int32_t>(R);
  diag("OUTPUT RECORD LENGTH", m.MOF_RECORD_LENGTH, " NMOF", m.NMOF);
  // Created afresh: no record of an earlier file stays behind.
  errno = 0;
  if (!output_file().open(kOutputFile, m.MOF_RECORD_LENGTH, FixedRecordFile::Mode::write))
    output_file_failed(" COULD NOT BE CREATED", errno);
  m.MOF_RECORD = 1;
  m.MOF_POSITION = 0;
}

void MOL_FILE_STORE(int32_t N, float X, float Y) {
  Molecules& m = MOLECULES;
  if (m.MOF_ACTIVE != 1) return;
  const float scale = DATA_SET.SCALE_FACTOR;
  // TIME is in internal units; dividing by the scale factor gives s.
  const float seconds = static_cast<float>(RUN_STATE.TIME / static_cast<double>(scale));
  const int32_t k = ++m.MOF_POSITION;
  if (k == 1 && m.MOF_RECORD == 1) {
    m.TIMI = seconds;
    diag("TIMI", m.TIMI);
  }
  m.MOF_PP(1, k) = X / scale;
  m.MOF_PP(2, k) = Y / scale;
  m.MOF_PP(3, k) = 0.0f;
  for (int32_t j = 1; j <= m.PV_DIM; ++j) m.MOF_PV(j, k) = m.PV(j, N);
  // Molecules without a species row are recorded as species 1.
  m.MOF_SPECIES(k) = m.IP_DIM >= 3 ? m.IP(3, N) : 1;
  const int32_t modes = GAS_SPECIES.MAX_VIB_MODES;
  for (int32_t j = 1; j <= modes; ++j) m.MOF_VIB_LEVEL(j, k) = m.VIB_LEVEL(j, N);
  if (k < m.NMOF) return;

  // The record is full.
  if (m.MOF_RECORD == m.NOOF) {
    m.TIMF = seconds;
    diag("TIMF", m.TIMF);
  }
  diag(" OUTPUT FILE RECORD ", m.MOF_RECORD, " COMPLETED ");
  MoleculeRecordHead head;
  head.geometry = DATA_SET.FLOW_GEOMETRY;
  head.boundary = m.MOF_BOUNDARY;
  head.fnum = m.FNUM;
  // Only record 1 and record NOOF carry a time, the ones the input reads; with NOOF = 1 the record
  // carries TIMF.
  head.time = m.MOF_RECORD == m.NOOF ? m.TIMF : m.MOF_RECORD == 1 ? m.TIMI : 0.0f;
  std::vector<unsigned char> bytes;
  pack_molecule_record(head, output_buffers(), bytes);
  errno = 0;
  if (!output_file().write(m.MOF_RECORD, bytes.data(), bytes.size()))
    output_file_failed(" COULD NOT BE WRITTEN", errno);
  ++m.MOF_RECORD;
  m.MOF_POSITION = 0;
  if (m.MOF_RECORD <= m.NOOF) return;
  errno = 0;
  if (!output_file().close()) output_file_failed(" COULD NOT BE CLOSED", errno);
  if (m.MOF_STOP == 1) stop_program(StopKind::user, "the molecule output file is complete");
  m.MOF_ACTIVE = 0;
}

void CROSS_LINE(int32_t N, float XA, float YA, float XB, float YB, float DZ) {
  const Molecules& m = MOLECULES;
  const float A = m.MOF_LINE_A, B = m.MOF_LINE_B, C = m.MOF_LINE_C;
  // S0 and S1 are the line's function at the two ends: the same nonzero sign on both means no
  // crossing, and a zero at either end lets the path through.
  const float S0 = A * XA + B * YA + C;
  const float S1 = A * XB + B * YB + C;
  if ((S0 > 0.0f && S1 > 0.0f) || (S0 < 0.0f && S1 < 0.0f)) return;
  // The direction: a path that starts on the side it is to reach does not count.
  if (S0 != 0.0f) {
    // The start lies on the origin's side when S0 has the sign of C. Side 1 keeps only paths that
    // start there, side 2 only paths that start on the far side; other values keep both.
    const bool origin_side = (S0 > 0.0f) == (C > 0.0f);
    if (m.MOF_SIDE == 1 && !origin_side) return;
    if (m.MOF_SIDE == 2 && origin_side) return;
  }
  const float dx = XB - XA, dy = YB - YA;
  float t = 2.0f, xc = 0.0f, yc = 0.0f;
  if (DATA_SET.FLOW_GEOMETRY == 0) {
    const float den = A * dx + B * dy;
    if (std::fabs(den) <= 1.0e-20f) return;
    // t is the fraction of the path at which the function reaches zero. Values up to 1.01 pass
    // here, but only t <= 1 is stored at the end.
    t = -S0 / den;
    if (t < 0.0f || t >= 1.01f) return;
    xc = XA + t * dx;
    yc = YA + t * dy;
    // Where the crossing lies along the segment, by the coordinate along which it extends.
    const float s = std::fabs(B) > 1.0e-6f ? (m.MOF_LINE_X1 - xc) / B : (yc - m.MOF_LINE_Y1) / A;
    if (s < -0.001f || s > 1.001f) return;
  } else {
    // The radius along the straight path in three dimensions.
    auto radius = [&](float f) { return std::sqrt((YA + f * dy) * (YA + f * dy) + (f * DZ) * (f * DZ)); };
    if (std::fabs(B) > 1.0e-6f) {
      // B r(t) = -(A x(t) + C), squared: Qa t^2 + 2 Qb t + Qc = 0.
      const float E = A * XA + C;
      // Expanding (E + A dx t)^2 = B^2 ((YA + dy t)^2 + DZ^2 t^2) gives these coefficients.
      const float Qa = (A * dx) * (A * dx) - (dy * dy + DZ * DZ) * B * B;
      const float Qb = A * dx * E - dy * B * B * YA;
      const float Qc = E * E - B * B * YA * YA;
      const float disc = Qb * Qb - Qa * Qc;
      // A tangent path (zero discriminant) and a nearly linear equation yield no crossing.
      if (disc <= 0.0f || std::fabs(Qa) <= 1.0e-20f) return;
      const float root = std::sqrt(disc);
      const float t1 = (root - Qb) / Qa, t2 = -(Qb + root) / Qa;
      auto along = [&](float f) { return (m.MOF_LINE_X1 - (XA + f * dx)) / B; };
      // t starts at 2 as "none found". Each root is kept only if its x lies strictly inside the
      // segment, and t2 replaces t1 only when it comes earlier along the path.
      if (t1 > -0.001f && t1 < 1.001f) {
        const float s = along(t1);
        if (s > 0.0f && s < 1.0f) t = t1;
      }
      if (t2 >= 0.0f && t2 < 1.01f && t2 < t) {
        const float s = along(t2);
        if (s > 0.0f && s < 1.0f) t = t2;
      }
    } else {
      // A line at constant x across the radius.
      const float den = A * dx;
      if (std::fabs(den) <= 1.0e-20f) return;
      // f is where A x + C = 0; s places the radius there along the segment by its y extent A.
      const float f = -(A * XA + C) / den;
      if (f <= -0.001f || f >= 1.001f) return;
      const float s = (radius(f) - m.MOF_LINE_Y1) / A;
      if (s < 0.0f || s > 1.0f) return;
      t = f;
    }
    xc = XA + t * dx;
    // The stored y is the radius at the crossing, not the in-plane y.
    yc = radius(t);
  }
  // t is still 2 when no root qualified, so nothing is stored.
  if (t <= 1.0f) MOL_FILE_STORE(N, xc, yc);
}

void mol_file_leaving(int32_t N, int32_t side) {
  const Molecules& m = MOLECULES;
  // Boundary 7 records every leaving molecule; otherwise only the chosen side counts.
  if (m.MOF_ACTIVE != 1 || !(m.MOF_BOUNDARY == 7 || m.MOF_BOUNDARY == side)) return;
  const DataSet& d = DATA_SET;
  const float x = m.PP(1, N), y = m.PP(2, N);
  // Any side value other than 1..3 is treated as side 4, maximum y.
  switch (side) {
    case 1:
      MOL_FILE_STORE(N, d.X_MIN, y);
      break;
    case 2:
      MOL_FILE_STORE(N, d.X_MAX, y);
      break;
    case 3:
      MOL_FILE_STORE(N, x, d.Y_MIN);
      break;
    default:
      MOL_FILE_STORE(N, x, d.Y_MAX);
      break;
  }
}

void mol_file_flow_plane(int32_t N, float wdt) {
  const Molecules& m = MOLECULES;
  if (m.MOF_ACTIVE != 1 || (m.MOF_BOUNDARY != 5 && m.MOF_BOUNDARY != 6)) return;
  // Example: R = 0.7, wdt = 0.4 gives 1.1 > 1, stored when boundary 6 (+z) is chosen.
  const float depth = RF() + wdt;
  if ((m.MOF_BOUNDARY == 6 && depth > 1.0f) || (m.MOF_BOUNDARY == 5 && depth < 0.0f))
    MOL_FILE_STORE(N, m.PP(1, N), m.PP(2, N));
}
