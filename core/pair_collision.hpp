// The collision of one selected pair of molecules: the no-time-counter acceptance test against
// the variable-hard-sphere cross-section, the Larsen-Borgnakke exchange of energy between the
// relative translation, the rotation and the quantised vibration of the pair, and the scattering
// (isotropic for VHS, the variable-soft-sphere law otherwise).
//
// Units: velocities m/s, energies J, temperatures K, cross-sections m^2; 4-byte arithmetic
// throughout, the counters 8-byte. Every random number comes from RF() in a fixed order: the
// acceptance draw; for an accepted pair, molecule L then molecule M, each first its vibrational
// modes in turn (one draw for the exchange test, then the level draws), then its rotation (one
// draw for the exchange test, then the energy-fraction draws); last the two scattering draws.
// A pair with (nearly) equal velocities, a molecule paired with itself among them, hands its
// selection back to the cell's remainder; nothing here fails.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "common/random.hpp"
#include "core/molecules.hpp"
#include "core/physical_constants.hpp"
#include "core/run_state.hpp"
#include "data/gas_species.hpp"
#include "geometry/cells.hpp"

// E = a fraction 0 < E < 1 distributed as E^A (1 - E)^B (a Beta(A + 1, B + 1) variable), by
// acceptance and rejection against the density over its maximum at E = A / (A + B): draw E,
// then accept when a second draw lies below
//   ((A + B) E / A)^A ((A + B) (1 - E) / B)^B   (A and B at least 1E-6),
//   (1 - E)^B                                    (A below 1E-6: the maximum is at E = 0),
//   E^A                                          (B below 1E-6: the maximum is at E = 1),
//   1                                            (both below 1E-6: uniform).
// The mean is (A + 1) / (A + B + 2).
inline void LB_FRACTION(float A, float B, float& E) {
  const bool a_ok = A >= 1.0E-6f, b_ok = B >= 1.0E-6f;
  float p;
  do {
    E = RF();
    if (a_ok && b_ok)
      p = std::pow((A + B) * E / A, A) * std::pow((A + B) * (1.0f - E) / B, B);
    else if (b_ok)
      p = std::pow(1.0f - E, B);
    else if (a_ok)
      p = std::pow(E, A);
    else
      p = 1.0f;
  } while (!(RF() < p));
}

// The number of whole quanta k theta in the energy ECC (J), as the level sampling and the
// quantised collision temperature use it. The quotient is limited to 1E9 before it is truncated
// (a level is stored up to 127 only, and any such energy makes the collision number below tiny);
// a quotient that is not a number counts as 0.
inline int32_t vibrational_quanta(float ECC, float theta) {
  const float q = ECC / (kBoltzmann * theta);
  if (!(q > 0.0f)) return 0;
  return q < 1.0E9f ? static_cast<int32_t>(q) : 1000000000;
}

// Z_v, the vibrational collision number of a mode with characteristic temperature theta (K) in a
// collision of energy ECC (J) = the relative translational energy plus the mode's energy.
// With C2 <= 0 it is the constant C1. Otherwise it follows the quantised collision temperature
// T_q = (whole quanta in ECC) theta:  Z_v = C1 / T_q^omega exp(C2 T_q^(-1/3)), and 1E7 (no
// exchange in practice) when C2 T_q^(-1/3) reaches 50, which includes T_q = 0.
inline float vibrational_collision_number(float ECC, float theta, float C1, float C2, float omega) {
  if (C2 <= 0.0f) return C1;
  const float tq = static_cast<float>(vibrational_quanta(ECC, theta)) * theta;
  if (!(tq > 0.0f)) return 1.0E7f;  // C2 T_q^(-1/3) is infinite (without the pole error of pow)
  const float e = C2 * std::pow(tq, -0.33333331f);
  if (e >= 50.0f) return 1.0E7f;
  return C1 / std::pow(tq, omega) * std::exp(e);
}

