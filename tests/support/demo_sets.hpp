// The nine demonstration cases as data sets for short runs: the file each case writes, with its
// memory target cut where a start of the case as written would take more than seconds, and the
// kind of gas each one stands for (the sanitizer build runs one case of each kind).
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/sanitizers.hpp"
#include "tests/support/temp_dir.hpp"

struct DemoSet {
  int number;
  int megabytes;  // the target of the cut data set; 0 the case's own
  const char* gas;
  bool sanitized;  // run by the sanitizer build too
};

// Cases 1, 2, 4 and 7 are axially symmetric (1, 2 and 7 with radial weighting); 6 and 7 are
// unsteady, with targets of 660 and 200 megabytes. Monatomic: 5, 6, 9; rotating without
// vibration: 1, 3, 4, 7, 8; vibrating and reacting: 2.
inline const DemoSet kDemoSets[] = {
    {1, 0, "air and a nitrogen jet, rotating, axially symmetric with radial weighting", true},
    {2, 0, "reacting air, vibrating, axially symmetric with radial weighting", true},
    {3, 0, "nitrogen, rotating, plane", true},
    {4, 0, "nitrogen, rotating, axially symmetric", false},
    {5, 0, "argon, plane periodic", false},
    {6, 10, "argon, unsteady shock", false},
    {7, 10, "air, rotating, unsteady, axially symmetric with radial weighting", false},
    {8, 0, "air, rotating, plane with insulated wall", false},
    {9, 0, "argon, plane", true},
};

// The cases this build runs: every case in Release; one of each kind of gas under the sanitizers,
// each with a target of 10 megabytes (a fifth to a tenth of the molecules).
inline std::vector<DemoSet> demo_sets_of_this_build() {
  std::vector<DemoSet> out;
  for (DemoSet d : kDemoSets) {
    if (!kSanitizedBuild) {
      out.push_back(d);
    } else if (d.sanitized) {
      d.megabytes = 10;
      out.push_back(d);
    }
  }
  return out;
}

inline void PrintTo(const DemoSet& d, std::ostream* out) { *out << "case " << d.number << ", " << d.gas; }

// The data set file of the case, with its target (the third item, in megabytes) replaced where the
// row cuts it.
inline std::string demo_set_text(const DemoSet& d) {
  std::string text =
      read_file(std::filesystem::path(KYBO_FIXTURES) / "data/demo" / ("KYBOD_" + std::to_string(d.number) + ".DAT"));
  if (d.megabytes == 0) return text;
  size_t at = 0;
  for (int line = 1; line < 3; ++line) at = text.find("\r\n", at) + 2;
  const size_t end = text.find("\r\n", at);
  std::string target = std::to_string(d.megabytes);
  text.replace(at, end - at, std::string(12 - target.size(), ' ') + target);
  return text;
}

// "NaN" or "Infinity" as the free-format writer and the edit descriptors write them, in any of
// the text files of the working directory; the first file that holds one, or "".
inline std::string file_with_a_non_number() {
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".DAT" && ext != ".TXT")) continue;
    const std::string text = read_file(e.path());
    if (text.find("NaN") != std::string::npos || text.find("Infinity") != std::string::npos)
      return e.path().filename().string();
  }
  return "";
}

inline std::string demo_set_name(const DemoSet& d) { return "case" + std::to_string(d.number); }
