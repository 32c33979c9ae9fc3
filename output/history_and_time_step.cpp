/*
 * Closes an output interval: it appends one history line, recomputes the cell and overall time
 * steps, and sets the next output and sample times along with the sample resets. update_time_steps
 * reads CELL_OK and the collision times, velocities and temperatures in SAMPLES.CELL_PROPS, so it
 * must run after the flowfield properties are derived. close_sample_interval comes last because
 * its resets clear the sums those properties came from.
 */
#include "output/history_and_time_step.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/diag_log.hpp"
#include "common/edit_format.hpp"
#include "common/text_file.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "core/sampling.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "data/surface_data.hpp"
#include "geometry/cells.hpp"
#include "kit/dialogs.hpp"
#include "output/display/control_dialogs.hpp"
#include "output/display/flowfield_display.hpp"
#include "output/display/history_display.hpp"
#include "output/display/surface_plot.hpp"
#include "output/flow_properties.hpp"
#include "resources/dialog_names.hpp"

void append_history_line(double total_mass) {
  const RunState& r = RUN_STATE;
  std::string line = format_iw(r.OUTPUT_INTERVAL_COUNT, 9);
  line += format_e14_5(r.TIME / DATA_SET.SCALE_FACTOR);
  line += format_iw(MOLECULES.NM, 9);
  line += format_e14_5(total_mass);
  line += format_e14_5(total_mass / r.INITIAL_TOTAL_DENSITY);
  TextFile file;
  // The file is opened in append mode on each call, so earlier intervals' lines stay in place.
  file.open_or_stop("FHIST.TXT", TextFile::Mode::append);
  file.write_line(line);
  // An incomplete write is only detected at close, and it is reported with the system's reason.
  if (!file.close())
    diag_output_failure("HISTORY FILE FHIST.TXT COULD NOT BE WRITTEN COMPLETELY: ", system_reason(file.error()));
}

float time_step_factor(int32_t idtm) {
  // With IDTM 60 this gives 1 + 1.5·40/100 = 1.6. IDTM 100 gives 1, and lower settings give larger
  // steps.
  if (!RUN_STATE.console_program()) return 1.0f + 1.5f * static_cast<float>(100 - idtm) / 100.0f;
  switch (idtm) {
    case 2:
      return 1.4f;
    case 3:
      return 1.8f;
    case 4:
      return 2.4f;
    case 5:
      return 3.0f;
    default:
      return 1.0f;
  }
}

