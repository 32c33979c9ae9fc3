#include "core/surface_interaction.hpp"

#include <algorithm>
#include <cmath>

#include "common/diag_log.hpp"
#include "common/numeric.hpp"
#include "common/random.hpp"
#include "common/stop.hpp"
#include "core/cll_reflection.hpp"
#include "core/equilibrium_samplers.hpp"
#include "core/molecule_index.hpp"
#include "core/molecule_store.hpp"
#include "core/molecules.hpp"
#include "core/move.hpp"
#include "core/physical_constants.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "data/surface_data.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"

namespace {

// The wall met: line interval L of solid interval M, solid group G and surface K; the unit
// normal (a, b) into the flow (the tangent is (b, -a)); the wall velocity UW along the tangent
// and WW normal to the plane (in axially symmetric flow the wall's circumferential speed at the
// impact radius); TW the wall temperature that selects the thermal model.
// In axially symmetric flow (axi) the velocities are those of the meridian plane of the impact
// point, (axial, radial, circumferential); every sum but the molecule count is weighted by the
// molecule's weighting factor W (1 in plane flow); the force sums are the axial momentum and
// the angular momentum about the axis, whose lever arm is the impact radius `arm` in metres.
struct Wall {
  int32_t L, M, G, K;
  float a, b, UW, WW, TW;
  float W = 1.0f, arm = 0.0f;
  bool axi = false;
};

enum class Thermal { fixed, insulated, conducting };

Thermal thermal_model(float TW) {
  if (TW > 1.0e-4f) return Thermal::fixed;
  if (TW < -1.0e-4f) return Thermal::insulated;
  return Thermal::conducting;
}

// Vibrational energy of molecule Q of species q (J): the sum over its modes of level k theta.
float vibrational_energy(const Molecules& m, const GasSpecies& g, int32_t Q, int32_t q) {
  float e = 0.0f;
  const int32_t modes = g.SPECIES_VIB_MODES(q);
  for (int32_t i = 1; i <= modes; ++i) e += static_cast<float>(m.VIB_LEVEL(i, Q)) * kBoltzmann * g.VIB_CHAR_TEMP(i, q);
  return e;
}

// Degrees of freedom that a molecule of species q re-emitted at T carries away, in units of kT/2
// per molecule: 4 for the translational energy flux, zeta, and with `vibration` each mode's
// 2x / (e^x - 1), x = theta / T, for the modes not frozen (x < 50).
float carried_degrees_of_freedom(const GasSpecies& g, int32_t q, float T, bool vibration) {
  float dof = 4.0f + static_cast<float>(g.SPECIES_ROT(ROT_DOF, q));
  if (vibration && g.MAX_VIB_MODES > 0) {
    const int32_t modes = g.SPECIES_VIB_MODES(q);
    for (int32_t i = 1; i <= modes; ++i) {
      const float x = g.VIB_CHAR_TEMP(i, q) / T;
      if (x < 50.0f) dof += 2.0f * x / (std::exp(x) - 1.0f);
    }
  }
  return dof;
}

// The re-emission temperature of the wall's thermal model, with the energy balance of an
// insulated interval or a conducting group: the degrees of freedom carried away by a molecule
// of species q (its vibrational ones only with `vibration` at an insulated interval, always at a
// conducting group) and the energy brought in, both weighted by W. A product molecule re-emits
// from an insulated interval of plane flow at no less than its minimum temperature -TW.
float wall_temperature(const Wall& w, Thermal model, int32_t q, float energy_in, bool vibration, bool product) {
  const GasSpecies& g = GAS_SPECIES;
  if (model == Thermal::fixed) return w.TW;
  Samples& smp = SAMPLES;
  if (model == Thermal::insulated) {
    float T = SURFACE_DATA.SOLID_INTERVAL_PROPS(WALL_ADIABATIC_TEMP, w.M);
    if (product && !w.axi) T = std::max(T, -w.TW);
    smp.SURFACE_SAMPLE_C(1, w.L) += w.W * carried_degrees_of_freedom(g, q, T, vibration);
    smp.SURFACE_SAMPLE_C(2, w.L) += w.W * energy_in;
    return T;
  }
  const float T = GEOMETRY.SOLID_GROUP(2, w.G);
  smp.GROUP_SAMPLE(1, w.G) += w.W * carried_degrees_of_freedom(g, q, T, true);
  smp.GROUP_SAMPLE(2, w.G) += w.W * energy_in;
  return T;
}

// Re-emission of molecule Q of species q from the wall at temperature T: the normal velocity vn
// and the tangential velocity vt, both relative to the wall, come back as emitted (the kernel
// reads them as the incident values), and the molecule's velocity is set from them with the
// wall velocity added. `vibration`: re-sample the vibrational levels at T.
void re_emit(const Wall& w, int32_t Q, int32_t q, float T, float& vn, float& vt, bool vibration) {
  Molecules& m = MOLECULES;
  const GasSpecies& g = GAS_SPECIES;
  const float c = std::sqrt(kTwoBoltzmann * T / g.SPECIES_PROPS(SPECIES_MASS, q));
  if (SURFACE_DATA.SOLID_SPECIES_PROPS(SOLID_MODEL, q, w.M) >= 0.0f) {
    // The kernel works in the frame of the wall.
    m.PV(3, Q) -= w.WW;
    CLL_REFLECT(Q, q, vn, vt, w.M, T, c);
  } else {
    vn = std::sqrt(-std::log(RF())) * c;
    GAUSS_PAIR(vt, m.PV(3, Q), c);
    if (m.PV_DIM == 4 && g.SPECIES_ROT(ROT_DOF, q) > 0 &&
        RF() < SURFACE_DATA.SOLID_SPECIES_PROPS(SOLID_ROT_ACCOM, q, w.M))
      SAMPLE_ROT_ENERGY(q, T, m.PV(4, Q));
  }
  const float vtw = vt + w.UW;
  m.PV(1, Q) = vn * w.a + vtw * w.b;
  m.PV(2, Q) = vn * w.b - vtw * w.a;
  m.PV(3, Q) += w.WW;
  if (vibration && g.MAX_VIB_MODES > 0) {
    const int32_t modes = g.SPECIES_VIB_MODES(q);
    for (int32_t i = 1; i <= modes; ++i) SAMPLE_VIB_LEVEL(q, T, m.VIB_LEVEL(i, Q), i);
  }
}

// The console program's second layer of the force sums: the part of a molecule's momentum that
// lies along the interval's unit normal (nx, ny), added for an arriving molecule (sign +1) and
// taken away for a leaving one (-1); in plane flow along x, along y and its moment about the
// origin, in axially symmetric flow along the axis only (weighted like the first layer).
void normal_force_sums(const Wall& w, float mass, float u, float v, float x, float y, double sign) {
  if (!RUN_STATE.console_program()) return;
  const Geometry& g = GEOMETRY;
  const float nx = g.LINE_REAL(5, w.L), ny = g.LINE_REAL(6, w.L);
  const float vn = u * nx + v * ny;
  double* const sf = &SAMPLES.SURFACE_FORCE_SAMPLE(1, w.K, 2);
  if (w.axi) {
    sf[0] += sign * w.W * mass * vn * nx;
  } else {
    sf[0] += sign * mass * vn * nx;
    sf[1] += sign * mass * vn * ny;
    sf[2] += sign * mass * vn * (nx * y - ny * x) / DATA_SET.SCALE_FACTOR;
  }
}

// The sums of a molecule leaving the wall: molecule Q (species q) with its new velocity, the
// normal and tangential velocities vn, vt of its emission (vt without the wall speed). A reaction
// product counts its vibrational energy always and, in plane flow, its normal-to-plane velocity
// in the flow's frame in the wall density sum; a reflected molecule its vibrational energy only
// with the vibrational flag.
void leaving_sums(const Wall& w, int32_t Q, int32_t q, float vn, float vt, bool vib_flag, bool product) {
  const Molecules& m = MOLECULES;
  const GasSpecies& g = GAS_SPECIES;
  Samples& smp = SAMPLES;
  const float mass = g.SPECIES_PROPS(SPECIES_MASS, q);
  const float u = m.PV(1, Q), v = m.PV(2, Q), wz = m.PV(3, Q);
  const float x = m.PP(1, Q), y = m.PP(2, Q);
  const int32_t zeta = g.SPECIES_ROT(ROT_DOF, q);
  const float erot = zeta > 0 ? m.PV(m.PV_DIM, Q) : 0.0f;
  const bool vib = g.MAX_VIB_MODES > 0 && (product || vib_flag);
  const float evib = vib ? vibrational_energy(m, g, Q, q) : 0.0f;
  const float wr = wz - w.WW;
  const float W = w.W;

  // Elements 0 to 8 of one interval, species and side, and elements 1 to 6 and 1 to 4 of the
  // other sums, are contiguous: each run is reached through one pointer (sb[0] is element 1).
  double* const ss = &smp.SURFACE_SAMPLE(0, w.L, q, 2);
  double* const sb = &smp.SURFACE_SAMPLE_B(1, w.L);
  double* const sf = &smp.SURFACE_FORCE_SAMPLE(1, w.K, 1);
  ss[0] += 1.0;
  ss[1] += W;
  ss[2] += W * mass * vn;
  ss[3] -= W * mass * vt;
  ss[4] -= W * mass * wr;
  ss[5] -= W * 0.5f * mass * (vn * vn + vt * vt + wr * wr);
  if (zeta > 0) ss[6] -= W * erot;
  if (vib) ss[7] -= W * evib;

  // A normal speed of exactly zero (a wall at 0 K) would put an infinity into the density sums
  // for the rest of the run: the speed is taken as at least 1E-6 m/s.
  const float D = std::max(std::fabs(vn), 1.0e-6f);
  const float wd = product && !w.axi ? wz : wr;
  sb[0] += W / D;
  sb[1] += W * mass / D;
  sb[2] += W * mass * vt / D;
  sb[3] += W * mass * (wd * wd + vn * vn + vt * vt) / D;
  if (zeta > 0) {
    sb[4] += W * erot / D;
    sb[5] += W * static_cast<float>(zeta) / D;
  }

  sf[0] -= W * mass * u;
  if (w.axi) {
    sf[3] -= W * mass * wr * w.arm;
  } else {
    sf[1] -= mass * v;
    sf[2] -= mass * (u * y - x * v) / DATA_SET.SCALE_FACTOR;
    sf[3] -= mass * wr;
  }
  normal_force_sums(w, mass, u, v, x, y, -1.0);
}

// The energies the incident molecule brings to the wall (J), relative to the wall.
struct Incident {
  float etr, erot, evib;
  float total() const { return etr + erot + evib; }
};

// The incident molecule N (species s, velocity (u, v, w), at (x, y)) into the surface sums,
// weighted as the wall says.
Incident incident_sums(const Wall& w, int32_t N, int32_t s, float vn, float vt, bool vib_flag) {
  const Molecules& m = MOLECULES;
  const GasSpecies& g = GAS_SPECIES;
  Samples& smp = SAMPLES;
  const float mass = g.SPECIES_PROPS(SPECIES_MASS, s);
  const float u = m.PV(1, N), v = m.PV(2, N), wz = m.PV(3, N);
  const float x = m.PP(1, N), y = m.PP(2, N);
  const int32_t zeta = g.SPECIES_ROT(ROT_DOF, s);
  Incident in;
  in.erot = zeta > 0 ? m.PV(m.PV_DIM, N) : 0.0f;
  in.evib = vib_flag ? vibrational_energy(m, g, N, s) : 0.0f;
  const float vtr = vt - w.UW, wr = wz - w.WW;
  in.etr = 0.5f * mass * (vtr * vtr + vn * vn + wr * wr);
  const float W = w.W;

  double* const ss = &smp.SURFACE_SAMPLE(0, w.L, s, 1);
  double* const sb = &smp.SURFACE_SAMPLE_B(1, w.L);
  double* const sf = &smp.SURFACE_FORCE_SAMPLE(1, w.K, 1);

  ss[0] += 1.0;
  ss[1] += W;
  ss[2] -= W * mass * vn;
  ss[3] += W * mass * vtr;
  ss[4] += W * mass * wr;
  ss[5] += W * in.etr;
  if (zeta > 0) ss[6] += W * in.erot;
  if (vib_flag) ss[7] += W * in.evib;

  // An arriving molecule moves toward the wall, but a path grazing it in 4-byte arithmetic can
  // come with a normal speed that rounds to zero: at least 1E-6 m/s, as for a leaving molecule.
  const float D = std::max(std::fabs(vn), 1.0e-6f);
  sb[0] += W / D;
  sb[1] += W * mass / D;
  sb[2] += W * mass * vt / D;
  sb[3] += W * mass * (vt * vt + vn * vn + wz * wz) / D;
  if (zeta > 0) {
    sb[4] += W * in.erot / D;
    sb[5] += W * static_cast<float>(zeta) / D;
  }

  sf[0] += W * mass * u;
  if (w.axi) {
    sf[3] += W * mass * wr * w.arm;
  } else {
    sf[1] += mass * v;
    sf[2] += mass * (u * y - x * v) / DATA_SET.SCALE_FACTOR;
    sf[3] += mass * wr;
  }
  normal_force_sums(w, mass, u, v, x, y, 1.0);
  return in;
}

// The surface reaction that molecule N of species s starts on interval M: the reactions of the
// species scanned cyclically from a random start, each adding its probability on M, the first
// whose running sum passes the threshold chosen; a two-molecule reaction whose partner of this
// species is held is completed (its mark cleared), whatever its probability, and a later
// completion overrides an earlier choice. Returns the reaction (0 none); `completed` tells a
// completion. Each reaction completed releases one held molecule.
int32_t choose_surface_reaction(int32_t s, int32_t M, bool& completed) {
  ReactionTables& rt = REACTION_TABLES;
  const int32_t n = rt.SURF_REACTION_SPECIES(s);
  const float threshold = RF();
  int32_t j0 = 0;
  // n R lies in [0, n]; n itself scans the same cycle as 0.
  checked_trunc(static_cast<float>(n) * RF(), j0);
  const Array<float, 2>& prob = SURFACE_DATA.SURF_REACTION_PROB;
  Array<int32_t, 2>& in = rt.SURF_REACTION_IN;
  float sum = 0.0f;
  int32_t chosen = 0;
  completed = false;
  for (int32_t i = 1; i <= n; ++i) {
    int32_t j = j0 + i;
    if (j > n) j -= n;
    const int32_t r = rt.SURF_REACTION_LIST(j, s);
    if (in(2, r) != 0) {
      bool released = false;
      // A negative species code marks a molecule of that species held for its partner.
      if (std::abs(in(2, r)) == s && in(1, r) < 0) {
        in(1, r) = -in(1, r);
        chosen = r, completed = true, released = true;
      }
      if (in(2, r) < 0 && std::abs(in(1, r)) == s) {
        in(2, r) = -in(2, r);
        chosen = r, completed = true, released = true;
      }
      if (released) RUN_STATE.HELD_SURFACE_MOLECULES -= 1;
    }
    sum += prob(r, M);
    if (chosen == 0 && threshold < sum) chosen = r;
  }
  return chosen;
}

// A product molecule of species p of reaction energy E: appended, started from the incident
// molecule N's values at the impact point (x, y) and the impact time, re-emitted from the wall
// with vn, vt carried from the previous emission, placed in its collision cell, and summed as
// a leaving molecule. A product outside every cell, even after the retry, is replaced by a copy of
// a random molecule, and a molecule of the caller's cell C is duplicated (C receives its cell).
void emit_product(const Wall& w, Thermal model, int32_t N, int32_t p, const Incident& in, float E, float& x, float& y,
                  float time, float& vn, float& vt, int32_t& C) {
  Molecules& m = MOLECULES;
  if (m.NM >= m.MNM) EXTEND_MNM(1.1f);
  const int32_t P = ++m.NM;
  copy_molecule(m, N, P);
  for (int32_t k = 1; k <= m.IPC_DIM; ++k) m.IPC(k, P) = 0;
  if (m.IP_DIM >= 3) m.IP(3, P) = p;
  m.PP(1, P) = x;
  m.PP(2, P) = y;
  m.PT(P) = static_cast<double>(time);

  const float T = wall_temperature(w, model, p, in.total() + E, true, true);
  re_emit(w, P, p, T, vn, vt, true);

  int32_t cell = collision_cell_at(x, y).cell;
  if (cell < 1) RETRY_CELL(cell, x, y);  // x, y left at the last point tried
  int32_t Q = P;
  if (cell >= 1) {
    m.IP(2, P) = cell;
    if (DATA_SET.CONTINUOUS_INDEXING == 1) INDEX_MOL(cell, P);
  } else {
    SUBSTITUTE_MOL(P);
    diag(N, " REMOVED DURING REFL, CHANGE ", m.PP(1, P) / DATA_SET.SCALE_FACTOR, m.PP(2, P) / DATA_SET.SCALE_FACTOR);
    RUN_STATE.ROUNDOFF_COUNT += 1;
    // A random molecule of the caller's cell is duplicated, and the sums are taken with the copy.
    const Cells& cells = CELLS;
    const int32_t count = cells.ICCELL(ICCELL_COUNT, C);
    int32_t k = 0;
    checked_trunc((static_cast<float>(count) - 0.0001f) * RF(), k);
    const int32_t place = cells.ICCELL(ICCELL_START, C) + k + 1;
    const bool continuous = DATA_SET.CONTINUOUS_INDEXING == 1;
    const int32_t length = continuous ? m.IR_LENGTH : m.MNM;
    const int32_t listed = place < 1 || place > length ? 0 : continuous ? m.IR(place) : m.IP(1, place);
    // The list of normal indexing dates from the last indexing: a cell emptied since, or a
    // molecule number beyond the store, leaves the substitute alone to be summed.
    if (count > 0 && listed >= 1 && listed <= m.NM) {
      DUPLICATE_MOL(listed, C, 0.0f);
      Q = m.NM;
    }
  }
  leaving_sums(w, Q, p, vn, vt, false, true);
}

// The interaction of molecule N (species s) with wall w at the impact point (x, y), in plane flow
// or, with w.axi, at (axial, radius) with N's velocity already in the meridian plane.
void reflect_at(const Wall& w, int32_t& N, int32_t s, float x, float y, float time, int32_t& C, int32_t& REMOVED) {
  Molecules& m = MOLECULES;
  const GasSpecies& g = GAS_SPECIES;
  const SurfaceData& sd = SURFACE_DATA;
  const Thermal model = thermal_model(w.TW);

  // Normal velocity (negative: toward the wall) and tangential velocity along (b, -a).
  float vn = w.a * m.PV(1, N) + w.b * m.PV(2, N);
  float vt = w.b * m.PV(1, N) - w.a * m.PV(2, N);

  // The vibrational flag: the incident vibrational energy is accommodated, summed and re-sampled.
  bool vib_flag = false;
  if (g.MAX_VIB_MODES > 0 && g.SPECIES_VIB_MODES(s) > 0)
    vib_flag = RF() < sd.SOLID_SPECIES_PROPS(SOLID_VIB_ACCOM, s, w.M);
  const Incident in = incident_sums(w, N, s, vn, vt, vib_flag);

  const ReactionTables& rt = REACTION_TABLES;
  if (rt.NUM_SURFACE_REACTIONS > 0 && rt.SURF_REACTION_SPECIES(s) > 0) {
    bool completed = false;
    const int32_t chosen = choose_surface_reaction(s, w.M, completed);
    if (chosen > 0) {
      Array<int32_t, 2>& sin = REACTION_TABLES.SURF_REACTION_IN;
      if (!completed && sin(2, chosen) != 0) {
        // The first molecule of a pair: held on the surface, its species marked (both marks for
        // a pair of one species). A molecule whose species is marked already is held unmarked.
        if (sin(1, chosen) == s) sin(1, chosen) = -s;
        if (sin(2, chosen) == s) sin(2, chosen) = -s;
        RUN_STATE.HELD_SURFACE_MOLECULES += 1;
        REMOVE_MOL(N);
        REMOVED = -1;
        return;
      }
      // A one-molecule reaction, or a completed pair: the reaction energy to the surface, the
      // products from the wall, the incident molecule gone.
      SAMPLES.SURF_REACTION_COUNT(chosen) += 1.0;
      const float E = rt.SURF_REACTION_ENERGY(chosen);
      SAMPLES.SURFACE_SAMPLE(8, w.L, s, E <= 0.0f ? 2 : 1) += w.W * E;
      float vtr = vt - w.UW;  // the kernels work in the frame of the wall
      for (int32_t i = 1; i <= 6; ++i) {
        const int32_t p = rt.SURF_REACTION_OUT(i, chosen);
        if (p > 0) emit_product(w, model, N, p, in, E, x, y, time, vn, vtr, C);
      }
      REMOVE_MOL(N);
      REMOVED = -1;
      return;
    }
  }

  if (RF() <= sd.SOLID_SPECIES_PROPS(SOLID_ADSORBED, s, w.M)) {  // adsorbed
    REMOVE_MOL(N);
    REMOVED = -1;
    RUN_STATE.SURFACE_REMOVAL_COUNT += 1.0;
    return;
  }

  if (RF() <= sd.SOLID_SPECIES_PROPS(SOLID_SPECULAR, s, w.M)) {
    // Specular: the normal component turned, all else kept; the wall's motion plays no part.
    vn = -vn;
    m.PV(1, N) = vt * w.b + vn * w.a;
    m.PV(2, N) = vn * w.b - vt * w.a;
  } else {
    // An insulated interval counts the vibrational degrees of freedom carried away only when
    // they are accommodated; a conducting group always accommodates them.
    const bool conducting = model == Thermal::conducting;
    const float T = wall_temperature(w, model, s, in.total(), vib_flag || conducting, false);
    vt -= w.UW;
    re_emit(w, N, s, T, vn, vt, vib_flag || conducting);
  }
  leaving_sums(w, N, s, vn, vt, vib_flag, false);
}

// The wall of line interval L and its solid interval's data.
Wall wall_of(int32_t L) {
  const SurfaceData& sd = SURFACE_DATA;
  const Geometry& geo = GEOMETRY;
  Wall w;
  w.L = L;
  w.M = geo.LINE_INT(4, L);
  w.G = sd.SOLID_INTERVAL_CODES(2, w.M);
  w.K = geo.POINT_SURFACE(geo.LINE_INT(1, L));
  w.a = geo.LINE_REAL(5, L), w.b = geo.LINE_REAL(6, L);
  w.TW = sd.SOLID_INTERVAL_PROPS(WALL_TEMP, w.M);
  w.UW = sd.SOLID_INTERVAL_PROPS(WALL_VELOCITY, w.M);
  w.WW = sd.SOLID_INTERVAL_PROPS(WALL_SPIN, w.M);
  return w;
}

}  // namespace

