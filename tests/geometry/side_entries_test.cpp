#include <gtest/gtest.h>

#include <vector>

#include "geometry/surfaces.hpp"
#include "tests/geometry/case_builder.hpp"

namespace {

struct Entry {
  float x1, y1, x2, y2, extent;
  int side;
};

std::vector<Entry> entries() {
  std::vector<Entry> out;
  const Geometry& g = GEOMETRY;
  for (int k = 1; k <= g.NUM_SIDE_ENTRIES; ++k)
    out.push_back({g.ENTR(1, k), g.ENTR(2, k), g.ENTR(3, k), g.ENTR(4, k), g.ENTR(5, k), g.ENTRY_SIDE_FLAG(k)});
  return out;
}

void expect_entries(const std::vector<Entry>& want, const char* what) {
  const std::vector<Entry> got = entries();
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(got[k].side, want[k].side) << what << " entry " << k + 1;
    EXPECT_NEAR(got[k].x1, want[k].x1, 1e-6) << what << " entry " << k + 1;
    EXPECT_NEAR(got[k].y1, want[k].y1, 1e-6) << what << " entry " << k + 1;
    EXPECT_NEAR(got[k].x2, want[k].x2, 1e-6) << what << " entry " << k + 1;
    EXPECT_NEAR(got[k].y2, want[k].y2, 1e-6) << what << " entry " << k + 1;
    EXPECT_NEAR(got[k].extent, want[k].extent, 1e-6) << what << " entry " << k + 1;
  }
}

constexpr float kTol = 3.0E-5f;

// A wedge on the minimum-x side, from (0, 0.3) out to (0.5, 0.5) and back to (0, 0.7), the
// flow outside it.
const TestSurface kWedge{{{0, 0.3f}, {0.5f, 0.5f}, {0, 0.7f}}};
// A wall from the minimum-y side to the maximum-y side with the flow toward larger x, and the
// same wall walked the other way.
const TestSurface kWallUp{{{0.5f, 0}, {0.5f, 1}}};
const TestSurface kWallDown{{{0.5f, 1}, {0.5f, 0}}};

TEST(SideEntryIntervals, TableOfCases) {
  struct Row {
    const char* what;
    std::array<int, 4> codes;
    int axi, radial;
    std::vector<TestSurface> surfaces;
    std::vector<Entry> want;
  };
  const Row rows[] = {
      {"stream side 1", {3, 2, 2, 2}, 0, 0, {}, {{kTol, 0, kTol, 1, 1, 1}}},
      {"stream side 2 runs downward", {2, 3, 2, 2}, 0, 0, {}, {{1 - kTol, 1, 1 - kTol, 0, -1, 2}}},
      {"stream side 2, axially symmetric", {2, 3, 2, 2}, 1, 0, {}, {{1 - kTol, 1, 1 - kTol, 0, -1, 2}}},
      {"stream sides 3 and 4", {2, 2, 3, 3}, 0, 0, {}, {{1, kTol, 0, kTol, -1, 3}, {0, 1 - kTol, 1, 1 - kTol, 1, 4}}},
      {"constant pressure on every side",
       {6, 6, 6, 6},
       0,
       0,
       {},
       {{kTol, 0, kTol, 1, 1, 1}, {1 - kTol, 1, 1 - kTol, 0, -1, 2}}},
      {"split around an open surface",
       {3, 2, 2, 2},
       0,
       0,
       {kWedge},
       {{kTol, 0, kTol, 0.3f, 0.3f, 1}, {kTol, 0.7f, kTol, 1, 0.3f, 1}}},
      {"wall leaves side 1 behind it", {3, 3, 2, 2}, 0, 0, {kWallUp}, {{1 - kTol, 1, 1 - kTol, 0, -1, 2}}},
      {"wall walked the other way", {3, 3, 2, 2}, 0, 0, {kWallDown}, {{kTol, 0, kTol, 1, 1, 1}}},
      // Radial weighting cuts both x sides into trunc(1 / 0.3 + 1) = 4 pieces from Y_MIN up.
      {"radially weighted x sides",
       {3, 6, 2, 2},
       1,
       1,
       {},
       {{kTol, 0, kTol, 0.25f, 0.0625f, 1},
        {kTol, 0.25f, kTol, 0.5f, 0.1875f, 1},
        {kTol, 0.5f, kTol, 0.75f, 0.3125f, 1},
        {kTol, 0.75f, kTol, 1, 0.4375f, 1},
        {1 - kTol, 0, 1 - kTol, 0.25f, 0.0625f, 2},
        {1 - kTol, 0.25f, 1 - kTol, 0.5f, 0.1875f, 2},
        {1 - kTol, 0.5f, 1 - kTol, 0.75f, 0.3125f, 2},
        {1 - kTol, 0.75f, 1 - kTol, 1, 0.4375f, 2}}},
      {"constant pressure side 1 cuts neither x side",
       {6, 3, 2, 2},
       1,
       1,
       {},
       {{kTol, 0, kTol, 1, 1, 1}, {1 - kTol, 1, 1 - kTol, 0, -1, 2}}},
  };
  for (const Row& row : rows) {
    TestCase t;
    t.nxd = 10, t.nyd = 10;
    t.side_codes = row.codes;
    t.flow_geometry = row.axi;
    t.radial_weighting = row.radial;
    for (const TestSurface& s : row.surfaces) t.surfaces.push_back(s);
    load_case(t);
    SET_SURFACES();
    expect_entries(row.want, row.what);
  }
}

TEST(SideEntryIntervals, SurfaceEndAtACornerCountsOnBothSides) {
  // A wall from the corner (X_MIN, Y_MIN) to the maximum-y side: it begins on sides 1 and 3.
  TestCase t;
  t.side_codes = {3, 2, 3, 2};
  t.surfaces = {{{{0, 0}, {0.5f, 1}}}};
  load_case(t);
  SET_SURFACES();
  // Side 1 ends where the wall begins (an empty interval at Y_MIN) ; side 3 is walked from
  // X_MAX to the wall's start at X_MIN.
  expect_entries({{kTol, 0, kTol, 0, 0, 1}, {1, kTol, 0, kTol, -1, 3}}, "corner");
}

}  // namespace
