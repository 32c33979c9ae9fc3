// The forces on a surface that a run gives, against each other and against theory. The program
// sums the momentum that every molecule hitting the surface gives it over the sample; the force
// display and the interval flow log WLnnnn.TXT divide those sums by the sample's time. The surface
// summary (examples/surface_summary.awk) integrates the pressure and shear of each interval of a
// surface file over the interval; in a plane flow past a fixed wall the two are the same sums
// taken in another order, so they agree to the five digits of the file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "kit/dialogs.hpp"
#include "output/display/force_display.hpp"
#include "tests/data/case_text.hpp"
#include "tests/run/kybo_process.hpp"
#include "tests/run/kybo_session.hpp"
#include "tests/support/example_script.hpp"
#include "tests/support/sanitizers.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/text_lines.hpp"

namespace {

// The drag of the first surface that the interval flow log gives, in N per metre of span; NaN
// when the log has none.
double logged_drag(const std::string& log) {
  for (const std::string& line : text_lines(log)) {
    double drag = 0.0;
    if (std::sscanf(line.c_str(), " Drag %lf N", &drag) == 1) return drag;
  }
  return std::nan("");
}

// A new run of the data set in KYBOD.DAT as an unsteady flow with the ".DAT" files on, so that
// each output interval writes its flow log WLnnnn.TXT and surface file ASnnnn.DAT.
std::string unsteady_run(int looks) {
  return "dialog 116\nradio 1073\ndialog 102\nradio 1023\nauto\nmodeless 122\nradio 1073\ndialog 199\nclose " +
         std::to_string(looks) + "\n";
}

// The half cylinder of demonstration case 9 in 12 intervals, as an unsteady flow, so that every
// output interval writes its own surface file ASnnnn.DAT and its flow log with the forces of the
// same sample (".DAT" in the graphics-output dialog 122).
TEST(SurfaceForces, TheSummaryOfASurfaceFileGivesTheDragTheProgramSums) {
  TempWorkDir dir;
  write_file("KYBOD.DAT", with(kSmallCylinderCase, "steady", "0 steady"));
  ASSERT_EQ(run_program_file(unsteady_run(150)), 0) << read_file("error.txt");
  int intervals = 0;
  for (const char* n : {"0001", "0002", "0003"}) {
    const std::string surface = std::string("AS") + n + ".DAT", log = std::string("WL") + n + ".TXT";
    if (!std::filesystem::exists(surface)) break;
    ++intervals;
    const double drag = logged_drag(read_file(log));
    ASSERT_TRUE(drag > 1.0) << log << " holds no drag";
    const ScriptRun run = run_example_script("surface_summary.awk", surface);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 3u) << surface;
    double fx = 0.0, fy = 0.0;
    ASSERT_TRUE(summary_forces(run.lines[1], fx, fy)) << run.lines[1];
    EXPECT_NEAR(fx, drag, 1.0e-3 * drag) << surface;
  }
  EXPECT_GE(intervals, 2);
}

// Runs in-process whose time-step phases wrap the system's, so that the test sees the surface
// force sums and the force display step by step.
TimeStepPhases g_system;

struct Seen {
  double moved_time = -1.0;        // TIME at the end of the last move: the time the force sums hold
  bool sample_begun = false;       // the sums hold a step of the current sample
  bool began_with_sample = false;  // they did at the run's first phase
  int compared = 0, kept = 0;      // display values checked against the sums; checked as kept
  std::vector<std::string> faults;
  std::vector<SurfaceForces> output_forces;  // surface 1 as each output interval found it
  std::vector<float> output_shown;           // the drag the display showed at that step
};
Seen g_seen;

// The drag that the force dialog of a plane flow with a plane of symmetry, in SI units, shows;
// NaN while it shows none.
float shown_drag() {
  kit::dialog_select(159);
  return kit::dialog_field_holds_number(1007) ? kit::dialog_get_real(1007) : std::nanf("");
}

