// Result files of an output interval: the TECPLOT files against golden copies and a reader of
// the point format, the numbered names of an unsteady flow, the history lines, the boundary
// rows of points without a cell, and the E14.5 fields.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/edit_format.hpp"
#include "output/display_state.hpp"
#include "output/file_digits.hpp"
#include "output/flow_properties.hpp"
#include "output/output_interval.hpp"
#include "output/tecplot_files.hpp"
#include "tests/output/output_case.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using output_case::put_gas;
using output_case::read_tecplot;
using output_case::TecplotZones;

// The golden copy of a result file. With KYBO_WRITE_GOLDEN set in the environment the file just
// written becomes the golden copy (a deliberate act: review the difference before committing).
std::string fixture(const std::string& name) {
  const fs::path golden = fs::path(KYBO_FIXTURES) / "output" / name;
  if (std::getenv("KYBO_WRITE_GOLDEN")) fs::copy_file(name, golden, fs::copy_options::overwrite_existing);
  return read_file(golden);
}

// The golden case: three cells with good samples, cell 3 with 20 molecules (left out of zone 1);
// two species when `mixture`.
void golden_case(bool mixture) {
  TestSpecies light = argon();
  light.mass = argon().mass / 2;
  if (mixture)
    output_case::make_case({argon(), light});
  else
    output_case::make_case({argon()});
  put_gas(1, 1, {1000, 300, 400, 0, 250});
  put_gas(2, 1, {1000, 500, 0, 0, 300});
  put_gas(3, 1, {20, 0, 0, 0, 300});
  put_gas(4, 1, {1000, 600, -100, 10, 350});
  if (mixture) {
    put_gas(1, 2, {500, 350, 400, 0, 250});
    put_gas(4, 2, {10, 600, -100, 10, 350});
  }
  for (int n = 1; n <= 4; ++n) {
    SAMPLES.CELL_COLL_COUNT(n) = 400.0 * n;
    SAMPLES.CELL_MOL_COUNT(n) = 1000;
    SAMPLES.CELL_COLL_SEPARATION(n) = 0.01 * n;
  }
  RUN_STATE.TIME = 1.0e-3;
  SAMPLES.SAMPLE_START_TIME = 0.5e-3f;
  RUN_STATE.STEADY_SAMPLING_START = 2.0f;  // the sample resets after the interval
  RUN_STATE.INITIAL_TOTAL_DENSITY = 1.0e-8f;
  RUN_STATE.DTM = RUN_STATE.DTM_INITIAL = 1.0e-7f;
  MOLECULES.NM = 5000;
  SAMPLES.SAMPLE_START_NM = 5000;
}

TEST(ResultFiles, SteadyFlowWritesTheGoldenFilesAndTheHistoryLine) {
  for (bool mixture : {false, true}) {
    TempWorkDir dir;
    golden_case(mixture);
    write_file("FHIST.TXT", "HEADER\r\n");
    OUTPUT_INTERVAL_RESULTS();

    EXPECT_TRUE(fs::exists("KYBSU.DAT"));
    EXPECT_EQ(fs::file_size("KYBSU.DAT"), 0u) << "no surfaces: an empty surface file";
    if (!mixture) {
      EXPECT_EQ(read_file("KYBFF.DAT"), fixture("KYBFF.DAT"));
      EXPECT_FALSE(fs::exists("KYBFF01.DAT"));
      // Gas mass: 3020 molecules x 6.63E-26 kg x FNUM 1E15 / 10 samples = 2.00226E-8 kg.
      EXPECT_EQ(read_file("FHIST.TXT"), "HEADER\r\n        1   0.10000E-02     5000   0.20023E-07   0.20023E+01\r\n");
    } else {
      EXPECT_EQ(read_file("KYBFF02.DAT"), fixture("KYBFF02.DAT"));
    }
    const TecplotZones z = read_tecplot(read_file("KYBFF.DAT"));
    EXPECT_EQ(z.error, "");
    EXPECT_EQ(z.variables, 19u);
    EXPECT_EQ(z.points, (std::vector<int>{3, 5})) << "three cells with a good sample, the five outline points";
    if (mixture) {
      const TecplotZones s = read_tecplot(read_file("KYBFF02.DAT"));
      EXPECT_EQ(s.error, "");
      EXPECT_EQ(s.variables, 14u);
      EXPECT_EQ(s.points, (std::vector<int>{1, 5}));
    }
  }
}

TEST(ResultFiles, UnsteadyFlowNumbersItsFilesWhenAskedFor) {
  TempWorkDir dir;
  golden_case(true);
  DATA_SET.STEADY_FLOW = 0;
  RUN_STATE.OUTPUT_INTERVAL_COUNT = 6;
  OUTPUT_INTERVAL_RESULTS();
  EXPECT_TRUE(fs::is_empty(".") || !fs::exists("AF0007.DAT")) << "automatic output 'None' writes no result file";

  golden_case(true);
  DATA_SET.STEADY_FLOW = 0;
  DISPLAY_STATE.AUTO_OUTPUT_MODE = 3;
  RUN_STATE.OUTPUT_INTERVAL_COUNT = 6;
  OUTPUT_INTERVAL_RESULTS();
  for (const char* name : {"AS0007.DAT", "AF0007.DAT", "A0007F01.DAT", "A0007F02.DAT"})
    EXPECT_TRUE(fs::exists(name)) << name;
  EXPECT_FALSE(fs::exists("KYBFF.DAT"));
}

