// The pair collision against the physics it models: conservation in every collision, the
// scattering laws, the Larsen-Borgnakke energy fraction, rotational relaxation at the rate its
// collision number gives, equilibrium of rotation (constant and energy-dependent collision
// numbers) and of quantised vibration; and the bookkeeping of a selection.
//
// The gas tests drive COLLIDE_PAIR in a homogeneous gas without cells: pairs of distinct
// molecules drawn uniformly, each accepted with probability sigma c_r / (sigma c_r)max as in one
// collision cell, so that collisions occur in proportion to sigma c_r. Every statistical bound is
// 5 standard deviations of the estimate for its sample size (a correct code fails a check with
// probability below 1E-6); the generator starts from its fixed state, so a run repeats exactly.
#include "core/pair_collision.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/random.hpp"
#include "common/records.hpp"
#include "common/stop.hpp"
#include "core/equilibrium_samplers.hpp"
#include "core/gas_constants.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "geometry/cells.hpp"
#include "tests/core/gas_case.hpp"
#include "tests/support/sanitizers.hpp"

namespace {

constexpr double kK = 1.3806E-23;  // Boltzmann constant as the code stores it, J/K

// The gas tests run a fifth of their molecules in the sanitizer build, which is some ten times
// slower; their bounds follow from the sample size, so they hold there as they stand.
constexpr int32_t kGasShrink = kSanitizedBuild ? 5 : 1;

struct VibMode {
  float theta, c1, c2;  // characteristic temperature (K); collision number constants C1, C2
};

struct TestGas {
  std::vector<TestSpecies> species;
  std::vector<std::vector<VibMode>> modes;  // per species; empty: no vibration
};

TestSpecies nitrogen(float inv_alpha = 1.0f, float zr = 5.0f) {
  TestSpecies s{4.17E-10f, 273.0f, 0.74f, inv_alpha, 4.65E-26f};
  s.rot = 2;
  s.rot_coef[0] = zr;
  return s;
}

// A molecule of 3 rotational degrees of freedom (a bent triatomic) with the polynomial
// rotational collision number Z_r = 1 + 1E-3 X + 5E-7 X^2 of the collision temperature X (K):
// about 3.6 at 1500 K and 18 at 5000 K, strongly dependent on the collision energy.
TestSpecies triatomic(int32_t model = 1, float inv_alpha = 1.0f) {
  TestSpecies s{5.0E-10f, 273.0f, 0.8f, inv_alpha, 7.3E-26f};
  s.rot = 3;
  s.rot_model = model;
  s.rot_coef[0] = 1.0f, s.rot_coef[1] = 1.0E-3f, s.rot_coef[2] = 5.0E-7f;
  return s;
}

// The case records of a gas as the reader and the gas constants leave them.
void set_gas(const TestGas& gas) {
  set_species(gas.species);
  GasSpecies& g = GAS_SPECIES;
  const int32_t ns = g.NUM_SPECIES;
  int32_t mvm = 0;
  for (const auto& m : gas.modes) mvm = std::max(mvm, static_cast<int32_t>(m.size()));
  g.MAX_VIB_MODES = mvm;
  if (mvm > 0) {
    g.VIB_CHAR_TEMP.allocate(mvm, ns);
    g.VIB_RELAX_COEF.allocate(2, mvm, ns);
    for (int32_t L = 1; L <= static_cast<int32_t>(gas.modes.size()); ++L) {
      const auto& modes = gas.modes[L - 1];
      g.SPECIES_VIB_MODES(L) = static_cast<int32_t>(modes.size());
      for (int32_t i = 1; i <= static_cast<int32_t>(modes.size()); ++i) {
        g.VIB_CHAR_TEMP(i, L) = modes[i - 1].theta;
        g.VIB_RELAX_COEF(1, i, L) = modes[i - 1].c1;
        g.VIB_RELAX_COEF(2, i, L) = modes[i - 1].c2;
      }
    }
  }
  set_pair_constants();
  set_single_species_reference();
}

bool any_rotation() {
  const GasSpecies& g = GAS_SPECIES;
  for (int32_t L = 1; L <= g.NUM_SPECIES; ++L)
    if (g.SPECIES_ROT(1, L) > 0) return true;
  return false;
}

// n molecules in collision cell 1 (whose sampling cell is 1), species assigned in turn, at rest
// at the origin; the cell's remainder and (sigma c_r)max 0.
void make_molecules(int32_t n) {
  Molecules& m = MOLECULES;
  const GasSpecies& g = GAS_SPECIES;
  m.MNM = m.NM = n;
  m.IPC_DIM = 1;
  m.IP_DIM = 3;
  m.PV_DIM = any_rotation() ? 4 : 3;
  m.PP.allocate(2, n);
  m.PV.allocate(m.PV_DIM, n);
  m.IP.allocate(3, n);
  m.IPC.allocate(1, n);
  if (g.MAX_VIB_MODES > 0) m.VIB_LEVEL.allocate(g.MAX_VIB_MODES, n);
  for (int32_t k = 1; k <= n; ++k) {
    m.IP(2, k) = 1;
    m.IP(3, k) = 1 + (k - 1) % g.NUM_SPECIES;
  }
  Cells& c = CELLS;
  c.NCCELLS = c.COLLISION_CELL_CAPACITY = 1;
  c.CCELL.allocate(11, 1);
  c.ICCELL.allocate(4, 1);
  c.ICCELL(ICCELL_SAMPLING_CELL, 1) = 1;
  Samples& s = SAMPLES;
  s.CELL_COLL_COUNT.allocate(1);
  s.CELL_COLL_SEPARATION.allocate(1);
  s.COLLISION_PAIR_COUNT.allocate(g.NUM_SPECIES, g.NUM_SPECIES);
}

int32_t species_of(int32_t k) { return MOLECULES.IP(3, k); }
double mass_of(int32_t k) { return GAS_SPECIES.SPECIES_PROPS(5, species_of(k)); }

// Every molecule in equilibrium: velocities Maxwellian at t_tr about the drift u, rotational
// energies at t_rot, vibrational levels at t_vib.
void fill_equilibrium(float t_tr, float t_rot, float t_vib, const float drift[3] = nullptr) {
  Molecules& m = MOLECULES;
  const GasSpecies& g = GAS_SPECIES;
  for (int32_t k = 1; k <= m.NM; ++k) {
    const int32_t s = species_of(k);
    const float c = std::sqrt(kTwoBoltzmann * t_tr / g.SPECIES_PROPS(5, s));
    float w = 0.0f, unused = 0.0f;
    GAUSS_PAIR(m.PV(1, k), m.PV(2, k), c);
    GAUSS_PAIR(w, unused, c);
    m.PV(3, k) = w;
    if (drift)
      for (int i = 1; i <= 3; ++i) m.PV(i, k) += drift[i - 1];
    if (g.SPECIES_ROT(1, s) > 0) SAMPLE_ROT_ENERGY(s, t_rot, m.PV(4, k));
    for (int32_t i = 1; g.MAX_VIB_MODES > 0 && i <= g.SPECIES_VIB_MODES(s); ++i)
      SAMPLE_VIB_LEVEL(s, t_vib, m.VIB_LEVEL(i, k), i);
    m.PP(1, k) = RF(), m.PP(2, k) = RF();
  }
}

double rot_energy(int32_t k) {
  return GAS_SPECIES.SPECIES_ROT(1, species_of(k)) > 0 ? static_cast<double>(MOLECULES.PV(4, k)) : 0.0;
}
double vib_energy(int32_t k) {
  const GasSpecies& g = GAS_SPECIES;
  const int32_t s = species_of(k);
  double e = 0.0;
  for (int32_t i = 1; g.MAX_VIB_MODES > 0 && i <= g.SPECIES_VIB_MODES(s); ++i)
    e += MOLECULES.VIB_LEVEL(i, k) * kK * g.VIB_CHAR_TEMP(i, s);
  return e;
}
double kinetic_energy(int32_t k) {
  const Molecules& m = MOLECULES;
  double v2 = 0.0;
  for (int i = 1; i <= 3; ++i) v2 += static_cast<double>(m.PV(i, k)) * m.PV(i, k);
  return 0.5 * mass_of(k) * v2;
}

struct GasState {
  double t_tr;    // from the peculiar velocities about the mass-weighted mean
  double t_rot;   // 2 <E_rot> / (zeta k) over the rotating molecules
  double energy;  // total energy per molecule in the frame of the centre of mass, J
};

GasState gas_state() {
  const Molecules& m = MOLECULES;
  const GasSpecies& g = GAS_SPECIES;
  double mass = 0.0, p[3] = {0, 0, 0}, ekin = 0.0, erot = 0.0, evib = 0.0, zeta = 0.0;
  for (int32_t k = 1; k <= m.NM; ++k) {
    mass += mass_of(k);
    for (int i = 0; i < 3; ++i) p[i] += mass_of(k) * m.PV(i + 1, k);
    ekin += kinetic_energy(k);
    erot += rot_energy(k);
    evib += vib_energy(k);
    zeta += g.SPECIES_ROT(1, species_of(k));
  }
  const double ecm = 0.5 * (p[0] * p[0] + p[1] * p[1] + p[2] * p[2]) / mass;
  const double n = m.NM;
  GasState s;
  s.t_tr = 2.0 * (ekin - ecm) / (3.0 * kK * n);
  s.t_rot = zeta > 0 ? 2.0 * erot / (kK * zeta) : 0.0;
  s.energy = (ekin - ecm + erot + evib) / n;
  return s;
}

// (sigma c_r)max for the cell: the VHS sigma c_r of the pair with the largest value at 6 times
// its most probable relative speed at temperature t, which a pair exceeds with a probability of
// order exp(-36); the code raises the maximum should one do so.
float max_sigma_cr_for(double t) {
  const GasSpecies& g = GAS_SPECIES;
  double best = 0.0;
  for (int32_t a = 1; a <= g.NUM_SPECIES; ++a)
    for (int32_t b = 1; b <= g.NUM_SPECIES; ++b) {
      const double mr = g.SPECIES_PAIR_PROPS(1, a, b), omega = g.SPECIES_PAIR_PROPS(3, a, b);
      const double d = 0.5 * (g.SPECIES_PROPS(1, a) + g.SPECIES_PROPS(1, b));
      const double tref = g.SPECIES_PAIR_PROPS(5, a, b);
      const double c = 6.0 * std::sqrt(2.0 * kK * t / mr);
      const double sigma =
          M_PI * d * d * std::pow(2.0 * kK * tref / (mr * c * c), omega - 0.5) / std::tgamma(2.5 - omega);
      best = std::max(best, sigma * c);
    }
  return static_cast<float>(best);
}

// Collisions of the homogeneous gas until COLLISION_COUNT reaches `target`.
void collide_until(double target) {
  const int32_t n = MOLECULES.NM;
  while (RUN_STATE.COLLISION_COUNT < target) {
    const int32_t L = 1 + static_cast<int32_t>(static_cast<double>(RF()) * n);
    int32_t M = 1 + static_cast<int32_t>(static_cast<double>(RF()) * (n - 1));
    if (M >= L) ++M;
    COLLIDE_PAIR(1, L, M);
  }
}

// Collisions per molecule so far: every collision involves two molecules.
double collisions_per_molecule() { return 2.0 * RUN_STATE.COLLISION_COUNT / MOLECULES.NM; }
void collide_to(double per_molecule) { collide_until(std::ceil(0.5 * per_molecule * MOLECULES.NM)); }

class PairCollision : public ::testing::Test {
 protected:
  void SetUp() override { reset_all_records(); }
  void TearDown() override { reset_all_records(); }
};

// ---- Conservation ----

TEST_F(PairCollision, ConservesMomentumAndEnergyInEveryCollision) {
  // Each row collides 20,000 random pairs of a gas at 1000 K drifting at (500, -300, 100) m/s,
  // every pair accepted ((sigma c_r)max set to 0 before it). Each new velocity component is
  // formed from 4-byte values in a few roundings (centre of mass, relative velocity, their
  // sum), each within 2^-24 = 6E-8 of it, so the momentum of the pair changes by some 2E-7 of
  // the sum of the two momenta m|v| and its energy (translation, rotation, vibration) by about
  // twice that, squares doubling relative errors (the largest seen are 1.9E-7 and 4.8E-7).
  // The bounds, 1E-6 and 2E-6, are 4-byte precision; a wrong mass fraction, centre of mass or
  // exchange errs by percents. Each row also checks that its internal modes did exchange.
  struct Row {
    const char* what;
    TestGas gas;
    bool rotation, vibration, level_cap;
  };
  const std::vector<Row> rows = {
      {"argon, VHS", {{argon()}, {}}, false, false, false},
      {"argon, VSS alpha 1.4",
       {{[] {
          TestSpecies s = argon();
          s.inv_alpha = 1.0f / 1.4f;
          return s;
        }()},
        {}},
       false,
       false,
       false},
      {"nitrogen, rotation (Z_r 1), VHS", {{nitrogen(1.0f, 1.0f)}, {}}, true, false, false},
      {"nitrogen, rotation (Z_r 1), VSS alpha 1.36", {{nitrogen(1.0f / 1.36f, 1.0f)}, {}}, true, false, false},
      {"triatomic, polynomial Z_r, two vibrational modes (Z_v 1), VSS",
       {{triatomic(1, 1.0f / 1.5f)}, {{{1000.0f, 1.0f, 0.0f}, {2500.0f, 1.0f, 0.0f}}}},
       true,
       true,
       false},
      {"vibrational levels beyond 127 (theta 10 K)",
       {{nitrogen(1.0f, 1.0f)}, {{{10.0f, 1.0f, 0.0f}}}},
       true,
       true,
       true},
      {"mixture argon + vibrating nitrogen, VSS nitrogen",
       {{argon(), nitrogen(1.0f / 1.36f, 1.0f)}, {{}, {{2000.0f, 1.0f, 0.0f}}}},
       true,
       true,
       false},
  };
  const float drift[3] = {500.0f, -300.0f, 100.0f};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    reset_all_records();
    set_gas(row.gas);
    make_molecules(2000);
    fill_equilibrium(1000.0f, 1000.0f, 1000.0f, drift);
    const Molecules& m = MOLECULES;
    int rot_changed = 0, vib_changed = 0, at_cap = 0;
    double worst_p = 0.0, worst_e = 0.0;
    const int pairs = 20000;
    for (int k = 0; k < pairs; ++k) {
      const int32_t L = 1 + static_cast<int32_t>(static_cast<double>(RF()) * m.NM);
      const int32_t M = L % m.NM + 1;
      const double ml = mass_of(L), mm = mass_of(M);
      double p0[3], scale = 0.0;
      for (int i = 0; i < 3; ++i) p0[i] = ml * m.PV(i + 1, L) + mm * m.PV(i + 1, M);
      scale = ml * std::sqrt(2 * kinetic_energy(L) / ml) + mm * std::sqrt(2 * kinetic_energy(M) / mm);
      const double rot0 = rot_energy(L) + rot_energy(M), vib0 = vib_energy(L) + vib_energy(M);
      const double e0 = kinetic_energy(L) + kinetic_energy(M) + rot0 + vib0;
      CELLS.CCELL(CCELL_MAX_SIGMA_CR, 1) = 0.0f;
      COLLIDE_PAIR(1, L, M);
      double dp = 0.0;
      for (int i = 0; i < 3; ++i) {
        const double d = ml * m.PV(i + 1, L) + mm * m.PV(i + 1, M) - p0[i];
        dp += d * d;
      }
      const double rot1 = rot_energy(L) + rot_energy(M), vib1 = vib_energy(L) + vib_energy(M);
      const double e1 = kinetic_energy(L) + kinetic_energy(M) + rot1 + vib1;
      worst_p = std::max(worst_p, std::sqrt(dp) / scale);
      worst_e = std::max(worst_e, std::fabs(e1 - e0) / e0);
      rot_changed += rot1 != rot0;
      vib_changed += vib1 != vib0;
      for (int32_t K : {L, M})
        for (int32_t i = 1; i <= GAS_SPECIES.MAX_VIB_MODES; ++i) {
          ASSERT_GE(m.VIB_LEVEL(i, K), 0);
          at_cap += m.VIB_LEVEL(i, K) == 127;
        }
    }
    EXPECT_LT(worst_p, 1.0E-6);
    EXPECT_LT(worst_e, 2.0E-6);
    EXPECT_EQ(RUN_STATE.COLLISION_COUNT, pairs);
    // The internal modes did exchange: Z_r = 1 redraws the rotation of both molecules in every
    // collision, the polynomial in about one in four; Z_v = 1 redraws each vibrational level,
    // which often comes out the same; with theta = 10 K most levels drawn pass 127.
    if (row.rotation) {
      EXPECT_GT(rot_changed, pairs / 2);
    }
    if (row.vibration) {
      EXPECT_GT(vib_changed, pairs / 10);
    }
    if (row.level_cap) {
      EXPECT_GT(at_cap, pairs / 4);
    }
  }
}

