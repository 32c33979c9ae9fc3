// Complete data sets as the demonstration cases write them (one value per line, version 3.1
// and 3.7): each reads to its last line and no further, into the values of its tables.

#include <gtest/gtest.h>

#include "tests/data/read_case.hpp"

namespace {

const DataSet& d = DATA_SET;
const SurfaceData& s = SURFACE_DATA;

// Every line is needed: the file without its last line ends the program at the last item.
void expect_read_to_the_last_line(const std::string& text, const char* last_item) {
  const std::string cut = text.substr(0, text.rfind('\n', text.size() - 2) + 1);
  const ReadOutcome out = read_case(cut);
  ASSERT_TRUE(out.stopped);
  EXPECT_NE(out.log_text().find(std::string("MISSING VALUE FOR ") + last_item), std::string::npos) << out.log_text();
}

TEST(ExampleSets, SphereWithAnUpstreamJet) {
  const std::string text = fixture("sphere_jet_31.dat");
  expect_read_to_the_last_line(text, "CUSTOM_PARAMETERS");
  const ReadOutcome out = read_case(text);
  ASSERT_FALSE(out.stopped) << out.log.back();
  EXPECT_EQ(d.SCALE_FACTOR, 20.0f);
  EXPECT_EQ(d.RWF, 10000.0f);
  EXPECT_EQ(GEOMETRY.NUM_X_DIVISIONS, 153);  // N = 9400 / 0.8 = 11750
  EXPECT_EQ(GEOMETRY.NUM_Y_DIVISIONS, 76);
  EXPECT_EQ(GEOMETRY.NUM_LINES, 150);
  EXPECT_EQ(GEOMETRY.TOTAL_POINTS, 151);
  // The last five intervals along the arc, nearest (-0.22, 0), are the entry line.
  EXPECT_EQ(GEOMETRY.LINE_INT(4, 145), 145);
  for (int l = 146; l <= 150; ++l) EXPECT_EQ(GEOMETRY.LINE_INT(4, l), 145 - l);
  EXPECT_NEAR(s.XSI(151, 1), -4.4f, 1e-5);
  EXPECT_NEAR(s.YSI(151, 1), 0.0f, 1e-5);
  EXPECT_EQ(s.ENTRY_PROPS(1, 5), -1000.0f);
  EXPECT_EQ(s.ENTRY_PROPS(9, 5), 2.0e21f);  // the default stop time, scaled
  EXPECT_EQ(s.ENTRY_CODES(3, 5), 1);
  EXPECT_EQ(s.ENTRY_SPECIES_PROPS(1, 2, 3), 1.0f);
  EXPECT_EQ(s.SOLID_SPECIES_PROPS(7, 2, 145), 1.0f);  // species-independent: copied to species 2
  EXPECT_EQ(d.TIME_AVERAGE_FRACTION, 1.0f);
}

TEST(ExampleSets, PlateWithAMovingWallAndAlteredParameters) {
  const std::string text = fixture("plate_moving_wall_31.dat");
  expect_read_to_the_last_line(text, "OBSOLETE_INTEGER");
  const ReadOutcome out = read_case(text);
  ASSERT_FALSE(out.stopped) << out.log.back();
  EXPECT_EQ(d.SIDE_CODE(1), 7);
  EXPECT_EQ(d.SIDE_CODE(2), 3);
  EXPECT_EQ(d.MOVING_WALL_SPEED, 500.0f);
  EXPECT_EQ(d.SAMPLING_INTERVAL_FACTOR, 0.4f);
  EXPECT_EQ(d.OUTPUT_INTERVAL_FACTOR, 0.2f);
  EXPECT_EQ(d.TIME_AVERAGE_FRACTION, 0.5f);
  EXPECT_EQ(d.NEAREST_NEIGHBOR_OPTION, 0);
  EXPECT_EQ(d.SCALE_FACTOR, 20.0f);
  // The semicircular tip: its middle point is the top of the circle about (0.7, 0.248).
  EXPECT_NEAR(s.XSI(33, 1), 14.0f, 1e-4);
  EXPECT_NEAR(s.YSI(33, 1), 5.0f, 1e-4);
  EXPECT_EQ(s.XSI(65, 1), 13.96f);
  EXPECT_TRUE(out.log_has(" The number of divisions in the x direction changes to"));
}

TEST(ExampleSets, CylinderOfVersion37) {
  const std::string text = fixture("cylinder_37.dat");
  expect_read_to_the_last_line(text, "CUSTOM_PARAMETERS");
  const ReadOutcome out = read_case(text);
  ASSERT_FALSE(out.stopped) << out.log.back();
  EXPECT_EQ(d.DENSITY_RATIO_ESTIMATE, 1.0f);
  EXPECT_EQ(d.FILE_MOLECULES_FLAG, 0);
  EXPECT_NE(out.summary.find(" No molecules enter from a DSMIF.DAT file\r\n"), std::string::npos);
  EXPECT_EQ(d.SCALE_FACTOR, 25.0f);
  EXPECT_EQ(s.ENTRY_PROPS(1, 1), 2634.1f);  // the stream boundary carries the stream
  EXPECT_EQ(GEOMETRY.LINE_INT(4, 91), -1);
  EXPECT_EQ(s.SURFACE_INFO(3, 1), 1);
  EXPECT_EQ(s.SURFACE_INFO(3, 2), 0);
}

}  // namespace
