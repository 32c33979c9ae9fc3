// The reaction tables used during a run, built from the reaction items as read: by species
// pair for the gas reactions, by incident species for the surface reactions.

#include "data/data_reader.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"

void build_reaction_tables(const DataReader::ReactionInput& in) {
  ReactionTables& t = REACTION_TABLES;
  if (t.NUM_REACTIONS > 0) {
    t.REACTION_REAL6.zero();
    t.THIRD_BODY_FACTORS.zero();
    t.REACTION_INT2_A.zero();
    t.REACTION_INT2_B.zero();
    t.REACTION_PRODUCTS.zero();
    t.REACTION_PAIR_COUNT.zero();
    t.REACTION_PAIR_LIST.zero();
    for (int32_t K = 1; K <= t.NUM_THIRD_BODY_TABLES; ++K)
      for (int32_t L = 1; L <= GAS_SPECIES.NUM_SPECIES; ++L) t.THIRD_BODY_FACTORS(K, L) = in.THIRD_BODY_INPUT(K, L);
    for (int32_t J = 1; J <= t.NUM_REACTIONS; ++J) {
      const int32_t s1 = in.REACTION_SPECIES_1(J), s2 = in.REACTION_SPECIES_2(J);
      const int32_t a = s1 < s2 ? s1 : s2, b = s1 < s2 ? s2 : s1;
      t.REACTION_INT2_A(1, J) = s1;
      t.REACTION_INT2_A(2, J) = s2;
      // The pair's list is symmetric: reaction J is possible for (a, b) and for (b, a).
      t.REACTION_PAIR_COUNT(a, b) += 1;
      if (a != b) t.REACTION_PAIR_COUNT(b, a) += 1;
      const int32_t c = t.REACTION_PAIR_COUNT(a, b);
      t.REACTION_PAIR_LIST(c, b, a) = J;
      t.REACTION_PAIR_LIST(c, a, b) = J;
      const int32_t A = in.REACTION_CODE_A(J), B = in.REACTION_CODE_B(J), C = in.REACTION_CODE_C(J);
      if (A == 0) {  // exchange: each molecule becomes one product
        t.REACTION_INT2_B(1, J) = 1;
        t.REACTION_INT2_B(2, J) = 1;
        t.REACTION_PRODUCTS(1, J, 1) = B;
        t.REACTION_PRODUCTS(2, J, 1) = C;
      } else if (A > 0) {  // dissociation: the first molecule splits into A and B
        t.REACTION_INT2_B(1, J) = 2;
        t.REACTION_INT2_B(2, J) = 1;
        t.REACTION_PRODUCTS(1, J, 1) = A;
        t.REACTION_PRODUCTS(1, J, 2) = B;
        t.REACTION_PRODUCTS(2, J, 1) = C;
      } else if (A == -1) {  // recombination: the pair becomes B, the third body C takes the energy
        t.REACTION_INT2_B(1, J) = 1;
        t.REACTION_INT2_B(2, J) = 0;
        t.REACTION_PRODUCTS(1, J, 1) = B;
        t.REACTION_PRODUCTS(2, J, 1) = C;
      }
      t.REACTION_REAL6(1, J) = in.REACTION_INTERNAL_DOF(J);
      t.REACTION_REAL6(2, J) = in.REACTION_ACTIVATION_ENERGY(J);
      t.REACTION_REAL6(3, J) = in.REACTION_PRE_EXPONENTIAL(J);
      t.REACTION_REAL6(4, J) = in.REACTION_TEMPERATURE_EXPONENT(J);
      t.REACTION_REAL6(5, J) = in.REACTION_HEAT(J);
    }
  }
  if (t.NUM_SURFACE_REACTIONS > 0) {
    t.SURF_REACTION_SPECIES.zero();
    t.SURF_REACTION_LIST.zero();
    for (int32_t K = 1; K <= t.NUM_SURFACE_REACTIONS; ++K) {
      const int32_t s1 = t.SURF_REACTION_IN(1, K), s2 = t.SURF_REACTION_IN(2, K);
      t.SURF_REACTION_LIST(++t.SURF_REACTION_SPECIES(s1), s1) = K;
      // Two molecules of one species start the reaction once for that species.
      if (s2 > 0 && s2 != s1) t.SURF_REACTION_LIST(++t.SURF_REACTION_SPECIES(s2), s2) = K;
    }
  }
}
