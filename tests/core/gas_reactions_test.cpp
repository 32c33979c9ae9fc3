// Gas-phase reactions of colliding pairs: the bookkeeping of each kind of reaction (species,
// the dissociation product, the molecule removed by a recombination, the third body as the new
// partner), conservation of momentum and energy through the whole pair collision, the reaction
// probability against the total-collision-energy closed form, and the molecule census over many
// reacting collisions with both kinds of indexing.
//
// The gas is a model air of two atoms A and B: A2 and AB rotate (2 degrees of freedom) and
// vibrate (one mode), A and B are atoms; the product masses add up exactly to the reactant
// masses (A2 = 2 A, AB = A + B in float). Statistical bounds are 5 standard deviations of the
// estimate for the sample size, so a correct code fails with probability below 1E-6; the
// generator starts from its fixed state, so a run repeats exactly.
#include "core/gas_reactions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/random.hpp"
#include "common/records.hpp"
#include "core/collision_step.hpp"
#include "core/equilibrium_samplers.hpp"
#include "core/gas_constants.hpp"
#include "core/molecule_index.hpp"
#include "core/molecules.hpp"
#include "core/pair_collision.hpp"
#include "core/reaction_constants.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "geometry/cells.hpp"
#include "tests/core/gas_case.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

constexpr double kK = 1.3806E-23;  // Boltzmann constant as the code stores it, J/K
constexpr float kMassA = 2.656E-26f, kMassB = 2.325E-26f;
enum : int32_t { A2 = 1, A = 2, B = 3, AB = 4 };
// The reactions: 1 A2 + B -> A + B + A; 2 A2 + B -> A + AB; 3 A + A (+ B) -> A2;
// 4 A + B (+ third-body table 1) -> AB.
enum : int32_t { kDissociation = 1, kExchange = 2, kRecombineSpecies = 3, kRecombineTable = 4 };
constexpr float kHalfStep = 1.0E-6f;
constexpr double kTime = 1.0;

void set_reaction(int32_t J, int32_t a, int32_t b, int32_t kind_b1, int32_t kind_b2, int32_t p1, int32_t p2, int32_t p3,
                  const std::vector<float>& real6) {
  ReactionTables& t = REACTION_TABLES;
  t.REACTION_INT2_A(1, J) = a, t.REACTION_INT2_A(2, J) = b;
  t.REACTION_INT2_B(1, J) = kind_b1, t.REACTION_INT2_B(2, J) = kind_b2;
  t.REACTION_PRODUCTS(1, J, 1) = p1, t.REACTION_PRODUCTS(2, J, 1) = p2;
  t.REACTION_PRODUCTS(1, J, 2) = p3, t.REACTION_PRODUCTS(2, J, 2) = 0;
  for (int k = 1; k <= 6; ++k) t.REACTION_REAL6(k, J) = real6[k - 1];
}

void set_gas() {
  set_species({{3.96E-10f, 273.0f, 0.77f, 1.0f, 2.0f * kMassA, 2},
               {3.0E-10f, 273.0f, 0.80f, 1.0f, kMassA},
               {3.0E-10f, 273.0f, 0.80f, 1.0f, kMassB},
               {4.0E-10f, 273.0f, 0.79f, 1.0f, kMassA + kMassB, 2}});
  GasSpecies& g = GAS_SPECIES;
  g.MAX_VIB_MODES = 1;
  g.VIB_CHAR_TEMP.allocate(1, 4);
  g.VIB_RELAX_COEF.allocate(2, 1, 4);
  for (int32_t s : {A2, AB}) {
    g.SPECIES_VIB_MODES(s) = 1;
    g.VIB_CHAR_TEMP(1, s) = s == A2 ? 2270.0f : 2817.0f;
    g.VIB_RELAX_COEF(1, 1, s) = 50.0f;
  }
  set_pair_constants();

  ReactionTables& t = REACTION_TABLES;
  t.NUM_REACTIONS = t.DIM_REACTIONS = 4;
  t.NUM_THIRD_BODY_TABLES = t.DIM_THIRD_BODY_TABLES = 1;
  t.REACTION_INT2_A.allocate(2, 4);
  t.REACTION_INT2_B.allocate(2, 4);
  t.REACTION_PRODUCTS.allocate(2, 4, 2);
  t.REACTION_REAL6.allocate(6, 4);
  t.REACTION_PAIR_COUNT.allocate(4, 4);
  t.REACTION_PAIR_LIST.allocate(4, 4, 4);
  t.THIRD_BODY_FACTORS.allocate(1, 4);
  for (int32_t s = 1; s <= 4; ++s) t.THIRD_BODY_FACTORS(1, s) = s == A2 ? 2.0f : 1.0f;
  // (xi, E_a, Lambda, eta, heat, C); the constants C are set by each test.
  set_reaction(kDissociation, A2, B, 2, 1, A, B, A, {1.0f, 8.2E-19f, 1.0f, 0.0f, -8.2E-19f, 0.0f});
  set_reaction(kExchange, A2, B, 1, 1, A, AB, 0, {1.0f, 5.0E-20f, 1.0f, -0.5f, -3.0E-20f, 0.0f});
  set_reaction(kRecombineSpecies, A, A, 1, 0, A2, B, 0, {0.0f, 0.0f, 1.0f, -0.5f, 8.2E-19f, 0.0f});
  set_reaction(kRecombineTable, A, B, 1, 0, AB, -1, 0, {0.0f, 0.0f, 1.0f, -0.5f, 6.5E-19f, 0.0f});
  SAMPLES.REACTION_COUNT.allocate(4);
}

