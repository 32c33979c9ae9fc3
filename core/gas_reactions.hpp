// Gas-phase reactions of a colliding pair of a reacting mixture: dissociation, exchange and
// recombination with a third body, by the total-collision-energy (TCE) model.
//
// For each reaction J possible for the pair's species the collision energy available to it is
// E_c = E_t + 2 xi E_rot / (zeta_1 + zeta_2) (E_t the relative translational energy, xi the
// reaction's contributing internal degrees of freedom, zeta the rotational degrees of freedom of
// the two species; the vibrational energy does not contribute). With E_c >= E_a the reaction
// probability (steric factor) of a binary reaction is
//   P = C (E_c - E_a)^(eta + xi + 1/2) / E_c^(xi + 3/2 - omega),
// C the collision constant derived from the Arrhenius rate k = Lambda T^eta exp(-E_a / kT).
// A recombination is tried only in one collision in 100 of those energetic enough, with its
// probability raised a hundredfold:
//   P = 100 n_3 C f (E_c / k T_ref)^(eta - 1 + omega),
// n_3 the number density of third bodies in the cell (simulated count x FNUM / volume) and f the
// third body's factor (from a third-body table, or 1 for a single third-body species).
//
// A reaction changes the species of the pair and returns the whole energy available, translational,
// rotational and vibrational, plus the heat of reaction, as relative translation of the pair; the
// pair's rotational energies and vibrational levels are set to 0, so that the collision's
// Larsen-Borgnakke exchange redistributes every internal mode. A dissociation appends the third
// atom/molecule at the centre-of-mass velocity. A recombination puts the recombined molecule at
// the centre-of-mass velocity of the pair, marks the second molecule for removal (negative cell,
// removed at the end of the collision step) and makes the third body the collision partner, so
// that the energy released ends in the relative motion of the recombined molecule and the third
// body. Momentum and energy are conserved exactly (up to float rounding) when the product masses
// add up to the reactant masses.
//
// Random numbers, in this order: per recombination energetic enough, one draw for the 1-in-100
// test, then for a third-body table the list-position draws; one draw for the reaction test;
// after a reaction one draw for its choice and, for a dissociation, one for the new molecule's time.
#pragma once

#include <cstdint>

// The reactions of the accepted mixture pair L, M of collision cell N. IREACT is set to 1 when
// a reaction took place, else 0 (and nothing else changes). On a reaction: LS, MS become the new
// species of L and of the (possibly new) partner M; VRR, VR carry the whole available energy as
// relative speed of the new pair; RML, RMM are the new pair's mass fractions m_r / m_M, m_r / m_L;
// after a recombination M is the third body and VCM the centre-of-mass velocity of the
// recombined molecule and the third body.
void GAS_REACTIONS(int32_t& IREACT, int32_t N, int32_t L, int32_t& M, int32_t& LS, int32_t& MS, float& VRR, float& VR,
                   float VCM[3], float& RML, float& RMM);