// ---- Scattering ----

// E[(2 U^e - 1)^k] for U uniform on (0, 1): the k-th moment of cos chi of the VSS law with
// e = 1 / alpha (e = 1: isotropic), from E[U^(j e)] = 1 / (1 + j e).
double cos_chi_moment(int k, double e) {
  double sum = 0.0, binom = 1.0;
  for (int j = 0; j <= k; ++j) {
    sum += binom * std::pow(2.0, j) * std::pow(-1.0, k - j) / (1.0 + j * e);
    binom = binom * (k - j) / (j + 1);
  }
  return sum;
}

TEST_F(PairCollision, ScattersIsotropicallyForVhsAndByTheVssLawOtherwise) {
  // The deflection chi is the angle between the relative velocities before and after. VSS:
  // cos chi = 2 R^(1/alpha) - 1, so <cos chi> = (alpha - 1) / (alpha + 1) and <cos^2 chi> =
  // 4/(1 + 2e) - 4/(1 + e) + 1 (e = 1/alpha); VHS (alpha = 1) gives 0 and 1/3. The azimuth is
  // uniform: the mean of the unit post-collision relative velocity is <cos chi> times the unit
  // pre-collision one. For VHS the post-collision direction does not depend on the one before:
  // each of its components has mean 0 and mean square 1/3.
  // n = 200,000 collisions of one pair per row. Bounds: 5 sqrt(var / n) with the exact variance
  // of cos chi and cos^2 chi from the moments above; a unit-vector component has variance at
  // most 1, so 5 / sqrt(n) = 0.011 bounds its mean, and its square (variance at most 4/45 for the
  // isotropic case) 5 sqrt(4/45 / n) = 0.0033.
  struct Row {
    const char* what;
    float inv_alpha;
    float v1[3], v2[3];  // velocities of the pair before each collision
  };
  const Row rows[] = {
      {"VHS", 1.0f, {300.0f, -200.0f, 100.0f}, {-100.0f, 50.0f, 20.0f}},
      {"VSS alpha 1.4", 1.0f / 1.4f, {300.0f, -200.0f, 100.0f}, {-100.0f, 50.0f, 20.0f}},
      {"VSS alpha 2, relative velocity along x", 0.5f, {400.0f, 10.0f, -20.0f}, {-150.0f, 10.0f, -20.0f}},
      {"VSS alpha 1.4 with rotational exchange", 1.0f / 1.4f, {300.0f, -200.0f, 100.0f}, {-100.0f, 50.0f, 20.0f}},
  };
  const int n = 200000;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    reset_all_records();
    const bool rotating = std::string(row.what).find("rotational") != std::string::npos;
    TestSpecies s = rotating ? nitrogen(row.inv_alpha, 1.0f) : argon();
    s.inv_alpha = row.inv_alpha;
    set_gas({{s}, {}});
    make_molecules(2);
    Molecules& m = MOLECULES;
    double sum_cos = 0, sum_cos2 = 0, mean_dir[3] = {0, 0, 0}, mean_dir2[3] = {0, 0, 0};
    double g0[3], g0n = 0;
    for (int i = 0; i < 3; ++i) g0[i] = static_cast<double>(row.v1[i]) - row.v2[i], g0n += g0[i] * g0[i];
    g0n = std::sqrt(g0n);
    for (int k = 0; k < n; ++k) {
      for (int i = 1; i <= 3; ++i) m.PV(i, 1) = row.v1[i - 1], m.PV(i, 2) = row.v2[i - 1];
      if (rotating) m.PV(4, 1) = m.PV(4, 2) = 4.0E-21f;
      CELLS.CCELL(CCELL_MAX_SIGMA_CR, 1) = 0.0f;
      COLLIDE_PAIR(1, 1, 2);
      double g1[3], g1n = 0, dot = 0;
      for (int i = 0; i < 3; ++i) g1[i] = static_cast<double>(m.PV(i + 1, 1)) - m.PV(i + 1, 2), g1n += g1[i] * g1[i];
      g1n = std::sqrt(g1n);
      for (int i = 0; i < 3; ++i) {
        dot += g0[i] * g1[i];
        mean_dir[i] += g1[i] / g1n;
        mean_dir2[i] += g1[i] * g1[i] / (g1n * g1n);
      }
      const double c = dot / (g0n * g1n);
      sum_cos += c, sum_cos2 += c * c;
    }
    const double e = row.inv_alpha;
    const double m1 = cos_chi_moment(1, e), m2 = cos_chi_moment(2, e), m4 = cos_chi_moment(4, e);
    EXPECT_NEAR(m1, (1.0 / e - 1.0) / (1.0 / e + 1.0), 1e-12) << "the closed form in alpha";
    EXPECT_NEAR(sum_cos / n, m1, 5 * std::sqrt((m2 - m1 * m1) / n));
    EXPECT_NEAR(sum_cos2 / n, m2, 5 * std::sqrt((m4 - m2 * m2) / n));
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(mean_dir[i] / n, m1 * g0[i] / g0n, 5.0 / std::sqrt(n)) << "component " << i + 1;
      if (e == 1.0) {
        EXPECT_NEAR(mean_dir2[i] / n, 1.0 / 3.0, 5 * std::sqrt(4.0 / 45.0 / n)) << "component " << i + 1;
      }
    }
  }
}

