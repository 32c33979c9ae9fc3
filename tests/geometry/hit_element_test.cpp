#include "geometry/hit_element.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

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

// The fraction of the path at which it first meets the surface swept by line L, solved in 8-byte
// arithmetic from the same 4-byte inputs and coefficients; 1.2 when the path misses it.
double exact_axi_fraction(int L, float x0, float y0, float dx, float dy, float dz) {
  const Geometry& g = GEOMETRY;
  const double A = g.LINE_REAL(1, L), B = g.LINE_REAL(2, L), C = g.LINE_REAL(3, L);
  const double qa = A * A * dx * dx - B * B * (double(dy) * dy + double(dz) * dz);
  const double qb = A * dx * (A * x0 + C) - B * B * double(dy) * y0;
  const double qc = (A * x0 + C) * (A * x0 + C) - B * B * double(y0) * y0;
  const double disc = qb * qb - qa * qc;
  if (disc <= 0) return 1.2;
  const double f1 = (std::sqrt(disc) - qb) / qa, f2 = -(qb + std::sqrt(disc)) / qa;
  double f = 1.2;
  if (f1 > -0.001 && f1 < 1.001) f = f1;
  if (f2 >= 0 && f2 < f) f = f2;
  return f;
}

// Paths that start next to the surface or graze it: the discriminant and the constant term are
// small differences of numbers near 1, and 4-byte arithmetic alone loses a part in 10^4 of the
// hit fraction (the hit point then lies off the surface). The hit must agree with the exact
// solution to a few 4-byte roundings of the result.
TEST(HitElementAxi, NearTangentPathsKeepTheirPrecision) {
  cell_grid::set_lines({{0, 1, 2, 1}, {0, 1, 2, 1.0004f}});  // a cylinder, a cone 1 in 5,000
  struct Grazing {
    const char* what;
    int line;
    float x0, y0, dx, dy, dz;
  };
  // A path from (1, 2, 0) turned out of the meridian plane so that it passes the axis at the
  // distance d: direction (0, -cos a, sin a) with sin a = d / 2.
  auto passing_at = [](float d) {
    const double a = std::asin(d / 2.0);
    return std::pair<float, float>(float(-4 * std::cos(a)), float(4 * std::sin(a)));
  };
  const auto inside = passing_at(1.0f - 1e-5f), outside = passing_at(1.0f + 1e-5f);
  const Grazing cases[] = {
      {"just inside the cylinder, across it", 1, 1, 0.9999f, 0, 0, 0.02f},
      {"just inside the cylinder, skew", 1, 1, 0.99995f, 0, 0.003f, 0.01f},
      {"grazing the cylinder from outside", 1, 1, 2, 0, inside.first, inside.second},
      {"passing just outside the cylinder", 1, 1, 2, 0, outside.first, outside.second},
      {"just inside the cone", 2, 1, 1.00015f, 0.001f, 0, 0.02f},
  };
  for (const Grazing& c : cases) {
    float xi = 0, yi = 0, zi = 0, ri = 0, t = 0;
    HIT_ELEMENT_AXI(c.line, c.x0, c.y0, c.dx, c.dy, c.dz, xi, yi, zi, ri, t);
    const double f = exact_axi_fraction(c.line, c.x0, c.y0, c.dx, c.dy, c.dz);
    if (f > 1.001) {
      EXPECT_EQ(t, kMiss) << c.what;
    } else {
      EXPECT_NEAR(t / 0.985, f, 2e-6 + 2e-6 * f) << c.what;
    }
  }
}

}  // namespace
