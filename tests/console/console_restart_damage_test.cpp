// kyborun's restart set against damage and kills (tests/support/restart_set_damage.hpp): every
// damaged set of the table is refused by the continued run's read and check with one line naming
// the file, the item and the element, and a kill at any point of the staged write leaves the old
// set or the new one, readable.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "console/console_restart.hpp"
#include "console/console_restart_items.hpp"
#include "core/restart_values.hpp"
#include "data/case_records.hpp"
#include "geometry/cells.hpp"
#include "kit/session.hpp"
#include "tests/core/stream_box.hpp"
#include "tests/support/restart_set_damage.hpp"

namespace {

using namespace restart_set_damage;

// The continued run's read: every record fresh, the set read, its values checked.
void read_and_check() {
  reset_all_records();
  kit::set_console_mode(true);
  diag_log().set_recording(true);
  diag_log().clear_recorded();
  READ_CONSOLE_RESTART();
  check_restart_values(console_restart_item_file);
}

SetOps console_set() {
  SetOps ops{
      [](int k) { return WRITE_CONSOLE_RESTART(1, {.kill_at = k}); }, read_and_check, {}, kConsoleRestartManifest};
  for (const ConsoleFile& file : console_restart_files()) ops.names.emplace_back(file.name);
  return ops;
}

// The data set reader's small case (argon past a plate across the region), set up as the
// console program sets one up.
class ConsoleRestartDamage : public ::testing::Test {
 protected:
  void SetUp() override {
    set_up_stream_box(with(with(kBaseCase, "start", "-20.0, 0.0 start"), "end", "20.0, 0.0 end"), /*ipc_dim=*/1);
    ASSERT_GE(MOLECULES.NM, 4);
    kit::set_console_mode(true);
  }
  void TearDown() override {
    diag_log().set_recording(false);
    kit::set_console_mode(false);
  }
  TempWorkDir dir_;
};

TEST_F(ConsoleRestartDamage, EveryDamagedSetIsRefusedWithALineNamingTheFile) {
  every_damaged_set_is_refused(
      console_set(),
      {
          {"a molecule's collision cell of 1,000,000,000",
           [] { MOLECULES.IP(2, 1) = 1000000000; },
           {},
           "KYBOM3.RES ITEM IP(2,1) IS  1000000000"},
          {"a w velocity of 4E26 m/s",
           [] { MOLECULES.PV(3, 2) = 4.0e26f; },
           {},
           "KYBOM2.RES ITEM PV(1:3,2) IS FASTER THAN LIGHT"},
          {"a NaN molecule time", [] { MOLECULES.PT(3) = NAN; }, {}, "KYBOM1.RES ITEM PT(3) IS NOT A FINITE NUMBER"},
          {"a position left of the flow",
           [] { MOLECULES.PP(1, 4) = DATA_SET.X_MIN - 1.0f; },
           {},
           "KYBOM1.RES ITEM PP(1,4) IS"},
          {"NM over the capacity", [] { MOLECULES.NM = MOLECULES.MNM + 1; }, {}, "LOG.SCR ITEM NM"},
          {"a half step below zero",
           [] { CELLS.CCELL(CCELL_HALF_STEP, 1) = -5.8e-13f; },
           {},
           "KYBOV2.RES ITEM CCELL(10,1) IS"},
          {"an element mapped to a cell not in use",
           [] { CELLS.NCFEL.data()[0] = CELLS.NCELLS + 1; },
           {},
           "GEOM.SCR ITEM NCFEL(1,1,1,1) IS"},
      });
}

TEST_F(ConsoleRestartDamage, AKillAtAnyPointLeavesTheOldSetOrTheNewReadable) {
  a_kill_at_any_point_leaves_the_old_set_or_the_new(console_set());
}

TEST_F(ConsoleRestartDamage, ARenameThatKeepsFailingLosesNoCommittedSet) {
  a_rename_that_keeps_failing_loses_no_committed_set(console_set(), 3);
}

}  // namespace
