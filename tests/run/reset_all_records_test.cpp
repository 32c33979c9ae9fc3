// One reset brings the whole process back to its first state: after a new run's set-up of a
// demonstration case, every record that the set-up filled equals a freshly constructed one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/random.hpp"
#include "common/records.hpp"
#include "kit/session.hpp"
#include "tests/data/case_text.hpp"
#include "tests/run/kybo_session.hpp"
#include "tests/support/sanitizers.hpp"

namespace {

using ResetAllRecords = KyboSession;

TEST_F(ResetAllRecords, LeavesEveryRecordAsInAFreshProcess) {
  const std::vector<std::string> names = registered_records();
  for (const char* name :
       {"DATA_SET", "GAS_SPECIES", "REACTION_TABLES", "SURFACE_DATA", "GEOMETRY", "CELLS", "MOLECULES", "SAMPLES",
        "RUN_STATE", "DISPLAY_STATE", "window kit", "diagnostic log", "random generator"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " is not registered";

  reset_all_records();
  const float first_draw = RF();
  ASSERT_EQ(run_kybo("dialog 116\nradio 1091\ndialog 141\nradio 1075\nauto\n" + kCloseAtLoop, 1280, false), 0);
  // The set-up of case 9 fills the case, the geometry, the cells, the molecule capacity and the
  // sample sums, and draws random numbers for its cell maps.
  const std::vector<std::string> filled = records_not_fresh();
  for (const char* name : {"DATA_SET", "GAS_SPECIES", "SURFACE_DATA", "GEOMETRY", "CELLS", "MOLECULES", "SAMPLES"})
    EXPECT_NE(std::find(filled.begin(), filled.end(), name), filled.end()) << name << " was not filled";

  reset_all_records();
  EXPECT_EQ(records_not_fresh(), std::vector<std::string>{});
  EXPECT_EQ(RF(), first_draw);
  EXPECT_TRUE(kit::transcript().empty());
}

// Two runs of a small case in one process, each from the reset that starts a run, write the same
// files and make the same kit calls: a run's state that the reset does not reach would show in
// the second. The case: argon past a plate, through its first output interval (result files,
// surface plot, restart set).
TEST_F(ResetAllRecords, TwoRunsInOneProcessWriteTheSameFiles) {
  namespace fs = std::filesystem;
  // The first output interval comes at step 407. The sanitizer build leaves this test out: two
  // runs of 410 steps take minutes there, and the reset is the same code in both builds.
  if (kSanitizedBuild) GTEST_SKIP();
  constexpr int kSteps = 410;
  const std::string data = with(with(kBaseCase, "start", "-20.0, 0.0 start"), "end", "20.0, 0.0 end");
  std::map<std::string, std::string> files[2];
  std::vector<std::string> calls[2];
  for (int run = 0; run < 2; ++run) {
    const fs::path dir = dir_.path() / ("run" + std::to_string(run + 1));
    fs::create_directory(dir);
    fs::current_path(dir);
    write_file("KYBOD.DAT", data);
    ASSERT_EQ(run_kybo("dialog 116\nradio 1073\ndialog 102\nradio 1023\nauto\n" + kTecplotOn + "dialog 199\nclose " +
                       std::to_string(kSteps) + "\n"),
              0);
    calls[run] = kit::transcript();
    for (const auto& e : fs::directory_iterator(dir)) files[run][e.path().filename().string()] = read_file(e.path());
    fs::current_path(dir_.path());
  }
  ASSERT_TRUE(files[0].contains("KYBSU.DAT")) << "no output interval";
  EXPECT_EQ(files[0].size(), files[1].size());
  for (const auto& [name, bytes] : files[0]) EXPECT_TRUE(files[1][name] == bytes) << name << " differs";
  EXPECT_TRUE(calls[0] == calls[1]) << "the kit calls differ";
}

}  // namespace