// The pair lists hold exactly the reactions given, each with its constant C.
void only(const std::vector<std::pair<int32_t, float>>& reactions) {
  ReactionTables& t = REACTION_TABLES;
  t.REACTION_PAIR_COUNT.zero();
  for (auto [J, C] : reactions) {
    t.REACTION_REAL6(6, J) = C;
    const int32_t a = t.REACTION_INT2_A(1, J), b = t.REACTION_INT2_A(2, J);
    const int32_t k = ++t.REACTION_PAIR_COUNT(a, b);
    t.REACTION_PAIR_LIST(k, a, b) = J;
    if (a != b) {
      t.REACTION_PAIR_COUNT(b, a) = k;
      t.REACTION_PAIR_LIST(k, b, a) = J;
    }
  }
}

// A cell of the given species (collision cell 1, volume 1E-9 m^3, FNUM 1E12), with room for
// `capacity` molecules, indexed in the chosen way.
void make_cell(const std::vector<int32_t>& species, int32_t capacity, bool continuous) {
  DATA_SET.CONTINUOUS_INDEXING = continuous ? 1 : 0;
  DATA_SET.SCALE_FACTOR = 1.0f;
  RUN_STATE.TIME = kTime;
  Molecules& m = MOLECULES;
  m.FNUM = 1.0E12f;
  m.MNM = capacity;
  m.NM = static_cast<int32_t>(species.size());
  m.PV_DIM = 4, m.IP_DIM = 3, m.IPC_DIM = 1;
  m.IR_LENGTH = continuous ? 6 * capacity : 1;
  m.PP.allocate(2, capacity);
  m.PV.allocate(4, capacity);
  m.IP.allocate(3, capacity);
  m.IPC.allocate(1, capacity);
  m.PT.allocate(capacity);
  m.IR.allocate(m.IR_LENGTH);
  m.VIB_LEVEL.allocate(1, capacity);
  Cells& c = CELLS;
  c.NCCELLS = c.COLLISION_CELL_CAPACITY = 1;
  c.CCELL.allocate(11, 1);
  c.ICCELL.allocate(4, 1);
  c.IRCELL.allocate(1);
  c.CCELL(CELL_VOLUME, 1) = 1.0E-9f;
  c.CCELL(CCELL_HALF_STEP, 1) = kHalfStep;
  c.ICCELL(ICCELL_SAMPLING_CELL, 1) = 1;
  Samples& s = SAMPLES;
  s.CELL_COLL_COUNT.allocate(1);
  s.CELL_COLL_SEPARATION.allocate(1);
  s.COLLISION_PAIR_COUNT.allocate(4, 4);
  for (int32_t n = 1; n <= m.NM; ++n) {
    m.IP(2, n) = 1;
    m.IP(3, n) = species[n - 1];
  }
  if (continuous)
    RESET_CONT_INDEX();
  else
    INDEX_ALL();
}

// Molecules 1 and 2 meet head on at `speed` (m/s) each way, the others move thermally at about
// 1000 m/s; the molecules that rotate hold 1E-20 J and vibrational level 2. Positions spread.
void fill(const std::vector<int32_t>& species, float speed) {
  Molecules& m = MOLECULES;
  for (int32_t n = 1; n <= static_cast<int32_t>(species.size()); ++n) {
    m.IP(2, n) = 1;
    m.IP(3, n) = species[n - 1];
    m.PP(1, n) = 0.1f * static_cast<float>(n), m.PP(2, n) = 0.05f * static_cast<float>(n);
    const bool molecule = species[n - 1] == A2 || species[n - 1] == AB;
    m.PV(4, n) = molecule ? 1.0E-20f : 0.0f;
    m.VIB_LEVEL(1, n) = molecule ? 2 : 0;
    m.IPC(1, n) = 0;
    if (n <= 2) {
      const float sign = n == 1 ? 1.0f : -1.0f;
      m.PV(1, n) = sign * speed, m.PV(2, n) = 0.3f * sign * speed, m.PV(3, n) = 200.0f;
    } else {
      m.PV(1, n) = 1000.0f * (RF() - 0.5f), m.PV(2, n) = 1000.0f * (RF() - 0.5f), m.PV(3, n) = 1000.0f * RF();
    }
  }
}

