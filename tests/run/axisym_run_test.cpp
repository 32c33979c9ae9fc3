// Axially symmetric runs of hand-written data sets, headless through several output intervals:
// argon at rest in a closed cylinder (the axis, planes of symmetry elsewhere) and a stream past a
// short cylinder on the axis, each with and without radial weighting.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/free_format.hpp"
#include "core/collision_step.hpp"
#include "core/entry.hpp"
#include "core/molecule_index.hpp"
#include "core/move.hpp"
#include "tests/run/kybo_session.hpp"
#include "tests/support/sanitizers.hpp"

namespace {

using AxisymmetricRun = KyboSession;

void use_fixture(const std::string& name) {
  std::filesystem::copy_file(std::filesystem::path(KYBO_FIXTURES) / "data" / name, "KYBOD.DAT");
}

// The integer after `label` in a log line.
int32_t value_after(const std::string& line, const std::string& label) {
  return std::stoi(line.substr(line.find(label) + label.size()));
}

// Through about twenty output intervals: the weighted runs report the reference factor, the
// buffer's capacity, a buffer filling toward it and its statistics at every output interval;
// all four write the flow, surface and history files without a NaN. The closed cylinder without
// weighting keeps its molecules: its mass ratio is 1 exactly. With weighting the total mass
// walks at random: every molecule taken from or put into the flow changes it by one molecule, so
// over D duplications and about as many removals its relative spread is sqrt(2 D) / NM; the
// ratio stays within 4 of these of 1 (a stream past a body also gathers gas in front of it, a
// few per cent).
TEST_F(AxisymmetricRun, WeightedAndUnweightedRunsThroughOutputIntervals) {
  struct Case {
    const char* fixture;
    bool weighted, closed, surface;
  };
  const Case cases[] = {
      {"axisym_cylinder_at_rest.dat", false, true, false},
      {"axisym_cylinder_at_rest_weighted.dat", true, true, false},
      {"axisym_body_on_axis.dat", false, false, true},
      {"axisym_body_on_axis_weighted.dat", true, false, true},
  };
  const int steps = kSanitizedBuild ? 250 : 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    TempWorkDir run_dir;
    use_fixture(c.fixture);
    ASSERT_EQ(run_kybo("dialog 116\nradio 1073\ndialog 102\nradio 1023\nauto\n" + kTecplotOn + "dialog 199\nclose " +
                           std::to_string(steps) + "\n",
                       1280, false),
              0);
    const std::vector<std::string> log = text_lines(read_file("DIAG.TXT"));
    EXPECT_EQ(has_line_with(log, "RWF changed to"), c.weighted);

    int32_t capacity = 0, first_nmb = -1, last_nmb = 0, leaving_lines = 0, average_lines = 0, nm = 0;
    double leaving = 0;
    for (const std::string& l : log) {
      const std::string kCapacity = "The maximum number of molecules in the duplication delay buffer is";
      if (l.find(kCapacity) != std::string::npos) capacity = value_after(l, kCapacity);
      if (l.rfind(" TIME", 0) == 0) {
        last_nmb = value_after(l, " NMB");
        nm = value_after(l, " NM");
        if (first_nmb < 0) first_nmb = last_nmb;
        ASSERT_LE(last_nmb, capacity) << l;
      }
      const std::string kLeaving = "Number leaving buffer during output interval =";
      if (l.find(kLeaving) != std::string::npos) ++leaving_lines, leaving += value_after(l, kLeaving);
      average_lines += l.find("Average time in delay buffer =") != std::string::npos;
    }
    const std::vector<std::string> history = text_lines(read_file("FHIST.TXT"));
    ASSERT_GE(history.size(), 4u) << "at least three output intervals";
    const size_t intervals = history.size() - 1;
    if (c.weighted) {
      EXPECT_GT(capacity, 0);
      EXPECT_LT(first_nmb, last_nmb);
      EXPECT_GT(last_nmb, capacity / 2);
      EXPECT_EQ(static_cast<size_t>(leaving_lines), intervals);
      EXPECT_EQ(static_cast<size_t>(average_lines), intervals);
    } else {
      EXPECT_EQ(last_nmb, 0);
      EXPECT_EQ(leaving_lines, 0);
    }

    const double spread = 4.0 * std::sqrt(2.0 * leaving) / nm + (c.closed ? 0.0 : 0.05);
    for (size_t k = 1; k < history.size(); ++k) {
      const double ratio = std::stod(history[k].substr(46, 14));
      if (c.closed && !c.weighted) {
        EXPECT_NEAR(ratio, 1.0, 2e-5) << history[k];  // the 4-byte sum of the start
      } else {
        EXPECT_NEAR(ratio, 1.0, spread + 1e-4) << history[k];
      }
    }
    const std::string flow = read_file("KYBFF.DAT");
    EXPECT_GT(flow.size(), 1000u);
    EXPECT_EQ(flow.find("NaN"), std::string::npos);
    EXPECT_EQ(flow.find("nan"), std::string::npos);
    // The body's sixteen intervals, the front face struck by the stream; no surface, no lines.
    const std::vector<std::string> surface = text_lines(read_file("KYBSU.DAT"));
    if (c.surface) {
      ASSERT_EQ(surface.size(), 18u);
      double flux = 0;
      for (size_t k = 2; k < surface.size(); ++k) flux += std::stod(surface[k].substr(42, 14));
      EXPECT_GT(flux, 0.0);
    } else {
      EXPECT_TRUE(surface.empty());
    }
  }
}