// ---- Larsen-Borgnakke fraction ----

TEST_F(PairCollision, LarsenBorgnakkeFractionFollowsItsBetaDistribution) {
  // E^A (1 - E)^B is the Beta(A + 1, B + 1) density: mean a / (a + b) = (A + 1) / (A + B + 2),
  // variance a b / ((a + b)^2 (a + b + 1)). With B below 1E-6 (omega 1.5) the density is E^A,
  // with A below 1E-6 (1 - E)^B, with both uniform. n = 200,000 draws per row; since
  // 0 < E < 1, (E - mean)^2 < 1 and the fourth central moment is below the variance, so
  // 5 sqrt(var / n) bounds both the sample mean and the sample variance.
  struct Row {
    const char* what;
    float a, b;
  };
  const Row rows[] = {
      {"3 rotational degrees of freedom, omega 0.74", 0.5f, 0.76f},
      {"4 rotational degrees of freedom, omega 1.0", 1.0f, 0.5f},
      {"7 degrees of freedom, omega 1.31", 2.5f, 0.19f},
      {"A below 1E-6: (1 - E)^B", 0.0f, 0.76f},
      {"B below 1E-6: E^A", 0.5f, 0.0f},
      {"both below 1E-6: uniform", 0.0f, 0.0f},
  };
  const int n = 200000;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    double sum = 0, sum2 = 0;
    for (int k = 0; k < n; ++k) {
      float e = -1.0f;
      LB_FRACTION(row.a, row.b, e);
      ASSERT_GT(e, 0.0f);
      ASSERT_LT(e, 1.0f);
      sum += e, sum2 += static_cast<double>(e) * e;
    }
    const double a = row.a + 1.0, b = row.b + 1.0;
    const double mean = a / (a + b), var = a * b / ((a + b) * (a + b) * (a + b + 1));
    EXPECT_NEAR(mean, (row.a + 1.0) / (static_cast<double>(row.a) + row.b + 2.0), 1e-12);
    const double m = sum / n, v = sum2 / n - m * m;
    EXPECT_NEAR(m, mean, 5 * std::sqrt(var / n));
    EXPECT_NEAR(v, var, 5 * std::sqrt(var / n));
  }
}