double mass(int32_t n) { return GAS_SPECIES.SPECIES_PROPS(5, std::abs(MOLECULES.IP(3, n))); }

// Totals over the molecules not marked for removal: momentum (kg m/s), energy (J) of
// translation, rotation and vibration, and the numbers of A and B atoms.
struct Totals {
  double p[3] = {0, 0, 0}, p_scale = 0, energy = 0;
  int32_t atoms_a = 0, atoms_b = 0;
};
Totals totals() {
  const Molecules& m = MOLECULES;
  const GasSpecies& g = GAS_SPECIES;
  Totals t;
  for (int32_t n = 1; n <= m.NM; ++n) {
    if (m.IP(2, n) < 1) continue;
    const int32_t s = m.IP(3, n);
    double v2 = 0.0;
    for (int k = 1; k <= 3; ++k) {
      t.p[k - 1] += mass(n) * m.PV(k, n);
      t.p_scale += mass(n) * std::fabs(m.PV(k, n));
      v2 += static_cast<double>(m.PV(k, n)) * m.PV(k, n);
    }
    t.energy += 0.5 * mass(n) * v2;
    if (g.SPECIES_ROT(1, s) > 0) t.energy += m.PV(4, n);
    if (g.SPECIES_VIB_MODES(s) > 0) t.energy += m.VIB_LEVEL(1, n) * kK * g.VIB_CHAR_TEMP(1, s);
    t.atoms_a += s == A2 ? 2 : (s == A || s == AB) ? 1 : 0;
    t.atoms_b += (s == B || s == AB) ? 1 : 0;
  }
  return t;
}

void expect_conserved(const Totals& before, const Totals& after, double heat) {
  // Float arithmetic on each molecule: the sums agree to a few parts in 1E6 of their scale.
  EXPECT_NEAR(after.energy, before.energy + heat, 1.0E-5 * before.energy);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(after.p[k], before.p[k], 1.0E-5 * before.p_scale) << "component " << k;
  EXPECT_EQ(after.atoms_a, before.atoms_a);
  EXPECT_EQ(after.atoms_b, before.atoms_b);
}

bool same_generator_state(const RandomState& a, const RandomState& b) {
  for (int k = 0; k < 4; ++k)
    if (a.s[k] != b.s[k]) return false;
  return true;
}

class GasReactions : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_all_records();
    reset_random();
    diag_log().clear_recorded();
    set_gas();
  }
};

