// Re-emission of one molecule from a solid wall by the Cercignani-Lampis-Lord scattering kernel.
//
// The normal velocity, the two tangential components and, for a rotating molecule, the
// rotational energy are each accommodated to the wall temperature only in part, by their own
// coefficient: the normal-energy coefficient alpha_n, the tangential-momentum coefficient
// sigma_t (the tangential energy coefficient is alpha_t = sigma_t (2 - sigma_t)) and the
// rotational-energy coefficient alpha_r of the species on the solid interval. All coefficients 1
// give diffuse re-emission at the wall temperature; alpha_n = sigma_t = 0 returns the normal
// speed and the tangential vector unchanged, the normal turned away from the wall (specular).
//
// Velocities in m/s, relative to the wall; energies in J; 4-byte arithmetic. The coefficients lie
// in [0, 1] (the data set reader refuses others, whose square roots would be undefined). The
// vibrational levels are not touched: the surface interaction re-samples them. Draws from RF() in
// the order of the steps: two for the normal component, two for the tangential plane, and for a
// rotating molecule two (two rotational degrees of freedom) or a rejection loop of pairs.
#pragma once

#include <cstdint>

// Q: the molecule whose third velocity component PV(3, Q) and, with PV_DIM = 4, rotational
// energy are read as the incident values and replaced by the emitted ones; s its species; M the
// solid interval. VN, VT: in, the incident normal velocity (the normal points into the flow, so
// VN < 0 for an arriving molecule) and in-plane tangential velocity; out, the emitted ones, VN >= 0.
// T: the wall temperature (K); C: the most probable speed sqrt(2 k T / m) of species s at T.
void CLL_REFLECT(int32_t Q, int32_t s, float& VN, float& VT, int32_t M, float T, float C);
