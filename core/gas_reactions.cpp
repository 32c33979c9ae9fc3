#include "core/gas_reactions.hpp"

#include <cmath>
#include <cstdint>

#include "common/array.hpp"
#include "common/memory.hpp"
#include "common/random.hpp"
#include "common/records.hpp"
#include "core/molecule_index.hpp"
#include "core/molecule_store.hpp"
#include "core/molecules.hpp"
#include "core/physical_constants.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "geometry/cells.hpp"

namespace {

// Scratch of the reaction test, one entry per reaction of the pair: the steric factor and the
// third body chosen for a recombination. It only grows, so an accepted collision allocates
// nothing once the largest pair list has been seen; a reset of the records releases it, as a
// fresh process has none.
Array<float, 1> steric_factors;
Array<int32_t, 1> third_bodies;
int32_t scratch_size = 0;

const RecordRegistration GAS_REACTION_SCRATCH_RECORD(
    "gas reaction scratch",
    [] {
      steric_factors.deallocate();
      third_bodies.deallocate();
      scratch_size = 0;
    },
    [] { return scratch_size == 0; });

// The two arrays are one allocation of the reaction test: a failure of either gives its one line.
void ensure_scratch(int32_t n) {
  if (n <= scratch_size) return;
  allocate_or_stop(steric_factors, "PROGRAM COULD NOT ALLOCATE STERIC FACTORS", n);
  allocate_or_stop(third_bodies, "PROGRAM COULD NOT ALLOCATE STERIC FACTORS", n);
  scratch_size = n;
}

// The molecule at position q of the cell-ordered list: IR with continuous indexing, else IP(1, .).
inline int32_t listed_molecule(const Molecules& m, bool continuous, int32_t q) {
  return continuous ? m.IR(q) : m.IP(1, q);
}

// Rotational plus vibrational energy (J) of molecule K of species KS.
inline float internal_energy(const Molecules& m, const GasSpecies& g, int32_t K, int32_t KS) {
  float e = 0.0f;
  if (m.PV_DIM == 4 && g.SPECIES_ROT(ROT_DOF, KS) > 0) e += m.PV(4, K);
  if (g.MAX_VIB_MODES > 0) {
    const int32_t modes = g.SPECIES_VIB_MODES(KS);
    for (int32_t i = 1; i <= modes; ++i)
      e += static_cast<float>(m.VIB_LEVEL(i, K)) * kBoltzmann * g.VIB_CHAR_TEMP(i, KS);
  }
  return e;
}

// The third body of a recombination in cell N and its census NT; returns the probability factor
// (0 without an eligible third body). A molecule marked for removal is never chosen, but counts
// in the census.
float third_body(int32_t code, int32_t N, int32_t L, int32_t M, float C, int32_t& chosen, float& NT) {
  const Molecules& m = MOLECULES;
  const Cells& c = CELLS;
  const bool continuous = DATA_SET.CONTINUOUS_INDEXING == 1;
  const int32_t start = c.ICCELL(ICCELL_START, N);
  const int32_t count = c.ICCELL(ICCELL_COUNT, N);
  chosen = 0;
  if (code < 0) {
    // A third-body table: a molecule drawn at random from the cell, other than the pair.
    NT = static_cast<float>(count);
    if (count < 3) return 0.0f;
    const float span = static_cast<float>(count) - 0.0001f;
    for (int32_t d = 0; d < count; ++d) {
      const int32_t K = listed_molecule(m, continuous, start + static_cast<int32_t>(span * RF()) + 1);
      if (K == L || K == M || m.IP(2, K) < 1) continue;
      chosen = K;
      return C * REACTION_TABLES.THIRD_BODY_FACTORS(-code, std::abs(m.IP(3, K)));
    }
    return 0.0f;
  }
  // A single third-body species: the census of that species, the last of them not in the pair.
  int32_t nt = 0;
  for (int32_t q = start + 1; q <= start + count; ++q) {
    const int32_t K = listed_molecule(m, continuous, q);
    if (std::abs(m.IP(3, K)) != code) continue;
    ++nt;
    if (K != L && K != M && m.IP(2, K) >= 1) chosen = K;
  }
  NT = static_cast<float>(nt);
  return chosen > 0 ? C : 0.0f;
}

}  // namespace