// The mean of a correlated series and its standard error, the larger of two estimates: the
// series' variance times 2 tau / n, tau the integrated autocorrelation time summed over lags up
// to a window of at least five times the time found so far (the usual automatic window), and the
// scatter of the means of four consecutive quarters of the series. The second catches slow
// variations that the first window does not reach.
std::pair<double, double> mean_and_error(const std::vector<double>& x) {
  const size_t n = x.size();
  double mean = 0;
  for (double e : x) mean += e;
  mean /= static_cast<double>(n);
  auto covariance = [&](size_t lag) {
    double c = 0;
    for (size_t i = 0; i + lag < n; ++i) c += (x[i] - mean) * (x[i + lag] - mean);
    return c / static_cast<double>(n);
  };
  const double c0 = covariance(0);
  double tau = 0.5;
  if (c0 > 0)
    for (size_t lag = 1; lag < n / 2 && static_cast<double>(lag) < 5.0 * tau; ++lag) tau += covariance(lag) / c0;
  const double autocorrelated = std::sqrt(c0 * 2.0 * std::max(tau, 0.5) / static_cast<double>(n));
  double quarters = 0;
  for (size_t q = 0; q < 4; ++q) {
    double s = 0;
    for (size_t i = q * n / 4; i < (q + 1) * n / 4; ++i) s += x[i];
    const double qm = s / static_cast<double>((q + 1) * n / 4 - q * n / 4);
    quarters += (qm - mean) * (qm - mean);
  }
  return {mean, std::max(autocorrelated, std::sqrt(quarters / 3.0 / 4.0))};
}

