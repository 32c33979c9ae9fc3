// Continued runs of the plane uniform stream (examples/uniform_stream.dat) whose options lead to a
// dialog that asks again until its input is valid: the line of the molecule output file (204),
// the velocity sampling point (203) and the cell targets (195, 144). A script that gives an
// invalid answer and then leaves the dialog to auto either goes on (the dialog's presets pass) or,
// where the presets can never pass, ends as a script error naming the dialog, with the restart
// set it continued from untouched; it never spins.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/run/kybo_session.hpp"

namespace {

namespace fs = std::filesystem;

// The example stream, or the same stream in a region moved downstream so that it holds neither
// the origin nor the point (0, 0) that dialog 203 offers.
std::string stream_data(bool region_beyond_origin) {
  std::string text = read_file(fs::path(KYBO_SOURCE_DIR) / "examples/uniform_stream.dat");
  if (region_beyond_origin) {
    const std::string region = "\n-20 xmin\r\n20 xmax\r\n";
    const size_t at = text.find(region);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) text.replace(at, region.size(), "\n20 xmin\r\n60 xmax\r\n");
  }
  return text;
}

// Every file of the restart set in the working directory (with the manifest), by name.
std::map<std::string, std::string> restart_files() {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& e : fs::directory_iterator(fs::current_path())) {
    const std::string name = e.path().filename().string();
    const std::string ext = e.path().extension().string();
    if (ext == ".RES" || ext == ".SCR" || ext == ".MAN" || ext == ".TMP") files[name] = read_file(e.path());
  }
  return files;
}

// The log's lines joined, each without the blank that the free-format writer puts first.
std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l.empty() ? l : l.substr(1);
  return all;
}

using RefusedAutoAnswer = KyboSession;

TEST_F(RefusedAutoAnswer, EndsTheRunNamingTheDialogOrGoesOnOnceThePresetsPass) {
  const std::string kContinue = "dialog 116\nradio 1069\n", kAdapt = "dialog 116\nradio 1090\n";
  const std::string kLineBeyondFlow =
      "dialog 167\ncheck 1037 1\ndialog 205\nradio 1005\n"
      "dialog 204\nreal 1007 -25\nreal 1008 1\nreal 1009 -25\nreal 1010 19\n";
  const std::string kPointBeyondFlow = "dialog 167\ncheck 1038 1\ndialog 203\nreal 1007 100\nreal 1008 2\n";
  const struct Row {
    const char* what;
    bool region_beyond_origin;
    std::string script;
    int dialog;    // the dialog asked again
    bool refused;  // its presets never pass: the run ends as a script error naming it
    size_t shown;  // its showings
  } rows[] = {
      {"a line behind the entry side, then auto with the presets (a line of no length through the origin)", false,
       kContinue + kLineBeyondFlow + "auto\n", 204, true, kit::kAutoRepeatLimit + 2u},
      {"a line behind the entry side, then a line in the flow", false,
       kContinue + kLineBeyondFlow +
           "dialog 204\nreal 1007 -10\nreal 1008 -10\nreal 1009 -10\nreal 1010 10\nauto\nclose 1\n",
       204, false, 2},
      {"a point beyond the region, then auto with the preset point (0, 0) beyond it too", true,
       kContinue + kPointBeyondFlow + "auto\n", 203, true, kit::kAutoRepeatLimit + 2u},
      {"a point beyond the region, then auto with the preset point (0, 0) in it", false,
       kContinue + kPointBeyondFlow + "auto\nclose 1\n", 203, false, 2},
      {"a collision cell target of 0, then auto with the recommended target", false,
       kAdapt + "dialog 195\nint 1015 0\nauto\nclose 1\n", 195, false, 2},
      {"a sampling cell target of -1, then auto with the recommended target", false,
       kAdapt + "dialog 195\ndialog 144\nint 1015 -1\nauto\nclose 1\n", 144, false, 2},
  };

  // The new runs to continue from, closed in their first step: the set-up's restart set stands.
  const fs::path base = fs::current_path();
  for (bool beyond : {false, true}) {
    const fs::path run = base / (beyond ? "beyond" : "inside");
    fs::create_directory(run);
    fs::current_path(run);
    write_file("KYBOD.DAT", stream_data(beyond));
    EXPECT_EQ(run_kybo("dialog 116\nradio 1073\ndialog 102\nradio 1023\nauto\n" + kCloseAtLoop, 1280, false), 0)
        << beyond;
    EXPECT_TRUE(fs::exists("KYBOSET.MAN")) << beyond;
    fs::current_path(base);
  }

  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TempWorkDir dir;
    for (const fs::directory_entry& e : fs::directory_iterator(base / (row.region_beyond_origin ? "beyond" : "inside")))
      fs::copy_file(e.path(), dir.path() / e.path().filename());
    const std::map<std::string, std::string> before = restart_files();
    EXPECT_EQ(before.count("KYBOSET.MAN"), 1u);

    testing::internal::CaptureStderr();
    const int status = run_kybo(row.script, 1280, true);
    const std::string stderr_text = testing::internal::GetCapturedStderr();
    const std::string d = std::to_string(row.dialog);
    EXPECT_EQ(calls_starting("dialog_show_modal " + d + " ").size(), row.shown);
    if (!row.refused) {
      EXPECT_EQ(status, 0) << stderr_text;
      EXPECT_TRUE(kit::script_used_up());
      continue;
    }
    EXPECT_EQ(status, 1);
    const std::string named = "Modal dialog " + d + " \"";
    const std::string log = joined(text_lines(read_file("DIAG.TXT")));
    EXPECT_NE(log.find(named), std::string::npos) << log;
    EXPECT_NE(log.find("refuses the answer of auto (kit script test script line"), std::string::npos) << log;
    EXPECT_NE(stderr_text.find(named), std::string::npos) << stderr_text;
    EXPECT_EQ(restart_files(), before);
  }
}

}  // namespace
