/*
 * Applies the continued run's changes to the shared run state, cells, data set and molecule store.
 * Each function acts on that global state directly and returns nothing.
 */
#include "core/continued_run.hpp"

#include <cmath>

#include "core/cell_adaption.hpp"
#include "core/continued_run_dialogs.hpp"
#include "core/duplication.hpp"
#include "core/entry_adaption.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/sampling.hpp"
#include "data/data_set.hpp"
#include "geometry/cell_setup.hpp"
#include "geometry/cells.hpp"

void adapt_cells_and_continue(int32_t idtm) {
  ADAPT_COLLISION_CELLS();
  ADAPT_SAMPLING_CELLS();
  RUN_STATE.NONEQ_PARAMETER = 1;
  Cells& c = CELLS;
  // Centres are set after both adaptions have re-formed the cells, and before the lookup below,
  // which places each collision cell by its centre.
  set_cell_centres(c.CELL, c.NCELLS);
  set_cell_centres(c.CCELL, c.NCCELLS);
  find_sampling_cells_of_collision_cells();
  RUN_STATE.IDTM = idtm;
  RESET_SAMPLES();
}

void adapt_entry_boundaries() {
  RunState& r = RUN_STATE;
  constexpr int32_t kMostAdaptions = 10;
  if (r.ENTRY_ADAPTION_COUNT >= kMostAdaptions) return;
  if (r.ENTRY_ADAPTION_COUNT == 0)
    ADAPT_ENTRY_INTERVALS();
  else
    UPDATE_ENTRY_RATES();
  r.ENTRY_ADAPTION_COUNT += 1;
}

bool factors_change_the_flow(float D, float M) {
  constexpr float kUnchanged = 0.00001f;
  return std::fabs(D - 1.0f) > kUnchanged || std::fabs(M - 1.0f) > kUnchanged;
}

void apply_density_and_molecule_factors(float D, float M) {
  if (!factors_change_the_flow(D, M)) return;
  RUN_STATE.FDEN *= D;
  RUN_STATE.STREAM_PRESSURE *= D;
  DATA_SET.FND *= D;
  // More simulated molecules than the sample was taken with: its fluctuations no longer match.
  if (M > 1.0f) molecules_duplicated_notice();
  DUPLICATION(M);
  Molecules& m = MOLECULES;
  // Example: D = 2 and M = 4 turn an FNUM of 1E15 into 5E14, with twice the real density spread
  // over four times as many simulated molecules.
  m.FNUM = D * m.FNUM / M;
}