// Each kind of reaction made certain by a large constant (a recombination repeated until its
// 1-in-100 draw lets it through; 3000 tries fail with probability 0.99^3000 < 1E-13), carried
// out by the whole pair collision: the species after it, the product or the removed molecule,
// and momentum, energy (plus the heat of reaction) and atoms conserved.
TEST_F(GasReactions, EachKindConservesMomentumEnergyAndAtoms) {
  struct Case {
    const char* name;
    int32_t J;
    std::vector<int32_t> species;
    int32_t L, M;
    int32_t l_after;      // species of L after the reaction
    int32_t m_after;      // species of M after it (M marked after a recombination)
    bool l_to_m = false;  // L, recombined, takes M's position
  };
  const std::vector<Case> cases = {
      {"dissociation", kDissociation, {A2, B, A, B}, 1, 2, A, B},
      {"dissociation, pair in the other order", kDissociation, {B, A2, A, B}, 1, 2, B, A},
      {"exchange", kExchange, {A2, B, A, B}, 1, 2, A, AB},
      {"exchange, pair in the other order", kExchange, {B, A2, A, B}, 1, 2, AB, A},
      {"recombination with a third-body species", kRecombineSpecies, {A, A, B, A2, B}, 1, 2, A2, B},
      {"recombination with a third-body table", kRecombineTable, {A, B, A2, AB, A}, 1, 2, AB, AB},
      // L receives the third-body code: it becomes the recombined molecule at M's place, and M,
      // marked, carries the recombined species rather than a table number.
      {"recombination, the pair in the other order", kRecombineTable, {B, A, A2, AB, A}, 1, 2, AB, AB, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const int32_t n = static_cast<int32_t>(c.species.size());
    make_cell(c.species, n + 5, false);
    only({{c.J, c.J >= kRecombineSpecies ? 1.0E-18f : 1.0E3f}});
    fill(c.species, 8000.0f);
    const float m_x = MOLECULES.PP(1, c.M), m_y = MOLECULES.PP(2, c.M);
    const Totals before = totals();
    int32_t tries = 0;
    while (SAMPLES.REACTION_COUNT(c.J) == 0.0 && tries < 3000) {
      CELLS.CCELL(CCELL_MAX_SIGMA_CR, 1) = 0.0f;  // every try accepted
      COLLIDE_PAIR(1, c.L, c.M);
      ++tries;
    }
    ASSERT_EQ(SAMPLES.REACTION_COUNT(c.J), 1.0);
    const Molecules& m = MOLECULES;
    EXPECT_EQ(m.IP(3, c.L), c.l_after);
    EXPECT_EQ(m.IP(3, c.M), c.m_after);
    const bool recombination = c.J >= kRecombineSpecies;
    if (recombination) {
      EXPECT_EQ(m.NM, n);
      EXPECT_EQ(m.IP(2, c.M), -1);
      if (c.l_to_m) {
        EXPECT_EQ(m.PP(1, c.L), m_x);
        EXPECT_EQ(m.PP(2, c.L), m_y);
      }
    } else if (c.J == kDissociation) {
      ASSERT_EQ(m.NM, n + 1);
      EXPECT_EQ(m.IP(3, n + 1), A);
      EXPECT_EQ(m.IP(2, n + 1), 1);
      EXPECT_EQ(m.IPC(1, n + 1), 0);
      EXPECT_EQ(m.PV(4, n + 1), 0.0f);
      EXPECT_LE(std::fabs(m.PT(n + 1) - kTime), kHalfStep);
      EXPECT_EQ(m.PP(1, n + 1), m.PP(1, c.L));
    } else {
      EXPECT_EQ(m.NM, n);
    }
    expect_conserved(before, totals(), REACTION_TABLES.REACTION_REAL6(5, c.J));
  }
}

// The call itself: after a reaction the internal modes of the pair (the third body after a
// recombination) are empty and the relative speed carries the whole energy; the dissociation
// product's time lies within half a cell step of the flow time; a full store grows by 1.1 first,
// and with continuous indexing the product joins its cell's list.
TEST_F(GasReactions, ReactionLeavesTheWholeEnergyInTheRelativeSpeed) {
  TempWorkDir dir;  // the store's growth spills to scratch files
  for (bool continuous : {false, true}) {
    SCOPED_TRACE(continuous ? "continuous indexing" : "normal indexing");
    SetUp();
    const std::vector<int32_t> species = {A2, B, A, B, A2, AB, A, B, A, A};
    make_cell(species, 10, continuous);  // full
    for (int32_t J : {kDissociation, kRecombineTable}) {
      SCOPED_TRACE(J);
      only({{J, J == kDissociation ? 1.0E3f : 1.0E-18f}});
      const int32_t L = J == kDissociation ? 1 : 3, M0 = J == kDissociation ? 2 : 4;
      fill(species, 8000.0f);
      const Totals before = totals();
      int32_t ireact = 0, M = M0, LS = species[L - 1], MS = species[M0 - 1];
      const Molecules& m = MOLECULES;
      const GasSpecies& g = GAS_SPECIES;
      const double mr0 = g.SPECIES_PAIR_PROPS(1, LS, MS);
      float vrc[3], vcm[3];
      for (int k = 0; k < 3; ++k) vrc[k] = m.PV(k + 1, L) - m.PV(k + 1, M0);
      float vrr = vrc[0] * vrc[0] + vrc[1] * vrc[1] + vrc[2] * vrc[2], vr = std::sqrt(vrr);
      float rml = static_cast<float>(mr0 / mass(M0)), rmm = static_cast<float>(mr0 / mass(L));
      for (int k = 0; k < 3; ++k) vcm[k] = rml * m.PV(k + 1, L) + rmm * m.PV(k + 1, M0);
      // Internal energy of the pair: of the A2 molecule 1 in the dissociation, none for A + B.
      const double internal0 = J == kDissociation ? 1.0E-20 + 2 * kK * 2270.0 : 0.0;
      const double etot = 0.5 * mr0 * vrr + internal0;
      for (int32_t tries = 0; ireact == 0 && tries < 3000; ++tries) {
        M = M0;
        GAS_REACTIONS(ireact, 1, L, M, LS, MS, vrr, vr, vcm, rml, rmm);
      }
      ASSERT_EQ(ireact, 1);
      EXPECT_EQ(m.PV(4, L), 0.0f);
      EXPECT_EQ(m.PV(4, M), 0.0f);
      EXPECT_EQ(m.VIB_LEVEL(1, L), 0);
      EXPECT_EQ(m.VIB_LEVEL(1, M), 0);
      const double mr = g.SPECIES_PAIR_PROPS(1, LS, MS);
      EXPECT_FLOAT_EQ(rml, static_cast<float>(mr / mass(M)));
      EXPECT_FLOAT_EQ(rmm, static_cast<float>(mr / mass(L)));
      EXPECT_FLOAT_EQ(vr * vr, vrr);
      if (J == kDissociation) {
        EXPECT_GE(m.MNM, 11);  // trunc(10 x 1.1)
        EXPECT_EQ(m.NM, 11);
        EXPECT_NEAR(0.5 * mr * vrr, etot + REACTION_TABLES.REACTION_REAL6(5, J), 1.0E-5 * etot);
        if (continuous) {
          EXPECT_EQ(m.IR(m.IP(1, 11)), 11);
        }
      } else {
        // The third body (AB 6, or an A2 or A of the cell) is the new partner.
        EXPECT_NE(M, L);
        EXPECT_NE(M, M0);
        EXPECT_EQ(m.IP(2, M0), -1);
        EXPECT_EQ(LS, AB);
        EXPECT_EQ(MS, m.IP(3, M));
      }
      // Energy and momentum of the state as the pair collision would continue from it: the pair
      // at the centre of mass with its relative energy, the others as they stand.
      Totals after = totals();
      const double pair_mass = mass(L) + mass(M);
      double e_pair_now = 0.0;
      for (int k = 1; k <= 3; ++k) {
        e_pair_now += 0.5 * (mass(L) * m.PV(k, L) * m.PV(k, L) + mass(M) * m.PV(k, M) * m.PV(k, M));
        after.p[k - 1] += pair_mass * vcm[k - 1] - mass(L) * m.PV(k, L) - mass(M) * m.PV(k, M);
      }
      double vcm2 = 0.0;
      for (int k = 0; k < 3; ++k) vcm2 += static_cast<double>(vcm[k]) * vcm[k];
      after.energy += 0.5 * pair_mass * vcm2 + 0.5 * mr * vrr - e_pair_now;
      expect_conserved(before, after, REACTION_TABLES.REACTION_REAL6(5, J));
      if (continuous) {
        remove_marked_molecules();
        diag_log().clear_recorded();
        CHECK_INDEX();
        EXPECT_EQ(diag_log().recorded(), std::vector<std::string>{" CHECKING INDEX"});
      }
      make_cell(species, 10, continuous);
    }
  }
}

// The cases in which no reaction may take place: each draws exactly one random number and
// changes nothing.
TEST_F(GasReactions, ImpossibleReactionsDrawOnceAndChangeNothing) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, float>> reactions;
    std::vector<int32_t> species;
    float speed;
    float heat;  // replaces the exchange's heat of reaction when not 0
  };
  const std::vector<Case> cases = {
      {"no reaction for the pair", {{kRecombineTable, 1.0E-18f}}, {A2, B, A}, 8000.0f, 0.0f},
      {"collision energy below the activation energy", {{kDissociation, 1.0E3f}}, {A2, B, A}, 300.0f, 0.0f},
      {"energy after the reaction not positive", {{kExchange, 1.0E3f}}, {A2, B, A}, 8000.0f, -1.0E-16f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    make_cell(c.species, 4, false);
    only(c.reactions);
    if (c.heat != 0.0f) REACTION_TABLES.REACTION_REAL6(5, kExchange) = c.heat;
    fill(c.species, c.speed);
    MOLECULES.PV(4, 1) = 0.0f;  // below the activation energy with the rotation too
    const Totals before = totals();
    int32_t ireact = 7, M = 2, LS = c.species[0], MS = c.species[1];
    float vrr = 4.0f * c.speed * c.speed * 1.09f, vr = std::sqrt(vrr), vcm[3] = {1, 2, 3}, rml = 0.5f, rmm = 0.5f;
    RandomState state = g_random_state;
    GAS_REACTIONS(ireact, 1, 1, M, LS, MS, vrr, vr, vcm, rml, rmm);
    const RandomState after_call = g_random_state;
    g_random_state = state;
    RF();
    EXPECT_TRUE(same_generator_state(after_call, g_random_state));
    EXPECT_EQ(ireact, 0);
    EXPECT_EQ(M, 2);
    EXPECT_EQ(LS, c.species[0]);
    EXPECT_EQ(MS, c.species[1]);
    EXPECT_EQ(vr, std::sqrt(vrr));
    EXPECT_EQ(rml, 0.5f);
    const Totals t = totals();
    EXPECT_EQ(t.energy, before.energy);
    EXPECT_EQ(MOLECULES.NM, 3);
  }
}

