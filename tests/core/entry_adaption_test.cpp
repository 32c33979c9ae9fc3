// The adaption of the side entry intervals: the cut into pieces, the rates from a sampled gas
// against the flux n vmp F(s) of theory, the remainders, TENTER of species 1 only, and the
// intervals that keep their gas where the sample has none.
#include "core/entry_adaption.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "core/molecules.hpp"
#include "core/samples.hpp"
#include "data/gas_species.hpp"
#include "tests/core/gas_case.hpp"
#include "tests/geometry/cell_grid.hpp"

namespace {

TEST(EntryPieces, AboutOneDivisionEachAndAtLeastOne) {
  struct Row {
    float length, division;
    int32_t pieces;
    const char* what;
  };
  for (const Row& r : {Row{3.7f, 1.0f, 3, "3.7 divisions"}, Row{0.6f, 1.0f, 1, "0.6 of a division: one piece"},
                       Row{2.0f, 0.5f, 4, "exactly 4"}, Row{0.0f, 1.0f, 0, "no length, no piece"}})
    EXPECT_EQ(entry_piece_count(r.length, r.division), r.pieces) << r.what;
}

// Flux of real molecules into the flow per unit area and time over n vmp:
// F(s) = (exp(-s^2) + sqrt(pi) s (1 + erf s)) / (2 sqrt(pi)).
double flux_factor(double s) {
  return (std::exp(-s * s) + std::sqrt(M_PI) * s * (1.0 + std::erf(s))) / (2.0 * std::sqrt(M_PI));
}

class EntryAdaption : public ::testing::Test {
 protected:
  // A plane 2 x 4 region of 1 x 1 divisions, one sampling cell over all of it holding argon and
  // a heavier second species (60 % and 40 %) at n, T and velocity (u, v); side intervals on
  // side 1 from y = 0.1 to 3.8 (3.7 division heights), on side 3 from x = 0.2 to 0.8 and on
  // side 4 from x = 0 to 2, with old rates 5 + N per species and remainders 0.7.
  void SetUp() override {
    cell_grid::make_grid(0.0f, 2.0f, 0.0f, 4.0f, 2, 4, 10);
    diag_log().set_recording(true);
    TestSpecies heavy = argon();
    heavy.mass = 2.0f * heavy.mass;
    set_species({argon(), heavy});
    MOLECULES.FNUM = 1.0e15f;
    CELLS.NCFEL.fill(1);
    CELLS.NCELLS = CELLS.SAMPLING_CELL_CAPACITY = 1;
    SAMPLES.CELL_PROPS.allocate(Dim(0, 23), 1);
    SAMPLES.CELL_SPECIES_PROPS.allocate(Dim(0, 11), 1, 2);
    set_gas(1.0e20f, 300.0f, 400.0f, 0.0f);
    SAMPLES.CELL_SPECIES_PROPS(1, 1, 1) = 60.0f;
    SAMPLES.CELL_SPECIES_PROPS(1, 1, 2) = 40.0f;

    Geometry& g = GEOMETRY;
    const std::vector<std::vector<float>> rows = {
        {1, 0.0f, 0.1f, 0.0f, 3.8f}, {3, 0.2f, 0.0f, 0.8f, 0.0f}, {4, 0.0f, 4.0f, 2.0f, 4.0f}};
    g.NUM_SIDE_ENTRIES = 3;
    g.ENTR.allocate(10, 3);
    g.ENTRY_SIDE_FLAG.allocate(3);
    g.SIDE_ENTRY_RATE.allocate(2, 2, 3);
    g.SIDE_ENTRY_FLUX.allocate(4, 2, 3);
    for (int32_t N = 1; N <= 3; ++N) {
      g.ENTRY_SIDE_FLAG(N) = static_cast<int32_t>(rows[N - 1][0]);
      for (int e = 1; e <= 4; ++e) g.ENTR(e, N) = rows[N - 1][e];
      g.ENTR(6, N) = 1.0f;
      g.ENTR(9, N) = 250.0f;
      for (int32_t L = 1; L <= 2; ++L) {
        g.SIDE_ENTRY_RATE(1, L, N) = static_cast<float>(5 + N + 10 * (L - 1));
        g.SIDE_ENTRY_RATE(2, L, N) = 0.7f;
        g.SIDE_ENTRY_FLUX(4, L, N) = 333.0f;
      }
    }
  }
  void TearDown() override { kit::reset(); }

