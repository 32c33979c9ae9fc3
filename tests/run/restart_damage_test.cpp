// KYBO's restart set against damage and kills (tests/support/restart_set_damage.hpp): every
// damaged set of the table is refused by the continued run's read and check with one line naming
// the file, the item and the element, and a kill at any point of the staged write leaves the old
// set or the new one, readable.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/restart_values.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"
#include "kit/session.hpp"
#include "run/restart_items.hpp"
#include "run/restart_reader.hpp"
#include "run/restart_writer.hpp"
#include "tests/data/case_text.hpp"
#include "tests/run/kybo_session.hpp"
#include "tests/support/restart_set_damage.hpp"

namespace {

using namespace restart_set_damage;

// The continued run's read: every record fresh, the set read, its values checked.
void read_and_check() {
  reset_process_state(false);
  kit::load_script_text("message 1\n", "test script");
  diag_log().set_recording(true);
  diag_log().clear_recorded();
  READ_RESTART();
  check_restart_values(restart_item_file);
}

SetOps kybo_set() {
  SetOps ops{[](int k) { return write_restart_set({.kill_at = k}); }, read_and_check, {}, kRestartManifest};
  for (const RestartFile& file : restart_set_files()) ops.names.emplace_back(file.name);
  return ops;
}

// The small base case, its surface a plate across the whole region, stopped in its first step.
class RestartDamage : public KyboSession {
 protected:
  void SetUp() override {
    KyboSession::SetUp();
    write_file("KYBOD.DAT", with(with(kBaseCase, "start", "-20.0, 0.0 start"), "end", "20.0, 0.0 end"));
    ASSERT_EQ(run_kybo("dialog 116\nradio 1073\ndialog 102\nradio 1023\nauto\n" + kCloseAtLoop), 0) << file("DIAG.TXT");
    ASSERT_GE(MOLECULES.NM, 4);
    ASSERT_GT(GEOMETRY.NUM_SFE, 0);
  }
};

TEST_F(RestartDamage, EveryDamagedSetIsRefusedWithALineNamingTheFile) {
  every_damaged_set_is_refused(
      kybo_set(),
      {
          {"a molecule's collision cell of 1,000,000,000",
           [] { MOLECULES.IP(2, 1) = 1000000000; },
           {},
           "IP.SCR ITEM IP(2,1) IS  1000000000"},
          {"a molecule's collision cell of 0", [] { MOLECULES.IP(2, 2) = 0; }, {}, "IP.SCR ITEM IP(2,2) IS"},
          {"a w velocity of 4E26 m/s",
           [] { MOLECULES.PV(3, 2) = 4.0e26f; },
           {},
           "PV.SCR ITEM PV(1:3,2) IS FASTER THAN LIGHT"},
          {"a NaN velocity", [] { MOLECULES.PV(1, 3) = NAN; }, {}, "PV.SCR ITEM PV(1,3) IS NOT A FINITE NUMBER"},
          {"a NaN position", [] { MOLECULES.PP(1, 3) = NAN; }, {}, "PP.SCR ITEM PP(1,3) IS NOT A FINITE NUMBER"},
          {"a position above the flow",
           [] { MOLECULES.PP(2, 4) = DATA_SET.Y_MAX + 1.0f; },
           {},
           "PP.SCR ITEM PP(2,4) IS"},
          {"an infinite molecule time", [] { MOLECULES.PT(4) = INFINITY; }, {}, "PT.SCR ITEM PT(4) IS NOT A FINITE"},
          {"a last partner beyond the store",
           [] { MOLECULES.IPC(1, 1) = MOLECULES.MNM + 1; },
           {},
           "IPC.SCR ITEM IPC(1,1)"},
          {"NM over the capacity", [] { MOLECULES.NM = MOLECULES.MNM + 1; }, {}, "KYBOM4.RES ITEM NM IS"},
          {"a half step of 0", [] { CELLS.CCELL(CCELL_HALF_STEP, 1) = 0.0f; }, {}, "CCELL.SCR ITEM CCELL(10,1) IS"},
          {"a cell box 5.8E-13 high",
           [] { CELLS.CCELL(CELL_Y_MAX, 1) = CELLS.CCELL(CELL_Y_MIN, 1) + 5.8e-13f; },
           {},
           "CCELL.SCR ITEM CCELL(7,1) IS"},
          {"a selection remainder of 1E9",
           [] { CELLS.CCELL(CCELL_REMAINDER, 2) = 1.0e9f; },
           {},
           "CCELL.SCR ITEM CCELL(9,2) IS"},
          {"an infinite cell time", [] { CELLS.CELL_TIME(1) = INFINITY; }, {}, "KYBOV2.RES ITEM CELL_TIME(1) IS NOT"},
          {"a list place beyond the molecule list",
           [] { CELLS.ICCELL(ICCELL_START, 1) = MOLECULES.MNM + 1; },
           {},
           "ICCELL.SCR ITEM ICCELL(1,1) IS"},
          {"an element mapped to a cell not in use",
           [] { CELLS.NCCFEL.data()[1] = CELLS.NCCELLS + 1; },
           {},
           "NCCFEL.SCR ITEM NCCFEL(2,1,1,1) IS"},
          {"a line interval beyond the lines",
           [] { GEOMETRY.ISFE(1) = GEOMETRY.NUM_LINES + 1; },
           {},
           "KYBOV2.RES ITEM ISFE(1) IS"},
          {"a time step of 0", [] { RUN_STATE.DTM = 0.0f; }, {}, "KYBOV2.RES ITEM DTM IS"},
      });
}

TEST_F(RestartDamage, AKillAtAnyPointLeavesTheOldSetOrTheNewReadable) {
  a_kill_at_any_point_leaves_the_old_set_or_the_new(kybo_set());
}

TEST_F(RestartDamage, ARenameThatKeepsFailingLosesNoCommittedSet) {
  a_rename_that_keeps_failing_loses_no_committed_set(kybo_set(), 2);
}

}  // namespace
