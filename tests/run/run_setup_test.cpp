// The radial weighting factor of a new run.
#include <gtest/gtest.h>

#include "common/diag_log.hpp"
#include "common/free_format.hpp"
#include "common/stop.hpp"
#include "data/data_set.hpp"
#include "run/main_program.hpp"

namespace {

// One table row: the data set fields the function reads and the RWF it should leave; kUnchanged
// marks a row with neither a change nor a log line.
struct RwfCase {
  const char* name;
  int32_t radial_weighting;
  int32_t side_1;
  float rwf;
  float expected;  // kUnchanged: left as read, and no log line
};

// The largest radius of every row; with SCALE_FACTOR 1 each expected factor is RWF, after any cap,
// divided by 2.5.
constexpr float kYMax = 2.5f;
// Negative, so it never equals one of the positive expected factors.
constexpr float kUnchanged = -1.0f;

// With side code 6 a factor above 100 is first cut to 100: 250 gives 100 / 2.5 = 40, while 40
// gives 16. With side code 3, 250 stays and gives 100.
const RwfCase kCases[] = {
    {"no radial weighting", 0, 6, 250.0f, kUnchanged},
    {"constant pressure, above 100", 1, 6, 250.0f, 100.0f / kYMax},
    {"constant pressure, exactly 100", 1, 6, 100.0f, 100.0f / kYMax},
    {"constant pressure, below 100", 1, 6, 40.0f, 40.0f / kYMax},
    {"stream side, above 100", 1, 3, 250.0f, 250.0f / kYMax},
    {"the default factor", 1, 3, 10000.0f, 10000.0f / kYMax},
};

TEST(RadialWeightingFactor, IsLimitedBehindConstantPressureAndDividedByTheLargestRadius) {
  for (const RwfCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // A reset data set and an empty log per row, so nothing from the previous row leaks in.
    DATA_SET.reset();
    diag_log().clear_recorded();
    DATA_SET.RADIAL_WEIGHTING = c.radial_weighting;
    DATA_SET.SIDE_CODE(1) = c.side_1;
    DATA_SET.RWF = c.rwf;
    DATA_SET.Y_MAX = kYMax;
    DATA_SET.SCALE_FACTOR = 1.0f;
    limit_radial_weighting_factor();
    if (c.expected == kUnchanged) {
      EXPECT_EQ(DATA_SET.RWF, c.rwf);
      EXPECT_TRUE(diag_log().recorded().empty());
    } else {
      EXPECT_EQ(DATA_SET.RWF, c.expected);
      EXPECT_EQ(diag_log().recorded(), FreeFormatLine("RWF changed to", c.expected).lines());
    }
  }
  // Reset again so that later tests start from a clean data set.
  DATA_SET.reset();
}

// The default-factor row with Y_MAX 0, where dividing by the largest radius must not happen.
TEST(RadialWeightingFactor, ALargestRadiusThatIsNotPositiveStops) {
  DATA_SET.reset();
  diag_log().clear_recorded();
  DATA_SET.RADIAL_WEIGHTING = 1;
  DATA_SET.SIDE_CODE(1) = 3;
  DATA_SET.RWF = 10000.0f;
  DATA_SET.Y_MAX = 0.0f;
  DATA_SET.SCALE_FACTOR = 1.0f;
  // The stop arrives as a ProgramStop exception, after exactly one log line that names Y_MAX.
  EXPECT_THROW(limit_radial_weighting_factor(), ProgramStop);
  ASSERT_EQ(diag_log().recorded().size(), 1u);
  EXPECT_NE(diag_log().recorded()[0].find("Y_MAX"), std::string::npos);
  DATA_SET.reset();
}

}  // namespace
