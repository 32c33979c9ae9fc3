// Flowfield properties of an output interval from sample sums of known gases: a gas of n
// molecules with mean velocity (u, v, w) and temperature T sums to c1 = n, c2 = n u,
// c5 = n (u^2 + kT/m), ... (output_case.hpp), so every property has a closed form.
#include "output/flow_properties.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/output/output_case.hpp"

namespace {

using output_case::Gas;
using output_case::kK;
using output_case::make_case;
using output_case::put_gas;

// Element k of cell n's derived properties; sprop adds species m.
float prop(int k, int n) { return SAMPLES.CELL_PROPS(k, n); }
float sprop(int k, int n, int m) { return SAMPLES.CELL_SPECIES_PROPS(k, n, m); }

// Relative closeness for 4-byte results of 8-byte formulas.
void expect_rel(double got, double want, const char* what, double tol = 2e-6) {
  // The tolerance scales with |want|, so a zero expectation would demand an exact match. Zero
  // results are therefore checked with EXPECT_EQ or an absolute EXPECT_NEAR instead.
  EXPECT_NEAR(got, want, tol * std::fabs(want)) << what;
}

TEST(FlowProperties, MonatomicCellGivesTheStateItWasSummedFrom) {
  make_case({argon()});
  const double m = argon().mass;
  put_gas(1, 1, {1000, 300, 400, 0, 250});
  RUN_STATE.TIME = 2.0e-3;
  SAMPLES.SAMPLE_START_TIME = 1.0e-3f;
  SAMPLES.CELL_COLL_COUNT(1) = 500;
  SAMPLES.CELL_MOL_COUNT(1) = 1000;
  OutputWork w;
  allocate_output_work(w);
  derive_cell_properties(w);

  const double nd = 1.0e15 * 1000 / (10 * 1.0);  // FNUM N / (samples volume)
  // 1000 x 0.5 x 1e-3 / (500 x 10) gives about 1e-4 s. The start time goes through double(1.0e-3f)
  // so the expected duration uses the same 4-byte value the code reads.
  const double mct = 1000 * 0.5 * (2.0e-3 - double(1.0e-3f)) / (500.0 * 10);
  expect_rel(prop(0, 1), 1000, "molecules");
  expect_rel(prop(1, 1), 0.5, "x");
  expect_rel(prop(3, 1), nd, "number density");
  expect_rel(prop(4, 1), nd * m, "density");
  expect_rel(prop(5, 1), 300, "u");
  expect_rel(prop(6, 1), 400, "v");
  EXPECT_EQ(prop(7, 1), 0.0f);
  // Elements 8, 11, 20, 21 and 22 all reduce to the summed 250 K for an equilibrium monatomic gas.
  // The looser 1e-5 allows for the differences of squares behind them.
  for (int k : {8, 11, 20, 21, 22}) expect_rel(prop(k, 1), 250, "temperatures", 1e-5);
  EXPECT_EQ(prop(9, 1), 0.0f) << "no rotation";
  EXPECT_EQ(prop(10, 1), 0.0f) << "no vibration";
  // Speed of sound of a monatomic gas sqrt(5kT/3m).
  expect_rel(prop(12, 1), 500 / std::sqrt(5 * kK * 250 / (3 * m)), "Mach number", 1e-5);
  // 1000 molecules over the case's sample count give 100 per sample.
  expect_rel(prop(13, 1), 100, "molecules per sample");
  expect_rel(prop(14, 1), mct, "mean collision time");
  // Mean free path = mean thermal speed x collision time, with 0.92132 sqrt(<c'^2>).
  expect_rel(prop(15, 1), 0.92132 * std::sqrt(3 * kK * 250 / m) * mct, "mean free path", 1e-5);
  // Flow speed is sqrt(300^2 + 400^2) = 500, so the Mach number above uses 500 as the speed.
  expect_rel(prop(17, 1), 500, "flow speed");
  expect_rel(prop(18, 1), std::atan2(400.0, 300.0) * 180 / M_PI, "flow angle");
  expect_rel(prop(19, 1), nd * kK * 250, "pressure", 1e-5);
  // An absolute tolerance is used because a relative one around zero would allow no error at all.
  EXPECT_NEAR(prop(23, 1), 0.0f, 1e-3) << "equilibrium: no anisotropy";
  EXPECT_EQ(w.CELL_OK(1), 1);
}

TEST(FlowProperties, DiatomicWithVibrationGivesEachTemperatureAndTheOverallOne) {
  TestSpecies n2{4.17E-10f, 273.0f, 0.74f, 1.0f, 4.65E-26f, 2};
  make_case({n2}, 1);
  GAS_SPECIES.SPECIES_VIB_MODES(1) = 1;
  GAS_SPECIES.VIB_CHAR_TEMP(1, 1) = 3371.0f;
  put_gas(1, 1, {2000, 1000, 0, 0, 1000, 800, {2000}});
  OutputWork w;
  allocate_output_work(w);
  derive_cell_properties(w);

  // x = 3371/2000 = 1.6855, so zv = 2x / (e^x - 1), about 0.767 vibrational degrees of freedom.
  const double x = 3371.0 / 2000, zv = 2 * x / (std::exp(x) - 1);
  // The overall temperature weights each mode by its degrees of freedom: 3 translational, 2
  // rotational and zv vibrational. That gives about 6134 / 5.767, roughly 1064 K.
  const double tov = (3 * 1000 + 2 * 800 + zv * 2000) / (5 + zv);
  expect_rel(prop(8, 1), 1000, "translational", 1e-5);
  expect_rel(prop(9, 1), 800, "rotational", 1e-5);
  expect_rel(prop(10, 1), 2000, "vibrational", 1e-5);
  expect_rel(prop(11, 1), tov, "overall", 1e-5);
  expect_rel(sprop(7, 1, 1), 2000, "species vibrational", 1e-5);
  expect_rel(sprop(8, 1, 1), tov, "species overall", 1e-5);
  const double zeta = 5 + zv;
  // The sound speed uses the ratio of specific heats (zeta + 2) / zeta with the overall
  // temperature, not the translational one.
  const double sound = std::sqrt(kK / 4.65E-26 * (zeta + 2) * tov / zeta);
  expect_rel(prop(12, 1), 1000 / sound, "Mach number with internal modes", 1e-5);
}

TEST(FlowProperties, MixtureGivesFractionsDiffusionVelocitiesAndSpeciesTemperatures) {
  TestSpecies light = argon();
  light.mass = argon().mass / 2;
  make_case({argon(), light});
  const double m1 = argon().mass, m2 = light.mass;
  put_gas(1, 1, {600, 100, 0, 0, 300});
  put_gas(1, 2, {400, 400, 0, 0, 300});
  put_gas(2, 1, {500, 0, 0, 0, 300});
  put_gas(2, 2, {20, 0, 0, 0, 300});  // too few for the species file
  OutputWork w;
  allocate_output_work(w);
  derive_cell_properties(w);

  // With m2 = m1/2 the mass-average velocity is (600 x 100 + 200 x 400) / (600 + 200) = 175 m/s.
  // This makes the diffusion velocities -75 and 225.
  const double u = (600 * m1 * 100 + 400 * m2 * 400) / (600 * m1 + 400 * m2);
  // The diffusion adds sum n_i m_i (u_i - U)^2 / (3 k N) to the mixture's temperature.
  const double ttr = 300 + (600 * m1 * (100 - u) * (100 - u) + 400 * m2 * (400 - u) * (400 - u)) / (3 * kK * 1000);
  expect_rel(prop(5, 1), u, "mass-average velocity");
  expect_rel(prop(8, 1), ttr, "mixture temperature", 1e-5);
  // Fractions come out in percent of the cell's 1000 molecules.
  expect_rel(sprop(1, 1, 1), 60, "fraction 1");
  expect_rel(sprop(1, 1, 2), 40, "fraction 2");
  expect_rel(sprop(9, 1, 1), 100 - u, "diffusion velocity 1", 1e-5);
  expect_rel(sprop(9, 1, 2), 400 - u, "diffusion velocity 2", 1e-5);
  for (int m = 1; m <= 2; ++m)
    for (int k : {2, 3, 4, 5, 8}) expect_rel(sprop(k, 1, m), 300, "species temperature", 1e-4);
  // Species 2 has only 20 molecules in cell 2, so that cell is not marked for the species output.
  EXPECT_EQ(w.CELL_SPECIES_OK(2, 2), 0);
  EXPECT_EQ(w.SPECIES_CELL_COUNT(2), 1) << "cell 2 and the two cells without a sample leave species 2's file";
  EXPECT_EQ(w.SPECIES_CELL_COUNT(1), 2);
}

TEST(FlowProperties, CellsWithoutVolumeShowTheStreamEmptyCellsZeroAndSmallSamplesUseTheFallbacks) {
  make_case({argon()});
  // Cell 2 has zero volume while cells 1, 3 and 4 keep theirs, which is why positive_volume_cells
  // is 3.
  CELLS.CELL(CELL_VOLUME, 2) = 0.0f;
  SAMPLES.CELL_PROPS(0, 2) = 7.0f;  // kept: a cell without volume derives nothing
  put_gas(2, 1, {1000, 0, 0, 0, 300});
  put_gas(4, 1, {20, 0, 0, 0, 300});  // 20 molecules: fewer than 25
  SAMPLES.CELL_COLL_COUNT(4) = 2;     // two collisions: no collision time
  SAMPLES.CELL_COLL_SEPARATION(4) = 0.5;
  OutputWork w;
  allocate_output_work(w);
  derive_cell_properties(w);

  float stream[24] = {};
  stream_cell_properties(stream);
  // A cell without volume takes the stream values, and these two elements have fixed stream
  // entries.
  EXPECT_EQ(stream[14], -1.0e-10f);
  EXPECT_EQ(stream[23], 1.0f);
  for (int k = 3; k <= 23; ++k) EXPECT_EQ(prop(k, 2), stream[k]) << "element " << k;
  // A cell with volume but nothing sampled is empty: zero properties, the flow speed included.
  for (int k = 3; k <= 19; ++k) EXPECT_EQ(prop(k, 3), 0.0f) << "element " << k;
  EXPECT_EQ(prop(0, 2), 7.0f);
  EXPECT_EQ(w.CELL_OK(2), 1) << "a cell without volume is written";
  EXPECT_EQ(w.CELL_OK(3), 0) << "a cell without sample is not";
  EXPECT_EQ(w.positive_volume_cells, 3);

  // With 20 molecules the number density is 1e15 x 20 / 10 = 2e15.
  const double nd = 1.0e15 * 20 / 10;
  EXPECT_EQ(w.CELL_OK(4), 0);
  // Two collisions are too few for a collision time, so element 14 holds 1e10.
  EXPECT_EQ(prop(14, 4), 1.0e10f);
  // The fallback mean free path is 1.41e18 / nd, which is 705 here.
  expect_rel(prop(15, 4), 1.41e18 / nd, "fallback mean free path");
  // The separation sum 0.5 over 2 collisions gives a mean separation of 0.25. That mean is divided
  // by the fallback mean free path.
  expect_rel(prop(16, 4), 0.5 / 2 / (1.41e18 / nd), "separation ratio");
  EXPECT_EQ(w.written_cells, 1) << "only the cell without volume";
  EXPECT_EQ(prop(16, 1), 0.0f) << "no collision, no separation ratio";
}

TEST(FlowProperties, CellsCloseInFrontOfAMovingWallHaveZeroProperties) {
  make_case({argon()});
  // Side 1 coded 7 with a wall speed of 100 m/s: at TIME 1e-3 the wall has moved 0.1.
  DATA_SET.SIDE_CODE(1) = 7;
  DATA_SET.MOVING_WALL_SPEED = 100.0f;
  GEOMETRY.DIVISION_WIDTH = 0.2f;
  RUN_STATE.TIME = 1.0e-3;  // wall at 0.1, reach 0.7: cells 1 and 3 (x 0.5), not 2 and 4 (x 1.5)
  for (int n = 1; n <= 4; ++n) put_gas(n, 1, {1000, 0, 0, 0, 300});
  OutputWork w;
  allocate_output_work(w);
  derive_cell_properties(w);
  for (int n : {1, 3}) {
    // Only the derived properties are zeroed; the molecule count survives.
    EXPECT_EQ(prop(0, n), 1000.0f) << "the count stays";
    for (int k = 3; k <= 19; ++k) EXPECT_EQ(prop(k, n), 0.0f) << n << " " << k;
    EXPECT_EQ(w.CELL_OK(n), 1);
  }
  expect_rel(prop(8, 2), 300, "beyond the reach", 1e-5);
}

// Each case resets the list of the ten highest ratios and then checks the mean of its sixth to
// tenth largest entries. For the twelve ratios these are 7, 6, 5, 4, 3, with mean 5. For six
// ratios they are 1 and four zeros, giving 1/5.
TEST(FlowProperties, HighestRatiosAndTheirMean) {
  struct Case {
    const char* what;
    std::vector<float> ratios;
    float max_mcs_mfp;
  } cases[] = {
      {"twelve ratios: the mean of the sixth to tenth largest", {5, 12, 1, 9, 3, 11, 7, 2, 10, 4, 8, 6}, 5.0f},
      {"six ratios: the lowest entries are zeros", {1, 2, 3, 4, 5, 6}, 1 / 5.0f},
      {"five or fewer ratios give 0", {7, 3, 9}, 0.0f},
      {"equal ratios all enter", {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 2.0f},
  };
  for (const Case& c : cases) {
    // The list keeps entries between calls, so each case must clear it first.
    RUN_STATE.HIGHEST_MCS_MFP.fill(0.0f);
    for (float r : c.ratios) enter_highest_mcs_mfp(r);
    EXPECT_FLOAT_EQ(max_mcs_mfp(), c.max_mcs_mfp) << c.what;
    // The ten entries stay sorted ascending, so the largest is last.
    for (int k = 1; k < 10; ++k) EXPECT_LE(RUN_STATE.HIGHEST_MCS_MFP[k - 1], RUN_STATE.HIGHEST_MCS_MFP[k]) << c.what;
  }
}

TEST(FlowProperties, ChapmanEnskogParameterIsTheLargestNeighbourTerm) {
  make_case({argon()});
  RUN_STATE.NONEQ_PARAMETER = 5;
  put_gas(1, 1, {1000, 100, 0, 0, 300});
  put_gas(2, 1, {1000, 100, 0, 0, 400});
  put_gas(3, 1, {1000, 100, 0, 0, 300});
  put_gas(4, 1, {1000, 100, 0, 0, 300});
  OutputWork w;
  allocate_output_work(w);
  derive_cell_properties(w);
  // Cell 1's pairs: with cell 2 (distance 1) in every slot; the others pair with cell 3.
  Cells& c = CELLS;
  // Pair 1 joins cells 2 and 1, and pair 2 joins cells 3 and 4. The neighbour slots map cells 1
  // and 2 to pair 1 and cells 3 and 4 to pair 2.
  c.NPAIR = 2;
  c.CELL_PAIRS.allocate(2, 2);
  c.PAIR_VALUE.allocate(2);
  c.NEIGHBOR_PAIR.allocate(8, 4);
  c.CELL_PAIRS(1, 1) = 2, c.CELL_PAIRS(2, 1) = 1, c.PAIR_VALUE(1) = 1.0f;
  c.CELL_PAIRS(1, 2) = 3, c.CELL_PAIRS(2, 2) = 4, c.PAIR_VALUE(2) = 1.0f;
  for (int j = 1; j <= 8; ++j)
    c.NEIGHBOR_PAIR(j, 1) = c.NEIGHBOR_PAIR(j, 2) = 1, c.NEIGHBOR_PAIR(j, 3) = c.NEIGHBOR_PAIR(j, 4) = 2;
  chapman_enskog_parameter();

  // Only the temperatures differ: the heat-flux term B |4.5 L (T1 - T2) / ((T1 + T2) d)|.
  const double b = 13.293405 / ((5 - 2 * 0.81) * (7 - 2 * 0.81));
  // The expectation uses the derived mean free paths and temperatures instead of closed forms, so
  // it tests only the parameter's own arithmetic.
  const double l = double(prop(15, 1)) + prop(15, 2);
  // With T1 = 300 and T2 = 400 the difference is -100, and fabs makes the term positive.
  const double q = b * std::fabs(4.5 * l / (double(prop(11, 1)) + prop(11, 2)) * (double(prop(11, 1)) - prop(11, 2)));
  expect_rel(prop(23, 1), q, "cell 1", 1e-5);
  expect_rel(prop(23, 2), q, "cell 2", 1e-5);
  // Cells 3 and 4 were summed from identical gases, so their pair gives no term.
  EXPECT_EQ(prop(23, 3), 0.0f) << "no gradient to cell 4";
}

}  // namespace