// Gas at rest in a closed cylinder stays uniform: over equal-area radial bands the density and
// the temperature are flat and the mean velocity is zero, and no molecule reaches the axis. A
// fault in the radial move, the turn into the meridian plane or the weighting shows as a density
// that rises or falls toward the axis.
//
// After the set-up the test drives the steps itself, with the time step of every cell eight times
// the first one (about the steps the output intervals reach) and the same in every cell, and looks
// at the molecules every 20 steps. At 1E19 per m^3 the mean free path is an eighth of the radius,
// so a band's content decorrelates by diffusion within a few hundred steps: the standard error of
// a band's mean comes from the scatter of its looks and their integrated autocorrelation time.
// The band values are taken relative to the look's mean over the bands, which removes the slow
// random walk of the total that weighting brings. Each band lies within 4 standard errors of 1,
// and so do the slope of the density over the radius (fitted in every look) and the mean axial
// and radial velocities. Without weighting the total energy is conserved exactly. The data sets
// choose no nearest-neighbour partners with weighting, as the standard option does: a copy's
// nearest neighbour is its original, and such pairs gather the gas at the axis.
TEST_F(AxisymmetricRun, GasAtRestInAClosedCylinderStaysUniform) {
  constexpr int kBands = 5, kLookEvery = 20, kBurnIn = 1000;
  const int looks = kSanitizedBuild ? 200 : 800;
  for (const bool weighted : {false, true}) {
    SCOPED_TRACE(weighted ? "radially weighted" : "unweighted");
    TempWorkDir run_dir;
    use_fixture(weighted ? "axisym_cylinder_at_rest_weighted.dat" : "axisym_cylinder_at_rest.dat");
    ASSERT_EQ(run_kybo("dialog 116\nradio 1073\ndialog 102\nradio 1023\nauto\n" + kCloseAtLoop, 1280, false), 0);

    Cells& cells = CELLS;
    RunState& r = RUN_STATE;
    for (int32_t k = 1; k <= cells.NCCELLS; ++k) cells.CCELL(CCELL_HALF_STEP, k) = 8.0f * 0.5f * r.DTM;
    r.DTM *= 8.0f;

    const DataSet& d = DATA_SET;
    const double rwf = weighted ? d.RWF : 0.0;
    const double R2 = static_cast<double>(d.Y_MAX) * d.Y_MAX;
    const double vmp = std::sqrt(2.0 * 1.380658e-23 * d.STREAM_TEMPERATURE / GAS_SPECIES.SPECIES_PROPS(5, 1));
    std::array<std::vector<double>, kBands> n, T;
    std::vector<double> slope, u, v, energy;
    Molecules& m = MOLECULES;
    for (int step = 1; step <= kBurnIn + looks * kLookEvery; ++step) {
      r.TIME += static_cast<double>(r.DTM);
      MOLECULES_ENTER();
      MOVE_MOLECULES();
      INDEX_ALL();
      COLLISIONS();
      for (int32_t k = 1; k <= m.NM; ++k) ASSERT_GT(m.PP(2, k), 0.0f) << "molecule " << k << " at the axis";
      if (step <= kBurnIn || step % kLookEvery != 0) continue;
      std::array<double, kBands> w_sum{}, e_sum{};
      double wt = 0, et = 0, wu = 0, wv = 0;
      for (int32_t k = 1; k <= m.NM; ++k) {
        const double y = m.PP(2, k), w = 1.0 + rwf * y;
        const int band = std::min(kBands - 1, static_cast<int>(kBands * y * y / R2));
        const double c2 =
            double(m.PV(1, k)) * m.PV(1, k) + double(m.PV(2, k)) * m.PV(2, k) + double(m.PV(3, k)) * m.PV(3, k);
        w_sum[band] += w, e_sum[band] += w * c2;
        wt += w, et += w * c2, wu += w * m.PV(1, k), wv += w * m.PV(2, k);
      }
      double sx = 0, sy = 0, sxx = 0, sxy = 0;
      for (int i = 0; i < kBands; ++i) {
        const double density = w_sum[i] / (wt / kBands);
        n[i].push_back(density);
        T[i].push_back(e_sum[i] / w_sum[i] / (et / wt));
        const double rc = std::sqrt((i + 0.5) / kBands);  // band centre over the radius
        sx += rc, sy += density, sxx += rc * rc, sxy += rc * density;
      }
      slope.push_back((kBands * sxy - sx * sy) / (kBands * sxx - sx * sx));
      u.push_back(wu / wt / vmp), v.push_back(wv / wt / vmp);
      energy.push_back(et);
    }

    // With weighting a copy shares its original's path until collisions part them, and the
    // copies of one molecule are further copied on their way to the axis: the looks stay
    // correlated beyond what a single run can measure. Over eight runs from different random
    // streams the band means scattered twice as much as the estimate of one run, so the bounds
    // are twice as wide there.
    const double bound = weighted ? 8.0 : 4.0;
    for (int i = 0; i < kBands; ++i) {
      const auto [density, density_error] = mean_and_error(n[i]);
      EXPECT_NEAR(density, 1.0, bound * density_error) << "density, band " << i + 1;
      const auto [temperature, temperature_error] = mean_and_error(T[i]);
      EXPECT_NEAR(temperature, 1.0, bound * temperature_error) << "temperature, band " << i + 1;
    }
    const auto [s, s_error] = mean_and_error(slope);
    EXPECT_NEAR(s, 0.0, bound * s_error) << "density slope";
    const auto [mu, mu_error] = mean_and_error(u);
    EXPECT_NEAR(mu, 0.0, 4.0 * mu_error) << "mean u";
    const auto [mv, mv_error] = mean_and_error(v);
    EXPECT_NEAR(mv, 0.0, 4.0 * mv_error) << "mean v";
    if (!weighted) {
      EXPECT_NEAR(energy.back() / energy.front(), 1.0, 1e-4) << "total energy";
    }
  }
}

}  // namespace