namespace pair_collision_detail {
// The pair L, M of cell N has been accepted: last partners, counters, the mixture's centre of
// mass (and the chemistry's call site), the internal energy exchange, the scattering and the new
// velocities. VRC is the relative velocity PV(1:3, L) - PV(1:3, M), VRR its square and VR its
// magnitude; LS and MS the species of L and M.
void collide_accepted_pair(int32_t N, int32_t L, int32_t M, const float VRC[3], float VRR, float VR, int32_t LS,
                           int32_t MS);
}  // namespace pair_collision_detail

// The collision of the selected pair L, M (M may equal L) of collision cell N.
// 1. Relative velocity; a squared relative speed of at most 1E-6 (m/s)^2 returns the selection:
//    CCELL(CCELL_REMAINDER, N) + 1, and nothing else happens (no random number is drawn).
// 2. sigma c_r of the pair by the VHS law, sigma = A (2k T_ref / (m_r c_r^2))^(omega - 1/2) B
//    with A = pi d_ref^2 and B = 1 / Gamma(5/2 - omega) (a single gas takes the reference values
//    REF_COLL_MR, REF_COLL_A, REF_COLL_B of RUN_STATE with its own T_ref and omega; a mixture the
//    pair table). It raises the cell's (sigma c_r)max CCELL(CCELL_MAX_SIGMA_CR, N) when larger.
// 3. The pair collides when R < sigma c_r / (sigma c_r)max; otherwise nothing more happens.
// The test is inline so that a rejected selection costs only the relative speed, one power and
// one random number; the accepted collision is in pair_collision.cpp.
inline void COLLIDE_PAIR(int32_t N, int32_t L, int32_t M) {
  const Molecules& m = MOLECULES;
  const float* pl = &m.PV(1, L);
  const float* pm = &m.PV(1, M);
  const float vrc[3] = {pl[0] - pm[0], pl[1] - pm[1], pl[2] - pm[2]};
  const float vrr = vrc[0] * vrc[0] + vrc[1] * vrc[1] + vrc[2] * vrc[2];
  Cells& c = CELLS;
  if (vrr <= 1.0E-6f) {
    c.CCELL(CCELL_REMAINDER, N) += 1.0f;
    return;
  }
  const float vr = std::sqrt(vrr);

  const GasSpecies& g = GAS_SPECIES;
  int32_t ls = 1, ms = 1;
  float area, gamma_factor, mr, tref, omega;
  if (g.NUM_SPECIES == 1) {
    const RunState& r = RUN_STATE;
    area = r.REF_COLL_A, gamma_factor = r.REF_COLL_B, mr = r.REF_COLL_MR;
    tref = g.SPECIES_PROPS(SPECIES_REF_TEMP, 1), omega = g.SPECIES_PROPS(SPECIES_OMEGA, 1);
  } else {
    // A molecule marked for removal by the chemistry carries a negated species code.
    ls = std::abs(m.IP(3, L)), ms = std::abs(m.IP(3, M));
    const float* pair = &g.SPECIES_PAIR_PROPS(PAIR_REDUCED_MASS, ls, ms);
    mr = pair[PAIR_REDUCED_MASS - 1], area = pair[PAIR_CROSS_SECTION - 1], omega = pair[PAIR_OMEGA - 1],
    tref = pair[PAIR_REF_TEMP - 1], gamma_factor = pair[PAIR_GAMMA_R - 1];
  }
  const float sigma_cr = vr * area * std::pow(kTwoBoltzmann * tref / (mr * vrr), omega - 0.5f) * gamma_factor;
  float& max_sigma_cr = c.CCELL(CCELL_MAX_SIGMA_CR, N);
  if (sigma_cr > max_sigma_cr) max_sigma_cr = sigma_cr;
  if (!(RF() < sigma_cr / max_sigma_cr)) return;
  pair_collision_detail::collide_accepted_pair(N, L, M, vrc, vrr, vr, ls, ms);
}
