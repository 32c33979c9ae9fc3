#include "run/time_step_loop.hpp"

#include "common/diag_log.hpp"
#include "common/interrupt.hpp"
#include "core/collision_step.hpp"
#include "core/entry.hpp"
#include "core/molecule_index.hpp"
#include "core/molecules.hpp"
#include "core/move.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "core/sampling.hpp"
#include "data/case_records.hpp"
#include "kit/dialogs.hpp"
#include "kit/graphics.hpp"
#include "output/display/control_dialogs.hpp"
#include "output/display/flowfield_display.hpp"
#include "output/display/force_display.hpp"
#include "output/display/history_display.hpp"
#include "output/display/run_display.hpp"
#include "output/display/surface_plot.hpp"
#include "output/display_state.hpp"
#include "output/output_interval.hpp"
#include "output/run_events.hpp"
#include "resources/dialog_names.hpp"
#include "run/main_program.hpp"
#include "run/quality_advice.hpp"
#include "run/restart_writer.hpp"

namespace {

void phase(const char* name) {
  kit::dialog_select(kProgressLogDialog);
  kit::dialog_put_string(dlg::progress_log::phase, name);
}

// The progress log's fields, in the order of writing.
void refresh_progress_log() {
  const RunState& r = RUN_STATE;
  const Samples& s = SAMPLES;
  const float sf = DATA_SET.SCALE_FACTOR;
  kit::dialog_select(kProgressLogDialog);
  kit::dialog_put_real(dlg::progress_log::time, static_cast<float>(r.TIME) / sf, "(G13.7)");
  kit::dialog_put_real(dlg::progress_log::sample_start_time, s.SAMPLE_START_TIME / sf, "(G11.5)");
  kit::dialog_put_int(dlg::progress_log::molecules, MOLECULES.NM);
  kit::dialog_put_int(dlg::progress_log::sample_start_molecules, s.SAMPLE_START_NM);
  kit::dialog_put_double(dlg::progress_log::moves, r.MOVE_COUNT, "(F13.0)");
  kit::dialog_put_double(dlg::progress_log::collisions, r.COLLISION_COUNT, "(F12.0)");
  kit::dialog_put_double(dlg::progress_log::reflections, r.REFLECTION_COUNT, "(F10.0)");
  kit::dialog_put_double(dlg::progress_log::entries, r.ENTRY_COUNT, "(F10.0)");
  const ReactionTables& t = REACTION_TABLES;
  if (t.NUM_REACTIONS > 0) {
    const int32_t shown = DISPLAY_STATE.REACTION_SHOWN;
    const double count = shown >= 1 && shown <= s.REACTION_COUNT.upper() ? s.REACTION_COUNT(shown) : 0.0;
    kit::dialog_put_double(dlg::progress_log::reactions, count, "(F7.0)");
  }
  kit::dialog_put_int(dlg::progress_log::roundoffs, r.ROUNDOFF_COUNT);
  kit::dialog_put_real(dlg::progress_log::max_mcs_mfp, r.MAX_MCS_MFP, "(G10.3)");
  kit::dialog_put_int(dlg::progress_log::samples, s.SAMPLE_COUNT);
}

void log_delay_buffer() {
  RunState& r = RUN_STATE;
  diag("Number leaving buffer during output interval =", r.BUFFER_LEAVE_COUNT);
  // With no molecule through the buffer the average has nothing to average: 0.
  const float average = r.BUFFER_LEAVE_COUNT > 0
                            ? r.BUFFER_TIME_SUM / static_cast<float>(r.BUFFER_LEAVE_COUNT) / DATA_SET.SCALE_FACTOR
                            : 0.0f;
  diag("Average time in delay buffer =", average);
  r.BUFFER_TIME_SUM = 0.0f;
  r.BUFFER_LEAVE_COUNT = 0;
}

bool write_restart_set(int32_t flag) { return WRITE_RESTART(flag); }

}  // namespace

TimeStepPhases system_phases() {
  return {POLL_RUN_EVENTS, SHOW_FORCES, MOLECULES_ENTER, RESET_CONT_INDEX,        MOVE_MOLECULES,   INDEX_ALL,
          COLLISIONS,      SAMPLE_FLOW, CHECK_INDEX,     OUTPUT_INTERVAL_RESULTS, write_restart_set};
}

