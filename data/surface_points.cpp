// The points of a surface from its segments: straight lines and circular arcs, each divided
// into equal steps along its length.

#include <cmath>
#include <string>

#include "common/diag_log.hpp"
#include "common/stop.hpp"
#include "data/data_reader.hpp"
#include "data/surface_data.hpp"
#include "data/surface_reading.hpp"

namespace {

// The angles below are wrapped into one turn with kTwoPi, so every start and end angle lies in the
// same range the step formulas expect.
constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 2.0f * kPi;

// Angle of (x, y) about the centre in [0, 2 pi).
float angle_about(float x, float y, float xc, float yc) {
  // atan2 gives a value in (-pi, pi]. Adding one turn to a negative value maps it into [0, 2 pi).
  // For example, a point straight below the centre gives -pi/2, which becomes 3 pi/2.
  float a = std::atan2(y - yc, x - xc);
  if (a < 0.0f) a += kTwoPi;
  return a;
}

}  // namespace

// Points are stored 1-based in XSI and YSI. The first segment gives its start point plus one point
// per interval, and each later segment gives only its intervals. So two segments of 4 and 6
// intervals place 1 + 4 + 6 = 11 points, and that total must equal SURFACE_POINT_COUNT.
void read_segments(DataReader& r, int32_t S) {
  SurfaceData& s = SURFACE_DATA;
  const int32_t count = s.SURFACE_POINT_COUNT(S);
  r.say("Surface", S, " is defined by", count, " points");
  const int32_t segments = r.read_i("SEGMENT_COUNT OF " + surface_place(S));
  r.say("Surface", S, " is comprised of", segments, " segments");
  r.require_at_least(segments, 1, "SEGMENT_COUNT OF " + surface_place(S));

  // xs and ys carry the end of one segment over as the start of the next, so only the first
  // segment reads a start of its own.
  int32_t p = 0;         // points placed so far
  float xs = 0, ys = 0;  // start of the segment, scaled
  for (int32_t k = 1; k <= segments; ++k) {
    const std::string place = " OF " + surface_place(S, "SEGMENT", k);
    const int32_t type = r.read_i("SEGMENT_TYPE" + place);
    if (type == 1) r.say("Segment", k, " is a straight line");
    if (type == 2 || type == -2) {
      r.say("Segment", k, " is a circular arc");
      r.say(type == 2 ? "The arc is in a clockwise direction" : "The arc is in an anticlockwise direction");
    }
    r.require_code(type, {1, 2, -2}, "SEGMENT_TYPE" + place);
    const bool arc = type != 1;

    float xc = 0, yc = 0;
    if (arc) {
      r.read_pair("ARC_CENTRE" + place, xc, yc);
      r.say(" The arc is a circle with center at", xc, yc);
      // The centre is echoed as read and scaled afterwards, so the messages show the entered
      // values while the geometry uses scaled ones.
      xc = r.scaled(xc, "ARC_CENTRE" + place);
      yc = r.scaled(yc, "ARC_CENTRE" + place);
    }
    if (k == 1) {
      r.read_pair("SEGMENT_START" + place, xs, ys);
      r.say("The segment starts at", xs, ys);
      xs = r.scaled(xs, "SEGMENT_START" + place);
      ys = r.scaled(ys, "SEGMENT_START" + place);
    }
    float xe = 0, ye = 0;
    r.read_pair("SEGMENT_END" + place, xe, ye);
    r.say("The segment ends at", xe, ye);
    xe = r.scaled(xe, "SEGMENT_END" + place);
    ye = r.scaled(ye, "SEGMENT_END" + place);

    // The end of an arc must lie on the circle through its start, to 0.1 %. A start on the
    // centre has no circle at all.
    float radius = 0, ts = 0, te = 0;
    // A start on the centre makes the radius 0, so the ratio is infinite or NaN. The negated test
    // rejects NaN as well as values out of range. For example, with radius 2 and an end at
    // distance 2.003, the ratio is 1.0015, and the program stops.
    if (arc) {
      radius = std::sqrt((xs - xc) * (xs - xc) + (ys - yc) * (ys - yc));
      const float ratio = std::sqrt((xe - xc) * (xe - xc) + (ye - yc) * (ye - yc)) / radius;
      if (!(ratio >= 0.999f && ratio <= 1.001f)) {
        diag("Line", S, " arc segment", k, " ends are not on circle centered at", xc, yc);
        stop_program(StopKind::error, "arc ends not on its circle");
      }
      // Both angles are measured in [0, 2 pi), so which one is larger decides how far the arc
      // sweeps in the chosen direction.
      ts = angle_about(xs, ys, xc, yc);
      te = angle_about(xe, ye, xc, yc);
    }

    const int32_t n = r.read_i("SEGMENT_INTERVALS" + place);
    r.say(" The number of sampling property intervals along this segment is", n);
    r.require_at_least(n, 1, "SEGMENT_INTERVALS" + place);
    // The capacity test comes before any point is written, and is done in 64 bits so that p + n
    // cannot overflow. With a count of 10, a first segment of 12 intervals needs 13 points and is
    // refused.
    if (int64_t{k == 1 ? 1 : p} + n > count)
      r.refuse("THE SEGMENTS OF " + surface_place(S) + " GIVE MORE THAN ITS " + std::to_string(count) + " POINTS");
    if (k == 1) {
      p = 1;
      s.XSI(p, S) = xs;
      s.YSI(p, S) = ys;
    }
    for (int32_t i = 1; i <= n; ++i) {
      ++p;
      float x, y;
      if (!arc) {
        x = xs + (xe - xs) * static_cast<float>(i) / static_cast<float>(n);
        y = ys + (ye - ys) * static_cast<float>(i) / static_cast<float>(n);
      } else {
        float theta;
        // When the end angle is larger, a clockwise arc passes through 0 instead. With ts = 0.5
        // and te = 1.5, it sweeps 2 pi - 1 downward and each theta below 0 is wrapped back up.
        // When te is not larger, the angle falls straight from ts to te.
        if (type == 2) {  // clockwise: the angle falls from the start
          if (te > ts) {
            theta = ts - static_cast<float>(i) * (kTwoPi - (te - ts)) / static_cast<float>(n);
            if (theta < 0.0f) theta += kTwoPi;
          } else {
            theta = ts + static_cast<float>(i) * (te - ts) / static_cast<float>(n);
          }
        } else {  // anticlockwise: the angle rises from the start
          // When the end angle is not larger, an anticlockwise arc passes through 2 pi. It sweeps
          // 2 pi + te - ts, so equal angles give a full circle, and each theta over 2 pi is
          // wrapped down.
          if (te > ts) {
            theta = ts + static_cast<float>(i) * (te - ts) / static_cast<float>(n);
          } else {
            theta = ts + static_cast<float>(i) * (kTwoPi + te - ts) / static_cast<float>(n);
            if (theta > kTwoPi) theta -= kTwoPi;
          }
        }
        // Arc points use the radius of the start, so the last point lies on that circle, not
        // exactly at the end as read.
        x = xc + radius * std::cos(theta);
        y = yc + radius * std::sin(theta);
      }
      // For the first interval of a later segment, point p - 1 is the previous segment's end, so
      // the test also covers the joint between segments.
      s.XSI(p, S) = x;
      s.YSI(p, S) = y;
      // An interval of zero length has no direction and no area.
      if (x == s.XSI(p - 1, S) && y == s.YSI(p - 1, S))
        r.refuse(surface_place(S, "SEGMENT", k) + ": POINTS " + std::to_string(p - 1) + " AND " + std::to_string(p) +
                 " COINCIDE, AN INTERVAL OF ZERO LENGTH");
    }
    // The end as read, not the last computed point, becomes the next segment's start.
    xs = xe;
    ys = ye;
  }
  // Too few points are refused as well as too many, because the total must match exactly.
  if (p != count)
    r.refuse("THE SEGMENTS OF " + surface_place(S) + " GIVE " + std::to_string(p) + " POINTS, SURFACE_POINT_COUNT IS " +
             std::to_string(count));
}
