// Constants of the gas-phase reactions, derived once when a new run is set up, after the
// species-pair constants and only when there are reactions.
//
// REACTION_CONSTANTS completes the pair lists of REACTION_TABLES so that REACTION_PAIR_LIST(k, i,
// j) reads the same for (j, i) wherever one order was empty, and sets REACTION_REAL6(6, R), the
// constant by which the collision step turns the Arrhenius rate of reaction R into the
// probability that a colliding pair reacts (total-collision-energy model):
//   C = eps sqrt(pi) Lambda Tref^eta sqrt(m_r / (2k Tref)) / (2 sigma), eps 2 for two molecules
//       of one species, else 1, Lambda the pre-exponential parameter (stored times 1E10);
//   exchange or dissociation: Gamma(zeta + 5/2 - omega) C / (Gamma(xi) (k Tref)^(eta - 1 + omega))
//       with xi = max(1E-6, zeta + eta + 3/2);
//   recombination: Gamma(5/2 - omega) C / Gamma(xi) with xi = max(1E-6, eta + 3/2),
// with m_r, sigma, omega, Tref the pair constants of the two reacting species. Never fails.
#pragma once

void REACTION_CONSTANTS();
