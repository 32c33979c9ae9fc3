#include "core/duplication.hpp"

#include <cstddef>
#include <cstdint>

#include "common/diag_log.hpp"
#include "common/random.hpp"
#include "core/molecule_index.hpp"
#include "core/molecule_store.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "data/surface_data.hpp"
#include "geometry/geometry.hpp"

namespace {

template <typename T, int N>
void scale_all(Array<T, N>& a, float f) {
  T* v = a.data();
  for (size_t k = 0; k < a.size(); ++k) v[k] *= f;
}

// Every entry rate in simulated molecules per unit time, and the fractions carried with it.
void scale_entry_rates(float F) {
  Geometry& g = GEOMETRY;
  SurfaceData& sd = SURFACE_DATA;
  scale_all(g.SIDE_ENTRY_RATE, F);
  for (int32_t N = 1; N <= sd.NUM_ENTRY_ELEMENTS; ++N)
    for (int32_t L = 1; L <= sd.ENTRY_SPECIES_PROPS.upper(2); ++L) {
      sd.ENTRY_SPECIES_PROPS(ENTRY_RATE, L, N) *= F;
      sd.ENTRY_SPECIES_PROPS(ENTRY_REMAINDER, L, N) *= F;
    }
  MOLECULES.FENT *= F;
  // Outgassing counts simulated molecules too: left unscaled it would change the real mass flux
  // from the walls by 1/F.
  for (int32_t N = 1; N <= sd.NUM_SOLID_INTERVALS; ++N)
    for (int32_t L = 1; L <= sd.SOLID_SPECIES_PROPS.upper(2); ++L) {
      sd.SOLID_SPECIES_PROPS(SOLID_OUTGAS_FLUX, L, N) *= F;
      sd.SOLID_SPECIES_PROPS(SOLID_OUTGAS_REMAINDER, L, N) *= F;
    }
  RUN_STATE.TOUTGAS *= F;
}

}  // namespace

void DUPLICATION(float F) {
  scale_entry_rates(F);
  Molecules& m = MOLECULES;
  if (F > 1.0f) {
    const float wanted = static_cast<float>(m.NM) * F * 1.1f;
    if (wanted > static_cast<float>(m.MNM)) {
      diag("EXTEND_MNM from DUPLICATION");
      EXTEND_MNM(wanted / static_cast<float>(m.MNM));
    }
    const int32_t held = m.NM;  // copies are not copied again
    int32_t cell = 0;
    for (int32_t N = 1; N <= held; ++N) {
      float r = F - 1.0f;
      while (r > 1.0f) {
        DUPLICATE_MOL(N, cell, 0.0f);
        r -= 1.0f;
      }
      if (RF() < r) DUPLICATE_MOL(N, cell, 0.0f);
    }
  } else {
    // The last molecule moves into a removed one's slot and is tested there in its turn.
    for (int32_t N = 1; N <= m.NM; ++N)
      if (RF() > F) REMOVE_MOL(N);
  }
  if (DATA_SET.CONTINUOUS_INDEXING == 1)
    RESET_CONT_INDEX();
  else
    INDEX_ALL();
}
