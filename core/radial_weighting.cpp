/*
 * Radial weighting changes how many simulated molecules stand for one as it moves: WEIGHT_CHANGE
 * turns the weight ratio into a random whole count, and for each copy beyond the first
 * DELAY_BUFFER_COPY moves an earlier molecule from the MOLECULES delay buffer into the flow and
 * stores the current one in its place.
 */
#include "core/radial_weighting.hpp"

#include <algorithm>

#include "common/diag_log.hpp"
#include "common/random.hpp"
#include "core/molecule_index.hpp"
#include "core/molecule_store.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"

void WEIGHT_CHANGE(int32_t& N, int32_t /*cell*/, float WFR) {
  int32_t K = 0;
  float f = WFR;
  if (WFR >= 1.0f) {
    K = static_cast<int32_t>(WFR);
    f = WFR - static_cast<float>(K);
  }
  // WFR 2.3 gives K = 2 and f = 0.3, and a draw at or below 0.3 makes K = 3, two buffer copies;
  // WFR 0.4 removes the molecule unless the draw is at most 0.4.
  if (RF() <= f) ++K;
  if (K == 0) {
    REMOVE_MOL(N);
    return;
  }
  for (int32_t i = 2; i <= K; ++i) DELAY_BUFFER_COPY(N);
}

void DELAY_BUFFER_COPY(int32_t N) {
  Molecules& m = MOLECULES;
  RunState& r = RUN_STATE;
  const double time = r.TIME;
  const int32_t modes = GAS_SPECIES.MAX_VIB_MODES;
  int32_t k = 0;
  if (m.NMB > 0) {
    // The min keeps k at most NMB should the product round up to NMB + 1.
    k = std::min(static_cast<int32_t>(static_cast<float>(m.NMB) * RF() + 1.0f), m.NMB);
    if (m.NM >= m.MNM) {
      diag("EXTEND_MNM from RANDOM BUFFERS");
      EXTEND_MNM(1.1f);
    }
    const int32_t n = ++m.NM;
    r.BUFFER_LEAVE_COUNT += 1;
    // The time in the buffer is a difference of two close flow times: formed in 8 bytes.
    r.BUFFER_TIME_SUM += static_cast<float>(time - static_cast<double>(m.BUFFER_TIME(k)));
    for (int32_t j = 1; j <= 2; ++j) m.PP(j, n) = m.BUFFER_PP(j, k);
    for (int32_t j = 1; j <= m.PV_DIM; ++j) m.PV(j, n) = m.BUFFER_PV(j, k);
    for (int32_t j = 1; j <= modes; ++j) m.VIB_LEVEL(j, n) = m.BUFFER_VIB_LEVEL(j, k);
    for (int32_t j = 1; j <= m.IP_DIM; ++j) m.IP(j, n) = m.BUFFER_IP(j, k);
    for (int32_t j = 1; j <= m.IPC_DIM; ++j) m.IPC(j, n) = m.BUFFER_IPC(j, k);
    m.PT(n) = time - m.BUFFER_PT(k);
    if (DATA_SET.CONTINUOUS_INDEXING == 1) INDEX_MOL(m.IP(2, n), n);
  }
  // With an empty buffer k is still 0 here, so the first molecule stored takes slot 1.
  if (m.NMB < m.DELAY_BUFFER_CAPACITY) k = ++m.NMB;
  for (int32_t j = 1; j <= 2; ++j) m.BUFFER_PP(j, k) = m.PP(j, N);
  for (int32_t j = 1; j <= m.PV_DIM; ++j) m.BUFFER_PV(j, k) = m.PV(j, N);
  for (int32_t j = 1; j <= modes; ++j) m.BUFFER_VIB_LEVEL(j, k) = m.VIB_LEVEL(j, N);
  for (int32_t j = 1; j <= m.IP_DIM; ++j) m.BUFFER_IP(j, k) = m.IP(j, N);
  for (int32_t j = 1; j <= m.IPC_DIM; ++j) m.BUFFER_IPC(j, k) = m.IPC(j, N);
  m.BUFFER_PT(k) = time - m.PT(N);
  m.BUFFER_TIME(k) = static_cast<float>(time);
}