// The display shows the x force of surface 1 (the drag of a stream along x or at rest): the
// x momentum that the sums hold over the time they hold, or, while they hold no step of the
// sample, what it showed `before`.
void check_display(const char* where, float before) {
  const float shown = shown_drag();
  const double step = RUN_STATE.TIME / DATA_SET.SCALE_FACTOR;
  if (!g_seen.sample_begun) {
    ++g_seen.kept;
    if (!(shown == before || (std::isnan(shown) && std::isnan(before))))
      g_seen.faults.push_back(std::string(where) + " at " + std::to_string(step) + ": " + std::to_string(shown) +
                              " shown for a sample not begun, " + std::to_string(before) + " before");
    return;
  }
  const double span = g_seen.moved_time - static_cast<double>(SAMPLES.SAMPLE_START_TIME);
  const double fx = MOLECULES.FNUM * DATA_SET.SCALE_FACTOR * SAMPLES.SURFACE_FORCE_SAMPLE(1, 1, 1) / span;
  ++g_seen.compared;
  if (!(std::fabs(shown - fx) <= 1.0e-3 * std::fabs(fx) + 1.0e-6))  // the dialog's four digits
    g_seen.faults.push_back(std::string(where) + " at " + std::to_string(step) + ": " + std::to_string(shown) +
                            " shown, the sums give " + std::to_string(fx));
}

// At the first phase of the run: the time the sums hold, TIME before the first step (a step has
// begun at the poll), and whether they hold a sample (a continued run's restart set may).
void note_start(bool in_step) {
  if (g_seen.moved_time >= 0.0) return;
  g_seen.moved_time = RUN_STATE.TIME - (in_step ? static_cast<double>(RUN_STATE.DTM) : 0.0);
  g_seen.sample_begun = g_seen.began_with_sample = SAMPLES.SAMPLE_COUNT > 0;
}

// At the poll, before the step's move: the display as it stands, then redrawn as a redraw
// request or a change of surface or units redraws it.
void poll_and_redraw() {
  note_start(true);
  const float standing = shown_drag();
  check_display("standing at the poll", standing);
  g_system.poll();
  SHOW_FORCES();
  check_display("redrawn at the poll", standing);
}
void move_and_note() {
  g_system.move();
  g_seen.moved_time = RUN_STATE.TIME;
  g_seen.sample_begun = true;
}
void show_and_check() {
  note_start(false);  // a continued run shows its restart set's sample before its first step
  const float before = shown_drag();
  g_system.show_forces();
  check_display("after the move", before);
}
void output_and_note() {
  SurfaceForces f;
  if (!surface_forces(1, f)) f.fx = f.drag = std::nanf("");
  g_seen.output_forces.push_back(f);
  g_seen.output_shown.push_back(shown_drag());
  g_system.output();
  if (SAMPLES.SAMPLE_COUNT == 0) g_seen.sample_begun = false;  // the output interval reset the sample
}
TimeStepPhases g_wrapped;

class ForcesInARun : public KyboSession {
 protected:
  // KYBO answered by `script`, its time-step loop with the wrapped phases.
  int run_wrapped(const std::string& script) {
    reset_process_state(false);
    g_seen = Seen();
    g_system = system_phases();
    g_wrapped = g_system;
    g_wrapped.poll = poll_and_redraw;
    g_wrapped.move = move_and_note;
    g_wrapped.show_forces = show_and_check;
    g_wrapped.output = output_and_note;
    kit::load_script_text(script, "test script");
    return run_program([] { return main_program_with(g_wrapped); });
  }
  // The drag of the first surface that flow log k gives.
  double log_drag(size_t k) {
    char name[16];
    std::snprintf(name, sizeof name, "WL%04zu.TXT", k);
    return logged_drag(file(name));
  }
};