// ---- Rotational relaxation ----

TEST_F(PairCollision, NitrogenRotationRelaxesAtTheRateOfItsCollisionNumber) {
  // Nitrogen (VHS, omega 0.74, 2 rotational degrees of freedom, Z_r = 5) starts at T_tr =
  // 2000 K with no rotational energy. Energy is conserved, so it must settle at
  // T_eq = (3 T_tr + 2 T_rot) / 5 = 1200 K (from the measured start values) and stay there.
  //
  // Rate. Each collision offers each of its molecules an exchange with probability 1/Z_r; an
  // exchange gives the rotation the fraction F of E_c = E_t + E_rot with <F> = 1 / (a + 1),
  // a = 5/2 - omega (the relative translation has 2a degrees of freedom), and the relative
  // translational energy of colliding VHS pairs averages a k T_tr. So per exchange E_rot moves by
  // a / (a + 1) of k (T_tr - T_rot); with the energy balance (3/2) dT_tr = -dT_rot the difference
  // D = T_tr - T_rot decays as exp(-nu / tau) in collisions per molecule nu with
  //   tau = (3/5) Z_r (a + 1) / a / c,
  // where c = 1 - 1 / (2 Z_r (a + 1)) corrects for the second molecule of a pair whose first
  // has just exchanged: it meets a relative energy already moved toward equipartition
  // (a / (a + 1) of its share, in one of Z_r pairs, for one of the two molecules). For omega
  // 0.74: tau = 4.88 collisions per molecule, where (3/5) Z_r = 3.0 would hold if every
  // exchange brought the molecule's rotation all the way to equipartition.
  //
  // Measurement: D crosses D0 e^-1, e^-2, e^-3 at nu_1, nu_2, nu_3, which must equal tau, 2 tau,
  // 3 tau. N = 300,000 molecules; D has the standard deviation sigma_D = sqrt(T_tr^2 2/3 +
  // T_rot^2) / sqrt(N) <= 3.7 K (the variances of the two sample temperatures, with T_tr <= 2000
  // and T_rot <= 1200), so a crossing time has sigma_nu = tau sigma_D / D(nu_k): 0.025, 0.067,
  // 0.18 collisions. The bounds are 5 sigma_nu plus 1 % of nu_k for what the estimate above
  // leaves out (the translational distribution is not exactly Maxwellian while energy flows
  // out of it).
  const int32_t n = 300000 / kGasShrink;
  set_gas({{nitrogen()}, {}});
  make_molecules(n);
  fill_equilibrium(2000.0f, 0.0f, 0.0f);
  CELLS.CCELL(CCELL_MAX_SIGMA_CR, 1) = max_sigma_cr_for(2000.0);
  const GasState start = gas_state();
  EXPECT_EQ(start.t_rot, 0.0);
  const double t_eq = (3.0 * start.t_tr + 2.0 * start.t_rot) / 5.0;
  const double d0 = start.t_tr - start.t_rot;

  const double omega = 0.74, zr = 5.0, a = 2.5 - omega;
  const double tau = 0.6 * zr * (a + 1) / a / (1.0 - 1.0 / (2.0 * zr * (a + 1)));
  const double step = 0.1;  // collisions per molecule between looks
  double crossing[4] = {0, 0, 0, 0};
  double prev_nu = 0.0, prev_log = 0.0;
  int next = 1;
  while (next <= 3) {
    collide_to(collisions_per_molecule() + step);
    const GasState s = gas_state();
    const double nu = collisions_per_molecule();
    const double lg = std::log((s.t_tr - s.t_rot) / d0);
    // Linear interpolation of ln D between the two looks around the crossing.
    while (next <= 3 && lg <= -next) {
      crossing[next] = prev_nu + (nu - prev_nu) * (-next - prev_log) / (lg - prev_log);
      ++next;
    }
    prev_nu = nu, prev_log = lg;
    ASSERT_LT(nu, 40.0) << "no relaxation";
  }
  const double sigma_d = std::sqrt((2000.0 * 2000.0 * 2.0 / 3.0 + 1200.0 * 1200.0) / n);
  for (int k = 1; k <= 3; ++k) {
    const double sigma_nu = tau * sigma_d / (d0 * std::exp(-k));
    EXPECT_NEAR(crossing[k], k * tau, 5 * sigma_nu + 0.01 * k * tau) << "e-folding " << k;
  }

  // Equilibrium: after 8 e-foldings (D about 0.7 K, below the noise) both temperatures are T_eq
  // and stay there. Each look: sigma(T_rot) = T_eq / sqrt(N) = 2.2 K (E_rot is exponential),
  // sigma(T_tr) = T_eq sqrt(2 / (3 N)) = 1.8 K.
  collide_to(8.0 * tau);
  for (int look = 0; look < 3; ++look) {
    collide_to(collisions_per_molecule() + 2.0 * tau);
    const GasState s = gas_state();
    EXPECT_NEAR(s.t_rot, t_eq, 5 * t_eq / std::sqrt(n)) << "look " << look;
    EXPECT_NEAR(s.t_tr, t_eq, 5 * t_eq * std::sqrt(2.0 / (3.0 * n))) << "look " << look;
    EXPECT_NEAR(s.energy, start.energy, 1e-5 * start.energy) << "energy conserved";
  }
}