int32_t subcell_switch(int32_t option, int32_t flow_geometry, int32_t radial_weighting) {
  if (option == 0) return 1;
  if (option == 2) return flow_geometry == 1 && radial_weighting == 1 ? 0 : 1;
  return 0;
}

void time_step_loop(MainProgramLocals& locals, bool continued, const TimeStepPhases& p) {
  RunState& r = RUN_STATE;
  const DataSet& d = DATA_SET;
  Molecules& m = MOLECULES;

  kit::select_window(0);
  kit::clear_window();
  kit::set_colour(255);
  SETUP_RUN_DISPLAY();
  // A continued run shows the displays of its restart set's sample at once, its forces too.
  if (continued && !RUN_STATE.console_program()) {
    if (SURFACE_DATA.NUM_SURFACES > 0) {
      p.show_forces();
      PLOT_SURFACE_PROPERTY();
    }
    PLOT_MOLECULE_HISTORY();
    PLOT_FLOWFIELD();
  }
  int32_t steps_since_sample = 0;
  int32_t samples_since_output = 0;
  r.NEAREST_NEIGHBOR_ACTIVE = subcell_switch(d.NEAREST_NEIGHBOR_OPTION, d.FLOW_GEOMETRY, d.RADIAL_WEIGHTING);
  diag(r.NEAREST_NEIGHBOR_ACTIVE == 1 ? "Sub-cells Implemented" : "No Sub-cells");
  if (d.RADIAL_WEIGHTING == 1) {
    r.BUFFER_TIME_SUM = 0.0f;
    r.BUFFER_LEAVE_COUNT = 0;
  }

  // From here an interrupt lets the step finish; the run then ends with its files whole.
  defer_interrupts();
  while (r.TIME < static_cast<double>(r.TIME_LIMIT)) {
    // The end of the step before (or of the run start): its lines go to DIAG.TXT now, so that a
    // run that dies from a fault or a SIGKILL leaves its log whole to within one step of where it
    // died. One write of a few lines per step: bench_log_flush measures its cost.
    diag_log().flush();
    if (interrupt_requested()) {
      end_deferral();
      stop_after_interrupt(locals.restart_set);
    }
    // The surface force sums hold the time before the step until its move has added the
    // step's impulse: a force display drawn at the poll divides by that time.
    SAMPLES.SURFACE_FORCE_TIME = r.TIME;
    r.TIME += static_cast<double>(r.DTM);
    diag("TIME", r.TIME / static_cast<double>(d.SCALE_FACTOR), " NM", m.NM, " NMB", m.NMB);
    p.poll();
    refresh_progress_log();
    quality_message_stage(locals);

    phase("Enter");
    const int32_t nm_before = m.NM;
    p.enter();
    if (d.CONTINUOUS_INDEXING == 1 && nm_before == 0) p.reset_cont_index();

    phase("Move");
    p.move();
    SAMPLES.SURFACE_FORCE_TIME.reset();
    ++steps_since_sample;
    // The forces of the sums and the time that now include this step: at an output interval
    // the same figures as the interval's flow log.
    if (SURFACE_DATA.NUM_SURFACES > 0) p.show_forces();
    if (m.NM > 1000000) p.poll();

    if (d.CONTINUOUS_INDEXING == 0) {
      phase("Index");
      p.index();
    }

    phase("Collisions");
    p.collide();
    if (m.NM > 1000000) p.poll();

    if (!(r.TIME > static_cast<double>(r.NEXT_SAMPLE_TIME) || (d.STEADY_FLOW == 1 && steps_since_sample > 10)))
      continue;
    phase("Sample");
    p.sample();
    ++samples_since_output;
    steps_since_sample = 0;

    if (!(r.TIME > static_cast<double>(r.NEXT_OUTPUT_TIME) || (d.STEADY_FLOW == 1 && samples_since_output > 50)))
      continue;
    samples_since_output = 0;
    if (d.CONTINUOUS_INDEXING == 1) p.check_index();
    phase("Output");
    p.output();
    phase("Restart Files");
    if (p.write_restart(1))
      locals.restart_set = r.OUTPUT_INTERVAL_COUNT;
    else
      diag("RESTART FILE NOT WRITTEN");
    if (d.RADIAL_WEIGHTING == 1) log_delay_buffer();
  }
  end_deferral();
  if (interrupt_requested()) stop_after_interrupt(locals.restart_set);
}
