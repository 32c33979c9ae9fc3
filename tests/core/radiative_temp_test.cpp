// The radiative-equilibrium wall temperature: the root of C T^4 + B T = A by Newton's method from
// A / B, and the rule that a solution taking 99 steps or more is replaced by A / B with a log line.
#include "core/radiative_temp.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "common/diag_log.hpp"
#include "common/records.hpp"

namespace {

constexpr const char* kExcessive = " Excessive iterations for radiative surface temperature";

int excessive_lines() {
  const auto& lines = diag_log().recorded();
  return static_cast<int>(std::count(lines.begin(), lines.end(), std::string(kExcessive)));
}

class RadiativeTemp : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_all_records();
    diag_log().set_recording(true);
  }
};

// Known roots: without radiation (C = 0) the first step lands on A / B and the second changes
// nothing; A = 100, B = 1, C = 1E-6 has its root at 72.449 (1E-6 T^4 = 27.551), reached in four
// steps from 101; A = 0 converges towards 0 from 1.
TEST_F(RadiativeTemp, NewtonStepsFindTheEquilibriumTemperature) {
  struct Case {
    const char* what;
    float b, c, a;
    float expected, tolerance;
    int32_t steps;
  } cases[] = {
      {"no radiation", 2.0f, 0.0f, 700.0f, 350.0f, 0.0f, 2},
      {"radiation", 1.0f, 1.0E-6f, 100.0f, 72.449f, 0.001f, 4},
      {"nothing received", 1.0f, 1.0E-6f, 0.0f, 0.0f, 0.01f, -1},
  };
  for (const Case& k : cases) {
    float t = -1.0f;
    const int32_t steps = radiative_temp_steps(t, k.b, k.c, k.a);
    EXPECT_NEAR(t, k.expected, k.tolerance) << k.what;
    if (k.steps > 0) {
      EXPECT_EQ(steps, k.steps) << k.what;
    }
    // The root of the quartic, independently of the steps.
    EXPECT_NEAR(k.c * t * t * t * t + k.b * t, k.a, 0.01f * k.b + 1.0E-4f * k.a) << k.what;
  }
  EXPECT_EQ(excessive_lines(), 0);
  float t = 0.0f;
  RADIATIVE_TEMP(t, 1.0f, 1.0E-6f, 100.0f);
  EXPECT_NEAR(t, 72.449f, 0.001f);
}

// From far above the root Newton's method on a quartic gains only a factor 3/4 a step, so the
// number of steps grows by one for each factor 4/3 in A / B. With A = C = 1 and B falling, the
// scan passes solutions of 98 steps (kept), 99 steps (converged, but replaced by A / B and
// logged) and 100 steps (not converged: replaced and logged).
TEST_F(RadiativeTemp, ASolutionOfNinetyNineStepsOrMoreIsReplacedByTheTemperatureWithoutRadiation) {
  std::set<int32_t> seen;
  for (float b = 1.0E-10f; b > 1.0E-16f; b *= 0.9f) {
    diag_log().clear_recorded();
    float t = 0.0f;
    const int32_t steps = radiative_temp_steps(t, b, 1.0f, 1.0f);
    seen.insert(steps);
    const float t0 = 1.0f / b;
    if (steps >= 99) {
      EXPECT_EQ(t, t0) << "steps " << steps;
      EXPECT_EQ(excessive_lines(), 1) << "steps " << steps;
    } else {
      EXPECT_NEAR(t, 1.0f, 0.01f) << "steps " << steps;
      EXPECT_EQ(excessive_lines(), 0) << "steps " << steps;
    }
  }
  for (int32_t s : {98, 99, 100}) EXPECT_TRUE(seen.count(s)) << "no case of " << s << " steps in the scan";
}

}  // namespace
