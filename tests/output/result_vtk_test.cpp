// The example scripts for result files, run by the system's awk. The converter to legacy VTK
// (examples/tecplot_to_vtk.awk) on the golden result files: the VTK header, one vertex per record
// at (X, Y, 0), every other column as a point array of its own name with the file's values digit
// for digit, the zone number of each record; a file without records gives the empty data set, and
// a file it cannot read ends it with status 1 and a line on stderr. The surface summary
// (examples/surface_summary.awk): forces per unit span against closed forms, unless the data
// summary beside the file says that the flow is axially symmetric. (Its forces against the
// program's own sums over a run: tests/run/surface_forces_test.cpp.)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/example_script.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

ScriptRun convert(const fs::path& file) { return run_example_script("tecplot_to_vtk.awk", file); }

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The result file read independently: the variable names, and per record its zone and fields.
struct Tecplot {
  std::vector<std::string> names;
  std::vector<int> zone;
  std::vector<std::vector<std::string>> records;
};

Tecplot read_result(const fs::path& file) {
  Tecplot t;
  std::istringstream in(read_file(file));
  int zone = 0;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.rfind("VARIABLES", 0) == 0) {
      std::string list = l.substr(l.find('=') + 1), name;
      for (char c : list + ",") {
        if (c == ',')
          t.names.push_back(name), name.clear();
        else if (c != '"' && c != ' ')
          name += c;
      }
    } else if (l.find("ZONE") != std::string::npos) {
      ++zone;
    } else if (!words(l).empty()) {
      t.records.push_back(words(l));
      t.zone.push_back(zone);
    }
  }
  return t;
}

class ResultVtk : public ::testing::TestWithParam<const char*> {};

TEST_P(ResultVtk, EveryRecordIsAVertexWithEveryColumnAsAnArray) {
  TempWorkDir dir;
  const fs::path file = fs::path(KYBO_FIXTURES) / "output" / GetParam();
  const Tecplot t = read_result(file);
  ASSERT_FALSE(t.records.empty());
  const ScriptRun run = convert(file);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string>& out = run.lines;
  const size_t n = t.records.size();
  size_t x = 0, y = 0;
  for (size_t i = 0; i < t.names.size(); ++i) {
    if (t.names[i] == "X") x = i;
    if (t.names[i] == "Y") y = i;
  }

  ASSERT_GE(out.size(), 5u);
  EXPECT_EQ(out[0], "# vtk DataFile Version 3.0");
  EXPECT_EQ(out[2], "ASCII");
  EXPECT_EQ(out[3], "DATASET POLYDATA");
  EXPECT_EQ(out[4], "POINTS " + std::to_string(n) + " float");
  size_t at = 5;
  ASSERT_GE(out.size(), at + 2 * n + 2);
  for (size_t k = 0; k < n; ++k)
    EXPECT_EQ(words(out[at + k]), (std::vector<std::string>{t.records[k][x], t.records[k][y], "0"})) << "point " << k;
  at += n;
  EXPECT_EQ(out[at++], "VERTICES " + std::to_string(n) + " " + std::to_string(2 * n));
  for (size_t k = 0; k < n; ++k) EXPECT_EQ(out[at++], "1 " + std::to_string(k));
  EXPECT_EQ(out[at++], "POINT_DATA " + std::to_string(n));

  // Every column but X and Y in the file's order, then the zone.
  for (size_t i = 0; i <= t.names.size(); ++i) {
    if (i == x || i == y) continue;
    const bool zone = i == t.names.size();
    const std::string name = zone ? "ZONE" : t.names[i];
    ASSERT_GE(out.size(), at + 2 + n) << name;
    EXPECT_EQ(out[at++], "SCALARS " + name + (zone ? " int 1" : " float 1"));
    EXPECT_EQ(out[at++], "LOOKUP_TABLE default");
    for (size_t k = 0; k < n; ++k)
      EXPECT_EQ(out[at++], zone ? std::to_string(t.zone[k]) : t.records[k][i]) << name << " of point " << k;
  }
  EXPECT_EQ(at, out.size());
}

INSTANTIATE_TEST_SUITE_P(GoldenResults, ResultVtk, ::testing::Values("KYBFF.DAT", "KYBFF02.DAT", "KYBSU.DAT"),
                         [](const auto& info) {
                           return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });

