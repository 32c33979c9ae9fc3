#include "data/demo_cases.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "common/free_input.hpp"
#include "common/stop.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/text_lines.hpp"

namespace {

struct DemoFile {
  int32_t case_number;
  int lines;
  int32_t minor_version;
};

const DemoFile kDemoFiles[] = {
    {1, 77, 1}, {2, 414, 1}, {3, 72, 1}, {4, 119, 1}, {5, 351, 1}, {6, 77, 1}, {7, 119, 1}, {8, 70, 1}, {9, 71, 7},
};

std::string golden(int32_t k) {
  return read_file(std::filesystem::path(KYBO_FIXTURES) / "data/demo" / ("KYBOD_" + std::to_string(k) + ".DAT"));
}

// What a walk through a data set file by its grammar found.
struct Walk {
  int32_t major = 0, minor = 0;
  size_t lines_used = 0;
  std::vector<int> integer_for_real;  // lines where an integer image stands for a real item
  std::vector<std::string> faults;
};

struct FileEnded {};

// A species code of a surface reaction may be zero or negative: no species.
constexpr int32_t kNone = std::numeric_limits<int32_t>::min();

// Walks a demonstration file through the grammar of the data set file: the version gates, the
// counts that drive the repeated items, and the totals and geometry that the reader relies on.
// The demonstration files hold one value per line, so the walk reads line by line and checks the
// kind of each image: an integer item must be an integer, a real item a real.
class GrammarWalk {
 public:
  explicit GrammarWalk(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  Walk run() {
    try {
      walk();
    } catch (const FileEnded&) {
      fault("the file ends before the grammar does");
    }
    w_.lines_used = next_;
    return w_;
  }

 private:
  const std::string& take() {
    if (next_ >= lines_.size()) throw FileEnded{};
    return lines_[next_++];
  }
  std::string token() {
    const std::string& l = take();
    const size_t a = l.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : l.substr(a, l.find_last_not_of(' ') - a + 1);
  }
  int line() const { return static_cast<int>(next_); }
  void fault(const std::string& what) { w_.faults.push_back("line " + std::to_string(line()) + ": " + what); }

  int32_t i4(const char* item) {
    int32_t v = 0;
    if (!parse_int32(token(), v)) fault(std::string(item) + " is not an integer");
    return v;
  }
  float r4(const char* item) {
    const std::string t = token();
    int32_t iv = 0;
    if (parse_int32(t, iv)) {
      w_.integer_for_real.push_back(line());
      return static_cast<float>(iv);
    }
    float v = 0.0f;
    if (!parse_float(t, v)) fault(std::string(item) + " is not a real");
    return v;
  }
  void pair(const char* item, float& x, float& y) {
    x = r4(item);
    y = r4(item);
  }
  // A count that drives repeated items; an absurd one ends the walk.
  int32_t count(const char* item, int32_t limit) {
    const int32_t n = i4(item);
    if (n < 0 || n > limit) {
      fault(std::string(item) + " out of range");
      throw FileEnded{};
    }
    return n;
  }
  void code(const char* item, int32_t v, int32_t lo, int32_t hi) {
    if (v < lo || v > hi) fault(std::string(item) + " = " + std::to_string(v) + " out of range");
  }

  bool from(int32_t m) const { return w_.major >= 4 || (w_.major == 3 && w_.minor >= m); }

  void walk() {
    w_.major = i4("DATA_VERSION_MAJOR");
    w_.minor = i4("DATA_VERSION_MINOR");
    i4("MEGABYTES_TARGET");
    const int32_t geometry = i4("FLOW_GEOMETRY");
    const int32_t weighting = geometry == 1 ? i4("RADIAL_WEIGHTING") : 0;
    const bool weighted = geometry == 1 && weighting == 1;
    for (const char* item : {"X_MIN", "X_MAX", "Y_MIN", "Y_MAX", "FLOW_FRACTION"}) r4(item);
    if (from(4)) r4("DENSITY_RATIO_ESTIMATE");
    const int32_t nsp = count("NUM_SPECIES", 100);
    const int32_t max_vib = count("MAX_VIB_MODES", 10);
    const int32_t nreact = count("NUM_REACTIONS", 1000);
    const int32_t ntables = nreact > 0 ? count("NUM_THIRD_BODY_TABLES", 100) : 0;
    const int32_t nsurf_react = count("NUM_SURFACE_REACTIONS", 100);

    for (int32_t l = 1; l <= nsp; ++l) {
      for (int p = 1; p <= 5; ++p) r4("SPECIES_PROPS");
      const int32_t rot = i4("SPECIES_ROT(1)");
      if (rot > 0) {
        const int32_t model = i4("SPECIES_ROT(2)");
        r4("SPECIES_ROT_COEF(1)");
        if (model != 0) {
          r4("SPECIES_ROT_COEF(2)");
          r4("SPECIES_ROT_COEF(3)");
        }
      }
      if (max_vib > 0 && rot > 0) {
        const int32_t modes = count("SPECIES_VIB_MODES", max_vib);
        for (int32_t m = 1; m <= modes; ++m)
          for (const char* item : {"VIB_CHAR_TEMP", "VIB_RELAX_COEF(1)", "VIB_RELAX_COEF(2)"}) r4(item);
      }
    }
    for (int32_t j = 1; j <= nreact; ++j) {
      code("REACTION_SPECIES_1", i4("REACTION_SPECIES_1"), 1, nsp);
      code("REACTION_SPECIES_2", i4("REACTION_SPECIES_2"), 1, nsp);
      const int32_t a = i4("REACTION_CODE_A");
      const int32_t b = i4("REACTION_CODE_B");
      const int32_t c = i4("REACTION_CODE_C");
      if (a > 0) code("REACTION_CODE_A", a, 1, nsp);
      code("REACTION_CODE_B", b, 1, nsp);
      if (a == -1 && c <= 0)
        code("third-body table", -c, 1, ntables);
      else
        code("REACTION_CODE_C", c, 1, nsp);
      for (int p = 1; p <= 5; ++p) r4("reaction real");
    }
    for (int32_t k = 1; k <= ntables; ++k)
      for (int32_t l = 1; l <= nsp; ++l) r4("THIRD_BODY_FACTORS");
    for (int32_t k = 1; k <= nsurf_react; ++k) {
      code("SURF_REACTION_IN(1)", i4("SURF_REACTION_IN(1)"), 1, nsp);
      code("SURF_REACTION_IN(2)", i4("SURF_REACTION_IN(2)"), kNone, nsp);
      for (int p = 1; p <= 6; ++p) code("SURF_REACTION_OUT", i4("SURF_REACTION_OUT"), kNone, nsp);
      r4("SURF_REACTION_ENERGY");
    }

    r4("FND");
    r4("STREAM_TEMPERATURE");
    if (max_vib > 0) r4("STREAM_VIB_TEMPERATURE");
    r4("STREAM_VELOCITY_X");
    if (geometry == 0) {
      r4("STREAM_VELOCITY_Y");
      r4("STREAM_VELOCITY_Z");
    }
    for (int32_t l = 1; l <= nsp; ++l) r4("STREAM_FRACTION");

    const int32_t nsurf = count("NUM_SURFACES", 1000);
    std::vector<int32_t> points(nsurf);
    int32_t max_points = 0, solid_groups = 0, solid_intervals = 0, entry_elements = 0;
    for (int32_t& p : points) p = i4("SURFACE_POINT_COUNT");
    if (nsurf > 0) {
      max_points = i4("MAX_SURFACE_POINTS");
      solid_groups = i4("NUM_SOLID_GROUPS");
      solid_intervals = i4("NUM_SOLID_INTERVALS");
      entry_elements = i4("NUM_ENTRY_ELEMENTS");
      if (max_points != *std::max_element(points.begin(), points.end()))
        fault("MAX_SURFACE_POINTS is not the largest point count");
    }
    int32_t groups_seen = 0, solid_seen = 0, entry_seen = 0;
    for (int32_t s = 0; s < nsurf; ++s) {
      const int32_t nseg = count("SEGMENT_COUNT", 10000);
      int32_t intervals = 0;
      float x = 0, y = 0;
      for (int32_t g = 1; g <= nseg; ++g) {
        const int32_t type = i4("SEGMENT_TYPE");
        code("SEGMENT_TYPE", std::abs(type), 1, 2);
        float cx = 0, cy = 0, ex = 0, ey = 0;
        if (type == 2 || type == -2) pair("ARC_CENTRE", cx, cy);
        if (g == 1) pair("SEGMENT_START", x, y);
        pair("SEGMENT_END", ex, ey);
        if (type == 2 || type == -2) {
          const double ratio = std::hypot(ex - cx, ey - cy) / std::hypot(x - cx, y - cy);
          if (!(ratio >= 0.999 && ratio <= 1.001)) fault("arc end off the circle through its start");
        }
        x = ex;
        y = ey;
        intervals += count("SEGMENT_INTERVALS", 1000000);
      }
      if (points[s] != intervals + 1) fault("SURFACE_POINT_COUNT disagrees with the segments");
      const int32_t ngroups = count("GROUP_COUNT", 100000);
      int32_t grouped = 0;
      for (int32_t g = 1; g <= ngroups; ++g) {
        const int32_t n = i4("GROUP_INTERVALS");
        const int32_t type = i4("GROUP_TYPE");
        grouped += n;
        if (type == 1 || type == 2) {
          ++groups_seen;
          solid_seen += n;
          if (r4("wall temperature") < 1.0E-5f) r4("emissivity");
          r4("in-plane velocity");
          r4("normal-to-plane velocity");
          for (int32_t l = 1; l <= (type == 2 ? nsp : 1); ++l) {
            if (i4("INTERACTION_MODEL") != 0) {
              r4("normal energy accommodation");
              r4("parallel momentum accommodation");
            }
            r4("rotational accommodation");
            if (max_vib > 0) r4("vibrational accommodation");
            r4("specular fraction");
            r4("fraction adsorbed");
            if (type == 2) r4("outgas mass flux");
          }
          for (int32_t k = 1; k <= nsurf_react; ++k) r4("SURF_REACTION_PROB");
        } else if (type == 3) {
          entry_seen += n;
          for (int p = 1; p <= 5; ++p) r4("ENTRY_PROPS");
          for (int32_t l = 1; l <= nsp; ++l) r4("ENTRY_SPECIES_PROPS");
          if (from(6)) {
            r4("start time");
            r4("stop time");
            i4("state when stopped");
          }
        } else {
          entry_seen += n;
        }
      }
      if (grouped != points[s] - 1) fault("the groups do not cover the surface's intervals");
    }
    if (groups_seen != solid_groups) fault("NUM_SOLID_GROUPS disagrees with the groups");
    if (solid_seen != solid_intervals) fault("NUM_SOLID_INTERVALS disagrees with the groups");
    if (entry_seen != entry_elements) fault("NUM_ENTRY_ELEMENTS disagrees with the groups");

    int32_t side[4];
    for (int32_t& c : side) code("SIDE_CODE", c = i4("SIDE_CODE"), 1, 8);
    for (int k = 1; k < 4; ++k)
      if (side[k] == 7) fault("a moving wall off the minimum-x side");
    if (side[0] == 7) r4("MOVING_WALL_SPEED");
    i4("INITIAL_STATE");
    if (from(7)) i4("FILE_MOLECULES_FLAG");
    if (i4("SECONDARY_STREAM") != 0) {
      for (int p = 1; p <= 5; ++p) r4("secondary stream");
      for (int32_t l = 1; l <= nsp; ++l) r4("SECONDARY_FRACTION");
    }
    const int32_t steady = i4("STEADY_FLOW");
    if (i4("CUSTOM_PARAMETERS") == 1) {
      if (weighted) r4("RWF");
      r4("DIVISION_FACTOR");
      i4("ELEMENTS_PER_DIVISION_X");
      r4("MOLECULE_FACTOR");
      i4("MOVES_PER_COLLISION_TIME");
      i4("MOVES_PER_TRANSIT_TIME");
      r4("SAMPLING_INTERVAL_FACTOR");
      r4("OUTPUT_INTERVAL_FACTOR");
      if (steady == 0) r4("TIME_AVERAGE_FRACTION");
      if (weighted) r4("DELAY_BUFFER_FACTOR");
      i4("CONTINUOUS_INDEXING");
      if (w_.major <= 3 && w_.minor <= 7) i4("OBSOLETE_INTEGER");
      if (w_.major >= 3 && w_.minor >= 3) i4("NEAREST_NEIGHBOR_OPTION");
    }
  }

  std::vector<std::string> lines_;
  size_t next_ = 0;
  Walk w_;
};

// Each case writes its golden file exactly; the file replaces the longer or shorter one before
// it (the cases run in turn in one directory, after a stray file); running a case again, with a
// review flag that asks for no review, gives the same bytes.
TEST(DemoCases, WriteTheirGoldenFilesAndReplaceTheFileBefore) {
  TempWorkDir dir;
  write_file("KYBOD.DAT", std::string(20000, 'x') + "\r\n");
  for (const DemoFile& d : kDemoFiles) {
    SCOPED_TRACE("case " + std::to_string(d.case_number));
    const std::string want = golden(d.case_number);
    ASSERT_EQ(text_lines(want).size(), static_cast<size_t>(d.lines));
    run_demo_case(d.case_number, 0);
    EXPECT_EQ(read_file("KYBOD.DAT"), want);
    run_demo_case(d.case_number, 2);
    EXPECT_EQ(read_file("KYBOD.DAT"), want);
  }
}

TEST(DemoCases, EachRoutineWritesItsOwnCase) {
  void (*const routines[])(int32_t) = {DEMO_CASE_1, DEMO_CASE_2, DEMO_CASE_3, DEMO_CASE_4, DEMO_CASE_5,
                                       DEMO_CASE_6, DEMO_CASE_7, DEMO_CASE_8, DEMO_CASE_9};
  TempWorkDir dir;
  for (int32_t k = 1; k <= 9; ++k) {
    routines[k - 1](-1);
    EXPECT_EQ(read_file("KYBOD.DAT"), golden(k)) << "DEMO_CASE_" << k;
  }
}

// The golden files follow the grammar to their last line, with the type of every item, and meet
// the invariants the reader relies on. The one integer image where the grammar has a real is
// the normal-to-plane velocity of the last group of case 5.
TEST(DemoCases, GoldenFilesFollowTheGrammar) {
  for (const DemoFile& d : kDemoFiles) {
    SCOPED_TRACE("case " + std::to_string(d.case_number));
    const std::vector<std::string> lines = text_lines(golden(d.case_number));
    const Walk w = GrammarWalk(lines).run();
    for (const std::string& f : w.faults) ADD_FAILURE() << f;
    EXPECT_EQ(w.major, 3);
    EXPECT_EQ(w.minor, d.minor_version);
    EXPECT_EQ(w.lines_used, lines.size());
    EXPECT_EQ(w.integer_for_real, d.case_number == 5 ? std::vector<int>{339} : std::vector<int>{});
  }
}

TEST(DemoCases, LinesThatTheVersionAndTypesShow) {
  struct Line {
    int32_t case_number;
    size_t line;
    const char* text;
  };
  const Line cases[] = {
      {5, 339, "           1"},     // an integer where the grammar has a real
      {5, 338, "  0.0000000E+00"},  // the real beside it
      {9, 2, "           7"},       // version 3.7
      {9, 10, "   1.000000    "},   // density-ratio estimate, from 3.4
      {9, 68, "           0"},      // file-molecule flag, from 3.7
      {1, 10, "  0.8000000    "},   // version 3.1: no density-ratio estimate after the flow fraction,
      {1, 11, "           2"},      // the species count follows at once
      {6, 77, "           0"},      // the obsolete integer closing the altered parameters of 3.1
      {8, 56, "  0.8000000    "},   // the emissivity after the insulated wall's -300.0
  };
  for (const Line& c : cases) {
    const std::vector<std::string> lines = text_lines(golden(c.case_number));
    ASSERT_LE(c.line, lines.size());
    EXPECT_EQ(lines[c.line - 1], c.text) << "case " << c.case_number << " line " << c.line;
  }
}

TEST(DemoCases, AFileThatCannotBeWrittenStopsTheProgram) {
  TempWorkDir dir;
  std::filesystem::create_directory("KYBOD.DAT");
  try {
    DEMO_CASE_3(0);
    FAIL() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.kind(), StopKind::error);
  }
  std::filesystem::remove("KYBOD.DAT");
  // A device that takes no bytes: the file opens, the writes fail.
  if (std::filesystem::exists("/dev/full")) {
    std::filesystem::create_symlink("/dev/full", "KYBOD.DAT");
    EXPECT_THROW(DEMO_CASE_2(0), ProgramStop);
  }
}

TEST(DemoCases, NoCaseOutsideOneToNine) {
  TempWorkDir dir;
  for (int32_t k : {0, 10}) {
    EXPECT_THROW(run_demo_case(k, 0), ProgramStop) << k;
    EXPECT_FALSE(std::filesystem::exists("KYBOD.DAT"));
  }
}

}  // namespace
