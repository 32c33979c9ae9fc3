#include "geometry/hit_element.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/geometry/cell_grid.hpp"

namespace {

using cell_grid::Line;

const float kMiss = 1.2f * 0.985f;      // 1.182
const float kDiscMiss = 1.1f * 0.985f;  // 1.0835

struct PlaneCase {
  const char* what;
  float x, y, dx, dy;
  float expected;  // exact result, or a hit fraction checked within 1e-6
};

TEST(HitElementPlane, FractionOfThePathAtTheInterval) {
  // 1: along x from (0, 0) to (1, 0); 2: along y from (0, 0) to (0, 1); 3: of zero length.
  cell_grid::set_lines({{0, 0, 1, 0}, {0, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 0.5f}});
  const PlaneCase along_x[] = {
      {"crossing at half the path", 0.5f, 1, 0, -2, 0.5f * 0.985f},
      {"parallel to the interval", 0.5f, 1, 1, 0, kMiss},
      {"starting on the interval", 0.5f, 0, 0, 1, 0.0f},
      {"moving away from the line", 0.5f, 1, 0, 1, kMiss},
      {"ending just short of the line", 0.5f, 1, 0, -0.995f, (1.0f / 0.995f) * 0.985f},
      {"line 1 % beyond the end", 0.5f, 1, 0, -0.99f, kMiss},
      {"beyond the second end within 0.001", 1.0008f, 1, 0, -2, 0.5f * 0.985f},
      {"beyond the second end", 1.0015f, 1, 0, -2, kMiss},
      {"before the first end within 0.001", -0.0008f, 1, 0, -2, 0.5f * 0.985f},
      {"before the first end", -0.0015f, 1, 0, -2, kMiss},
  };
  for (const PlaneCase& c : along_x) {
    float t = -7.0f;
    HIT_ELEMENT_PLANE(1, c.x, c.y, c.dx, c.dy, t);
    EXPECT_NEAR(t, c.expected, 1e-6f) << c.what;
    if (c.expected == kMiss) {
      EXPECT_EQ(t, kMiss) << c.what;
    }
  }
  const PlaneCase along_y[] = {
      {"crossing at a quarter", -1, 0.5f, 4, 0, 0.25f * 0.985f},
      {"beyond the second end within 0.001", -1, 1.0008f, 2, 0, 0.5f * 0.985f},
      {"beyond the second end", -1, 1.0015f, 2, 0, kMiss},
  };
  for (const PlaneCase& c : along_y) {
    float t = -7.0f;
    HIT_ELEMENT_PLANE(2, c.x, c.y, c.dx, c.dy, t);
    EXPECT_NEAR(t, c.expected, 1e-6f) << c.what;
  }
  float t = 0;
  HIT_ELEMENT_PLANE(3, 0, 0, 1, 1, t);
  EXPECT_EQ(t, kMiss) << "zero-length interval";
  HIT_ELEMENT_PLANE(1, std::nanf(""), 1, 0, -2, t);
  EXPECT_EQ(t, kMiss) << "a start point that is not a number";
}

struct AxiCase {
  const char* what;
  int line;
  float x0, y0, dx, dy, dz;
  float expected;        // the result, within 1e-6
  bool written;          // the hit point is written
  float xi, yi, zi, ri;  // and is this
};

TEST(HitElementAxi, SurfacesOfRevolution) {
  cell_grid::set_lines({
      {0, 1, 2, 1},              // 1: cylinder of radius 1 from x = 0 to 2
      {1, 0.5f, 1, 1.5f},        // 2: ring at x = 1 between the radii 0.5 and 1.5
      {0.5f, 0.5f, 0.5f, 0.5f},  // 3: zero length
      {0, 1, 1, 3},              // 4: cone, radius 2 x + 1
  });
  const AxiCase cases[] = {
      // Across the axis through the cylinder: the nearer of the two hits (0.25 and 0.75).
      {"cylinder, two hits", 1, 1, 2, 0, -4, 0, 0.25f * 0.985f, true, 1, 1, 0, 1},
      // Outward from the axis: root 1 (-0.5) is out of range, root 2 (0.5) is the hit.
      {"cylinder from the axis", 1, 1, 0, 0, 2, 0, 0.5f * 0.985f, true, 1, 1, 0, 1},
      // Out of the plane y, z: hits at radius 1 where z = 0.8.
      {"cylinder, skew path", 1, 1, 0.6f, 0, 0, 1.6f, 0.5f * 0.985f, true, 1, 0.6f, 0.8f, 1},
      {"tangent to the cylinder", 1, 1, 1, 0, 0, 2, kMiss, false, 0, 0, 0, 0},
      {"cylinder missed beyond its end", 1, 3, 2, 0, -4, 0, kMiss, false, 0, 0, 0, 0},
      {"through the cone along the axis direction", 4, -3, 2, 4, 0, 0, 0.875f * 0.985f, true, 0.5f, 2, 0, 2},
      {"ring hit", 2, 0, 1, 2, 0, 0, 0.5f * 0.985f, true, 1, 1, 0, 1},
      {"ring plane met outside its radii", 2, 0, 2, 2, 0, 0, kMiss, true, 1, 2, 0, 2},
      {"ring plane beyond the path", 2, 0, 1, 0.5f, 0, 0, kDiscMiss, false, 0, 0, 0, 0},
      {"ring plane parallel to the path", 2, 0, 1, 0, 1, 0, kDiscMiss, false, 0, 0, 0, 0},
      {"zero-length interval", 3, 0, 0.2f, 1, 1, 0, kDiscMiss, false, 0, 0, 0, 0},
  };
  for (const AxiCase& c : cases) {
    float xi = -9, yi = -9, zi = -9, ri = -9, t = -9;
    HIT_ELEMENT_AXI(c.line, c.x0, c.y0, c.dx, c.dy, c.dz, xi, yi, zi, ri, t);
    EXPECT_NEAR(t, c.expected, 1e-6f) << c.what;
    if (c.written) {
      EXPECT_NEAR(xi, c.xi, 1e-5f) << c.what;
      EXPECT_NEAR(yi, c.yi, 1e-5f) << c.what;
      EXPECT_NEAR(zi, c.zi, 1e-5f) << c.what;
      EXPECT_NEAR(ri, c.ri, 1e-5f) << c.what;
    } else {
      EXPECT_EQ(xi, -9.0f) << c.what;
      EXPECT_EQ(ri, -9.0f) << c.what;
    }
  }
  // A path starting just inside the cylinder meets it a little behind its start: root 1 is
  // accepted down to -0.001 and the result is then slightly negative.
  float xi = 0, yi = 0, zi = 0, ri = 0, t = 0;
  HIT_ELEMENT_AXI(1, 1, 0.998f, 0, -4, 0, xi, yi, zi, ri, t);
  EXPECT_LT(t, 0.0f);
  EXPECT_GT(t, -0.001f);
}

}  // namespace