// The reaction test's scratch is process state: a reset of the records releases it, as a fresh
// process holds none.
TEST_F(GasReactions, AResetReleasesTheScratch) {
  auto scratch_held = [] {
    const std::vector<std::string> held = records_not_fresh();
    return std::find(held.begin(), held.end(), "gas reaction scratch") != held.end();
  };
  make_cell({A2, B, A}, 4, false);
  only({{kDissociation, 1.0E3f}});
  fill({A2, B, A}, 300.0f);
  int32_t ireact = 0, M = 2, LS = A2, MS = B;
  float vrr = 1.0E6f, vr = 1.0E3f, vcm[3] = {0, 0, 0}, rml = 0.5f, rmm = 0.5f;
  GAS_REACTIONS(ireact, 1, 1, M, LS, MS, vrr, vr, vcm, rml, rmm);
  EXPECT_TRUE(scratch_held());
  reset_all_records();
  EXPECT_FALSE(scratch_held());
}

// A recombination is tried in one energetic collision in 100, and then (with this constant)
// certainly happens: in n = 20000 calls the count is binomial with mean 200 and standard
// deviation 14.1, so it lies within 200 +- 70. A third-body table in a cell of two molecules
// gives probability 0 whatever the constant.
TEST_F(GasReactions, RecombinationIsTriedOnceInAHundredAndNeedsAThirdBody) {
  const std::vector<int32_t> species = {A, A, B};
  make_cell(species, 4, false);
  only({{kRecombineSpecies, 1.0E-18f}});
  int32_t reactions = 0;
  constexpr int32_t kCalls = 20000;
  for (int32_t i = 0; i < kCalls; ++i) {
    fill(species, 8000.0f);
    int32_t ireact = 0, M = 2, LS = A, MS = A;
    float vrr = 1.0E8f, vr = 1.0E4f, vcm[3] = {0, 0, 0}, rml = 0.5f, rmm = 0.5f;
    GAS_REACTIONS(ireact, 1, 1, M, LS, MS, vrr, vr, vcm, rml, rmm);
    reactions += ireact;
  }
  EXPECT_NEAR(reactions, 200, 70);
  EXPECT_EQ(SAMPLES.REACTION_COUNT(kRecombineSpecies), reactions);

  SetUp();
  make_cell({A, B}, 4, false);
  only({{kRecombineTable, 1.0E-18f}});
  for (int32_t i = 0; i < 3000; ++i) {
    fill({A, B}, 8000.0f);
    int32_t ireact = 0, M = 2, LS = A, MS = B;
    float vrr = 1.0E8f, vr = 1.0E4f, vcm[3] = {0, 0, 0}, rml = 0.5f, rmm = 0.5f;
    GAS_REACTIONS(ireact, 1, 1, M, LS, MS, vrr, vr, vcm, rml, rmm);
    ASSERT_EQ(ireact, 0);
  }
}

