// The chain of the molecule files: a run records the molecules of a uniform stream that cross a
// line, and a second run fed the renamed file lets them enter at the recorded rate with the
// recorded velocities.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "common/binary_file.hpp"
#include "core/entry.hpp"
#include "core/molecule_file_dialogs.hpp"
#include "core/molecule_index.hpp"
#include "core/molecule_input.hpp"
#include "core/molecule_output.hpp"
#include "core/molecule_record.hpp"
#include "core/molecules.hpp"
#include "core/move.hpp"
#include "core/run_state.hpp"
#include "geometry/cells.hpp"
#include "kit/session.hpp"
#include "tests/core/stream_box.hpp"
#include "tests/support/program_variant.hpp"

namespace {

// The 40 by 40 m box of collisionless argon (n = 1E20 per m^3, 300 K) streaming at 300 m/s
// through its four stream sides, every molecule moved in every step of a tenth of a division
// crossing at the most probable speed.
void set_up_box() {
  const char* sides[4] = {"3", "3", "3", "3"};
  set_up_stream_box(stream_box_text(1, sides, "300.0 vx"));
  const float dtm = 0.1f * GEOMETRY.DIVISION_WIDTH / 353.0f;
  RUN_STATE.DTM = dtm;
  Cells& c = CELLS;
  for (int32_t n = 1; n <= c.NCCELLS; ++n) c.CCELL(CCELL_HALF_STEP, n) = 0.5f * dtm;
}

void step() {
  RunState& r = RUN_STATE;
  r.TIME += r.DTM;
  MOLECULES_ENTER();
  MOVE_MOLECULES();
  INDEX_ALL();
}

// Run A records NMOF x NOOF = 4,000 molecules crossing the line x = 5 m, |y| < 10 m, in +x (to
// the side away from the origin). Their rate per unit area is the one-way flux of a drifting
// Maxwellian, n v_mp F(s) / FNUM with F(s) = (exp(-s^2) + sqrt(pi) s (1 + erf s)) / (2 sqrt(pi)),
// s = u / v_mp. The crossings are a Poisson stream: the time taken by N of them has a relative
// standard deviation of 1/sqrt(N) = 1.6 %, so the measured rate lies within 4 sigma = 6.3 %
// (the step times add about one step in some 800). Run B takes the file as DSMIF.DAT: its FENT
// is N / (TIMF - TIMI) per unit time (same FNUM), and the mean u of 2,000 entered molecules
// equals the mean u of the file within 4 standard errors sigma_u / sqrt(2,000); every recorded
// and every entered molecule moves in +x.
TEST(MoleculeFileChain, RecordedStreamEntersASecondRun) {
  TempWorkDir dir;
  set_up_box();
  const int nmof = 500, noof = 8;
  set_console_program(false);
  // The first line pokes out of the flow: dialog 204 comes back.
  kit::load_script_text(
      "dialog 205\nradio 1005\n"
      "dialog 204\nreal 1007 5\nreal 1008 -10\nreal 1009 5\nreal 1010 30\n"
      "dialog 204\nreal 1007 5\nreal 1008 -10\nreal 1009 5\nreal 1010 10\nint 1015 " +
          std::to_string(nmof) + "\nint 1046 " + std::to_string(noof) + "\n",
      "chain A");
  MOL_FILE_OUTPUT_OPEN();
  ASSERT_TRUE(kit::script_used_up());
  Molecules& m = MOLECULES;
  ASSERT_EQ(m.MOF_SOURCE, 2);
  ASSERT_EQ(m.MOF_SIDE, 1);
  m.MOF_ACTIVE = 1;
  for (int k = 0; k < 20000 && m.MOF_ACTIVE == 1; ++k) step();
  ASSERT_EQ(m.MOF_ACTIVE, 0) << "the file was not completed";
  const double N = nmof * noof;
  const double span = m.TIMF - m.TIMI;
  const double rate = N / span / 20.0;  // simulated molecules per m^2 (unit depth) and s

  const double n = 1.0E20, vmp = std::sqrt(2.7612E-23 * 300.0 / 6.63E-26), s = 300.0 / vmp;
  const double F = (std::exp(-s * s) + std::sqrt(M_PI) * s * (1.0 + std::erf(s))) / (2.0 * std::sqrt(M_PI));
  const double theory = n * vmp * F / m.FNUM;
  EXPECT_NEAR(rate / theory, 1.0, 4.0 / std::sqrt(N));

  // The file's molecules: all cross in +x, at x = 5 m.
  const int32_t R = static_cast<int32_t>(molecule_record_length(nmof, 3, 0));
  ASSERT_EQ(static_cast<int64_t>(std::filesystem::file_size("DSMOF.DAT")), int64_t{noof} * R * 4);
  Array<float, 2> pp, pv;
  Array<int32_t, 1> species;
  Array<int8_t, 2> vib;
  pp.allocate(3, nmof), pv.allocate(3, nmof), species.allocate(nmof), vib.allocate(0, nmof);
  double su = 0, su2 = 0;
  {
    FixedRecordFile f;
    ASSERT_TRUE(f.open("DSMOF.DAT", R, FixedRecordFile::Mode::read));
    for (int k = 1; k <= noof; ++k) {
      read_molecule_record(f, "DSMOF.DAT", k, {pp, pv, species, vib, nmof, 3, 0}, 1);
      for (int j = 1; j <= nmof; ++j) {
        ASSERT_GT(pv(1, j), 0.0f);
        ASSERT_NEAR(pp(1, j), 5.0f, 1e-4f);
        ASSERT_LE(std::fabs(pp(2, j)), 10.0f + 0.001f * 20.0f + 1e-4f);  // a thousandth of the line more
        su += pv(1, j), su2 += double(pv(1, j)) * pv(1, j);
      }
    }
  }
  const double file_u = su / N, file_sd = std::sqrt(su2 / N - file_u * file_u);

  // Run B.
  const float fnum = m.FNUM;
  std::filesystem::rename("DSMOF.DAT", "DSMIF.DAT");
  kit::reset();
  set_up_box();
  ASSERT_EQ(MOLECULES.FNUM, fnum);
  DATA_SET.FILE_MOLECULES_FLAG = 1;
  set_console_program(false);
  kit::load_script_text("dialog 202\nint 1015 " + std::to_string(nmof) + "\nint 1046 " + std::to_string(noof) + "\n",
                        "chain B");
  MOL_FILE_INPUT_OPEN();
  Molecules& b = MOLECULES;
  EXPECT_NEAR(b.FENT * DATA_SET.SCALE_FACTOR / (rate * 20.0), 1.0, 1e-5);
  const int entered = 2000;
  double eu = 0;
  int count = 0;
  while (count < entered) {
    const int32_t before = b.NM;
    RUN_STATE.TIME += RUN_STATE.DTM;
    enter_from_molecule_file();
    for (int32_t k = before + 1; k <= b.NM; ++k, ++count) {
      ASSERT_GT(b.PV(1, k), 0.0f);
      ASSERT_NEAR(b.PP(1, k), 5.0f, 1e-4f);
      eu += b.PV(1, k);
    }
  }
  EXPECT_NEAR(eu / count, file_u, 4.0 * file_sd / std::sqrt(count));
  kit::reset();
}

}  // namespace