// ---- Rotational equilibrium with energy-dependent collision numbers ----

TEST_F(PairCollision, RotationReachesEquipartitionWithEveryCollisionNumberModel) {
  // A gas started at T_tr = 1000 K without rotational energy must end in equipartition,
  // T_rot = T_tr = T_eq = 3 T_tr0 / (3 + zeta), with the Gamma(zeta/2) distribution of E_rot / kT.
  // The polynomial collision number depends on the collision energy, which must be the energy
  // the exchange shares (E_t + E_rot) for the exchange to keep detailed balance: any other
  // energy makes the exchange more or less likely in one direction than in the other and
  // shifts the equilibrium. Rows: the polynomial model with 2 and 3 rotational degrees of
  // freedom (3 uses LB_FRACTION), the constant model with 3.
  // N = 100,000 molecules, compared after 60 collisions per molecule (over 10 e-foldings: the
  // collision numbers average 3 to 5 here): the rotational temperature, the mean of E_rot over
  // zeta/2, has sigma = T / sqrt(N zeta/2) (0.45 % at zeta 2), T_tr sigma = T sqrt(2/(3N)); the
  // variance of E_rot / kT (zeta/2 for Gamma) has sigma sqrt((mu4 - var^2) / N) with
  // mu4 = 3k^2 + 6k, k = zeta/2, plus its share of the error of T. Bounds 5 sigma.
  struct Row {
    const char* what;
    TestSpecies species;
  };
  const Row rows[] = {
      {"2 degrees of freedom, polynomial Z_r",
       [] {
         TestSpecies s = triatomic(1);
         s.rot = 2;
         return s;
       }()},
      {"3 degrees of freedom, polynomial Z_r", triatomic(1)},
      {"3 degrees of freedom, constant Z_r 3",
       [] {
         TestSpecies s = triatomic(0);
         s.rot_coef[0] = 3.0f;
         return s;
       }()},
  };
  const int32_t n = 100000 / kGasShrink;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    reset_all_records();
    set_gas({{row.species}, {}});
    make_molecules(n);
    fill_equilibrium(1000.0f, 0.0f, 0.0f);
    CELLS.CCELL(CCELL_MAX_SIGMA_CR, 1) = max_sigma_cr_for(1000.0);
    const GasState start = gas_state();
    const double zeta = row.species.rot, kz = zeta / 2.0;
    const double t_eq = 3.0 * start.t_tr / (3.0 + zeta);
    collide_to(60.0);
    const GasState s = gas_state();
    EXPECT_NEAR(s.t_rot, t_eq, 5 * t_eq / std::sqrt(n * kz));
    EXPECT_NEAR(s.t_tr, t_eq, 5 * t_eq * std::sqrt(2.0 / (3.0 * n)));
    double sum2 = 0.0;
    for (int32_t k = 1; k <= n; ++k) {
      const double x = MOLECULES.PV(4, k) / (kK * s.t_rot);
      sum2 += x * x;
    }
    const double var = sum2 / n - kz * kz;  // the mean of x is kz by the choice of the unit
    EXPECT_NEAR(var, kz, 5 * std::sqrt((2 * kz * kz + 6 * kz) / n) + 5 * 2 * kz / std::sqrt(n * kz));
  }
}

