// The geometry set-up of the nine demonstration data sets, read by the data set reader: each
// builds its surfaces, divisions, elements and outline without a geometry error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/stop.hpp"
#include "data/case_records.hpp"
#include "data/read_data.hpp"
#include "geometry/boundary_points.hpp"
#include "geometry/divisions.hpp"
#include "geometry/elements.hpp"
#include "geometry/surfaces.hpp"
#include "tests/geometry/case_builder.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

TEST(DemonstrationCases, SetUpWithoutError) {
  for (int k = 1; k <= 9; ++k) {
    const std::filesystem::path file =
        std::filesystem::path(KYBO_FIXTURES) / "data" / "demo" / ("KYBOD_" + std::to_string(k) + ".DAT");
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "the demonstration data sets are not in this tree";
    TempWorkDir dir;
    std::filesystem::copy_file(file, dir.path() / "KYBOD.DAT");
    reset_records();
    reset_case_records();
    try {
      READ_DATA();
      SET_SURFACES();
      SET_DIVISIONS();
      set_element_flow_fractions();
      SET_BOUNDARY_POINTS();
    } catch (const ProgramStop& stop) {
      const auto& log = diag_log().recorded();
      ADD_FAILURE() << "case " << k << " stopped: " << stop.reason() << "; last log line: "
                    << (log.empty() ? std::string() : log.back());
      continue;
    }
    EXPECT_GE(GEOMETRY.NUM_BOUNDARY_POINTS, 1) << k;
    float area = -1.0f;
    for (const std::string& l : diag_log().recorded())
      if (l.find("TOTAL AREA FROM ELEMENTS") != std::string::npos) area = std::stof(l.substr(26));
    const float rectangle = GEOMETRY.DOMAIN_WIDTH * GEOMETRY.DOMAIN_HEIGHT /
                            (DATA_SET.SCALE_FACTOR * DATA_SET.SCALE_FACTOR);
    EXPECT_GT(area, 0.0f) << k;
    EXPECT_LE(area, rectangle * 1.0001f) << k;
  }
}

}  // namespace
