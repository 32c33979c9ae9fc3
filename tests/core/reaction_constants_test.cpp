// Gas-phase reaction constants: the pair lists made symmetric, and the constant of each
// reaction against the collision theory formula of the total-collision-energy model.
#include "core/reaction_constants.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/gas_constants.hpp"
#include "data/reaction_tables.hpp"
#include "tests/core/gas_case.hpp"

namespace {

// Three species; 1 and 2 are the same molecule under two numbers, so that the pairs (1, 1) and
// (1, 2) have the same constants.
void set_three_species(int32_t reactions) {
  reset_all_records();
  TestSpecies n2{4.17E-10f, 273.0f, 0.74f, 1.0f, 4.65E-26f, 2};
  TestSpecies n{3.0E-10f, 273.0f, 0.80f, 1.0f, 2.325E-26f};
  set_species({n2, n2, n});
  set_stream(1.0E20f, 300.0f);
  ReactionTables& t = REACTION_TABLES;
  t.NUM_REACTIONS = reactions;
  t.DIM_REACTIONS = reactions;
  t.REACTION_INT2_A.allocate(2, reactions);
  t.REACTION_INT2_B.allocate(2, reactions);
  t.REACTION_REAL6.allocate(6, reactions);
  t.REACTION_PAIR_COUNT.allocate(3, 3);
  t.REACTION_PAIR_LIST.allocate(reactions, 3, 3);
}

struct ReactionData {
  int32_t l, m, kind;  // kind: the sum of the two product codes (1 recombination)
  float zeta, r3, eta;
};

void set_reaction(int32_t R, const ReactionData& d) {
  ReactionTables& t = REACTION_TABLES;
  t.REACTION_INT2_A(1, R) = d.l, t.REACTION_INT2_A(2, R) = d.m;
  t.REACTION_INT2_B(1, R) = d.kind == 1 ? 1 : d.kind - 1;
  t.REACTION_INT2_B(2, R) = d.kind == 1 ? 0 : 1;
  t.REACTION_REAL6(1, R) = d.zeta;
  t.REACTION_REAL6(3, R) = d.r3;
  t.REACTION_REAL6(4, R) = d.eta;
}

// The constant in 8-byte arithmetic with the exact gamma function.
double expected_constant(const ReactionData& d) {
  const GasSpecies& g = GAS_SPECIES;
  const double mr = g.SPECIES_PAIR_PROPS(1, d.l, d.m), sigma = g.SPECIES_PAIR_PROPS(2, d.l, d.m);
  const double omega = g.SPECIES_PAIR_PROPS(3, d.l, d.m), tref = g.SPECIES_PAIR_PROPS(5, d.l, d.m);
  const double k = 1.3806E-23, eps = d.l == d.m ? 2 : 1, zeta = d.zeta, eta = d.eta;
  const double c =
      eps * std::sqrt(M_PI) * d.r3 * 1e-10 * std::pow(tref, eta) * std::sqrt(mr / (2 * k * tref)) / (2 * sigma);
  if (d.kind > 1)
    return std::tgamma(zeta + 2.5 - omega) * c /
           (std::tgamma(std::max(1e-6, zeta + eta + 1.5)) * std::pow(k * tref, eta - 1 + omega));
  return std::tgamma(2.5 - omega) * c / std::tgamma(std::max(1e-6, eta + 1.5));
}

TEST(ReactionConstants, MatchTheCollisionTheoryFormula) {
  // Each constant is a quotient of two values of the gamma polynomial (each within 5E-5) and
  // 4-byte data: within 2E-4 of the formula with the exact gamma function.
  const ReactionData rows[] = {
      {1, 3, 3, 1.0f, 5.993E-2f, -1.0f},   // a dissociation
      {1, 1, 3, 5.0f, 1.162E2f, -1.6f},    // Gamma(xi) (k Tref)^(eta - 1 + omega) near 2E39: no 4-byte overflow
      {1, 2, 2, 1.0f, 3.0E-7f, 0.5f},      // an exchange
      {3, 3, 1, 0.0f, 8.297E-35f, -0.5f},  // a recombination: Lambda 8.3E-45 m^6/s, below 4-byte normals
      {1, 3, 2, 0.0f, 1.0E6f, -1.5f},      // zeta + eta + 3/2 = 0 <= 1E-6: Gamma taken at 1E-6
  };
  const int32_t nr = sizeof(rows) / sizeof(rows[0]);
  set_three_species(nr);
  for (int32_t R = 1; R <= nr; ++R) set_reaction(R, rows[R - 1]);
  set_gas_constants();
  for (int32_t R = 1; R <= nr; ++R) {
    const double expected = expected_constant(rows[R - 1]);
    ASSERT_TRUE(std::isfinite(expected) && expected > 0) << R;
    EXPECT_NEAR(REACTION_TABLES.REACTION_REAL6(6, R), expected, 2e-4 * expected) << "reaction " << R;
  }
}

TEST(ReactionConstants, LikeMoleculesDoubleTheConstant) {
  // The same data between two molecules of one species (1, 1) and between two species with
  // identical constants (1, 2): the first counts each pair once and gets exactly twice.
  for (int32_t kind : {1, 2, 3}) {
    set_three_species(2);
    set_reaction(1, {1, 1, kind, 1.0f, 2.0E-3f, -0.7f});
    set_reaction(2, {1, 2, kind, 1.0f, 2.0E-3f, -0.7f});
    set_gas_constants();
    const ReactionTables& t = REACTION_TABLES;
    EXPECT_GT(t.REACTION_REAL6(6, 2), 0.0f) << "kind " << kind;
    EXPECT_EQ(t.REACTION_REAL6(6, 1), 2.0f * t.REACTION_REAL6(6, 2)) << "kind " << kind;
  }
}

TEST(ReactionConstants, PairListsReadTheSameForBothOrders) {
  set_three_species(2);
  set_reaction(1, {1, 2, 2, 1.0f, 1.0E-3f, 0.0f});
  set_reaction(2, {2, 3, 2, 1.0f, 1.0E-3f, 0.0f});
  ReactionTables& t = REACTION_TABLES;
  t.REACTION_PAIR_LIST(1, 1, 2) = 1;  // one order only
  t.REACTION_PAIR_LIST(1, 3, 2) = 2;  // one order only
  t.REACTION_PAIR_LIST(1, 2, 2) = 7;  // the diagonal
  t.REACTION_PAIR_LIST(2, 1, 3) = 1;  // both orders, different: left as they are
  t.REACTION_PAIR_LIST(2, 3, 1) = 2;
  REACTION_CONSTANTS();
  EXPECT_EQ(t.REACTION_PAIR_LIST(1, 2, 1), 1);
  EXPECT_EQ(t.REACTION_PAIR_LIST(1, 1, 2), 1);
  EXPECT_EQ(t.REACTION_PAIR_LIST(1, 2, 3), 2);
  EXPECT_EQ(t.REACTION_PAIR_LIST(1, 2, 2), 7);
  EXPECT_EQ(t.REACTION_PAIR_LIST(2, 1, 3), 1);
  EXPECT_EQ(t.REACTION_PAIR_LIST(2, 3, 1), 2);
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j)
        if (!(k == 2 && i != j && i != 2 && j != 2)) {
          EXPECT_EQ(t.REACTION_PAIR_LIST(k, i, j), t.REACTION_PAIR_LIST(k, j, i)) << k << i << j;
        }
}

}  // namespace