// ---- Vibration ----

TEST_F(PairCollision, VibratingGasSettlesInBoltzmannLevelPopulations) {
  // Nitrogen with one vibrational mode (theta 3371 K), started with every molecule in level 0
  // and T_tr = T_rot = 3650 K. The quantised Larsen-Borgnakke exchange keeps detailed balance, so
  // the gas settles where the translation, rotation and vibration share the conserved energy:
  // E/N = (5/2) k T + k theta / (exp(theta/T) - 1), solved for T_eq (about 3000 K), with the
  // level populations p_j = (1 - x) x^j, x = exp(-theta / T_eq). Rows: a constant collision
  // number Z_v = 3 (C2 = 0), and one that follows the quantised collision temperature T_q
  // (C1 = 1500, C2 = 10: Z_v about 5 in these collisions, 1E7 when the energy holds no quantum).
  // N = 100,000 molecules after 50 collisions per molecule: the vibrational energy relaxes with
  // an e-folding of about 5 collisions per molecule in both rows, so its deficit is then below
  // e^-9 of its start, far under the noise. Level counts j = 0 to 5 against
  // N p_j, each bounded by 5 sqrt(N p_j (1 - p_j)), plus the change of N p_j that an error of T_eq
  // of 5 standard deviations of the sampled energy would make (T_eq is computed from the sample
  // exactly, so this is a margin on the solution only: 1E-3 of T_eq). T_tr against T_eq as in the
  // rotation tests.
  struct Row {
    const char* what;
    VibMode mode;
  };
  const Row rows[] = {
      {"constant Z_v", {3371.0f, 3.0f, 0.0f}},
      {"Z_v of the quantised collision temperature", {3371.0f, 1500.0f, 10.0f}},
  };
  const int32_t n = 100000 / kGasShrink;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    reset_all_records();
    set_gas({{nitrogen()}, {{row.mode}}});
    make_molecules(n);
    fill_equilibrium(3650.0f, 3650.0f, 0.0f);
    CELLS.CCELL(CCELL_MAX_SIGMA_CR, 1) = max_sigma_cr_for(3650.0);
    const GasState start = gas_state();
    const double theta = row.mode.theta;
    auto energy_at = [&](double t) { return 2.5 * kK * t + kK * theta / (std::exp(theta / t) - 1.0); };
    double lo = 100.0, hi = 10000.0;
    for (int it = 0; it < 100; ++it) {
      const double mid = 0.5 * (lo + hi);
      (energy_at(mid) < start.energy ? lo : hi) = mid;
    }
    const double t_eq = 0.5 * (lo + hi);
    collide_to(50.0);
    const GasState s = gas_state();
    EXPECT_NEAR(s.t_tr, t_eq, 5 * t_eq * std::sqrt(2.0 / (3.0 * n)));
    EXPECT_NEAR(s.t_rot, t_eq, 5 * t_eq / std::sqrt(n));
    std::vector<double> count(7, 0.0);
    for (int32_t k = 1; k <= n; ++k) count[std::min<int>(MOLECULES.VIB_LEVEL(1, k), 6)] += 1;
    const double x = std::exp(-theta / t_eq), x_hi = std::exp(-theta / (1.001 * t_eq));
    for (int j = 0; j <= 5; ++j) {
      const double p = (1 - x) * std::pow(x, j), p_hi = (1 - x_hi) * std::pow(x_hi, j);
      EXPECT_NEAR(count[j], n * p, 5 * std::sqrt(n * p * (1 - p)) + n * std::fabs(p_hi - p)) << "level " << j;
    }
  }
}

