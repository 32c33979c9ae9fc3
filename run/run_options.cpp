#include "run/run_options.hpp"

#include <cmath>
#include <cstdint>

#include "common/diag_log.hpp"
#include "core/continued_run.hpp"
#include "core/molecule_file_dialogs.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/sampling.hpp"
#include "core/veldis.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/cells.hpp"
#include "kit/dialogs.hpp"
#include "kit/message_box.hpp"
#include "resources/dialog_names.hpp"

namespace {

// Both dialogs of the run options stand at this screen position.
constexpr int kDialogX = 2, kDialogY = 40;

constexpr int kOptions = 167;
constexpr int kContinueSample = dlg::restart_options::continue_sample,
              kFirstParameter = dlg::restart_options::noneq_asymmetry,
              kRotationParameter = dlg::restart_options::noneq_rotation,
              kVibrationParameter = dlg::restart_options::noneq_vibration;
constexpr int kAdaptEntryBox = dlg::restart_options::adapt_entry,
              kMoleculeFileBox = dlg::restart_options::molecule_file,
              kVelocityBox = dlg::restart_options::velocity_sample;
constexpr int kDensityFactor = dlg::restart_options::density_factor,
              kMoleculeFactor = dlg::restart_options::molecule_factor, kTimeStepTrack = dlg::restart_options::time_step;

constexpr int kVelocityPoint = 203;
constexpr int kPointX = dlg::velocity_point::x, kPointY = dlg::velocity_point::y,
              kSampleSize = dlg::velocity_point::sample_size;

// What dialog 167 returns.
struct Choices {
  int32_t adapt_entry = 0;
  int32_t sample = 1;  // 1 continue the sample, 2 a new one
  float density_factor = 1.0f;
  float molecule_factor = 1.0f;
};

bool any_species_rotates() {
  const GasSpecies& g = GAS_SPECIES;
  for (int32_t l = 1; l <= g.NUM_SPECIES; ++l)
    if (g.SPECIES_ROT(ROT_DOF, l) > 0) return true;
  return false;
}

Choices ask_options() {
  RunState& r = RUN_STATE;
  kit::dialog_load(kOptions);
  kit::dialog_select(kOptions);
  kit::dialog_put_radio(kContinueSample);
  kit::dialog_put_radio(kFirstParameter);
  if (!any_species_rotates()) kit::dialog_field_state(kRotationParameter, kit::kFieldDisabled);
  if (GAS_SPECIES.MAX_VIB_MODES == 0) kit::dialog_field_state(kVibrationParameter, kit::kFieldDisabled);
  kit::dialog_put_track(kTimeStepTrack, 50);
  kit::dialog_put_check(kAdaptEntryBox, 0);
  kit::dialog_put_check(kVelocityBox, 0);
  kit::dialog_put_check(kMoleculeFileBox, 0);
  kit::dialog_show_modal(kDialogX, kDialogY, kContinueSample);

  Choices c;
  c.adapt_entry = kit::dialog_get_check(kAdaptEntryBox);
  MOLECULES.MOF_ACTIVE = kit::dialog_get_check(kMoleculeFileBox);
  r.VELDIS_CELL = kit::dialog_get_check(kVelocityBox);
  c.sample = kit::dialog_get_radio(kContinueSample);
  c.density_factor = kit::dialog_get_real(kDensityFactor);
  c.molecule_factor = kit::dialog_get_real(kMoleculeFactor);
  r.IDTM = kit::dialog_get_track(kTimeStepTrack);
  r.NONEQ_PARAMETER = kit::dialog_get_radio(kFirstParameter);
  kit::dialog_unload();
  return c;
}

// A density of 0 or below means no gas, a molecule-number factor of 0 or below no molecules (and
// FNUM divided by it): neither can go on, nor can a factor that is no finite number.
bool factors_acceptable(const Choices& c) {
  return std::isfinite(c.density_factor) && std::isfinite(c.molecule_factor) && c.density_factor > 0.0f &&
         c.molecule_factor > 0.0f;
}

// Dialog 203 until its point lies in a sampling cell (inside the flow rectangle) and it asks for at least one velocity;
// then VELDIS.TXT is opened and the log says where the velocities are sampled.
void set_up_velocity_sampling() {
  RunState& r = RUN_STATE;
  const float sf = DATA_SET.SCALE_FACTOR;
  do {
    kit::dialog_load(kVelocityPoint);
    kit::dialog_select(kVelocityPoint);
    kit::dialog_show_modal(kDialogX, kDialogY, kPointX);
    const float x = kit::dialog_get_real(kPointX) * sf;
    const float y = kit::dialog_get_real(kPointY) * sf;
    r.VELDIS_SAMPLE_SIZE = kit::dialog_get_int(kSampleSize);
    kit::dialog_unload();
    r.VELDIS_CELL = veldis_cell_at(x, y);
  } while (r.VELDIS_CELL < 1 || r.VELDIS_CELL > CELLS.NCELLS || r.VELDIS_SAMPLE_SIZE < 1);
  start_velocity_sampling();
}

}  // namespace

void RUN_OPTIONS() {
  Choices c = ask_options();
  while (!factors_acceptable(c)) {
    kit::message_box(kit::kOk, kit::kExclamationIcon, 0, "Both factors must be greater than 0", "Restart Options");
    c = ask_options();
  }

  if (MOLECULES.MOF_ACTIVE == 1) MOL_FILE_OUTPUT_OPEN();
  if (RUN_STATE.VELDIS_CELL == 1) set_up_velocity_sampling();
  // The entry boundaries follow the sample of the earlier run, before a new sample may replace it.
  if (c.adapt_entry == 1) adapt_entry_boundaries();
  if (c.sample == 2) RESET_SAMPLES();
  // A new sample starts with the molecules the factors leave.
  apply_density_and_molecule_factors(c.density_factor, c.molecule_factor);
}
