// Where a straight path meets a surface line interval.
//
// The result is the fraction of the displacement at which the path meets the interval, times
// 0.985 so that a hit is reported slightly short of the surface; a path that does not meet the
// interval gives 1.2 x 0.985 (1.182), or 1.1 x 0.985 (1.0835) from the range test of a disc or
// ring in axially symmetric flow. Every hit result is below 0.995, every miss above 1.01.
//
// Both tests run for every interval of every division a moving molecule crosses: inline, no
// loops, no allocation. A path or an interval holding a NaN is no hit.
#pragma once

#include <cmath>
#include <cstdint>

#include "geometry/geometry.hpp"

// The path from (x, y) to (x + dx, y + dy) in the plane of the grid against line interval L
// (A x + B y + C = 0 its line, LINE_INT(3, L) its dominant direction); result in t.
inline void HIT_ELEMENT_PLANE(int32_t L, float x, float y, float dx, float dy, float& t) {
  const Geometry& g = GEOMETRY;
  const float A = g.LINE_REAL(1, L), B = g.LINE_REAL(2, L), C = g.LINE_REAL(3, L);
  float f = 1.2f;
  const float D = A * dx + B * dy;
  if (std::fabs(D) > 1.0e-20f) {  // not parallel to the interval
    const float q = -(A * x + B * y + C) / D;
    if (q >= 0.0f && q < 1.01f) {
      // Position along the interval, 0 at its first point and 1 at its second, measured in its
      // dominant direction.
      float s;
      if (g.LINE_INT(3, L) == 1) {
        const float x1 = g.POINT_X(g.LINE_INT(1, L)), x2 = g.POINT_X(g.LINE_INT(2, L));
        s = (x + q * dx - x1) / (x2 - x1);
      } else {
        const float y1 = g.POINT_Y(g.LINE_INT(1, L)), y2 = g.POINT_Y(g.LINE_INT(2, L));
        s = (y + q * dy - y1) / (y2 - y1);
      }
      if (s >= -0.001f && s <= 1.001f) f = q;
    }
  }
  t = f * 0.985f;
}

// The straight three-dimensional path from (x0, y0, 0) by (dx, dy, dz), x along the axis, against
// the surface that line interval L sweeps about the axis: a cone or cylinder, or a disc or ring
// when the interval stands perpendicular to the axis. Result in t; the hit point (xi, yi, zi) and
// its radius ri are written only for a hit taken (and, for a disc or ring, also when the plane is
// met outside its radial range), otherwise they keep their values.
inline void HIT_ELEMENT_AXI(int32_t L, float x0, float y0, float dx, float dy, float dz, float& xi, float& yi,
                            float& zi, float& ri, float& t) {
  const Geometry& g = GEOMETRY;
  const float A = g.LINE_REAL(1, L), B = g.LINE_REAL(2, L), C = g.LINE_REAL(3, L);
  float f = 1.2f;
  if (std::fabs(B) > 1.0e-6f) {
    // Cone or cylinder: B^2 r^2 = (A x + C)^2 along the path, QA f^2 + 2 QB f + QC = 0.
    const float x1 = g.POINT_X(g.LINE_INT(1, L)), x2 = g.POINT_X(g.LINE_INT(2, L));
    // QA and QB are 4-byte reals; u, QC and the discriminant cancel for a path that starts near
    // the surface or grazes it, so they are formed in 8 bytes, and the roots with them.
    const double u = double(A) * x0 + C;
    const float adx = A * dx;
    const float bb = B * B;
    const float QA = adx * adx - bb * (dy * dy + dz * dz);
    const float QB = adx * float(u) - bb * dy * y0;
    const double by = double(B) * y0;
    const double QC = u * u - by * by;
    const double DISC = double(QB) * QB - double(QA) * QC;
    if (DISC > 0.0 && std::fabs(QA) > 1.0e-20f) {  // a tangent path (DISC = 0) is no hit
      const double root = std::sqrt(DISC);
      const float f1 = float((root - QB) / QA);
      const float f2 = float(-(QB + root) / QA);
      if (f1 > -0.001f && f1 < 1.001f) {
        const float xh = x0 + f1 * dx, yh = y0 + f1 * dy, zh = f1 * dz;
        const float s = (xh - x1) / (x2 - x1);
        if (s > 0.0f && s < 1.0f) {
          f = f1;
          xi = xh, yi = yh, zi = zh, ri = std::sqrt(yh * yh + zh * zh);
        }
      }
      if (f2 >= 0.0f && f2 < 1.01f) {
        const float xh = x0 + f2 * dx, yh = y0 + f2 * dy, zh = f2 * dz;
        const float s = (xh - x1) / (x2 - x1);
        if (f2 < f && s > 0.0f && s < 1.0f) {  // the nearer of two hits
          f = f2;
          xi = xh, yi = yh, zi = zh, ri = std::sqrt(yh * yh + zh * zh);
        }
      }
    }
  } else {
    // Disc or ring in the plane x = x1, between the radii of the interval's two points.
    const float adx = A * dx;
    f = std::fabs(adx) > 1.0e-20f ? -(A * x0 + C) / adx : 1.2f;
    if (f > -0.001f && f < 1.001f) {
      const float yh = y0 + f * dy, zh = f * dz, rh = std::sqrt(yh * yh + zh * zh);
      xi = x0 + f * dx, yi = yh, zi = zh, ri = rh;
      const float y1 = g.POINT_Y(g.LINE_INT(1, L)), y2 = g.POINT_Y(g.LINE_INT(2, L));
      const float s = (rh - y1) / (y2 - y1);
      if (!(s >= 0.0f && s <= 1.0f)) f = 1.2f;
    } else {
      f = 1.1f;
    }
  }
  t = f * 0.985f;
}
