// A short run of demonstration case 9 (argon at Mach 10 past a cylinder, diffuse isothermal
// wall, entry lines): through the set-up and the time-step loop until the user closes the
// window. Every output interval writes the result files, the history line and a new restart
// set; the close leaves the last complete set on disk and no temporary file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/run/kybo_session.hpp"
#include "tests/support/sanitizers.hpp"

namespace {

using ShortRun = KyboSession;

TEST_F(ShortRun, DemonstrationCaseNineRunsUntilTheWindowIsClosed) {
  const int steps = kSanitizedBuild ? 140 : 180;  // the first output interval comes at step 130
  ASSERT_EQ(run_kybo("dialog 116\nradio 1091\ndialog 141\nradio 1075\nauto\n" + kTecplotOn + "dialog 199\nclose " +
                         std::to_string(steps) + "\n",
                     1280, false),
            0);
  const std::vector<std::string> log = diag_lines();
  int intervals = 0, steps_logged = 0;
  for (const std::string& l : log) {
    intervals += l.rfind(" Generating files for output interval", 0) == 0;
    steps_logged += l.rfind(" TIME", 0) == 0;
  }
  EXPECT_EQ(steps_logged, steps);
  ASSERT_GE(intervals, 1);
  // One history line per output interval after the header.
  EXPECT_EQ(text_lines(file("FHIST.TXT")).size(), static_cast<size_t>(intervals) + 1);
  // The flowfield and the cylinder's surface (one zone).
  EXPECT_EQ(file("KYBFF.DAT").rfind("VARIABLES = \"X\",\"Y\",\"ND\"", 0), 0u);
  const std::string surface = file("KYBSU.DAT");
  EXPECT_NE(surface.find("\"S\",\"X\",\"Y\",\"NF\",\"PR\""), std::string::npos);
  EXPECT_NE(surface.find("ZONE I="), std::string::npos);
  // The restart set of the last output interval stands whole.
  for (const char* name : {"KYBOP.RES", "PP.SCR", "PV.SCR", "KYBOM4.RES", "KYBOV2.RES"})
    EXPECT_TRUE(exists(name)) << name;
  for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
    EXPECT_NE(e.path().extension(), ".TMP") << e.path();
  EXPECT_FALSE(has_line_with(log, "RESTART FILE NOT WRITTEN"));
  // The wall was hit: molecules reflected.
  EXPECT_GT(RUN_STATE.REFLECTION_COUNT, 1000.0);
}

}  // namespace