TEST_F(PairCollision, VibrationalCollisionNumber) {
  // Z_v = C1 / T_q^omega exp(C2 T_q^(-1/3)), T_q = (whole quanta in E_c) theta.
  const double k_theta = kK * 2000.0;
  struct Row {
    const char* what;
    float ecc, c1, c2;
    double expected;
  };
  const Row rows[] = {
      {"C2 <= 0: the constant C1 whatever the energy", 1.0E-19f, 7.0f, 0.0f, 7.0},
      {"C2 negative", 1.0E-25f, 7.0f, -3.0f, 7.0},
      {"less than one quantum: T_q = 0, 1E7", static_cast<float>(0.9 * k_theta), 7.0f, 10.0f, 1.0E7},
      {"C2 T_q^(-1/3) at least 50", static_cast<float>(2.5 * k_theta), 7.0f, 800.0f, 1.0E7},
      {"2.5 quanta: T_q = 4000 K", static_cast<float>(2.5 * k_theta), 9000.0f, 100.0f,
       9000.0 / std::pow(4000.0, 0.74) * std::exp(100.0 * std::pow(4000.0, -1.0 / 3.0))},
  };
  for (const Row& r : rows)
    EXPECT_NEAR(vibrational_collision_number(r.ecc, 2000.0f, r.c1, r.c2, 0.74f), r.expected, 1e-5 * r.expected)
        << r.what;
}

// ---- The selection ----

