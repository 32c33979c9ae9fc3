// A new run through the initial flow: the log lines of the set-up in order, progress dialog 189,
// the molecules placed and indexed, the first sample started; an initially empty flow; a close
// request during the set-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "geometry/cells.hpp"
#include "tests/data/case_text.hpp"
#include "tests/run/kybo_session.hpp"

namespace {

using NewRunInitialFlow = KyboSession;

const std::string kCase9 = "dialog 116\nradio 1091\ndialog 141\nradio 1075\n";

// The index of the first line at or after `from` that starts with `text`, or the size.
size_t find_from(const std::vector<std::string>& lines, size_t from, const std::string& text) {
  while (from < lines.size() && lines[from].rfind(text, 0) != 0) ++from;
  return from;
}

TEST_F(NewRunInitialFlow, DemonstrationCaseNineSetsItsInitialFlow) {
  ASSERT_EQ(run_kybo(kCase9 + "auto\n" + kCloseAtLoop), 0);
  const std::vector<std::string> log = diag_lines();
  size_t at = 0;
  for (const char* line :
       {" VMPM =", " Approximate collision time in the stream is", " Approximate mean free path in the stream is",
        " Reference time set to", " The initial value of the overall time step is", " TOUTGAS",
        " The initial number of molecules is", " The initial total density is", " The output time interval is",
        " The sampling time interval is", " INITIAL STATE SET"}) {
    at = find_from(log, at, line);
    EXPECT_LT(at, log.size()) << "missing or out of order: " << line;
  }
  EXPECT_TRUE(reached_the_loop(log));

  const Molecules& m = MOLECULES;
  EXPECT_GT(m.NM, 100000);
  EXPECT_EQ(log[find_from(log, 0, " The initial number of molecules is")],
            FreeFormatLine("The initial number of molecules is", m.NM).lines()[0]);
  // Every molecule is listed in the block of its cell, and the first sample has begun.
  int64_t listed = 0;
  for (int32_t c = 1; c <= CELLS.NCCELLS; ++c) listed += CELLS.ICCELL(ICCELL_COUNT, c);
  EXPECT_EQ(listed, m.NM);
  EXPECT_EQ(SAMPLES.SAMPLE_COUNT, 0);
  EXPECT_EQ(SAMPLES.SAMPLE_START_NM, m.NM);
  EXPECT_EQ(SAMPLES.NM_HISTORY_INDEX, 2);
  EXPECT_EQ(SAMPLES.NM_HISTORY(2, 1), static_cast<float>(m.NM));
  EXPECT_GT(RUN_STATE.DTM, 0.0f);
  EXPECT_EQ(CELLS.CCELL(CCELL_HALF_STEP, 1), RUN_STATE.DTM / 2.0f);

  // Dialog 189 stands while the initial flow is set, its bar never advanced.
  EXPECT_EQ(calls_starting("dialog_load 189"), std::vector<std::string>{"dialog_load 189"});
  EXPECT_EQ(calls_starting("dialog_show_modeless 189"), std::vector<std::string>{"dialog_show_modeless 189 2 40 0"});
  EXPECT_EQ(calls_starting("dialog_put_string 189"),
            std::vector<std::string>{"dialog_put_string 189 1020 \"Setting the Initial Flow\""});
  EXPECT_EQ(calls_starting("dialog_put_progress 189"), std::vector<std::string>{"dialog_put_progress 189 1159 0"});
  EXPECT_EQ(calls_starting("dialog_unload 189"), std::vector<std::string>{"dialog_unload 189"});
}

// The initial flow looks at the window's messages nine times, the main program once more after
// it; a close request taken at the first of them ends the program before the gas constants.
TEST_F(NewRunInitialFlow, LooksNineTimesAndACloseRequestEndsTheSetUp) {
  ASSERT_EQ(run_kybo(kCase9 + "auto\n" + kCloseAtLoop), 0);
  const std::vector<std::string>& calls = kit::transcript();
  size_t shown = 0, loaded = 0;
  while (shown < calls.size() && calls[shown].rfind("dialog_show_modal 141", 0) != 0) ++shown;
  while (loaded < calls.size() && calls[loaded].rfind("dialog_load 189", 0) != 0) ++loaded;
  ASSERT_LT(loaded, calls.size());
  size_t complete = loaded;  // "Initialization Complete" ends the set-up
  while (complete < calls.size() && calls[complete].rfind("dialog_load 199", 0) != 0) ++complete;
  int before = 0, during = 0;
  for (size_t k = shown; k < complete; ++k)
    if (calls[k].rfind("look_message", 0) == 0) ++(k < loaded ? before : during);
  EXPECT_EQ(during, 10);

  ASSERT_EQ(run_kybo(kCase9 + "close " + std::to_string(before + 1) + "\nauto\n" + kCloseAtLoop), 0);
  const std::vector<std::string> log = diag_lines();
  EXPECT_TRUE(has_line_with(log, "FNUM has been set to"));
  EXPECT_FALSE(has_line_with(log, "VMPM ="));
  EXPECT_FALSE(has_line_with(log, "INITIAL STATE SET"));
}

// An initial vacuum: no molecules, a logged density of 0 raised to 1E-6 afterwards.
TEST_F(NewRunInitialFlow, AnInitiallyEmptyFlowStartsWithoutMolecules) {
  // The small case of the reader's tests, its surface a plate across the whole region.
  std::string text = with(kBaseCase, "initial_state", "2 initial_state");
  text = with(with(text, "start", "-20.0, 0.0 start"), "end", "20.0, 0.0 end");
  write_file("KYBOD.DAT", text);
  ASSERT_EQ(run_kybo("dialog 116\nradio 1073\ndialog 102\nradio 1023\nauto\n" + kCloseAtLoop), 0);
  const std::vector<std::string> log = diag_lines();
  EXPECT_TRUE(has_line_with(log, FreeFormatLine("The initial number of molecules is", int32_t{0}).lines()[0]));
  EXPECT_TRUE(has_line_with(log, " The initial total density is  0.0000000E+00"));
  EXPECT_EQ(MOLECULES.NM, 0);
  EXPECT_EQ(RUN_STATE.INITIAL_TOTAL_DENSITY, 1.0E-6f);
  EXPECT_TRUE(reached_the_loop(log));
}

}  // namespace
