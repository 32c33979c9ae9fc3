// The surface summary (examples/surface_summary.awk) against the program's own sums. The script
// integrates the pressure and shear of each interval of a surface file over the interval; the
// program sums the momentum that every molecule hitting the surface gives it (the force display's
// source, written to the interval flow log WLnnnn.TXT). In a plane flow past a fixed wall the two
// are the same sums taken in another order, so they agree to the five digits of the file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/data/case_text.hpp"
#include "tests/run/kybo_process.hpp"
#include "tests/support/example_script.hpp"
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

// The half cylinder of demonstration case 9 in 12 intervals, as an unsteady flow, so that every
// output interval writes its own surface file ASnnnn.DAT and its flow log with the forces of the
// same sample (".DAT" in the graphics-output dialog 122).
TEST(SurfaceForces, TheSummaryOfASurfaceFileGivesTheDragTheProgramSums) {
  TempWorkDir dir;
  write_file("KYBOD.DAT", with(kSmallCylinderCase, "steady", "0 steady"));
  ASSERT_EQ(run_program_file("dialog 116\nradio 1073\ndialog 102\nradio 1023\nauto\nmodeless 122\nradio 1073\n"
                             "dialog 199\nclose 150\n"),
            0)
      << read_file("error.txt");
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

}  // namespace
