// Every demonstration case through the console program: the case's data set run new and
// interrupted at the end of the step of its first flowfield sample, then continued with its
// sample ("1", "0") and interrupted once it has sampled the flow twice. Both runs end with status
// 0; the continued run starts a step after the time of the set that stood, and writes no NaN or
// Infinity into any file. A gas that rotates without vibrating once came back from the set
// without its table of vibrational modes and died at the first sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "common/console_io.hpp"
#include "common/diag_log.hpp"
#include "common/records.hpp"
#include "common/stop.hpp"
#include "console/console_main.hpp"
#include "console/console_restart.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "tests/support/demo_sets.hpp"
#include "tests/support/program_variant.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

ConsoleRunLimits g_limits;

class EveryConsoleStart : public ::testing::TestWithParam<DemoSet> {
 protected:
  void TearDown() override {
    set_console_streams(nullptr, nullptr);
    reset_all_records();
  }

  // The program started afresh in the working directory with these answers, interrupted at the
  // end of the step of its flowfield sample `sample`; its console lines.
  int run(const std::string& answers, int32_t sample, std::vector<std::string>& lines) {
    reset_all_records();
    set_console_program(true);
    std::istringstream in(answers);
    std::ostringstream out;
    set_console_streams(&in, &out);
    diag_log().use_console();
    g_limits = ConsoleRunLimits{};
    g_limits.interrupt_at_sample = sample;
    const int status = run_program([] {
      CONSOLE_MAIN(g_limits);
      return 0;
    });
    set_console_streams(nullptr, nullptr);
    lines.clear();
    std::istringstream text(out.str());
    for (std::string l; std::getline(text, l);) lines.push_back(l);
    return status;
  }

  TempWorkDir dir_;
};

size_t count_starting(const std::vector<std::string>& lines, const std::string& text) {
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(text, 0) == 0; });
}

TEST_P(EveryConsoleStart, AnInterruptedRunContinues) {
  write_file("KYBOD.DAT", demo_set_text(GetParam()));
  std::vector<std::string> lines;
  ASSERT_EQ(run("3\n", 1, lines), 0);
  ASSERT_EQ(count_starting(lines, " THE RUN WAS INTERRUPTED AFTER ITS TIME STEP"), 1u);

  // The set that stands, as the next start reads it.
  reset_all_records();
  set_console_program(true);
  try {
    READ_CONSOLE_RESTART();
  } catch (const ProgramStop& stop) {
    FAIL() << stop.reason();
  }
  const double next_time = (RUN_STATE.TIME + RUN_STATE.DTM) / DATA_SET.SCALE_FACTOR;
  ASSERT_GT(MOLECULES.NM, 0);

  ASSERT_EQ(run("1\n0\n", 2, lines), 0);
  const auto first_step =
      std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind(" Time:-", 0) == 0; });
  ASSERT_NE(first_step, lines.end());
  EXPECT_FLOAT_EQ(std::stof(first_step->substr(7)), static_cast<float>(next_time));
  EXPECT_GE(std::count_if(first_step, lines.end(),
                          [](const std::string& l) { return l.find("Mols. at sample") != std::string::npos; }),
            2);
  EXPECT_EQ(count_starting(lines, " THE RUN WAS INTERRUPTED AFTER ITS TIME STEP"), 1u);
  EXPECT_EQ(file_with_a_non_number(), "");
  for (const std::string& l : lines)
    EXPECT_TRUE(l.find("NaN") == std::string::npos && l.find("Infinity") == std::string::npos) << l;
}

INSTANTIATE_TEST_SUITE_P(DemonstrationCases, EveryConsoleStart, ::testing::ValuesIn(demo_sets_of_this_build()),
                         [](const ::testing::TestParamInfo<DemoSet>& p) { return demo_set_name(p.param); });

}  // namespace
