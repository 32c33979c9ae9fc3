// The interaction of a molecule with a solid wall: surface reactions, adsorption, specular
// reflection and re-emission from the wall (diffuse, or by the Cercignani-Lampis-Lord kernel of
// core/cll_reflection.hpp), with the incident and leaving sums of the surface samples and the
// energy balance from which the output interval finds the temperature of insulated intervals and
// of perfectly conducting solid groups.
//
// The wall of a solid interval M has one of three thermal models, chosen by its wall
// temperature TW = SOLID_INTERVAL_PROPS(1, M): above 1E-4 K the fixed temperature TW; below
// -1E-4 an insulated (adiabatic) interval at its computed temperature SOLID_INTERVAL_PROPS(5, M),
// not below -TW for the products of a reaction; otherwise the computed temperature
// SOLID_GROUP(2, G) of its perfectly conducting solid group G. The last two add, per re-emitted
// molecule, the degrees of freedom it carries away (4 + zeta + the vibrational ones, in units of
// kT/2) and the energy it brought in, to SURFACE_SAMPLE_C(1:2, L) or GROUP_SAMPLE(1:2, G).
//
// A surface reaction of two molecules holds the first one on the surface (it leaves the store)
// and marks its species negative in SURF_REACTION_IN; the next molecule of the partner species
// to reach any solid interval completes it, and the products leave the wall from that impact
// point. The marks are global, one per reaction, and survive sample resets. The molecules held
// are counted in RUN_STATE.HELD_SURFACE_MOLECULES, which the output interval logs while it is
// not zero, so a pair that never completes loses nothing silently.
//
// Units: positions internal (scaled) lengths, velocities m/s, energies J, temperatures K.
// Per-molecule quantities are 4-byte reals, every sum 8-byte. Random numbers are drawn in this
// order: the vibrational flag (when the gas vibrates and the species has modes), the reaction
// threshold and the start of the reaction scan (when the species can start a surface reaction),
// those of the product emissions, then adsorption, specular reflection and the re-emission.
// Nothing is allocated, except that a full store grows by 1.1 before a reaction product.
#pragma once

#include <cstdint>

// Molecule N meets solid line interval L (LINE_INT(4, L) > 0) at the impact point (X, Y),
// already stored as its position; TIME is the molecule's time at the impact, given to reaction
// products. N is the caller's variable: a removal lowers it by one and sets REMOVED = -1 (held
// by a reaction, replaced by its products, or adsorbed); otherwise N leaves with its re-emitted
// velocity and internal state and REMOVED is untouched. C is the caller's collision-cell
// variable; it receives the cell of a molecule duplicated when a product falls outside every
// cell. X and Y are read once, on entry (they may name the molecule's own position, which a
// removal or a growth of the store moves); a product that needs a retried cell position moves
// the start of later products only inside the call.
void REFLECT_PLANE(int32_t& N, int32_t& L, int32_t& C, int32_t& REMOVED, float& X, float& Y, float& TIME);

// The same in axially symmetric flow, with the impact point in three dimensions (X axial, Y and
// Z across the axis, R the radius) and W the molecule's weighting factor, which weights every
// sum but the molecule count. The wall's SOLID_INTERVAL_PROPS(4) is its angular velocity about
// the axis. N's position still holds the start of its move (the caller stores (X, R) after the
// call); a molecule that stays leaves with its velocity as (axial, radial, circumferential) in
// the meridian plane of the impact point, and products start at (X, R). The force sums are the
// axial momentum (element 1) and the angular momentum about the axis relative to the wall
// (element 4, kg m^2/s).
void REFLECT_AXI(int32_t& N, int32_t& L, float& X, float& Y, float& Z, float& R, float& W, int32_t& C, int32_t& REMOVED,
                 float& TIME);

// At an output interval: logs the count of molecules held on the surfaces for a reaction partner
// that has not arrived, when it is not zero.
void log_held_surface_molecules();
