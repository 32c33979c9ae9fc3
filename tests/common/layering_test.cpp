// The subsystems depend one way: common <- kit <- data <- geometry <- core <- output <- run,
// editor, console. A source file may include a header of a higher folder only when that header
// holds a record (a lower subsystem allocates or fills members of a higher one's record), and a
// record header itself includes nothing above common/ but other record headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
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

std::vector<std::string> project_includes(const std::string& text) {
  static const std::regex include(R"re(#include\s+"([a-z_]+)/([^"]+)")re");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), include); it != std::sregex_iterator(); ++it)
    out.push_back((*it)[1].str() + "/" + (*it)[2].str());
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

}  // namespace