// The reaction probability of the total-collision-energy model against its closed form
//   P_J = C_J (E_c - E_a)^(eta + xi + 1/2) / E_c^(xi + 3/2 - omega),  E_c = E_t + 2 xi E_rot / zeta,
// for a dissociation and an exchange of the same pair, at two collision energies. The constants
// make P = 0.15 and 0.25 at the higher energy; the lower one tests the energy dependence. In
// n = 20000 collisions each reaction's count is binomial (standard deviation at most 61), so it
// lies within 5 standard deviations of n P_J, and so does the total; REACTION_COUNT adds up to
// the reactions reported.
TEST_F(GasReactions, ReactionProbabilityFollowsTheTotalCollisionEnergyForm) {
  const std::vector<int32_t> species = {A2, B, A};
  make_cell(species, 6, false);
  const GasSpecies& g = GAS_SPECIES;
  const ReactionTables& t = REACTION_TABLES;
  const double mr = g.SPECIES_PAIR_PROPS(1, A2, B), omega = g.SPECIES_PAIR_PROPS(3, A2, B);
  const double erot = 1.0E-20;  // molecule 1 after fill(); B does not rotate, zeta = 2, xi = 1
  auto shape = [&](int32_t J, double ect) {
    const double eca = ect + 2.0 * t.REACTION_REAL6(1, J) * erot / 2.0;
    const double xi = t.REACTION_REAL6(1, J), ea = t.REACTION_REAL6(2, J), eta = t.REACTION_REAL6(4, J);
    return std::pow(eca - ea, eta + xi + 0.5) / std::pow(eca, xi + 1.5 - omega);
  };
  const double ect_high = 2.0E-18, ect_low = 1.0E-18;
  const double c1 = 0.15 / shape(kDissociation, ect_high), c2 = 0.25 / shape(kExchange, ect_high);
  only({{kDissociation, static_cast<float>(c1)}, {kExchange, static_cast<float>(c2)}});
  constexpr int32_t kCalls = 20000;
  for (double ect : {ect_high, ect_low}) {
    SCOPED_TRACE(ect);
    SAMPLES.REACTION_COUNT.zero();
    const float vrr0 = static_cast<float>(2.0 * ect / mr);
    int32_t reacted = 0;
    for (int32_t i = 0; i < kCalls; ++i) {
      MOLECULES.NM = 3;
      fill(species, 8000.0f);
      int32_t ireact = 0, M = 2, LS = A2, MS = B;
      float vrr = vrr0, vr = std::sqrt(vrr0), vcm[3] = {0, 0, 0}, rml = 0.5f, rmm = 0.5f;
      GAS_REACTIONS(ireact, 1, 1, M, LS, MS, vrr, vr, vcm, rml, rmm);
      reacted += ireact;
    }
    const double p1 = c1 * shape(kDissociation, ect), p2 = c2 * shape(kExchange, ect);
    auto bound = [](double p) { return 5.0 * std::sqrt(kCalls * p * (1.0 - p)); };
    EXPECT_NEAR(SAMPLES.REACTION_COUNT(kDissociation), kCalls * p1, bound(p1));
    EXPECT_NEAR(SAMPLES.REACTION_COUNT(kExchange), kCalls * p2, bound(p2));
    EXPECT_NEAR(reacted, kCalls * (p1 + p2), bound(p1 + p2));
    EXPECT_EQ(SAMPLES.REACTION_COUNT(kDissociation) + SAMPLES.REACTION_COUNT(kExchange), reacted);
    EXPECT_EQ(SAMPLES.REACTION_COUNT(kRecombineSpecies) + SAMPLES.REACTION_COUNT(kRecombineTable), 0.0);
  }
}

