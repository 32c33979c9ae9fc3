// The example scripts for result files, run by the system's awk. The converter to legacy VTK
// (examples/tecplot_to_vtk.awk) on the golden result files: the VTK header, one vertex per record
// at (X, Y, 0), every other column as a point array of its own name with the file's values digit
// for digit, the zone number of each record; a file without records gives the empty data set, and
// a file it cannot read ends it with status 1 and a line on stderr. The surface summary
// (examples/surface_summary.awk): forces per unit span, unless the data summary beside the file
// says that the flow is axially symmetric.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

struct Converted {
  int status = -1;
  std::vector<std::string> lines;  // standard output
  std::string err;
};

Converted run_example(const char* name, const fs::path& file) {
  const std::string script = std::string(KYBO_SOURCE_DIR) + "/examples/" + name;
  const std::string command = "awk -f '" + script + "' '" + file.string() + "' 2>converter.err";
  Converted run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::string out;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
  const int wait = ::pclose(pipe);
  run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) run.lines.push_back(l);
  run.err = read_file("converter.err");
  return run;
}

Converted convert(const fs::path& file) { return run_example("tecplot_to_vtk.awk", file); }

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
  const Converted run = convert(file);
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
    const Converted run = convert("KYBSU.DAT");
    EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
    std::vector<std::string> expected = empty;
    for (const std::string& a : c.arrays) expected.insert(expected.end(), {a, "LOOKUP_TABLE default"});
    EXPECT_EQ(run.lines, expected) << c.what;
  }
}

// The golden surface file with a data summary beside it, or none: the force line of a plane flow,
// and in its place, for an axially symmetric one, the line that says why there is none.
TEST(SurfaceSummary, ForcesPerUnitSpanOnlyForAPlaneFlow) {
  TempWorkDir dir;
  fs::create_directory("case");
  fs::copy_file(fs::path(KYBO_FIXTURES) / "output" / "KYBSU.DAT", "case/KYBSU.DAT");
  struct Case {
    const char* what;
    const char* summary;  // KYBOD.TXT beside the file; nullptr: none
    const char* said;     // the second line
  } cases[] = {
      {"no data summary", nullptr, "  force per unit span: Fx (drag) = 0 N/m, Fy = 0 N/m"},
      {"a plane flow", " The flow is two-dimensional\r\n", "  force per unit span: Fx (drag) = 0 N/m, Fy = 0 N/m"},
      {"an axially symmetric flow", " Data summary for program KYBO\r\n The flow is axially symmetric\r\n",
       "  no force per unit span: the flow is axially symmetric (case/KYBOD.TXT), and for a body of revolution "
       "such a force means nothing"},
  };
  for (const Case& c : cases) {
    fs::remove("case/KYBOD.TXT");
    if (c.summary) write_file("case/KYBOD.TXT", c.summary);
    const Converted run = run_example("surface_summary.awk", "case/KYBSU.DAT");
    EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
    ASSERT_EQ(run.lines.size(), 3u) << c.what;
    EXPECT_EQ(run.lines[0], "surface zone 1: 1 points") << c.what;
    EXPECT_EQ(run.lines[1], c.said) << c.what;
    EXPECT_EQ(run.lines[2].rfind("  stagnation point at x = 1 m, y = 0.5 m", 0), 0u) << c.what;
  }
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
    const Converted run = convert("BAD.DAT");
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.err, std::string("tecplot_to_vtk: BAD.DAT: ") + c.says + "\n") << c.what;
  }
}

}  // namespace
