// The rainbow and banded palettes of the flowfield display and the tick spacings of the axes.
#include "output/display/colour_maps.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "kit/graphics.hpp"
#include "kit/image.hpp"
#include "kit/session.hpp"

namespace {

// The palettes live in the kit, so it is reset before and after each test.
class ColourMaps : public ::testing::Test {
 protected:
  void SetUp() override { kit::reset(); }
  void TearDown() override { kit::reset(); }
};

TEST_F(ColourMaps, RainbowEntries) {
  // Entry 0 stays black and entry 255 white. Entries 1 to 254 ramp through blue, cyan, green and
  // yellow toward red, reaching pure cyan at 65, pure green at 129 and pure yellow at 193.
  SET_COLOUR_MAP();
  const struct {
    int entry, r, g, b;
  } cases[] = {{0, 0, 0, 0},       {1, 0, 0, 255},    {64, 0, 252, 255},   {65, 0, 255, 255},
               {128, 0, 255, 3},   {129, 0, 255, 0},  {192, 252, 255, 0},  {193, 255, 255, 0},
               {194, 255, 252, 0}, {254, 255, 12, 0}, {255, 255, 255, 255}};
  for (const auto& c : cases) EXPECT_EQ(kit::palette_colour(c.entry), kit::rgb(c.r, c.g, c.b)) << c.entry;
}

TEST_F(ColourMaps, BandsTakeTheRainbowColourOfTheirFirstEntry) {
  // The zeros after the three numbers start no band. Entries below 65 therefore stay in the band
  // that begins at entry 1, whose colour is blue.
  std::array<int32_t, 60> bands{65, 129, 193};
  SET_BANDED_COLOUR_MAP(bands.data());
  for (int i = 1; i <= 254; ++i) {
    const uint32_t expected = i < 65    ? kit::rgb(0, 0, 255)
                              : i < 129 ? kit::rgb(0, 255, 255)
                              : i < 193 ? kit::rgb(0, 255, 0)
                                        : kit::rgb(255, 255, 0);
    EXPECT_EQ(kit::palette_colour(i), expected) << i;
  }
  EXPECT_EQ(kit::palette_colour(0), kit::rgb(0, 0, 0));
  EXPECT_EQ(kit::palette_colour(255), kit::rgb(255, 255, 255));

  // Only the first 40 list positions start bands: 45 numbers, the last five (201..205) ignored;
  // duplicates and numbers outside 1..254 start nothing.
  std::array<int32_t, 60> many{};
  // The list holds 161 to 205. Replacing the first four entries leaves 0, 300, 170, 170, then 165
  // onward, so list position 39 holds 200.
  for (int k = 0; k < 45; ++k) many[k] = 161 + k;
  many[0] = 0, many[1] = 300, many[2] = 170, many[3] = 170;
  // Records the plain rainbow colours first, to compare them with the banded ones.
  SET_COLOUR_MAP();
  const uint32_t rainbow_200 = kit::palette_colour(200);
  const uint32_t rainbow_165 = kit::palette_colour(165);
  SET_BANDED_COLOUR_MAP(many.data());
  // The first valid band start is 165, so entry 160 still has the colour of entry 1.
  EXPECT_EQ(kit::palette_colour(160), kit::rgb(0, 0, 255));
  EXPECT_EQ(kit::palette_colour(165), rainbow_165);
  // The band that starts at 200 is the last one taken, so it runs to 254.
  for (int i = 200; i <= 254; ++i) EXPECT_EQ(kit::palette_colour(i), rainbow_200) << i;
}

// The range is split into a mantissa and a power of ten: 0.05 gives 5 with exponent -2, and 250
// gives 2.5 with exponent 2. Ranges from 0.19 to 10 keep exponent 0. The major and minor spacings
// are chosen by the mantissa's row, and the surface axis uses a different minor spacing for some
// rows, such as 0.025 for 0.5.
TEST(AxisTicks, MantissaExponentAndSpacings) {
  const struct {
    bool surface;
    float range, mantissa;
    int exponent;
    float major, minor;
  } cases[] = {
      {false, 0.05f, 5.0f, -2, 1.0f, 0.2f},
      {false, 0.5f, 0.5f, 0, 0.1f, 0.02f},
      {false, 1.5f, 1.5f, 0, 0.2f, 0.05f},
      {false, 10.0f, 10.0f, 0, 2.0f, 0.5f},
      {false, 250.0f, 2.5f, 2, 0.5f, 0.1f},
      // A mantissa equal to a bound falls into the next row.
      {false, 0.19f, 0.19f, 0, 0.05f, 0.01f},
      {false, 5.99f, 5.99f, 0, 2.0f, 0.5f},
      {true, 0.5f, 0.5f, 0, 0.1f, 0.025f},
      {true, 1.5f, 1.5f, 0, 0.2f, 0.05f},
      {true, 1.39f, 1.39f, 0, 0.2f, 0.05f},
  };
  for (const auto& c : cases) {
    const AxisTicks t = c.surface ? SURFACE_AXIS_TICKS(c.range) : AXIS_TICKS(c.range);
    SCOPED_TRACE(testing::Message() << (c.surface ? "surface " : "axis ") << c.range);
    EXPECT_FLOAT_EQ(t.mantissa, c.mantissa);
    EXPECT_EQ(t.exponent, c.exponent);
    EXPECT_FLOAT_EQ(t.major, c.major);
    EXPECT_FLOAT_EQ(t.minor, c.minor);
  }
}

}  // namespace
