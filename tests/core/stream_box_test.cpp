// A collisionless box whose four sides are stream boundaries holds the stream: molecules leave
// through every side and the entry brings the stream's flux-weighted Maxwellian in, so the number
// density, the mean velocity and the temperature inside stay those of the stream step after step.
#include "tests/core/stream_box.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "common/diag_log.hpp"
#include "core/entry.hpp"
#include "core/molecule_index.hpp"
#include "core/molecules.hpp"
#include "core/move.hpp"
#include "core/run_state.hpp"
#include "geometry/cells.hpp"
#include "tests/support/sanitizers.hpp"

namespace {

// One time step of the run without collisions, in the main program's order.
void step() {
  RunState& r = RUN_STATE;
  r.TIME += r.DTM;
  MOLECULES_ENTER();
  MOVE_MOLECULES();
  INDEX_ALL();
}

// Argon at 300 K (kT/m = 224^2 m^2/s^2) streaming at 1000 m/s (speed ratio 2.8) through the
// 40 x 40 m box. The time step is set to a tenth of a division crossing at the stream speed so
// that three transits take 3 x 440 steps. After them the molecules in the box are a fresh sample
// of the stream: N is Poisson about n A / FNUM (about 60,000: 0.4 % standard deviation), the mean
// of each velocity component has standard error sqrt(kT/m / N) (0.9 m/s) and the temperature
// sqrt(2/3N) (0.3 %). Averaging four snapshots a transit apart changes none of this much; the
// bounds of the issue (2 % density, 1 % velocity, 2 % temperature) are five standard deviations
// or more.
TEST(StreamBox, CollisionlessBoxWithStreamSidesHoldsTheStream) {
  TempWorkDir dir;
  const char* sides[4] = {"3", "3", "3", "3"};
  // Under the sanitizers a fifth of the molecules (about 12,000): the bounds stay above four
  // standard deviations.
  set_up_stream_box(stream_box_text(kSanitizedBuild ? 2 : 10, sides));
  RunState& r = RUN_STATE;
  Cells& c = CELLS;
  const float dtm = 0.1f * GEOMETRY.DIVISION_WIDTH / 1000.0f;
  r.DTM = dtm;
  for (int32_t n = 1; n <= c.NCCELLS; ++n) c.CCELL(CCELL_HALF_STEP, n) = 0.5f * dtm;
  const double expected = DATA_SET.FND * (DATA_SET.X_MAX - DATA_SET.X_MIN) * (DATA_SET.Y_MAX - DATA_SET.Y_MIN) /
                          (MOLECULES.FNUM * DATA_SET.SCALE_FACTOR * DATA_SET.SCALE_FACTOR);
  const int transit = static_cast<int>(40.0 / (1000.0 * dtm / DATA_SET.SCALE_FACTOR)) + 1;

  double count = 0, u = 0, v = 0, temperature = 0;
  const int snapshots = 4;
  for (int k = 0; k < 3 * transit; ++k) step();
  for (int s = 0; s < snapshots; ++s) {
    for (int k = 0; k < transit / 4; ++k) step();
    const Molecules& m = MOLECULES;
    double su = 0, sv = 0, sw = 0, s2 = 0;
    for (int32_t n = 1; n <= m.NM; ++n) {
      su += m.PV(1, n), sv += m.PV(2, n), sw += m.PV(3, n);
      s2 += double(m.PV(1, n)) * m.PV(1, n) + double(m.PV(2, n)) * m.PV(2, n) + double(m.PV(3, n)) * m.PV(3, n);
    }
    const double nm = m.NM;
    const double mu = su / nm, mv = sv / nm, mw = sw / nm;
    count += nm / snapshots;
    u += mu / snapshots;
    v += mv / snapshots;
    temperature += 6.63E-26 * (s2 / nm - mu * mu - mv * mv - mw * mw) / (3.0 * 1.3806E-23) / snapshots;
  }
  EXPECT_NEAR(count / expected, 1.0, 0.02);
  EXPECT_NEAR(u / 1000.0, 1.0, 0.01);
  EXPECT_NEAR(v, 0.0, 10.0);
  EXPECT_NEAR(temperature / 300.0, 1.0, 0.02);
}

}  // namespace