// Many reacting collisions in one closed cell, with every reaction active, in rounds that end
// as the collision step ends (the marked molecules removed; with normal indexing the list then
// rebuilt): the numbers of A and B atoms never change (a molecule lost or brought back would
// change them), no molecule with a negative cell survives a round, energy (with the heats of
// the reactions counted) and momentum are conserved to float rounding over all collisions, and
// the continuous index needs no repair.
TEST_F(GasReactions, ReactingCellKeepsItsAtomsWithBothIndexings) {
  TempWorkDir dir;
  for (bool continuous : {false, true}) {
    SCOPED_TRACE(continuous ? "continuous indexing" : "normal indexing");
    SetUp();
    std::vector<int32_t> species;
    for (int32_t n = 0; n < 40; ++n) species.push_back(1 + n % 4);
    make_cell(species, 60, continuous);
    only({{kDissociation, 1.0E-3f}, {kExchange, 1.0E-13f}, {kRecombineSpecies, 1.0E-22f}, {kRecombineTable, 1.0E-22f}});
    fill(species, 8000.0f);
    Molecules& m = MOLECULES;
    for (int32_t n = 1; n <= m.NM; ++n)
      for (int k = 1; k <= 3; ++k) m.PV(k, n) = 16000.0f * (RF() - 0.5f);
    const Totals before = totals();
    int32_t negative_survivors = 0;
    for (int32_t round = 0; round < 40; ++round) {
      const int32_t start = CELLS.ICCELL(ICCELL_START, 1), count = CELLS.ICCELL(ICCELL_COUNT, 1);
      for (int32_t pair = 0; pair < 100; ++pair) {
        auto draw = [&] {
          const int32_t q = start + static_cast<int32_t>((static_cast<float>(count) - 0.0001f) * RF()) + 1;
          return continuous ? m.IR(q) : m.IP(1, q);
        };
        const int32_t L = draw(), M = draw();
        if (L == M || m.IP(2, L) < 1 || m.IP(2, M) < 1) continue;
        COLLIDE_PAIR(1, L, M);
      }
      remove_marked_molecules();
      for (int32_t n = 1; n <= m.NM; ++n) negative_survivors += m.IP(2, n) < 1;
      if (!continuous) INDEX_ALL();
      const Totals t = totals();
      ASSERT_EQ(t.atoms_a, before.atoms_a) << "round " << round;
      ASSERT_EQ(t.atoms_b, before.atoms_b) << "round " << round;
    }
    EXPECT_EQ(negative_survivors, 0);
    double heat = 0.0, events[5] = {0, 0, 0, 0, 0};
    for (int32_t J = 1; J <= 4; ++J) {
      events[J] = SAMPLES.REACTION_COUNT(J);
      heat += events[J] * REACTION_TABLES.REACTION_REAL6(5, J);
    }
    // Every kind took place, so that each one's bookkeeping was exercised.
    EXPECT_GT(events[kDissociation], 0.0);
    EXPECT_GT(events[kExchange], 0.0);
    EXPECT_GT(events[kRecombineSpecies] + events[kRecombineTable], 0.0);
    const Totals after = totals();
    EXPECT_NEAR(after.energy, before.energy + heat, 1.0E-4 * before.energy);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(after.p[k], before.p[k], 1.0E-4 * before.p_scale);
    if (continuous) {
      diag_log().clear_recorded();
      CHECK_INDEX();
      EXPECT_EQ(diag_log().recorded(), std::vector<std::string>{" CHECKING INDEX"});
    }
  }
}

