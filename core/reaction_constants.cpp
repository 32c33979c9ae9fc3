#include "core/reaction_constants.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/physical_constants.hpp"
#include "core/special_functions.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"

void REACTION_CONSTANTS() {
  ReactionTables& t = REACTION_TABLES;
  const GasSpecies& g = GAS_SPECIES;
  const int32_t ns = g.NUM_SPECIES, nr = t.NUM_REACTIONS;

  for (int32_t k = 1; k <= nr; ++k)
    for (int32_t i = 1; i <= ns; ++i)
      for (int32_t j = 1; j <= ns; ++j)
        if (t.REACTION_PAIR_LIST(k, i, j) == 0) t.REACTION_PAIR_LIST(k, i, j) = t.REACTION_PAIR_LIST(k, j, i);

  // The inputs and the result are 4-byte reals, but the expression is formed in 8-byte and
  // rounded once: its factors reach the ends of the 4-byte range. Lambda is some 1E-44 m^6/s for
  // a recombination, which 4-byte reals hold only as a denormal of one or two significant bits
  // (the product then vanishes), and (k Tref)^(eta - 1 + omega) reaches 1E38 for a dissociation
  // of nitrogen (eta = -1.6, omega = 0.74), whose product with Gamma(xi) overflows once the
  // reaction takes a few internal degrees of freedom; either way the constant would come out 0.
  for (int32_t R = 1; R <= nr; ++R) {
    const int32_t L = t.REACTION_INT2_A(1, R), M = t.REACTION_INT2_A(2, R);
    const double mr = g.SPECIES_PAIR_PROPS(PAIR_REDUCED_MASS, L, M),
                 sigma = g.SPECIES_PAIR_PROPS(PAIR_CROSS_SECTION, L, M);
    const float omega = g.SPECIES_PAIR_PROPS(PAIR_OMEGA, L, M);
    const double tref = g.SPECIES_PAIR_PROPS(PAIR_REF_TEMP, L, M);
    const float zeta = t.REACTION_REAL6(1, R), eta = t.REACTION_REAL6(4, R);
    const double lambda = static_cast<double>(t.REACTION_REAL6(3, R)) * static_cast<double>(1.0E-10f);
    const double eps = L == M ? 2.0 : 1.0;
    const double k = kBoltzmann;
    const double c = eps * static_cast<double>(kSqrtPi) * lambda * std::pow(tref, static_cast<double>(eta)) *
                     std::sqrt(mr / (2.0 * k * tref)) / (2.0 * sigma);
    double constant;
    if (t.REACTION_INT2_B(1, R) + t.REACTION_INT2_B(2, R) > 1) {
      const float xi = std::max(1.0E-6f, zeta + eta + 1.5f);
      constant =
          static_cast<double>(GAMMA_FUNCTION(zeta + 2.5f - omega)) * c /
          (static_cast<double>(GAMMA_FUNCTION(xi)) * std::pow(k * tref, static_cast<double>(eta - 1.0f + omega)));
    } else {
      const float xi = std::max(1.0E-6f, eta + 1.5f);
      constant = static_cast<double>(GAMMA_FUNCTION(2.5f - omega)) * c / static_cast<double>(GAMMA_FUNCTION(xi));
    }
    t.REACTION_REAL6(6, R) = static_cast<float>(constant);
  }
}
