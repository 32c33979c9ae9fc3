// The cell adaptions on the state of a short new run: a plane uniform stream and an axially
// symmetric case with radial weighting. The kit is scripted (dialog 195, its map, dialog 144,
// its map, the closing message box); afterwards both networks cover every element of the flow
// once, keep the flow volume, hold every molecule, and the flow goes on as before.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "core/cell_adaption.hpp"
#include "core/continued_run.hpp"
#include "core/physical_constants.hpp"
#include "core/sampling.hpp"
#include "data/gas_species.hpp"
#include "geometry/cell_setup.hpp"
#include "run/time_step_loop.hpp"
#include "tests/run/kybo_session.hpp"
#include "tests/support/sanitizers.hpp"

namespace {

class CellAdaptionRun : public KyboSession {
 protected:
  // The sums of the cell volumes of the two networks.
  static double sampling_volume() {
    double v = 0.0;
    for (int32_t n = 1; n <= CELLS.NCELLS; ++n) v += CELLS.CELL(CELL_VOLUME, n);
    return v;
  }
  static double collision_volume() {
    double v = 0.0;
    for (int32_t n = 1; n <= CELLS.NCCELLS; ++n) v += CELLS.CCELL(CELL_VOLUME, n);
    return v;
  }

  // Every element of the flow (positive in the sampling map before) lies in one sampling cell
  // and one collision cell of the new networks; elements outside the flow stay outside.
  static void expect_maps_cover_the_flow(const Array4<int32_t>& flow_before) {
    const Cells& c = CELLS;
    int64_t bad = 0;
    const int32_t* before = flow_before.data();
    const int32_t* s = c.NCFEL.data();
    const int32_t* k = c.NCCFEL.data();
    for (size_t i = 0; i < flow_before.size(); ++i) {
      if (before[i] > 0)
        bad += !(s[i] >= 1 && s[i] <= c.NCELLS && k[i] >= 1 && k[i] <= c.NCCELLS);
      else
        bad += !(s[i] < 0 && k[i] < 0);
    }
    EXPECT_EQ(bad, 0);
  }

  static void expect_molecules_in_cells() {
    const Molecules& m = MOLECULES;
    int32_t bad = 0;
    for (int32_t n = 1; n <= m.NM; ++n) bad += !(m.IP(2, n) >= 1 && m.IP(2, n) <= CELLS.NCCELLS);
    for (int32_t n = 1; n <= m.NMB; ++n) bad += !(m.BUFFER_IP(2, n) >= 1 && m.BUFFER_IP(2, n) <= CELLS.NCCELLS);
    EXPECT_EQ(bad, 0);
  }

  // Both adaptions with the targets given, as a continued run makes them.
  void adapt(int32_t collision_target, int32_t sampling_target) {
    kit::load_script_text("dialog 195\nint 1015 " + std::to_string(collision_target) + "\ndialog 144\nint 1015 " +
                              std::to_string(sampling_target) + "\nmessage 1\n",
                          "adaption script");
    ASSERT_TRUE(diag_log().open("DIAG.TXT"));
    std::filesystem::remove("DECELLS.BMP");
    kit::set_transcript_recording(true);
    adapt_cells_and_continue(50);
    // The sampling map comes without the round-off notice that offers to stop the program.
    const std::vector<std::string> loads = calls_starting("dialog_load");
    EXPECT_TRUE(has_line_with(loads, "195") && has_line_with(loads, "144") && has_line_with(loads, "191"));
    EXPECT_FALSE(has_line_with(loads, "198"));
    kit::set_transcript_recording(false);
    EXPECT_EQ(SAMPLES.SAMPLE_COUNT, 0);
    diag_log().flush();
    EXPECT_TRUE(kit::script_used_up());
  }

