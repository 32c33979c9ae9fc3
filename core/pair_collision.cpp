#include "core/pair_collision.hpp"

#include <cmath>
#include <cstdint>

#include "core/gas_reactions.hpp"
#include "core/samples.hpp"
#include "data/reaction_tables.hpp"

namespace {

constexpr float kScatterTwoPi = 6.2831855f;  // 2 pi of the scattering azimuth

// What the exchange of one molecule reads of the gas, gathered once per accepted pair.
struct ExchangeGas {
  const GasSpecies& g;
  Molecules& m;
  bool single;        // one species: the pair constants are those of (1, 1)
  int32_t vib_modes;  // MAX_VIB_MODES
  int32_t ireact;     // 1 after a reaction: every internal mode exchanges
};

// Larsen-Borgnakke exchange of molecule K (species KS, partner species OS) with the relative
// translational energy ECT (J), which it updates: first each vibrational mode, then the rotation.
//
// Vibration, mode i of characteristic temperature theta: the collision energy is ECC = ECT + the
// mode's energy; with probability 1 / Z_v (always after a reaction) a new level j is drawn
// uniformly from 0 to the highest level that ECC allows (stored at most 127) and accepted with
// probability (1 - E_v / ECC)^(3/2 - omega), the quantised form of the equilibrium share of a
// mode against a relative translation of 5 - 2 omega degrees of freedom.
//
// Rotation, zeta degrees of freedom: with probability 1 / Z_r (always after a reaction) the sum
// ECC = ECT + E_rot is shared anew, the rotation taking the fraction F with density
// F^(zeta/2 - 1) (1 - F)^(3/2 - omega): for zeta = 2 by inversion, F = 1 - R^(1 / (5/2 - omega)),
// otherwise by LB_FRACTION. Z_r is the constant of the pair, or for the polynomial model
// Z_r = c0 + c1 X + c2 X^2 of the collision temperature X = ECC / ((5/2 - omega) k). For a
// molecule with vibrational modes ECC is that of its last mode's exchange; for one without it is
// ECT + E_rot, the energy the exchange itself shares, so that the probability is a function of
// the exchanged energy only and the exchange keeps an equilibrium gas in equilibrium.
inline void exchange_internal(const ExchangeGas& x, int32_t K, int32_t KS, int32_t OS, float& ECT) {
  const GasSpecies& g = x.g;
  Molecules& m = x.m;
  const float* pair =
      x.single ? &g.SPECIES_PAIR_PROPS(PAIR_REDUCED_MASS, 1, 1) : &g.SPECIES_PAIR_PROPS(PAIR_REDUCED_MASS, KS, OS);
  const float omega = pair[PAIR_OMEGA - 1];
  float ecc = 0.0f;
  bool ecc_held = false;

  const int32_t modes = x.vib_modes > 0 ? g.SPECIES_VIB_MODES(KS) : 0;
  for (int32_t i = 1; i <= modes; ++i) {
    const float theta = g.VIB_CHAR_TEMP(i, KS);
    int8_t& level = m.VIB_LEVEL(i, K);
    float ev = static_cast<float>(level) * kBoltzmann * theta;
    ecc = ECT + ev;
    ecc_held = true;
    const float zv =
        vibrational_collision_number(ecc, theta, g.VIB_RELAX_COEF(1, i, KS), g.VIB_RELAX_COEF(2, i, KS), omega);
    const float r = RF();  // drawn after a reaction too
    if (!(x.ireact != 0 || r < 1.0f / zv)) continue;
    // A zero collision energy (possible only by round-off) allows level 0 and nothing else; the
    // loop below would never accept it.
    if (!(ecc > 0.0f)) {
      level = 0;
      continue;
    }
    const float top = static_cast<float>(vibrational_quanta(ecc, theta)) + 0.99999f;
    const float exponent = 1.5f - omega;
    for (;;) {
      int32_t j = static_cast<int32_t>(top * RF());
      if (j > 127) j = 127;
      level = static_cast<int8_t>(j);
      ev = static_cast<float>(j) * kBoltzmann * theta;
      if (ev >= ecc) continue;
      if (RF() < std::pow(1.0f - ev / ecc, exponent)) break;
    }
    ECT = ecc - ev;
  }

  const int32_t zeta = g.SPECIES_ROT(ROT_DOF, KS);
  if (zeta <= 0) return;
  float& erot = m.PV(4, K);
  const bool constant_zr = x.single ? g.SPECIES_ROT(ROT_MODEL, 1) == 0
                                    : (g.SPECIES_ROT(ROT_MODEL, KS) == 0 && g.SPECIES_ROT(ROT_MODEL, OS) == 0);
  float zr = pair[PAIR_ROT_COEF_1 - 1];
  if (!constant_zr) {
    if (!ecc_held) ecc = ECT + erot;
    const float t = ecc / ((2.5f - omega) * kBoltzmann);
    zr = pair[PAIR_ROT_COEF_1 - 1] + pair[PAIR_ROT_COEF_2 - 1] * t + pair[PAIR_ROT_COEF_3 - 1] * (t * t);
  }
  const float p = 1.0f / zr;
  const float r = RF();  // drawn after a reaction too
  if (!(x.ireact != 0 || r < p)) return;
  const float ecr = ECT + erot;
  float f;
  if (zeta == 2)
    f = 1.0f - std::pow(RF(), 1.0f / (2.5f - omega));
  else
    LB_FRACTION(0.5f * static_cast<float>(zeta) - 1.0f, 1.5f - omega, f);
  erot = f * ecr;
  ECT = ecr - erot;
}

}  // namespace