void GAS_REACTIONS(int32_t& IREACT, int32_t N, int32_t L, int32_t& M, int32_t& LS, int32_t& MS, float& VRR, float& VR,
                   float VCM[3], float& RML, float& RMM) {
  const ReactionTables& rt = REACTION_TABLES;
  const GasSpecies& g = GAS_SPECIES;
  IREACT = 0;
  const int32_t npair = rt.REACTION_PAIR_COUNT(LS, MS);
  ensure_scratch(npair > 0 ? npair : 1);
  float* const steric = steric_factors.data();
  int32_t* const third = third_bodies.data();

  // Energies of the pair.
  const float* pair = &g.SPECIES_PAIR_PROPS(PAIR_REDUCED_MASS, LS, MS);
  const float ect = 0.5f * pair[PAIR_REDUCED_MASS - 1] * VRR;
  const float omega = pair[PAIR_OMEGA - 1], tref = pair[PAIR_REF_TEMP - 1];
  float erot = 0.0f, evib = 0.0f;
  {
    const Molecules& m = MOLECULES;
    const int32_t ks[2] = {L, M}, ss[2] = {LS, MS};
    for (int i = 0; i < 2; ++i) {
      if (m.PV_DIM == 4 && g.SPECIES_ROT(ROT_DOF, ss[i]) > 0) erot += m.PV(4, ks[i]);
      if (g.MAX_VIB_MODES > 0) {
        const int32_t modes = g.SPECIES_VIB_MODES(ss[i]);
        for (int32_t k = 1; k <= modes; ++k)
          evib += static_cast<float>(m.VIB_LEVEL(k, ks[i])) * kBoltzmann * g.VIB_CHAR_TEMP(k, ss[i]);
      }
    }
  }
  const float etot = ect + erot + evib;
  const float nidof = static_cast<float>(g.SPECIES_ROT(ROT_DOF, LS) + g.SPECIES_ROT(ROT_DOF, MS));

  float sum = 0.0f;
  for (int32_t r = 1; r <= npair; ++r) {
    const int32_t J = rt.REACTION_PAIR_LIST(r, LS, MS);
    const float* re = &rt.REACTION_REAL6(1, J);
    const float xi = re[0], ea = re[1], eta = re[3], C = re[5];
    const float eca = nidof < 0.1f ? ect : ect + 2.0f * xi * erot / nidof;
    float p = 0.0f;
    third[r - 1] = 0;
    // Not possible below the activation energy, nor when the products could not carry the
    // energy left (an energy-absorbing reaction with too little total energy).
    if (eca >= ea && etot + re[4] > 0.0f) {
      const int32_t kind = rt.REACTION_INT2_B(1, J) + rt.REACTION_INT2_B(2, J);
      if (kind < 2) {
        if (RF() < 0.01f) {
          const DataSet& d = DATA_SET;
          const Cells& c = CELLS;
          float nt = 0.0f;
          const float factor = third_body(rt.REACTION_PRODUCTS(2, J, 1), N, L, M, C, third[r - 1], nt);
          if (d.RADIAL_WEIGHTING == 1) nt *= d.RWF * c.CCELL(CELL_Y, N) + 1.0f;
          float s3 = d.SCALE_FACTOR * d.SCALE_FACTOR;
          if (d.FLOW_GEOMETRY == 1) s3 *= d.SCALE_FACTOR;
          p = nt * MOLECULES.FNUM * s3 / c.CCELL(CELL_VOLUME, N) * 100.0f * factor *
              std::pow(eca / (kBoltzmann * tref), eta - 1.0f + omega);
        }
      } else {
        // In logarithms: the powers of energies near 1E-18 J leave the 4-byte range (below
        // 1E-38 for an exponent above about 2), which would make the quotient 0 / 0.
        if (C > 0.0f)
          p = std::exp(std::log(C) + (eta + xi + 0.5f) * std::log(eca - ea) - (xi + 1.5f - omega) * std::log(eca));
      }
    }
    if (!(p >= 0.0f)) p = 0.0f;  // not a number: no reaction
    steric[r - 1] = p;
    sum += p;
  }

  if (!(RF() < sum)) return;

  // The reaction: the first whose cumulative share of SUM reaches R.
  const float rc = RF();
  int32_t chosen = 0;
  {
    float cumulative = 0.0f;
    for (int32_t r = 1; r <= npair; ++r) {
      if (!(steric[r - 1] > 0.0f)) continue;
      cumulative += steric[r - 1] / sum;
      chosen = r;  // the last possible one catches a cumulative sum rounded below R
      if (cumulative >= rc) break;
    }
  }
  const int32_t J = rt.REACTION_PAIR_LIST(chosen, LS, MS);
  IREACT = 1;
  SAMPLES.REACTION_COUNT(J) += 1.0;
  float E = etot + rt.REACTION_REAL6(5, J);

  // New species.
  const bool in_order = LS == rt.REACTION_INT2_A(1, J);
  const int32_t p1 = rt.REACTION_PRODUCTS(1, J, 1), p2 = rt.REACTION_PRODUCTS(2, J, 1);
  {
    Molecules& m = MOLECULES;
    m.IP(3, L) = in_order ? p1 : p2;
    m.IP(3, M) = in_order ? p2 : p1;
    LS = m.IP(3, L);
    MS = m.IP(3, M);
  }

  const int32_t kind = rt.REACTION_INT2_B(1, J) + rt.REACTION_INT2_B(2, J);
  if (kind < 2) {
    // Recombination: p2 is the third-body code, p1 the recombined species RS.
    Molecules& m = MOLECULES;
    const int32_t rs = p1;
    if (!in_order) {
      // L received the code: it becomes the recombined molecule, at M's position.
      m.IP(3, L) = rs;
      m.PP(1, L) = m.PP(1, M);
      m.PP(2, L) = m.PP(2, M);
    } else if (p2 < 0) {
      // The marked molecule would carry a table number as species; it carries RS instead, so
      // that every reader of a species sees a valid one until it leaves the store.
      m.IP(3, M) = rs;
    }
    m.IP(2, M) = -m.IP(2, M);
    for (int k = 1; k <= 3; ++k) m.PV(k, L) = VCM[k - 1];
    const int32_t K3 = third[chosen - 1];
    const int32_t s3 = std::abs(m.IP(3, K3));
    // The third body's internal energy joins the energy to share (its modes are reset below).
    E += internal_energy(m, g, K3, s3);
    const float mrs = g.SPECIES_PROPS(SPECIES_MASS, rs), m3 = g.SPECIES_PROPS(SPECIES_MASS, s3);
    float d2 = 0.0f;
    for (int k = 1; k <= 3; ++k) {
      const float v3 = m.PV(k, K3);
      const float d = VCM[k - 1] - v3;
      d2 += d * d;
      VCM[k - 1] = (mrs * VCM[k - 1] + m3 * v3) / (mrs + m3);
    }
    E += 0.5f * g.SPECIES_PAIR_PROPS(PAIR_REDUCED_MASS, rs, s3) * d2;
    M = K3;
    MS = s3;
    LS = rs;
  } else if (kind != 2) {
    // Dissociation: the third product, at the centre-of-mass velocity.
    if (MOLECULES.NM >= MOLECULES.MNM) EXTEND_MNM(1.1f);
    Molecules& m = MOLECULES;
    const int32_t K = ++m.NM;
    const int32_t q1 = rt.REACTION_PRODUCTS(1, J, 2);
    const int32_t ks = q1 != 0 ? q1 : rt.REACTION_PRODUCTS(2, J, 2);
    m.PP(1, K) = m.PP(1, L);
    m.PP(2, K) = m.PP(2, L);
    for (int k = 1; k <= 3; ++k) m.PV(k, K) = VCM[k - 1];
    if (m.PV_DIM == 4) m.PV(4, K) = 0.0f;
    m.IP(2, K) = N;
    m.IP(3, K) = ks;
    for (int32_t k = 1; k <= m.IPC_DIM; ++k) m.IPC(k, K) = 0;
    for (int32_t i = 1; i <= g.MAX_VIB_MODES; ++i) m.VIB_LEVEL(i, K) = 0;
    m.PT(K) = RUN_STATE.TIME + static_cast<double>((2.0f * RF() - 1.0f) * CELLS.CCELL(CCELL_HALF_STEP, N));
    if (DATA_SET.CONTINUOUS_INDEXING == 1) INDEX_MOL(N, K);
  }

  // The whole energy as relative translation of the new pair.
  Molecules& m = MOLECULES;
  if (m.PV_DIM == 4) m.PV(4, L) = m.PV(4, M) = 0.0f;
  for (int32_t i = 1; i <= g.MAX_VIB_MODES; ++i) m.VIB_LEVEL(i, L) = m.VIB_LEVEL(i, M) = 0;
  const float mr = g.SPECIES_PAIR_PROPS(PAIR_REDUCED_MASS, LS, MS);
  VRR = 2.0f * E / mr;
  VR = std::sqrt(VRR);
  RML = mr / g.SPECIES_PROPS(SPECIES_MASS, MS);
  RMM = mr / g.SPECIES_PROPS(SPECIES_MASS, LS);
}