  // `steps` time steps of the phases of the loop, without output intervals.
  static void run_steps(int32_t steps) {
    const TimeStepPhases p = system_phases();
    for (int32_t k = 0; k < steps; ++k) {
      RUN_STATE.TIME += RUN_STATE.DTM;
      p.enter();
      p.move();
      if (DATA_SET.CONTINUOUS_INDEXING == 0) p.index();
      p.collide();
      p.sample();
    }
  }
};

// Argon at 1E20 m^-3, 300 K, 1000 m/s in a 40 m square with stream boundaries, about 24,000
// molecules. The expected molecules of the divisions sum to the mean molecule count of the
// sample (each element's share of its cell), so the collision nodes number trunc(sum / 8) up
// to the rounding of the carried fraction; every division expects about two nodes, so none is
// left to the pass for empty divisions and none is capped.
//
// After the adaption the stream goes on: over 300 further steps the molecule number stands for
// the stream density (its fluctuation is Poisson-like, 0.65 % for one step, less over the mean
// of 300 correlated steps: 2 % is more than 3 sigma of a single step) and the temperature from
// the spread of 24,000 molecular velocities has a relative standard deviation of
// sqrt(2 / (3 N)) = 0.5 %, so 2 % is 4 sigma.
TEST_F(CellAdaptionRun, PlaneUniformStreamKeepsItsFlowThroughNewNetworks) {
  std::filesystem::copy_file(std::filesystem::path(KYBO_SOURCE_DIR) / "examples/uniform_stream.dat", "KYBOD.DAT");
  ASSERT_EQ(run_kybo("dialog 116\nradio 1073\ndialog 102\nradio 1023\nauto\ndialog 199\nclose 700\n", 1280, false), 0);
  ASSERT_GE(RUN_STATE.OUTPUT_INTERVAL_COUNT, 1);

  double expected = 0.0;  // molecules of the sample, summed over the old sampling cells
  for (int32_t n = 1; n <= CELLS.NCELLS; ++n) expected += SAMPLES.CELL_PROPS(13, n);
  const double volume_s = sampling_volume(), volume_c = collision_volume();
  Array4<int32_t> flow_before;
  flow_before.assign_copy(CELLS.NCFEL);
  const int32_t adaptions = CELLS.ADAPTION_COUNT;

  adapt(8, 24);

  EXPECT_EQ(CELLS.ADAPTION_COUNT, adaptions + 1);
  EXPECT_NEAR(CELLS.NCCELLS, std::trunc(expected / 8.0), 1.0);
  EXPECT_NEAR(CELLS.NCELLS, std::trunc(expected / 24.0), 1.0);
  EXPECT_EQ(CELLS.COLLISION_CELL_CAPACITY, CELLS.NCCELLS);
  EXPECT_EQ(CELLS.SAMPLING_CELL_CAPACITY, CELLS.NCELLS);
  EXPECT_NEAR(sampling_volume() / volume_s, 1.0, 1e-5);
  EXPECT_NEAR(collision_volume() / volume_c, 1.0, 1e-5);
  expect_maps_cover_the_flow(flow_before);
  expect_molecules_in_cells();
  EXPECT_TRUE(exists("DECELLS.BMP"));
  EXPECT_EQ(CELLS.XNCL.size(), 0u);

  const std::vector<std::string> log = diag_lines();
  auto at = [&](const std::string& text) {
    for (size_t i = 0; i < log.size(); ++i)
      if (log[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  };
  // The lines of the two adaptions in their order.
  const std::vector<std::string> order = {"CELLS ALLOCATED TO",
                                          " adapted collision cells have been set",
                                          " nodes in",
                                          "Total flow volume from collision cells",
                                          "SAMPLING CELLS ALLOCATED TO",
                                          " adapted sampling cells have been set",
                                          "Total flow volume from cells"};
  int last = -1;
  for (const std::string& text : order) {
    const int i = at(text);
    EXPECT_GT(i, last) << text;
    last = std::max(last, i);
  }
  EXPECT_EQ(at(" out of cell range"), -1);
  int nodes_lines = 0;
  for (const std::string& l : log) nodes_lines += l.find(" nodes in") != std::string::npos;
  EXPECT_EQ(nodes_lines, GEOMETRY.NUM_DIVISIONS);
  EXPECT_EQ(std::stoi(log[at(" adapted collision cells have been set")]), CELLS.NCCELLS);
  EXPECT_EQ(std::stoi(log[at("CELLS ALLOCATED TO")].substr(19)), CELLS.NCCELLS);
  // The volume in the log is the 40 m square.
  EXPECT_NEAR(std::stod(log[at("Total flow volume from cells")].substr(29)), 1600.0, 0.01);

  // The flow goes on.
  double nm_sum = 0.0;
  const int32_t steps = 300;
  for (int32_t k = 0; k < steps; ++k) {
    run_steps(1);
    nm_sum += MOLECULES.NM;
  }
  expect_molecules_in_cells();
  const double sf = DATA_SET.SCALE_FACTOR;
  const double n_density = nm_sum / steps * MOLECULES.FNUM / (sampling_volume() / (sf * sf));
  EXPECT_NEAR(n_density / DATA_SET.FND, 1.0, 0.02);
  const Molecules& m = MOLECULES;
  double su = 0, sv = 0, sw = 0, s2 = 0;
  for (int32_t n = 1; n <= m.NM; ++n) {
    su += m.PV(1, n), sv += m.PV(2, n), sw += m.PV(3, n);
    s2 += double(m.PV(1, n)) * m.PV(1, n) + double(m.PV(2, n)) * m.PV(2, n) + double(m.PV(3, n)) * m.PV(3, n);
  }
  const double N = m.NM;
  const double c2 = s2 / N - (su * su + sv * sv + sw * sw) / (N * N);
  const double T = GAS_SPECIES.SPECIES_PROPS(5, 1) * c2 / (3.0 * kBoltzmann);
  EXPECT_NEAR(T / DATA_SET.STREAM_TEMPERATURE, 1.0, 0.02);
}

// Demonstration case 1 (axially symmetric, radial weighting) with a small memory target: the
// molecules and the delay-buffer molecules all find their new collision cells.
TEST_F(CellAdaptionRun, AxiallySymmetricCaseWithRadialWeighting) {
  std::string data = demo_file(1);
  const size_t third = data.find("\r\n", data.find("\r\n") + 2) + 2;
  data.replace(third, data.find("\r\n", third) - third, "           2");
  write_file("KYBOD.DAT", data);
  ASSERT_EQ(run_kybo("dialog 116\nradio 1073\ndialog 102\nradio 1023\nauto\ndialog 199\nclose 400\n", 1280, false), 0);
  ASSERT_EQ(DATA_SET.FLOW_GEOMETRY, 1);
  ASSERT_EQ(DATA_SET.RADIAL_WEIGHTING, 1);
  ASSERT_GE(RUN_STATE.OUTPUT_INTERVAL_COUNT, 1);
  EXPECT_GT(MOLECULES.NMB, 0);
  const double volume_s = sampling_volume(), volume_c = collision_volume();
  Array4<int32_t> flow_before;
  flow_before.assign_copy(CELLS.NCFEL);

  // Molecule 1 and buffer molecule 1 put in the middle of a division inside the body: no cell
  // holds them, nor any point of the search around them.
  const Geometry& g = GEOMETRY;
  float x = 0.0f, y = 0.0f;
  for (int32_t r = 1; r <= g.NUM_Y_DIVISIONS && x == 0.0f; ++r)
    for (int32_t c = 1; c <= g.NUM_X_DIVISIONS && x == 0.0f; ++c)
      if (g.DIVISION_STATE(1, r, c) == 0) {
        x = DATA_SET.X_MIN + (static_cast<float>(c) - 0.5f) * g.DIVISION_WIDTH;
        y = DATA_SET.Y_MIN + (static_cast<float>(r) - 0.5f) * g.DIVISION_HEIGHT;
      }
  ASSERT_NE(x, 0.0f) << "a division inside the body";
  Molecules& m = MOLECULES;
  m.PP(1, 1) = m.BUFFER_PP(1, 1) = x;
  m.PP(2, 1) = m.BUFFER_PP(2, 1) = y;
  const int32_t nm = m.NM, nmb = m.NMB, roundoff = RUN_STATE.ROUNDOFF_COUNT;

  adapt(8, 24);

  EXPECT_EQ(m.NM, nm - 1);
  EXPECT_EQ(m.NMB, nmb - 1);
  EXPECT_EQ(RUN_STATE.ROUNDOFF_COUNT, roundoff + 1);
  const std::vector<std::string> log = diag_lines();
  EXPECT_TRUE(has_line_with(log, " Mol           1  out of cell range at x,y"));
  EXPECT_TRUE(has_line_with(log, " Buffer mol           1  out of cell range at x,y"));
  EXPECT_NEAR(sampling_volume() / volume_s, 1.0, 1e-5);
  EXPECT_NEAR(collision_volume() / volume_c, 1.0, 1e-5);
  expect_maps_cover_the_flow(flow_before);
  expect_molecules_in_cells();
  EXPECT_TRUE(exists("DECELLS.BMP"));
  run_steps(50);
  expect_molecules_in_cells();
}

}  // namespace
