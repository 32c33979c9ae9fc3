#include "geometry/cell_lookup.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "common/random.hpp"
#include "tests/geometry/cell_grid.hpp"

namespace {

// 4 by 2 divisions of 2 by 2 elements over x 0..4, y 0..2: divisions 1 wide, elements 0.5. The
// maps hold a code of the element's indices, NCCFEL its negative.
class CellLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cell_grid::make_grid(0, 4, 0, 2, 4, 2, 2);
    for (int r = 1; r <= 2; ++r)
      for (int c = 1; c <= 4; ++c)
        for (int er = 1; er <= 2; ++er)
          for (int ec = 1; ec <= 2; ++ec) {
            CELLS.NCFEL(r, c, er, ec) = code(r, c, er, ec);
            CELLS.NCCFEL(r, c, er, ec) = -code(r, c, er, ec);
          }
  }
  static int code(int r, int c, int er, int ec) { return 1000 * r + 100 * c + 10 * er + ec; }
  static std::array<int, 4> indices() { return {CELLS.NROW, CELLS.NCOL, CELLS.NROWE, CELLS.NCOLE}; }
};

TEST_F(CellLookupTest, PointsFindTheirDivisionAndElementLimitedToTheGrid) {
  struct Case {
    const char* what;
    float x, y;
    std::array<int, 4> expected;  // NROW, NCOL, NROWE, NCOLE
  };
  const Case cases[] = {
      {"inside", 2.3f, 1.7f, {2, 3, 2, 1}},
      {"left of and below the rectangle", -1, -0.25f, {1, 1, 1, 1}},
      {"right of and above the rectangle", 5, 3, {2, 4, 2, 2}},
      {"x = X_MAX, y = Y_MAX", 4, 2, {2, 4, 2, 2}},
      {"on a division edge: the division to the right", 1, 0.2f, {1, 2, 1, 1}},
      {"on an element edge: the element to the right", 1.5f, 0.5f, {1, 2, 2, 2}},
      {"far off the grid", 1e30f, -1e30f, {1, 4, 1, 2}},
      {"not a number", std::nanf(""), 0.7f, {1, 1, 2, 1}},
  };
  for (const Case& c : cases) {
    // The value form returns what the named routine leaves in CELLS, and writes nothing there.
    CELLS.NROW = CELLS.NCOL = CELLS.NROWE = CELLS.NCOLE = 9;
    const CellHit hit = sampling_cell_at(c.x, c.y);
    EXPECT_EQ((std::array<int, 4>{hit.at.row, hit.at.col, hit.at.erow, hit.at.ecol}), c.expected) << c.what;
    EXPECT_EQ(hit.cell, code(c.expected[0], c.expected[1], c.expected[2], c.expected[3])) << c.what;
    EXPECT_EQ(collision_cell_at(c.x, c.y).cell, -hit.cell) << c.what;
    EXPECT_EQ(indices(), (std::array<int, 4>{9, 9, 9, 9})) << c.what;

    int32_t cell = 0;
    FIND_SAMPLING_CELL(cell, c.x, c.y);
    EXPECT_EQ(indices(), c.expected) << c.what;
    EXPECT_EQ(cell, code(c.expected[0], c.expected[1], c.expected[2], c.expected[3])) << c.what;
    FIND_COLLISION_CELL(cell, c.x, c.y);
    EXPECT_EQ(indices(), c.expected) << c.what;
    EXPECT_EQ(cell, -code(c.expected[0], c.expected[1], c.expected[2], c.expected[3])) << c.what;
  }
}

TEST_F(CellLookupTest, DivisionKnownLookupsFindOnlyTheElementInsideTheGivenDivision) {
  CELLS.NROW = 1, CELLS.NCOL = 2;
  int32_t cell = 0;
  FIND_COLLISION_CELL_DIV(cell, 1.7f, 0.2f);
  EXPECT_EQ(indices(), (std::array<int, 4>{1, 2, 1, 2}));
  EXPECT_EQ(cell, -code(1, 2, 1, 2));
  // A point outside the division takes the division's edge element; the division stays.
  FIND_SAMPLING_CELL_DIV(cell, 3.6f, 1.9f);
  EXPECT_EQ(indices(), (std::array<int, 4>{1, 2, 2, 2}));
  EXPECT_EQ(cell, code(1, 2, 2, 2));
  FIND_SAMPLING_CELL_DIV(cell, -3.0f, -1.0f);
  EXPECT_EQ(indices(), (std::array<int, 4>{1, 2, 1, 1}));
}

