// The subsystems depend one way: common <- kit <- data <- geometry <- core <- output <- run,
// editor, console. A source file may include a header of a higher folder only when that header
// holds a record (a lower subsystem allocates or fills members of a higher one's record), and a
// record header itself includes nothing above common/ but other record headers. Below output/,
// only the files listed here include the window kit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::map<std::string, int> kRank = {{"common", 0}, {"kit", 1}, {"data", 2},   {"geometry", 3}, {"core", 4},
                                          {"output", 5}, {"run", 6}, {"editor", 6}, {"console", 6}};

std::string text_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The project headers a text includes: `#include "folder/name"` with a folder of lower-case
// letters and underscores. (A plain scan: std::regex draws -Wmaybe-uninitialized warnings out of
// the standard library in the sanitizer build.)
std::vector<std::string> project_includes(const std::string& text) {
  static const std::string directive = "#include";
  std::vector<std::string> out;
  for (size_t at = text.find(directive); at != std::string::npos; at = text.find(directive, at + 1)) {
    size_t p = at + directive.size();
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
    if (p == at + directive.size() || p >= text.size() || text[p] != '"') continue;
    const size_t close = text.find('"', p + 1);
    if (close == std::string::npos) break;
    const std::string path = text.substr(p + 1, close - p - 1);
    const size_t slash = path.find('/');
    if (slash == 0 || slash == std::string::npos || slash + 1 == path.size()) continue;
    bool folder = true;
    for (size_t i = 0; i < slash; ++i) folder = folder && ((path[i] >= 'a' && path[i] <= 'z') || path[i] == '_');
    if (folder && path.find('\n') == std::string::npos) out.push_back(path);
  }
  return out;
}

std::string folder_of(const std::string& relative) { return relative.substr(0, relative.find('/')); }

bool is_record_header(const fs::path& root, const std::string& header) {
  const std::string text = text_of(root / header);
  if (text.find("register_record<") != std::string::npos) return true;
  // A header that gathers records and nothing else (data/case_records.hpp).
  const std::vector<std::string> inc = project_includes(text);
  if (inc.empty()) return false;
  for (const std::string& h : inc)
    if (text_of(root / h).find("register_record<") == std::string::npos) return false;
  return true;
}

TEST(Layering, NoSourceIncludesAHigherSubsystemExceptItsRecords) {
  const fs::path root = KYBO_SOURCE_DIR;
  std::vector<std::string> violations;
  int files = 0;
  for (const auto& [folder, rank] : kRank) {
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".hpp") continue;
      ++files;
      const std::string self = fs::relative(entry.path(), root).generic_string();
      const bool record = is_record_header(root, self);
      for (const std::string& h : project_includes(text_of(entry.path()))) {
        const auto it = kRank.find(folder_of(h));
        if (it == kRank.end()) continue;
        if (record && it->second > 0 && !is_record_header(root, h))
          violations.push_back(self + " (a record header) includes " + h);
        else if (it->second > rank && !is_record_header(root, h))
          violations.push_back(self + " includes " + h);
      }
    }
  }
  EXPECT_GT(files, 100);  // the tree was found
  for (const std::string& v : violations) ADD_FAILURE() << v;
}

// The files of data/, geometry/ and core/ that may include a window-kit header: a subsystem's
// dialogs, maps, progress bars and message boxes sit in files of their own, so that the files
// that read the data, form the cells, move, collide, sample and interact with walls stay free of
// the kit. No header of these folders is listed, so what a file includes from them brings no kit
// header along.
const std::set<std::string> kKitFiles = {
    "data/data_notices.cpp",           // the reader's message box before a stop
    "data/review_data_menus.cpp",      // the review of a demonstration case's data
    "geometry/cell_maps.cpp",          // the cell maps and their round-off notice
    "geometry/close_request.cpp",      // the set-up's look for a close request
    "geometry/geometry_notices.cpp",   // the set-up's notice and message box before a stop
    "geometry/setup_progress.cpp",     // the progress dialogs of the set-up phases
    "core/continued_run_dialogs.cpp",  // the adaption targets and the continued run's notices
    "core/molecule_file_dialogs.cpp",  // the set-up of the molecule output and input files
};

TEST(Layering, OnlyTheListedFilesBelowOutputIncludeTheWindowKitAndNoneAsksItWhichProgramRuns) {
  const fs::path root = KYBO_SOURCE_DIR;
  for (const std::string& listed : kKitFiles) EXPECT_TRUE(fs::exists(root / listed)) << listed << " is listed";
  for (const char* folder : {"data", "geometry", "core"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".hpp") continue;
      const std::string self = fs::relative(entry.path(), root).generic_string();
      const std::string text = text_of(entry.path());
      // Which program runs is RUN_STATE's PROGRAM_VARIANT; the kit's console mode only chooses
      // the kit's backend.
      if (text.find("console_mode(") != std::string::npos) ADD_FAILURE() << self << " asks the kit which program runs";
      if (kKitFiles.count(self)) continue;
      for (const std::string& h : project_includes(text))
        if (folder_of(h) == "kit") ADD_FAILURE() << self << " includes " << h;
    }
  }
}

}  // namespace