// In a gas at rest the flow log gave every surface a drag of 0 once the force display had raised
// FVEL to its floor: it turned the forces along a stream of no velocity. A wall across a channel
// of argon at rest is pushed by the gas pressure alone. Every flow log gives the force that the
// program's own sums hold (surface_forces, Fx unturned), as the display does; the surface summary
// of the same sample agrees to the five digits of its file, the wall being flat; and on average
// the force is the pressure n k T times the wall's height, 0.2589 N/m.
TEST_F(ForcesInARun, AWallInAGasAtRestHasTheForceOfThePressure) {
  write_file("KYBOD.DAT", kWallInGasAtRestCase);
  ASSERT_EQ(run_wrapped(unsteady_run(kSanitizedBuild ? 200 : 400)), 0) << file("DIAG.TXT");
  const size_t intervals = g_seen.output_forces.size();
  ASSERT_GE(intervals, kSanitizedBuild ? 10u : 25u);
  std::vector<double> drags;
  for (size_t k = 1; k <= intervals; ++k) {
    SCOPED_TRACE(testing::Message() << "output interval " << k);
    const SurfaceForces& f = g_seen.output_forces[k - 1];
    const double drag = log_drag(k);
    EXPECT_GT(drag, 0.0);
    EXPECT_EQ(f.drag, f.fx);
    EXPECT_NEAR(drag, f.fx, 1.0e-6 * std::fabs(f.fx));  // written to 7 digits
    char surface[16];
    std::snprintf(surface, sizeof surface, "AS%04zu.DAT", k);
    const ScriptRun run = run_example_script("surface_summary.awk", surface);
    ASSERT_EQ(run.lines.size(), 3u) << run.err;
    double fx = 0.0, fy = 0.0;
    ASSERT_TRUE(summary_forces(run.lines[1], fx, fy)) << run.lines[1];
    EXPECT_NEAR(fx, drag, 1.0e-3 * drag);
    drags.push_back(drag);
  }
  // n k T h with the stream's n and T; the bound is four standard errors of the mean of the
  // intervals' forces, each over its own stretch of time.
  const double expected = 1.25e21 * 1.380649e-23 * 300.0 * 0.05;
  const double n = static_cast<double>(drags.size());
  const double mean = std::accumulate(drags.begin(), drags.end(), 0.0) / n;
  double var = 0.0;
  for (double d : drags) var += (d - mean) * (d - mean) / (n - 1.0);
  EXPECT_NEAR(mean, expected, 4.0 * std::sqrt(var / n)) << "mean of " << n << " intervals";
  EXPECT_TRUE(g_seen.faults.empty()) << g_seen.faults.front();
  EXPECT_GT(g_seen.compared, 100);
}

// The display updated before the step's move divided the momentum of n - 1 steps by the time of
// n steps: at an output step it showed 49/50 of the flow log's drag, and at each new sample 0,
// then 1/2, 2/3 ... of the force. Now, in every step of a short unsteady run (a new sample at each
// output interval), it shows the force of the momentum its sums hold over the time they hold, as
// it stands at the poll and redrawn there before the move; while they hold no step of the new
// sample it keeps what it showed; and at each output step it gives the drag of the flow log.
TEST_F(ForcesInARun, TheDisplayShowsTheForceOfTheStepsItsSumsHold) {
  write_file("KYBOD.DAT", with(kSmallCylinderCase, "steady", "0 steady"));
  ASSERT_EQ(run_wrapped(unsteady_run(400)), 0) << file("DIAG.TXT");
  const size_t intervals = g_seen.output_shown.size();
  ASSERT_GE(intervals, 4u);
  for (size_t k = 1; k <= intervals; ++k) {
    const double drag = log_drag(k);
    EXPECT_GT(drag, 1.0) << k;
    EXPECT_NEAR(g_seen.output_shown[k - 1], drag, 1.0e-3 * drag) << "output interval " << k;
  }
  EXPECT_TRUE(g_seen.faults.empty()) << g_seen.faults.front();
  EXPECT_GT(g_seen.compared, 500);
  EXPECT_GE(g_seen.kept, static_cast<int>(2 * intervals));  // at the poll after each new sample
}

// A continued run shows its restart set's sample at once: the force dialog holds that sample's
// force before the first step.
TEST_F(ForcesInARun, AContinuedRunShowsTheForceOfItsRestartSetsSample) {
  write_file("KYBOD.DAT", kSmallCylinderCase);
  ASSERT_EQ(run_kybo("dialog 116\nradio 1073\ndialog 102\nradio 1023\nauto\ndialog 199\nclose 1200\n", 1280, false), 0);
  ASSERT_GE(RUN_STATE.OUTPUT_INTERVAL_COUNT, 1);
  ASSERT_EQ(run_wrapped("dialog 116\nradio 1069\ndialog 167\nclose 3\n"), 0) << file("DIAG.TXT");
  EXPECT_TRUE(g_seen.began_with_sample);  // the steady sample goes on across output intervals
  EXPECT_TRUE(g_seen.faults.empty()) << g_seen.faults.front();
  EXPECT_GE(g_seen.compared, 4);
}

}  // namespace