  static void set_gas(float n, float t, float u, float v) {
    Samples& s = SAMPLES;
    s.CELL_PROPS(3, 1) = n;
    s.CELL_PROPS(5, 1) = u;
    s.CELL_PROPS(6, 1) = v;
    s.CELL_PROPS(11, 1) = t;
  }

  static float logged_value(const std::string& name) {
    for (const std::string& l : diag_log().recorded())
      if (l.rfind(" " + name, 0) == 0 && l.size() > name.size() + 1 && l[name.size() + 1] == ' ')
        return std::stof(l.substr(name.size() + 1));
    ADD_FAILURE() << name << " not logged";
    return 0.0f;
  }
};

TEST_F(EntryAdaption, CutsTheIntervalsAndTakesTheSampledGas) {
  ADAPT_ENTRY_INTERVALS();
  const Geometry& g = GEOMETRY;
  ASSERT_EQ(g.NUM_SIDE_ENTRIES, 3 + 1 + 2);
  // Side 1: three pieces of 1.2333 along y, the last ending exactly at 3.8; x kept.
  for (int32_t j = 1; j <= 3; ++j) {
    EXPECT_EQ(g.ENTRY_SIDE_FLAG(j), 1);
    EXPECT_EQ(g.ENTR(1, j), 0.0f);
    EXPECT_EQ(g.ENTR(3, j), 0.0f);
    EXPECT_NEAR(g.ENTR(4, j) - g.ENTR(2, j), 3.7f / 3.0f, 1e-5f) << j;
    EXPECT_NEAR(g.ENTR(5, j), 3.7f / 3.0f, 1e-5f) << "extent, plane flow";
    if (j > 1) {
      EXPECT_EQ(g.ENTR(2, j), g.ENTR(4, j - 1));
    }
  }
  EXPECT_EQ(g.ENTR(2, 1), 0.1f);
  EXPECT_EQ(g.ENTR(4, 3), 3.8f);
  // Side 3: the interval of 0.6 division widths stays one piece.
  EXPECT_EQ(g.ENTRY_SIDE_FLAG(4), 3);
  EXPECT_EQ(g.ENTR(1, 4), 0.2f);
  EXPECT_EQ(g.ENTR(3, 4), 0.8f);
  EXPECT_EQ(g.ENTRY_SIDE_FLAG(6), 4);
  EXPECT_EQ(g.ENTR(3, 6), 2.0f);

  // The sampled gas and its fluxes: per unit area n x fraction x vmp x F(s) real molecules, with
  // s = u / vmp inward on side 1, v / vmp on side 3 and -v / vmp on side 4 (v = 0).
  const double n = 1.0e20, u = 400.0, k2 = 2.7612e-23, fnum = 1.0e15;
  const std::vector<double> fraction = {0.6, 0.4};
  for (int32_t L = 1; L <= 2; ++L) {
    const double vmp = std::sqrt(k2 * 300.0 / GAS_SPECIES.SPECIES_PROPS(5, L));
    double side1 = 0.0, side4 = 0.0;
    for (int32_t j = 1; j <= 3; ++j) side1 += g.SIDE_ENTRY_RATE(1, L, j);
    side4 = g.SIDE_ENTRY_RATE(1, L, 5) + g.SIDE_ENTRY_RATE(1, L, 6);
    EXPECT_NEAR(side1 / (n * fraction[L - 1] * vmp * flux_factor(u / vmp) * 3.7 / fnum), 1.0, 2e-5) << L;
    EXPECT_NEAR(g.SIDE_ENTRY_RATE(1, L, 4) / (n * fraction[L - 1] * vmp * flux_factor(0.0) * 0.6 / fnum), 1.0, 2e-5);
    EXPECT_NEAR(side4 / (n * fraction[L - 1] * vmp * flux_factor(0.0) * 2.0 / fnum), 1.0, 2e-5) << L;
    EXPECT_NEAR(g.SIDE_ENTRY_FLUX(4, L, 1), vmp, 1e-3);
    EXPECT_NEAR(g.SIDE_ENTRY_FLUX(1, L, 1), u / vmp, 1e-5);
    for (int32_t j = 1; j <= 6; ++j) EXPECT_EQ(g.SIDE_ENTRY_RATE(2, L, j), 0.0f) << "remainder of piece " << j;
  }
  for (int32_t j = 1; j <= 6; ++j) EXPECT_EQ(g.ENTR(9, j), 300.0f);
  EXPECT_EQ(g.ENTR(7, 1), 400.0f);

  // TENTER and NEW TENTER count species 1 only.
  EXPECT_FLOAT_EQ(logged_value("TENTER"), 6.0f + 7.0f + 8.0f);
  float new_tenter = 0.0f;
  for (int32_t j = 1; j <= 6; ++j) new_tenter += g.SIDE_ENTRY_RATE(1, 1, j);
  EXPECT_NEAR(logged_value("NEW TENTER") / new_tenter, 1.0f, 1e-6f);
  EXPECT_NEAR(logged_value("INITIAL TOTAL AREA"), 3.7f + 0.6f + 2.0f, 1e-5f);
  EXPECT_NEAR(logged_value("TOTAL AREA"), 3.7f + 0.6f + 2.0f, 1e-5f);
  bool adapted = false;
  for (const std::string& l : diag_log().recorded())
    adapted = adapted || l == " Entry intervals on boundaries adapted from           3  to           6";
  EXPECT_TRUE(adapted);
}

// Where the sample shows no gas (zero density), each piece keeps the gas of its interval and
// the interval's rate in proportion to its area, with a log line; the remainders still go to 0.
TEST_F(EntryAdaption, APieceWithoutSampledGasKeepsItsIntervalsGas) {
  set_gas(0.0f, 300.0f, 400.0f, 0.0f);
  ADAPT_ENTRY_INTERVALS();
  const Geometry& g = GEOMETRY;
  ASSERT_EQ(g.NUM_SIDE_ENTRIES, 6);
  for (int32_t L = 1; L <= 2; ++L) {
    EXPECT_NEAR(g.SIDE_ENTRY_RATE(1, L, 1) + g.SIDE_ENTRY_RATE(1, L, 2) + g.SIDE_ENTRY_RATE(1, L, 3),
                6.0f + 10.0f * (L - 1), 1e-4f);
    EXPECT_NEAR(g.SIDE_ENTRY_RATE(1, L, 5) / g.SIDE_ENTRY_RATE(1, L, 6), 1.0f, 1e-5f);
    for (int32_t j = 1; j <= 6; ++j) EXPECT_EQ(g.SIDE_ENTRY_RATE(2, L, j), 0.0f);
    EXPECT_EQ(g.SIDE_ENTRY_FLUX(4, L, 2), 333.0f);
  }
  EXPECT_EQ(g.ENTR(9, 2), 250.0f);
  int kept = 0;
  for (const std::string& l : diag_log().recorded()) kept += l.find("KEEPS ITS ENTERING GAS") != std::string::npos;
  EXPECT_EQ(kept, 6);

  // The update renews the gas once the sample has some, and keeps the pieces.
  set_gas(1.0e20f, 300.0f, 400.0f, 0.0f);
  UPDATE_ENTRY_RATES();
  EXPECT_EQ(g.NUM_SIDE_ENTRIES, 6);
  EXPECT_EQ(g.ENTR(9, 2), 300.0f);
  const double vmp = std::sqrt(2.7612e-23 * 300.0 / GAS_SPECIES.SPECIES_PROPS(5, 1));
  EXPECT_NEAR(g.SIDE_ENTRY_RATE(1, 1, 4) / (1.0e20 * 0.6 * vmp * flux_factor(0.0) * 0.6 / 1.0e15), 1.0, 2e-5);
}

}  // namespace
