#include "output/output_interval.hpp"

#include "common/diag_log.hpp"
#include "core/run_state.hpp"
#include "core/surface_interaction.hpp"
#include "output/display/run_display.hpp"
#include "output/display_state.hpp"
#include "output/flow_log.hpp"
#include "output/flow_properties.hpp"
#include "output/history_and_time_step.hpp"
#include "output/surface_properties.hpp"
#include "output/tecplot_files.hpp"

void OUTPUT_INTERVAL_RESULTS() {
  RunState& r = RUN_STATE;
  const DisplayState& ds = DISPLAY_STATE;
  const bool console = RUN_STATE.console_program();

  r.OUTPUT_INTERVAL_COUNT += 1;
  diag("Generating files for output interval", r.OUTPUT_INTERVAL_COUNT);

  solid_group_temperatures();
  // The flow log and the images come before this interval's properties are derived: they
  // report and show the previous interval.
  if (!console && ds.DAT_OUTPUT_ENABLED == 2 && ds.AUTO_OUTPUT_MODE >= 2) WRITE_INTERVAL_FLOW_LOG();
  if (!console && ds.DAT_OUTPUT_ENABLED == 2 && (ds.AUTO_OUTPUT_MODE == 2 || ds.AUTO_OUTPUT_MODE == 4))
    save_interval_images();

  ResultFile surface;
  open_surface_file(surface);
  surface_properties(surface);

  OutputWork w;
  allocate_output_work(w);
  derive_cell_properties(w);
  r.AVERAGE_MCS_MFP = average_mcs_mfp(w);
  if (!console) diag("Average mcs/mfp ratio =", r.AVERAGE_MCS_MFP);
  if (r.NONEQ_PARAMETER == 5) chapman_enskog_parameter();
  if (!console) append_history_line(w.total_mass);
  r.MAX_MCS_MFP = max_mcs_mfp();

  // No word of success after a file that could not be written.
  if (write_flowfield_files(w, surface)) diag("Output files written");
  log_held_surface_molecules();

  update_time_steps(w);
  close_sample_interval();
}
