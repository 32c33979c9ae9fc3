// The geometry set-up of the nine demonstration data sets, read by the data set reader: each
// builds its surfaces, divisions, elements and outline without a geometry error.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/stop.hpp"
#include "geometry/boundary_points.hpp"
#include "geometry/divisions.hpp"
#include "geometry/elements.hpp"
#include "geometry/surfaces.hpp"
#include "tests/geometry/case_builder.hpp"
#include "tests/support/sanitizers.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

TEST(DemonstrationCases, SetUpWithoutError) {
  for (int k = 1; k <= 9; ++k) {
    // The sanitizer build checks the four cases whose flow area is known; all nine in Release.
    if (kSanitizedBuild && k != 1 && k != 6 && k != 8 && k != 9) continue;
    TempWorkDir dir;
    try {
      read_demo_case(k);
      SET_SURFACES();
      SET_DIVISIONS();
      set_element_flow_fractions();
      SET_BOUNDARY_POINTS();
    } catch (const ProgramStop& stop) {
      const auto& log = diag_log().recorded();
      ADD_FAILURE() << "case " << k << " stopped: " << stop.reason()
                    << "; last log line: " << (log.empty() ? std::string() : log.back());
      continue;
    }
    EXPECT_GE(GEOMETRY.NUM_BOUNDARY_POINTS, 1) << k;
    float area = -1.0f;
    for (const std::string& l : diag_log().recorded())
      if (l.find("TOTAL AREA FROM ELEMENTS") != std::string::npos) area = std::stof(l.substr(26));
    const double sf = DATA_SET.SCALE_FACTOR;
    const double rectangle = GEOMETRY.DOMAIN_WIDTH * double(GEOMETRY.DOMAIN_HEIGHT) / (sf * sf);
    EXPECT_GT(area, 0.0f) << k;
    EXPECT_LE(area, rectangle * 1.0001) << k;
    // Where the bodies are polygons closed along a side of the rectangle (the chorded sphere,
    // plate and cylinders on their plane or axis) or the flow lies inside one closed outline
    // (the vacuum chamber), the flow area is known from the surface points alone (shoelace
    // formula); the element fractions must give it within a small part of the rectangle.
    double enclosed = 0.0;
    int32_t first = 1;
    for (int32_t n = 1; n <= SURFACE_DATA.NUM_SURFACES; ++n) {
      const int32_t np = SURFACE_DATA.SURFACE_POINT_COUNT(n);
      double twice = 0.0;
      for (int32_t i = 0; i < np; ++i) {
        const int32_t a = first + i, b = first + (i + 1) % np;
        twice += double(GEOMETRY.POINT_X(a)) * GEOMETRY.POINT_Y(b) - double(GEOMETRY.POINT_X(b)) * GEOMETRY.POINT_Y(a);
      }
      enclosed += twice / 2.0 / (sf * sf);
      first += np;
    }
    // Case 9 also cuts the upstream upper corner off the flow with a straight entry line from
    // (-0.2, 0.1) to (-0.1, 0.4): a triangle of 0.015 square metres. In case 4 the flow lies
    // inside the chamber's outline.
    double expected = -1.0;
    if (k == 1 || k == 6 || k == 8) expected = rectangle - enclosed;
    if (k == 9) expected = rectangle - enclosed - 0.015;
    if (k == 4) expected = std::fabs(enclosed);
    if (expected >= 0.0) {
      EXPECT_NEAR(area, expected, 1e-4 * rectangle) << k;
    }
  }
}

}  // namespace
