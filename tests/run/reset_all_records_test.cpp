// One reset brings the whole process back to its first state: after a new run's set-up of a
// demonstration case, every record that the set-up filled equals a freshly constructed one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/random.hpp"
#include "common/records.hpp"
#include "kit/session.hpp"
#include "tests/run/kybo_session.hpp"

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

}  // namespace