// A file without records converts to the empty data set with status 0: the surface file of a
// case without surfaces is written with no bytes at all, and one with its header only.
TEST(ResultVtkEmpty, AFileWithoutRecordsGivesTheEmptyDataSet) {
  TempWorkDir dir;
  const std::vector<std::string> empty = {"# vtk DataFile Version 3.0",
                                          "KYBSU.DAT",
                                          "ASCII",
                                          "DATASET POLYDATA",
                                          "POINTS 0 float",
                                          "VERTICES 0 0",
                                          "POINT_DATA 0"};
  struct Case {
    const char* what;
    const char* text;
    std::vector<std::string> arrays;  // the SCALARS lines after POINT_DATA
  } cases[] = {
      {"0 bytes", "", {"SCALARS ZONE int 1"}},
      {"a header only", "VARIABLES = \"X\",\"Y\",\"PR\"\r\n", {"SCALARS PR float 1", "SCALARS ZONE int 1"}},
  };
  for (const Case& c : cases) {
    write_file("KYBSU.DAT", c.text);
    const ScriptRun run = convert("KYBSU.DAT");
    EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
    std::vector<std::string> expected = empty;
    for (const std::string& a : c.arrays) expected.insert(expected.end(), {a, "LOOKUP_TABLE default"});
    EXPECT_EQ(run.lines, expected) << c.what;
  }
}

// A surface file of a half cylinder of radius r centred on the plane of symmetry y = 0, cut into
// n equal chords from (x0 + r, 0) anticlockwise over the top to (x0 - r, 0), as demonstration
// case 9 lays its surface out (the flow on the right of each interval): one record per chord at
// its mid-point and its distance S along the surface, with the pressure p and the shear tau
// (positive along the tangent from an interval's second point toward its first) on every chord.
std::string half_cylinder(int n, double r, double p, double tau) {
  const double x0 = 0.2, pi = std::acos(-1.0), chord = 2.0 * r * std::sin(pi / (2.0 * n));
  std::string text =
      "VARIABLES = \"S\",\"X\",\"Y\",\"NF\",\"PR\",\"SSP\",\"SSC\",\"EI\",\"ER\",\"ET\",\"TS\",\"VG\","
      "\"TTG\",\"TRG\",\"N1\"\r\n ZONE I=" +
      std::to_string(n) + "  F=POINT\r\n";
  for (int k = 1; k <= n; ++k) {
    const double a = pi * (k - 1) / n, b = pi * k / n;
    char row[400];
    std::snprintf(row, sizeof row,
                  " %.10e %.10e %.10e 1.0E+24 %.10e %.10e 0.0 1.0E+04 -5.0E+03 5.0E+03 500.0 0.0 0.0 0.0 100.0\r\n",
                  (k - 0.5) * chord, x0 + r * (std::cos(a) + std::cos(b)) / 2, r * (std::sin(a) + std::sin(b)) / 2, p,
                  tau);
    text += row;
  }
  return text;
}

// Closed forms that hold exactly for chords, not only in the limit of many: the pressure p on
// every chord gives Fx = 0 and Fy = -2 r p (the sum of the chords turned to their normals is the
// diameter turned), and the shear tau along every chord's tangent gives Fx = 2 r tau, Fy = 0.
// Every record stands for a whole chord, the end ones too; two chords are given exactly by their
// two mid-points, however bent. The script prints five digits.
TEST(SurfaceSummary, AHalfCylinderOfEqualChordsGivesTheClosedForms) {
  TempWorkDir dir;
  const double r = 0.1524;
  const struct Load { double p, tau; } loads[] = {{150.0, 0.0}, {0.0, 4.0}, {150.0, -4.0}};
  for (int n : {2, 3, 12, 90}) {
    for (const Load& load : loads) {
      write_file("KYBSU.DAT", half_cylinder(n, r, load.p, load.tau));
      const ScriptRun run = run_example_script("surface_summary.awk", "KYBSU.DAT");
      char what[80];
      std::snprintf(what, sizeof what, "%d chords, p %g, tau %g", n, load.p, load.tau);
      ASSERT_EQ(run.status, 0) << what << ": " << run.err;
      ASSERT_EQ(run.lines.size(), 3u) << what;
      EXPECT_EQ(run.lines[0], "surface zone 1: " + std::to_string(n) + " points") << what;
      double fx = 0.0, fy = 0.0;
      ASSERT_TRUE(summary_forces(run.lines[1], fx, fy)) << what << ": " << run.lines[1];
      const double tolerance = 1.0e-5 * 2.0 * r * (load.p + std::fabs(load.tau));
      EXPECT_NEAR(fx, 2.0 * r * load.tau, tolerance) << what;
      EXPECT_NEAR(fy, -2.0 * r * load.p, tolerance) << what;
    }
  }
}

