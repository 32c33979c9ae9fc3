// A pair collision for the tests and the benchmark of the collision step: a single gas of
// variable hard sphere molecules without internal energy, scattered isotropically, with the
// acceptance rule of the no-time-counter method. It stands in for the system's pair collision
// where the step is to be exercised on its own.
//
// For the pair (L, M) of cell N: relative velocity c_r; |c_r|^2 <= 1E-6 (M = L among them) returns
// the selection to the remainder CCELL(9, N) + 1. Otherwise
//   sigma c_r = c_r REF_COLL_A (2k T_ref / (m_r c_r^2))^(omega - 1/2) REF_COLL_B,
// which raises CCELL(11, N) when larger; the pair collides when R < sigma c_r / CCELL(11, N):
// last partners recorded, COLLISION_COUNT + 1 when the cell has a sampling cell, the relative
// velocity turned to a direction uniform on the sphere (cos = 2R - 1, azimuth 2 pi R) about the
// unchanged centre-of-mass velocity, which conserves momentum and energy of the pair.
#pragma once

#include <cmath>
#include <cstdint>

#include "common/random.hpp"
#include "core/molecules.hpp"
#include "core/physical_constants.hpp"
#include "core/run_state.hpp"
#include "data/gas_species.hpp"
#include "geometry/cells.hpp"

inline void vhs_pair_stand_in(int32_t N, int32_t L, int32_t M) {
  Molecules& m = MOLECULES;
  Cells& c = CELLS;
  float* const vl = &m.PV(1, L);
  float* const vm = &m.PV(1, M);
  const float vrc[3] = {vl[0] - vm[0], vl[1] - vm[1], vl[2] - vm[2]};
  const float vrr = vrc[0] * vrc[0] + vrc[1] * vrc[1] + vrc[2] * vrc[2];
  if (vrr <= 1.0E-6f) {
    c.CCELL(CCELL_REMAINDER, N) += 1.0f;
    return;
  }
  const float vr = std::sqrt(vrr);
  const RunState& r = RUN_STATE;
  const float tref = GAS_SPECIES.SPECIES_PROPS(2, 1);
  const float omega = GAS_SPECIES.SPECIES_PROPS(3, 1);
  const float sigma_cr =
      vr * r.REF_COLL_A * std::pow(kTwoBoltzmann * tref / (r.REF_COLL_MR * vrr), omega - 0.5f) * r.REF_COLL_B;
  float& max_sigma_cr = c.CCELL(CCELL_MAX_SIGMA_CR, N);
  if (sigma_cr > max_sigma_cr) max_sigma_cr = sigma_cr;
  if (!(RF() < sigma_cr / max_sigma_cr)) return;

  m.IPC(1, L) = M;
  m.IPC(1, M) = L;
  if (c.ICCELL(ICCELL_SAMPLING_CELL, N) > 0) RUN_STATE.COLLISION_COUNT += 1.0;

  const float b = 2.0f * RF() - 1.0f;
  const float a = std::sqrt(1.0f - b * b);
  const float phi = 6.2831855f * RF();
  const float vrcp[3] = {b * vr, a * std::cos(phi) * vr, a * std::sin(phi) * vr};
  for (int k = 0; k < 3; ++k) {
    const float vcm = 0.5f * (vl[k] + vm[k]);
    vl[k] = vcm + 0.5f * vrcp[k];
    vm[k] = vcm - 0.5f * vrcp[k];
  }
}