namespace pair_collision_detail {

void collide_accepted_pair(int32_t N, int32_t L, int32_t M, const float VRC[3], float VRR, float VR, int32_t LS,
                           int32_t MS) {
  Molecules& m = MOLECULES;
  const GasSpecies& g = GAS_SPECIES;
  const bool single = g.NUM_SPECIES == 1;
  // The magnitude of VRC, which the soft-sphere scattering rescales to the final speed VR (a
  // reaction and the internal exchange both change the speed).
  const float vr_before = VR;

  m.IPC(1, L) = M;
  m.IPC(1, M) = L;

  // Counters; the separation of the pair (internal lengths) measures how local the partners are.
  {
    RunState& r = RUN_STATE;
    Samples& s = SAMPLES;
    const int32_t sc = CELLS.ICCELL(ICCELL_SAMPLING_CELL, N);
    if (!single) r.COLLISION_COUNT += 1.0;
    if (sc > 0) {
      if (single) r.COLLISION_COUNT += 1.0;
      const float dx = m.PP(1, L) - m.PP(1, M), dy = m.PP(2, L) - m.PP(2, M);
      s.CELL_COLL_COUNT(sc) += 1.0;
      s.CELL_COLL_SEPARATION(sc) += std::sqrt(dx * dx + dy * dy);
    }
    if (!single) {
      s.COLLISION_PAIR_COUNT(LS, MS) += 1.0;
      s.COLLISION_PAIR_COUNT(MS, LS) += 1.0;
    }
  }

  // Centre of mass of the pair and the mass fractions m_r / m_M, m_r / m_L of a mixture pair.
  float vcm[3];
  float rml = 0.5f, rmm = 0.5f;
  int32_t ireact = 0;
  {
    float* pl = &m.PV(1, L);
    float* pm = &m.PV(1, M);
    if (single) {
      for (int k = 0; k < 3; ++k) vcm[k] = 0.5f * (pl[k] + pm[k]);
    } else {
      const float mr = g.SPECIES_PAIR_PROPS(PAIR_REDUCED_MASS, LS, MS);
      rml = mr / g.SPECIES_PROPS(SPECIES_MASS, MS);
      rmm = mr / g.SPECIES_PROPS(SPECIES_MASS, LS);
      for (int k = 0; k < 3; ++k) vcm[k] = rml * pl[k] + rmm * pm[k];
      // The chemistry may change the partner M (a recombination's third body), the species LS
      // and MS, VRR, VR, RML, RMM and the centre of mass, and sets ireact after a reaction.
      if (REACTION_TABLES.NUM_REACTIONS > 0) GAS_REACTIONS(ireact, N, L, M, LS, MS, VRR, VR, vcm, rml, rmm);
    }
  }

  // Internal energy exchange, when the pair has rotational degrees of freedom.
  const bool internal =
      single ? g.SPECIES_ROT(ROT_DOF, 1) > 0 : (g.SPECIES_ROT(ROT_DOF, LS) > 0 || g.SPECIES_ROT(ROT_DOF, MS) > 0);
  if (internal) {
    const float mr =
        single ? g.SPECIES_PAIR_PROPS(PAIR_REDUCED_MASS, 1, 1) : g.SPECIES_PAIR_PROPS(PAIR_REDUCED_MASS, LS, MS);
    const ExchangeGas x{g, m, single, g.MAX_VIB_MODES, ireact};
    float ect = 0.5f * mr * VRR;
    exchange_internal(x, L, LS, MS, ect);
    exchange_internal(x, M, MS, LS, ect);
    VR = std::sqrt(2.0f * ect / mr);
  }

  // Scattering into the post-collision relative velocity vrcp of magnitude VR.
  const float e =
      single ? g.SPECIES_PROPS(SPECIES_VSS_ALPHA_R, 1) : g.SPECIES_PAIR_PROPS(PAIR_VSS_ALPHA_R, LS, MS);  // 1 / alpha
  float vrcp[3];
  if (std::fabs(e - 1.0f) < 0.001f) {
    // VHS: isotropic, cos chi uniform on (-1, 1) and the azimuth uniform.
    const float b = 2.0f * RF() - 1.0f;
    const float a = std::sqrt(1.0f - b * b);
    const float c = kScatterTwoPi * RF();
    vrcp[0] = b * VR;
    vrcp[1] = a * std::cos(c) * VR;
    vrcp[2] = a * std::sin(c) * VR;
  } else {
    // VSS: cos chi = 2 R^(1/alpha) - 1 about the pre-collision direction, the azimuth uniform.
    // The rotation formula keeps the magnitude of the vector it turns, so after an exchange of
    // internal energy the pre-collision relative velocity is first brought to the new speed VR.
    float v[3] = {VRC[0], VRC[1], VRC[2]};
    if (VR != vr_before) {
      const float scale = VR / vr_before;
      for (int k = 0; k < 3; ++k) v[k] *= scale;
    }
    const float b = 2.0f * std::pow(RF(), e) - 1.0f;
    const float a = std::sqrt(1.0f - b * b);
    const float c = kScatterTwoPi * RF();
    const float sc = std::sin(c), cc = std::cos(c);
    const float d = std::sqrt(v[1] * v[1] + v[2] * v[2]);
    if (d > 1.0E-6f) {
      vrcp[0] = b * v[0] + a * sc * d;
      vrcp[1] = b * v[1] + a * (VR * v[2] * cc - v[0] * v[1] * sc) / d;
      vrcp[2] = b * v[2] - a * (VR * v[1] * cc + v[0] * v[2] * sc) / d;
    } else {
      vrcp[0] = b * v[0];
      vrcp[1] = a * cc * v[0];
      vrcp[2] = a * sc * v[0];
    }
  }

  // New velocities about the centre of mass.
  float* pl = &m.PV(1, L);
  float* pm = &m.PV(1, M);
  if (single) {
    for (int k = 0; k < 3; ++k) {
      pl[k] = vcm[k] + 0.5f * vrcp[k];
      pm[k] = vcm[k] - 0.5f * vrcp[k];
    }
  } else {
    for (int k = 0; k < 3; ++k) {
      pl[k] = vcm[k] + rmm * vrcp[k];
      pm[k] = vcm[k] - rml * vrcp[k];
    }
  }
}

}  // namespace pair_collision_detail