TEST_F(PairCollision, SelfPairReturnsTheSelectionAndChangesNothingElse) {
  set_gas({{nitrogen()}, {}});
  make_molecules(3);
  fill_equilibrium(300.0f, 300.0f, 0.0f);
  CELLS.CCELL(CCELL_REMAINDER, 1) = 0.375f;
  CELLS.CCELL(CCELL_MAX_SIGMA_CR, 1) = 1.0E-16f;
  Array2<float> pv;
  pv.assign_copy(MOLECULES.PV);
  const RandomState before = g_random_state;
  COLLIDE_PAIR(1, 2, 2);
  EXPECT_EQ(CELLS.CCELL(CCELL_REMAINDER, 1), 1.375f);
  EXPECT_EQ(CELLS.CCELL(CCELL_MAX_SIGMA_CR, 1), 1.0E-16f);
  EXPECT_TRUE(MOLECULES.PV == pv);
  EXPECT_EQ(MOLECULES.IPC(1, 2), 0);
  EXPECT_EQ(RUN_STATE.COLLISION_COUNT, 0.0);
  EXPECT_EQ(std::memcmp(&before, &g_random_state, sizeof before), 0) << "no random number drawn";
}

TEST_F(PairCollision, CrossSectionTestRaisesTheMaximumOrRejects) {
  // A pair whose sigma c_r exceeds the cell's maximum raises it and always collides; against a
  // maximum far above it the pair is (all but certainly) rejected and nothing changes.
  set_gas({{argon()}, {}});
  make_molecules(2);
  fill_equilibrium(300.0f, 0.0f, 0.0f);
  Molecules& m = MOLECULES;
  for (int trial = 0; trial < 100; ++trial) {
    CELLS.CCELL(CCELL_MAX_SIGMA_CR, 1) = 1.0E-25f;
    const double before = RUN_STATE.COLLISION_COUNT;
    COLLIDE_PAIR(1, 1, 2);
    EXPECT_EQ(RUN_STATE.COLLISION_COUNT, before + 1);
    EXPECT_GT(CELLS.CCELL(CCELL_MAX_SIGMA_CR, 1), 1.0E-25f);
  }
  // sigma c_r of argon at some 500 m/s is about 1E-16 m^3/s; against 1 the acceptance is 1E-16.
  CELLS.CCELL(CCELL_MAX_SIGMA_CR, 1) = 1.0f;
  Array2<float> pv;
  pv.assign_copy(m.PV);
  const double before = RUN_STATE.COLLISION_COUNT;
  COLLIDE_PAIR(1, 1, 2);
  EXPECT_EQ(RUN_STATE.COLLISION_COUNT, before);
  EXPECT_TRUE(m.PV == pv);
  EXPECT_EQ(CELLS.CCELL(CCELL_MAX_SIGMA_CR, 1), 1.0f);
  EXPECT_EQ(CELLS.CCELL(CCELL_REMAINDER, 1), 0.0f);
}

TEST_F(PairCollision, CountsTheCollisionAndItsSeparation) {
  // A single gas counts only in a collision cell that has a sampling cell; a mixture always
  // counts the collision in the run, and each pair of species in both orders (a like pair
  // gains 2). Both record each molecule as the other's last partner.
  struct Row {
    const char* what;
    bool mixture;
    int32_t sampling_cell, species_2;
    double run_count, cell_count, pair_12, pair_11;
  };
  const Row rows[] = {
      {"single gas", false, 1, 1, 1, 1, 0, 0},
      {"single gas, cell without a sampling cell", false, 0, 1, 0, 0, 0, 0},
      {"mixture, unlike pair", true, 1, 2, 1, 1, 1, 0},
      {"mixture, like pair, no sampling cell", true, 0, 1, 1, 0, 0, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    reset_all_records();
    if (r.mixture)
      set_gas({{argon(), nitrogen()}, {}});
    else
      set_gas({{argon()}, {}});
    make_molecules(3);
    fill_equilibrium(300.0f, 300.0f, 0.0f);
    Molecules& m = MOLECULES;
    m.IP(3, 1) = 1, m.IP(3, 3) = r.species_2;
    m.PP(1, 1) = 0.25f, m.PP(2, 1) = 0.5f, m.PP(1, 3) = 0.55f, m.PP(2, 3) = 0.9f;  // 0.5 apart
    CELLS.ICCELL(ICCELL_SAMPLING_CELL, 1) = r.sampling_cell;
    COLLIDE_PAIR(1, 1, 3);  // (sigma c_r)max 0: accepted
    EXPECT_EQ(m.IPC(1, 1), 3);
    EXPECT_EQ(m.IPC(1, 3), 1);
    EXPECT_EQ(RUN_STATE.COLLISION_COUNT, r.run_count);
    EXPECT_EQ(SAMPLES.CELL_COLL_COUNT(1), r.cell_count);
    EXPECT_NEAR(SAMPLES.CELL_COLL_SEPARATION(1), 0.5 * r.cell_count, 1e-7);
    if (r.mixture) {
      EXPECT_EQ(SAMPLES.COLLISION_PAIR_COUNT(1, 2), r.pair_12);
      EXPECT_EQ(SAMPLES.COLLISION_PAIR_COUNT(2, 1), r.pair_12);
      EXPECT_EQ(SAMPLES.COLLISION_PAIR_COUNT(1, 1), r.pair_11);
    }
  }
}

TEST_F(PairCollision, SingleGasNeverReachesTheChemistry) {
  // Reactions act on mixture pairs only: a single gas with a reaction count but no reaction
  // tables collides as usual.
  set_gas({{nitrogen()}, {}});
  make_molecules(2);
  fill_equilibrium(300.0f, 300.0f, 0.0f);
  REACTION_TABLES.NUM_REACTIONS = 1;
  COLLIDE_PAIR(1, 1, 2);
  EXPECT_EQ(RUN_STATE.COLLISION_COUNT, 1.0);
}

}  // namespace
