// The error function, the gamma function and the entry flux factor against their mathematical
// values, within the error bounds of the approximations used.
#include "core/special_functions.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The rational approximation is good to 1.5E-7 absolute; a 4-byte result adds half a unit in
// the last place (6E-8 near 1).
constexpr double kErfBound = 1.5E-7 + 6.0E-8;

TEST(ErrorFunction, MatchesErfWithinTheApproximationBound) {
  struct Row {
    float s;
    double expected;
    const char* what;
  };
  const Row rows[] = {
      {0.0f, 0.0, "erf(0) is 0"},
      {0.5f, 0.5205000, "table value"},
      {1.0f, 0.8427007, "table value"},
      {2.0f, 0.9953221, "table value"},
      {-0.5f, -0.5205000, "odd function"},
      {-2.0f, -0.9953221, "odd function"},
      {3.99f, std::erf(3.99), "just below 4 the approximation still runs"},
  };
  for (const Row& r : rows) EXPECT_NEAR(ERROR_FUNCTION(r.s), r.expected, kErfBound) << r.what << ", s = " << r.s;
  EXPECT_EQ(ERROR_FUNCTION(0.0f), 0.0f);
  for (float s : {4.0f, 4.5f, 100.0f}) {
    EXPECT_EQ(ERROR_FUNCTION(s), 1.0f) << "exactly 1 from 4 on, s = " << s;
    EXPECT_EQ(ERROR_FUNCTION(-s), -1.0f) << "exactly -1 from -4 down, s = " << -s;
  }
}

TEST(GammaFunction, ReducesToThePolynomialForOnePlusY) {
  // Gamma(X) = P Gamma(1 + y) with the reduction of the routine; the polynomial fit is
  // within 5E-5 of Gamma(1 + y), so Gamma(X) is within P * 5E-5 of the true value.
  struct Row {
    float x;
    double p, y;  // the reduction: Gamma(x) = p * Gamma(1 + y)
    const char* what;
  };
  const Row rows[] = {
      {1.0f, 1.0, 0.0, "Gamma(1) = 1: y = 0, P = 1"},     {2.0f, 1.0, 0.0, "Gamma(2) = 1: one factor 1"},
      {0.5f, 2.0, 0.5, "below 1: P = 1/X, y = X"},        {0.999f, 1.0 / 0.999f, 0.999f, "just below 1"},
      {2.5f, 1.5, 0.5, "Gamma(2.5) = 1.5 Gamma(1.5)"},    {1.75f, 1.0, 0.75, "no factor"},
      {4.25f, 3.25 * 2.25 * 1.25, 0.25, "three factors"},
  };
  for (const Row& r : rows) {
    const double y = r.y;
    const double poly = 1 - 0.5748646 * y + 0.9512363 * y * y - 0.6998588 * y * y * y + 0.4245549 * std::pow(y, 4) -
                        0.1010678 * std::pow(y, 5);
    const float g = GAMMA_FUNCTION(r.x);
    EXPECT_NEAR(g, r.p * poly, 4.0e-7 * r.p * poly) << r.what << ", X = " << r.x;
    EXPECT_NEAR(g, std::tgamma(static_cast<double>(r.x)), r.p * 5.0e-5 + 4.0e-7 * g) << r.what << ", X = " << r.x;
  }
  EXPECT_EQ(GAMMA_FUNCTION(1.0f), 1.0f);
}

// Gamma(35) = 34! = 2.95E38 is the last integer value a 4-byte real holds; beyond it the result
// is +infinity, returned at once, also for arguments where y - 1 rounds back to y (from 2^24).
TEST(GammaFunction, OverflowsToInfinityInsteadOfLooping) {
  EXPECT_NEAR(GAMMA_FUNCTION(35.0f), std::tgamma(35.0), 35 * 5.0e-5 * std::tgamma(35.0)) << "still finite";
  const float inf = std::numeric_limits<float>::infinity();
  for (float x : {35.5f, 1.7E7f, 1.0E8f, 3.0E38f, inf}) EXPECT_EQ(GAMMA_FUNCTION(x), inf) << "X = " << x;
}

TEST(EntryFluxFactor, MatchesTheFluxOfADriftingMaxwellian) {
  // F(s) = (exp(-s^2) + sqrt(pi) s (1 + erf s)) / (2 sqrt(pi)); the approximate erf enters
  // with the weight s/2, so F is within |s| kErfBound / 2 plus 4-byte rounding of the formula.
  for (float s : {0.0f, 1.0f, -1.0f, 2.0f, -2.0f, 0.3f, -3.0f, 9.89f}) {
    const double sd = s;
    const double exact = (std::exp(-sd * sd) + std::sqrt(M_PI) * sd * (1 + std::erf(sd))) / (2 * std::sqrt(M_PI));
    EXPECT_NEAR(entry_flux_factor(s), exact, std::fabs(sd) * kErfBound / 2 + 1.0e-6 * exact + 1.0e-9) << "s = " << s;
  }
  EXPECT_NEAR(entry_flux_factor(0.0f), 1.0 / (2.0 * std::sqrt(M_PI)), 1.0e-7) << "a gas at rest: 1/(2 sqrt(pi))";
  // The flux towards the plane minus the flux away from it is the drift itself.
  for (float s : {0.5f, 1.0f, 2.0f}) EXPECT_NEAR(entry_flux_factor(s) - entry_flux_factor(-s), s, 2.0e-6) << s;
  EXPECT_EQ(entry_flux_factor(9.9f), 9.9f) << "from 9.9 on F = s";
  EXPECT_EQ(entry_flux_factor(20.0f), 20.0f);
  EXPECT_EQ(entry_flux_factor(-9.9f), 0.0f) << "from -9.9 down F = 0";
  EXPECT_EQ(entry_flux_factor(-20.0f), 0.0f);
}

}  // namespace