void REFLECT_PLANE(int32_t& N, int32_t& L, int32_t& C, int32_t& REMOVED, float& X, float& Y, float& TIME) {
  const Molecules& m = MOLECULES;
  // The impact point and time, read once: X and Y may name the molecule's own position.
  const float x = X, y = Y, time = TIME;
  const int32_t s = GAS_SPECIES.NUM_SPECIES < 2 ? 1 : m.IP(m.IP_DIM, N);
  Wall w = wall_of(L);
  reflect_at(w, N, s, x, y, time, C, REMOVED);
}

void REFLECT_AXI(int32_t& N, int32_t& L, float& X, float& Y, float& Z, float& R, float& W, int32_t& C, int32_t& REMOVED,
                 float& TIME) {
  Molecules& m = MOLECULES;
  const float x = X, y = Y, z = Z, r = R, time = TIME;
  const int32_t s = GAS_SPECIES.NUM_SPECIES < 2 ? 1 : std::abs(m.IP(m.IP_DIM, N));
  Wall w = wall_of(L);
  // SOLID_INTERVAL_PROPS(4) is here the wall's angular velocity (rad/s); r is a scaled length.
  const float radius = r / DATA_SET.SCALE_FACTOR;
  w.WW *= radius;
  w.arm = radius;
  w.W = W;
  w.axi = true;
  // The velocity turned into the meridian plane of the impact point: (axial, radial,
  // circumferential). On the axis itself the cartesian components stand for them.
  if (r > 1.0e-7f) {
    const float v = m.PV(2, N), wz = m.PV(3, N);
    m.PV(2, N) = (v * y + wz * z) / r;
    m.PV(3, N) = (wz * y - v * z) / r;
  }
  reflect_at(w, N, s, x, r, time, C, REMOVED);
}

void log_held_surface_molecules() {
  const int32_t held = RUN_STATE.HELD_SURFACE_MOLECULES;
  if (held != 0) diag("Molecules held on surfaces for a reaction partner:", held);
}