// The data summary beside the file, or none: the force line of a plane flow, and in its place,
// for an axially symmetric one, the line that says why there is none. A zone of a single point
// (the golden surface file) gives no force: one mid-point does not tell its interval's direction.
TEST(SurfaceSummary, ForcesPerUnitSpanOnlyForAPlaneFlow) {
  TempWorkDir dir;
  fs::create_directory("case");
  const std::string half = half_cylinder(12, 0.1524, 150.0, 4.0);
  const std::string forces = "  force per unit span: Fx (drag) = ";
  struct Case {
    const char* what;
    const char* summary;  // KYBOD.TXT beside the file; nullptr: none
    std::string said;     // the start of the second line
  } cases[] = {
      {"no data summary", nullptr, forces},
      {"a plane flow", " The flow is two-dimensional\r\n", forces},
      {"an axially symmetric flow", " Data summary for program KYBO\r\n The flow is axially symmetric\r\n",
       "  no force per unit span: the flow is axially symmetric (case/KYBOD.TXT), and for a body of revolution "
       "such a force means nothing"},
  };
  for (const Case& c : cases) {
    write_file("case/KYBSU.DAT", half);
    fs::remove("case/KYBOD.TXT");
    if (c.summary) write_file("case/KYBOD.TXT", c.summary);
    const ScriptRun run = run_example_script("surface_summary.awk", "case/KYBSU.DAT");
    EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
    ASSERT_EQ(run.lines.size(), 3u) << c.what;
    EXPECT_EQ(run.lines[0], "surface zone 1: 12 points") << c.what;
    EXPECT_EQ(run.lines[1].rfind(c.said, 0), 0u) << c.what << ": " << run.lines[1];
    EXPECT_EQ(run.lines[2].rfind("  stagnation point at x = 0.3", 0), 0u) << c.what << ": " << run.lines[2];
  }

  fs::remove("case/KYBOD.TXT");
  fs::copy_file(fs::path(KYBO_FIXTURES) / "output" / "KYBSU.DAT", "case/KYBSU.DAT",
                fs::copy_options::overwrite_existing);
  const ScriptRun run = run_example_script("surface_summary.awk", "case/KYBSU.DAT");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.lines, (std::vector<std::string>{
                           "surface zone 1: 1 points",
                           "  no force per unit span: a single point does not give the direction of its interval",
                           "  stagnation point at x = 1 m, y = 0.5 m: pressure 0.174 N/m2, net heat flux 4.8 W/m2"}));
}

// Files that are not result files are refused with a line naming the file, never converted.
TEST(ResultVtkRefusal, NamesTheFileAndTheFault) {
  TempWorkDir dir;
  struct Case {
    const char* what;
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"no header", " ZONE I=1 F=POINT\r\n 1 2 3\r\n", "a record before the VARIABLES line"},
      {"no X, Y", "VARIABLES = \"S\",\"P\"\r\n ZONE I=1 F=POINT\r\n 1 2\r\n", "no X and Y among the variables"},
      {"short record", "VARIABLES = \"X\",\"Y\",\"P\"\r\n ZONE I=1 F=POINT\r\n 1 2\r\n",
       "line 3 holds 2 values for 3 variables"},
      {"blank lines only", "\r\n\r\n", "no VARIABLES line"},
  };
  for (const Case& c : cases) {
    write_file("BAD.DAT", c.text);
    const ScriptRun run = convert("BAD.DAT");
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.err, std::string("tecplot_to_vtk: BAD.DAT: ") + c.says + "\n") << c.what;
  }
}

}  // namespace