TEST(ResultFiles, NamesAndDigits) {
  struct Case {
    int32_t steady, interval, species;
    const char *surface, *flowfield, *species_file;
  } cases[] = {
      {1, 3, 2, "KYBSU.DAT", "KYBFF.DAT", "KYBFF02.DAT"},
      {0, 0, 1, "AS0000.DAT", "AF0000.DAT", "A0000F01.DAT"},
      {0, 9999, 99, "AS9999.DAT", "AF9999.DAT", "A9999F99.DAT"},
      {0, 12345, 100, "AS12345.DAT", "AF12345.DAT", "A12345F100.DAT"},
  };
  for (const Case& c : cases) {
    DATA_SET.STEADY_FLOW = c.steady;
    RUN_STATE.OUTPUT_INTERVAL_COUNT = c.interval;
    EXPECT_EQ(surface_file_name(), c.surface);
    EXPECT_EQ(flowfield_file_name(), c.flowfield);
    EXPECT_EQ(species_file_name(c.species), c.species_file);
  }
  EXPECT_EQ(DIGITS4(7), "0007");
  EXPECT_EQ(DIGITS2(3), "03");
  EXPECT_EQ(DIGITS2(0), "00");
}

TEST(ResultFiles, SurfaceHeaderNamesEverySpecies) {
  EXPECT_EQ(surface_header(1),
            R"(VARIABLES = "S","X","Y","NF","PR","SSP","SSC","EI","ER","ET","TS","VG","TTG","TRG","N1")");
  const std::string h = surface_header(11);
  EXPECT_NE(h.find(R"(,"N9","N10","N11")"), std::string::npos);
  EXPECT_EQ(h.substr(h.size() - 5), R"("N11")");
}

TEST(ResultFiles, BoundaryPointsWithoutACellRepeatTheRowBeforeAndStayWhereTheyAre) {
  TempWorkDir dir;
  golden_case(false);
  // Elements of cells 1 and 4 become elements in the flow without a cell: the first point, the
  // third and the last (the first again) find none.
  CELLS.NCFEL(1, 1, 1, 1) = 0;
  CELLS.NCFEL(2, 2, 1, 1) = 0;
  diag_log().set_recording(true);
  diag_log().clear_recorded();
  OUTPUT_INTERVAL_RESULTS();
  int undetermined = 0;
  for (const std::string& l : diag_log().recorded()) undetermined += l == " UNDETERMINED CELL ON BOUNDARY LINE";
  EXPECT_EQ(undetermined, 3);

  std::istringstream in(read_file("KYBFF.DAT"));
  std::string line;
  std::vector<std::string> rows;
  while (std::getline(in, line)) rows.push_back(line);
  ASSERT_EQ(rows.size(), 1u + 1 + 3 + 1 + 5);
  auto props = [](const std::string& row) { return row.substr(28); };  // past x and y
  float stream[24] = {};
  stream_cell_properties(stream);
  std::string want;
  for (int k = 3; k <= 19; ++k) want += format_e14_5(stream[k]);
  EXPECT_EQ(props(rows[6]), want + "\r") << "the first row takes the stream";
  EXPECT_EQ(props(rows[8]), props(rows[7])) << "the third repeats the second (cell 2)";
  EXPECT_EQ(props(rows[10]), props(rows[9])) << "the last repeats the fourth (cell 3)";

  // A point outside the flow is searched around on a copy: the outline stays.
  golden_case(false);
  CELLS.NCFEL(2, 2, 1, 1) = -1;
  OUTPUT_INTERVAL_RESULTS();
  EXPECT_EQ(GEOMETRY.BOUNDARY_POINTS(1, 3), 2.0f);
  EXPECT_EQ(GEOMETRY.BOUNDARY_POINTS(2, 3), 2.0f);
}

TEST(EditFormat, FastE14_5MatchesTheGeneralFormatting) {
  // Values whose five-digit rounding is a tie or near one, powers of ten, and random floats.
  std::vector<double> values = {0.0,    1.0,   -1.0,    123455.0,        123465.0, 99999.5, 999995.0, 0.1,
                                1e-10f, 1e38f, 3.4e38f, 1.17549435e-38f, 1e-45f,   -2.5e-7, 0.5,      12345.5};
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> mant(1.0f, 10.0f);
  std::uniform_int_distribution<int> ex(-40, 38);
  for (int i = 0; i < 200000; ++i) {
    const float v = mant(gen) * std::pow(10.0f, static_cast<float>(ex(gen)));
    if (std::isfinite(v)) values.push_back(i % 2 ? v : -v);
  }
  for (int i = 0; i < 100000; ++i) values.push_back(static_cast<float>(i) + 0.5f);
  for (double v : values) {
    char out[14];
    write_e14_5(out, v);
    ASSERT_EQ(std::string(out, 14), format_ew(v, 14, 5)) << v;
  }
}

}  // namespace