TEST_F(CellLookupTest, FindDivisionGivesZeroOutsideTheGrid) {
  struct Case {
    float x, y;
    int col, row;
  };
  const Case cases[] = {
      {2.5f, 1.5f, 3, 2}, {0, 0, 1, 1},         {-0.5f, 0.5f, 0, 1}, {-3, 0.5f, 0, 1},
      {4, 1, 0, 2},       {3.99f, 1.99f, 4, 2}, {1, 2.5f, 2, 0},     {1e30f, std::nanf(""), 0, 0},
  };
  for (const Case& c : cases) {
    CELLS.NROWE = 7, CELLS.NCOLE = 8;
    FIND_DIVISION(c.x, c.y);
    EXPECT_EQ(CELLS.NCOL, c.col) << c.x << ", " << c.y;
    EXPECT_EQ(CELLS.NROW, c.row) << c.x << ", " << c.y;
    EXPECT_EQ(CELLS.NROWE, 7);
    EXPECT_EQ(CELLS.NCOLE, 8);
  }
}

// The retries draw two numbers per try, x first, over a square growing by 0.05 element diagonals
// per try around the point given.
class RetryTest : public CellLookupTest {
 protected:
  // Replays the draws of the tries up to the first one whose point satisfies `found`.
  template <typename F>
  static int replay(float x0, float y0, F found, float& x, float& y) {
    reset_random();
    const float step = 0.05f * GEOMETRY.ELEMENT_DIAGONAL;
    for (int k = 1; k <= 100; ++k) {
      const float h = static_cast<float>(k) * step;
      const float r1 = RF(), r2 = RF();
      x = x0 + (2.0f * r1 - 1.0f) * h;
      y = y0 + (2.0f * r2 - 1.0f) * h;
      if (found(x, y)) return k;
    }
    return 100;
  }
};

TEST_F(RetryTest, CellAlreadyFoundDrawsNothing) {
  reset_random();
  const float first = RF();
  reset_random();
  int32_t cell = 0;
  float x = 1.2f, y = 0.3f;
  RETRY_SAMPLING_CELL(cell, x, y);
  EXPECT_EQ(cell, 0);
  EXPECT_EQ(x, 1.2f);
  EXPECT_EQ(y, 0.3f);
  EXPECT_EQ(RF(), first);
}

TEST_F(RetryTest, FindsTheFirstTrialPointInAFlowElement) {
  // A body over the element (1, 2, 1, 2) and all its neighbours but the one to its right, in
  // division (1, 3): the search grows until a point falls there.
  CELLS.NCFEL.fill(-1);
  CELLS.NCFEL(1, 3, 1, 1) = 5;
  const float x0 = 1.75f, y0 = 0.25f;
  float ex = 0, ey = 0;
  const int tries = replay(
      x0, y0, [](float x, float y) { return x >= 2.0f && x < 2.5f && y > 0.0f && y < 0.5f; }, ex, ey);
  ASSERT_GT(tries, 1);
  ASSERT_LT(tries, 100);

  reset_random();
  int32_t cell = -1;
  float x = x0, y = y0;
  RETRY_SAMPLING_CELL(cell, x, y);
  EXPECT_EQ(cell, 5);
  EXPECT_EQ(x, ex);
  EXPECT_EQ(y, ey);
  EXPECT_EQ(indices(), (std::array<int, 4>{1, 3, 1, 1}));
  // Exactly two draws per try were taken.
  float dummy_x, dummy_y;
  replay(
      x0, y0, [tries, n = 0](float, float) mutable { return ++n == tries; }, dummy_x, dummy_y);
  const float next = RF();
  reset_random();
  for (int k = 0; k < 2 * tries; ++k) RF();
  EXPECT_EQ(next, RF());
}

TEST_F(RetryTest, GivesUpAfterAHundredTriesAtTheLastPoint) {
  const float x0 = 1.75f, y0 = 0.25f;
  float ex = 0, ey = 0;
  replay(
      x0, y0, [](float, float) { return false; }, ex, ey);
  const float draw_201 = RF();

  // Everything inside a body: the last negative entry found, the 100th point.
  CELLS.NCFEL.fill(-3);
  reset_random();
  int32_t cell = -1;
  float x = x0, y = y0;
  RETRY_SAMPLING_CELL(cell, x, y);
  EXPECT_EQ(cell, -3);
  EXPECT_EQ(x, ex);
  EXPECT_EQ(y, ey);
  EXPECT_EQ(RF(), draw_201);

  // Far outside the rectangle no trial point is looked up: the entry value stays, and the
  // points still take their draws.
  replay(
      -50, -50, [](float, float) { return false; }, ex, ey);
  reset_random();
  cell = -9, x = -50, y = -50;
  CELLS.NROW = CELLS.NCOL = CELLS.NROWE = CELLS.NCOLE = 0;
  RETRY_SAMPLING_CELL(cell, x, y);
  EXPECT_EQ(cell, -9);
  EXPECT_EQ(x, ex);
  EXPECT_EQ(y, ey);
  EXPECT_EQ(indices(), (std::array<int, 4>{0, 0, 0, 0}));
}

}  // namespace