// Heat-bath rate of a dissociation against the Arrhenius form k = Lambda T^eta exp(-E_a / kT)
// (Lambda = REACTION_REAL6(3) x 1E-10 m^3/s) that its constant is derived from, at two
// temperatures. The bath is exact: every collision pair is drawn afresh from the equilibrium
// distributions at T (velocities, rotation, vibration) and accepted with probability
// sigma c_r / (sigma c_r)max, as the collision step accepts pairs, so the accepted pairs are the
// collisions of a gas at T and the composition never changes. The rate per unit volume is
// n_A n_B <sigma c_r> P for an unlike pair and 1/2 n_A^2 <sigma c_r> P for a like pair, P the
// fraction of accepted pairs that react, so k = <sigma c_r> P (unlike) or 1/2 <sigma c_r> P
// (like: the factor 2 in the constant makes up for it), with <sigma c_r> the mean over all
// pairs drawn. The reaction's xi is half the pair's rotational degrees of freedom, the case in
// which the energy E_t + 2 xi E_rot / zeta is distributed as the model assumes. About 5000
// events give a statistical error of 1.4 %, so 5 standard deviations (7 %) and the float
// arithmetic fit well inside the 10 % allowed.
TEST_F(GasReactions, HeatBathRateFollowsTheArrheniusForm) {
  struct Case {
    const char* name;
    int32_t a, b;
    float xi, eta;
    double lambda;  // m^3/s: reaction probabilities of a few per cent, well below 1 at any energy
  };
  const Case cases[] = {{"unlike pair A2 + B", A2, B, 1.0f, 0.0f, 4.0E-16},
                        {"like pair A2 + A2", A2, A2, 2.0f, -0.5f, 4.0E-14}};
  for (const Case& c : cases) {
    for (float temperature : {8000.0f, 12000.0f}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(temperature));
      SetUp();
      const std::vector<int32_t> species = {c.a, c.b, A};
      make_cell(species, 6, false);
      const float ea = static_cast<float>(3.0 * kK * 10000.0);
      const double lambda = c.lambda;
      set_reaction(kDissociation, c.a, c.b, 2, 1, A, c.b == A2 ? A2 : B, A,
                   {c.xi, ea, static_cast<float>(lambda * 1.0E10), c.eta, -ea, 0.0f});
      only({{kDissociation, 0.0f}});
      REACTION_CONSTANTS();
      const GasSpecies& g = GAS_SPECIES;
      const float* pair = &g.SPECIES_PAIR_PROPS(1, c.a, c.b);
      const float mr = pair[0], omega = pair[2], tref = pair[4];
      auto sigma_cr = [&](float vrr) {
        return std::sqrt(vrr) * pair[1] * std::pow(2.0f * 1.3806E-23f * tref / (mr * vrr), omega - 0.5f) * pair[5];
      };
      const float ca = std::sqrt(2.0f * 1.3806E-23f * temperature / g.SPECIES_PROPS(5, c.a));
      const float cb = std::sqrt(2.0f * 1.3806E-23f * temperature / g.SPECIES_PROPS(5, c.b));
      const double expected = lambda * std::pow(temperature, c.eta) * std::exp(-ea / (kK * temperature));
      // (sigma c_r)max: far above nearly every pair; a pair above it would bias the sample.
      const float max_sigma_cr = 6.0f * sigma_cr(4.0f * (ca * ca + cb * cb) / 2.0f);
      Molecules& m = MOLECULES;
      double sum_sigma_cr = 0.0;
      int64_t drawn = 0, accepted = 0, reacted = 0, above_max = 0;
      while (reacted < 5000 && drawn < 20000000) {
        m.NM = 3;
        for (int32_t n = 1; n <= 2; ++n) {
          const int32_t s = n == 1 ? c.a : c.b;
          m.IP(2, n) = 1;
          m.IP(3, n) = s;
          float w = 0.0f, unused = 0.0f;
          GAUSS_PAIR(m.PV(1, n), m.PV(2, n), n == 1 ? ca : cb);
          GAUSS_PAIR(w, unused, n == 1 ? ca : cb);
          m.PV(3, n) = w;
          m.PV(4, n) = 0.0f;
          m.VIB_LEVEL(1, n) = 0;
          if (g.SPECIES_ROT(1, s) > 0) SAMPLE_ROT_ENERGY(s, temperature, m.PV(4, n));
          if (g.SPECIES_VIB_MODES(s) > 0) SAMPLE_VIB_LEVEL(s, temperature, m.VIB_LEVEL(1, n), 1);
        }
        float vrr = 0.0f, vcm[3];
        for (int k = 1; k <= 3; ++k) {
          const float d = m.PV(k, 1) - m.PV(k, 2);
          vrr += d * d;
          vcm[k - 1] = 0.0f;
        }
        ++drawn;
        const float scr = sigma_cr(vrr);
        sum_sigma_cr += scr;
        above_max += scr > max_sigma_cr;
        if (!(RF() < scr / max_sigma_cr)) continue;
        ++accepted;
        int32_t ireact = 0, M = 2, LS = c.a, MS = c.b;
        float vr = std::sqrt(vrr), rml = 0.5f, rmm = 0.5f;
        GAS_REACTIONS(ireact, 1, 1, M, LS, MS, vrr, vr, vcm, rml, rmm);
        reacted += ireact;
      }
      ASSERT_GE(reacted, 5000);
      EXPECT_LE(above_max, drawn / 100000);
      const double p = static_cast<double>(reacted) / static_cast<double>(accepted);
      const double measured = (c.a == c.b ? 0.5 : 1.0) * p * sum_sigma_cr / static_cast<double>(drawn);
      EXPECT_NEAR(measured / expected, 1.0, 0.10) << "measured " << measured << " expected " << expected;
    }
  }
}

}  // namespace