void update_time_steps(const OutputWork& w) {
  RunState& r = RUN_STATE;
  Cells& c = CELLS;
  const DataSet& d = DATA_SET;
  const Samples& s = SAMPLES;

  const float dtm_old = r.DTM;
  // The step is doubled first, so it still grows when no cell qualifies; otherwise the average of
  // the cell steps replaces it.
  r.DTM = 2.0f * dtm_old;

  const int32_t nccells = c.NCCELLS;
  const int32_t ncells = c.NCELLS;
  const float sf = d.SCALE_FACTOR;
  const float moves_per_collision = 2.0f * static_cast<float>(d.MOVES_PER_COLLISION_TIME);
  const float transit_moves = 2.0f * static_cast<float>(d.MOVES_PER_TRANSIT_TIME);
  const float mass1 = GAS_SPECIES.SPECIES_PROPS(SPECIES_MASS, 1);
  // Once the collisions outnumber both the molecules that entered and ten times those present,
  // the largest sigma c_r of every cell decays, so that a value from the start is forgotten.
  const bool decay = r.ENTRY_COUNT < r.COLLISION_COUNT && 10.0 * MOLECULES.NM < r.COLLISION_COUNT;

  int32_t counted = 0;
  double sum = 0.0;
  for (int32_t k = 1; k <= nccells; ++k) {
    const int32_t g = c.ICCELL(ICCELL_SAMPLING_CELL, k);
    if (g < 1 || g > ncells) continue;
    // The decay comes before the sample check, so cells without a good sample decay too.
    if (decay) c.CCELL(CCELL_MAX_SIGMA_CR, k) = 0.975f * c.CCELL(CCELL_MAX_SIGMA_CR, k);
    const float mct = s.CELL_PROPS(CP_COLL_TIME, g);
    // A skipped cell keeps its previous half step, but the clamp below still adjusts it.
    if (w.CELL_OK(g) != 1 || !(mct > 0.0f)) continue;
    const float dx = c.CELL(CELL_X_MAX, g) - c.CELL(CELL_X_MIN, g);
    const float dy = c.CELL(CELL_Y_MAX, g) - c.CELL(CELL_Y_MIN, g);
    const float vmp = std::sqrt(2.7612e-23f * s.CELL_PROPS(CP_TEMP, g) / mass1);
    // A zero speed gives an infinite (or undefined) candidate, which the comparison passes over.
    float step = mct * sf / moves_per_collision;
    for (float candidate :
         {std::fabs(dx / s.CELL_PROPS(CP_U, g)) / transit_moves, std::fabs(dy / s.CELL_PROPS(CP_V, g)) / transit_moves,
          std::fabs(dx / vmp) / transit_moves, std::fabs(dy / vmp) / transit_moves})
      if (candidate < step) step = candidate;
    c.CCELL(CCELL_HALF_STEP, k) = step;
    counted += 1;
    sum += step;
  }

  if (counted == 0) {
    // Nothing to measure the flow by: the step grows, within ten times the first step.
    const float cap = 10.0f * r.DTM_INITIAL;
    // A cap of zero or less leaves the doubled step unlimited.
    if (cap > 0.0f && r.DTM > cap) {
      r.DTM = cap;
      diag("DTM held at ten times the initial overall time step:", r.DTM / sf);
    }
    return;
  }

  const float a = static_cast<float>(sum / counted);
  // For example, a = 1e-6 with factor 1.6 gives DTM = 1e-7·2·1.6 = 3.2e-7.
  r.DTM = (a / 10.0f) * 2.0f * time_step_factor(r.IDTM);
  if (RUN_STATE.console_program())
    diag("Average time step", a / sf);
  else
    diag("Average time step", a / sf, " IDTM=", r.IDTM);
  diag("DTM changes  from", dtm_old / sf, " to", r.DTM / sf);

  // With those numbers the bounds are 1e-7, 1e-5 and 1.632e-7, so a half step of 1.2e-7 rises to
  // 1.632e-7. The floor is applied last.
  const float low = a / 10.0f, high = 10.0f * a, floor_step = 0.51f * r.DTM;
  for (int32_t k = 1; k <= nccells; ++k) {
    float& h = c.CCELL(CCELL_HALF_STEP, k);
    if (h < low) h = low;
    if (h > high) h = high;
    if (h < floor_step) h = floor_step;
  }
}

void close_sample_interval() {
  RunState& r = RUN_STATE;
  const DataSet& d = DATA_SET;
  r.NEXT_OUTPUT_TIME = static_cast<float>(r.TIME + r.OUTPUT_INTERVAL);
  r.NEXT_SAMPLE_TIME = r.NEXT_SAMPLE_TIME + r.SAMPLE_TIME_OFFSET;

  if (d.STEADY_FLOW == 1) {
    const float c = d.FLOW_GEOMETRY == 1 ? 12.0f : 8.0f;
    const int32_t nm = MOLECULES.NM;
    // The difference is taken in 64 bits before llabs. With 10000 molecules in a plane flow, the
    // allowed drift is 8·100 = 800, so a drift of 900 resets the sample.
    const float drift = static_cast<float>(std::llabs(int64_t{nm} - SAMPLES.SAMPLE_START_NM));
    if (drift > c * std::sqrt(static_cast<float>(nm))) {
      const char* const text = "Sample reset due to excessive molecule number change";
      if (RUN_STATE.console_program()) {
        diag(text);
      } else {
        kit::dialog_select(kProgressLogDialog);
        kit::dialog_put_string(dlg::progress_log::message, text);
      }
      RESET_SAMPLES();
    }
  }

  // The displays are redrawn before the final reset, so they show this interval's sample.
  if (!RUN_STATE.console_program()) {
    if (SURFACE_DATA.NUM_SURFACES >= 1) PLOT_SURFACE_PROPERTY();
    PLOT_MOLECULE_HISTORY();
    PLOT_FLOWFIELD();
  }

  if (d.STEADY_FLOW == 0 || r.TIME < r.STEADY_SAMPLING_START) RESET_SAMPLES();
}
