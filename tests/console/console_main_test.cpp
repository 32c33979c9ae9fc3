// The console program's main program, in-process: answers piped in, the console captured, the
// run ended after a few output intervals. A small uniform argon stream through a box with stream
// sides, about 6,000 molecules.
#include "console/console_main.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/console_io.hpp"
#include "common/diag_log.hpp"
#include "common/records.hpp"
#include "common/restart_layout.hpp"
#include "common/restart_manifest.hpp"
#include "common/stop.hpp"
#include "console/console_restart.hpp"
#include "console/console_restart_items.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/data_set.hpp"
#include "geometry/cells.hpp"
#include "kit/session.hpp"
#include "output/history_and_time_step.hpp"
#include "tests/data/case_text.hpp"
#include "tests/support/program_variant.hpp"
#include "tests/support/restart_set_damage.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// The console's text, with the length it had at each flush.
class FlushedText : public std::stringbuf {
 public:
  std::vector<size_t> flushed_at;

 protected:
  int sync() override {
    flushed_at.push_back(str().size());
    return 0;
  }
};

ConsoleRunLimits g_limits;
int g_failing_rename = 0;  // the restart writer's seam during the run

int console_body() {
  set_failing_rename(g_failing_rename);
  CONSOLE_MAIN(g_limits);
  return 0;
}

class ConsoleMain : public ::testing::Test {
 protected:
  void SetUp() override { write_file("KYBOD.DAT", with(without_surfaces(kBaseCase), "megabytes", "1 megabytes")); }
  void TearDown() override {
    g_failing_rename = 0;
    set_console_streams(nullptr, nullptr);
    reset_all_records();
  }

  // Starts the program afresh (the files in the directory stay) with these answers; the console
  // lines are kept in `lines`.
  int run(const std::string& answers, ConsoleRunLimits limits = {1, 0}) {
    reset_all_records();
    set_console_program(true);
    in_.str(answers);
    in_.clear();
    console_.str("");
    console_.flushed_at.clear();
    set_console_streams(&in_, &out_);
    diag_log().use_console();
    g_limits = limits;
    const int status = run_program(console_body);
    lines.clear();
    std::istringstream text(console_.str());
    for (std::string l; std::getline(text, l);) lines.push_back(l);
    return status;
  }

  int count(const std::string& text) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
  std::string first_with(const std::string& text) const {
    for (const std::string& l : lines)
      if (l.find(text) != std::string::npos) return l;
    return "";
  }
  static uintmax_t size_of(const char* name) {
    std::error_code ec;
    const uintmax_t n = std::filesystem::file_size(name, ec);
    return ec ? 0 : n;
  }

  std::vector<std::string> lines;
  TempWorkDir dir_;
  std::istringstream in_;
  FlushedText console_;
  std::ostream out_{&console_};
};

// A new run: the start question repeated on every answer out of range, then the set-up, the
// restart set, one "Time:-" line a step and a sample line a sample; three output intervals add
// three 8-byte history records. No diagnostic log file.
TEST_F(ConsoleMain, NewRunAfterAnswersOutOfRange) {
  ASSERT_EQ(run("0\n4\n-1\n3\n", {3, 0}), 0);
  EXPECT_EQ(count("send 3 to start a new run :-"), 4);
  EXPECT_EQ(lines[0], " Send 1 to continue the current run, or");
  EXPECT_EQ(count("INITIAL STATE SET"), 1);
  EXPECT_EQ(count("RESTART FILE WRITTEN"), 1);
  EXPECT_GT(count(" Time:-"), 100);
  EXPECT_GT(count("Mols. at sample"), 50);
  EXPECT_EQ(size_of("FHIST.SCR"), 24u);
  EXPECT_FALSE(std::filesystem::exists("DIAG.TXT"));
  EXPECT_TRUE(std::filesystem::exists("KYBFF.DAT"));
  EXPECT_EQ(RUN_STATE.IDTM, 3);
  EXPECT_EQ(RUN_STATE.NONEQ_PARAMETER, 1);
  // Steady flow: a sample every 11th step, an output interval after the 51st sample.
  int steps = 0;
  std::vector<int> steps_between_samples;
  for (const std::string& l : lines) {
    if (l.find(" Time:-") == 0) ++steps;
    if (l.find("Mols. at sample") != std::string::npos) steps_between_samples.push_back(steps), steps = 0;
  }
  ASSERT_GT(steps_between_samples.size(), 52u);
  EXPECT_EQ(steps_between_samples[1], 11);
  EXPECT_EQ(steps_between_samples[52], 11);
}

// The console is flushed at the end of every step, so that a run that dies (a fault, a SIGKILL)
// leaves its log whole to within one step of where it died: every step after the first starts
// where a flush ended, after the lines of the step before (an output interval's too).
TEST_F(ConsoleMain, EachStepStartsWhereAFlushEnded) {
  ASSERT_EQ(run("3\n", {2, 0}), 0);
  const std::string text = console_.str();
  const std::vector<size_t>& flushed = console_.flushed_at;
  int steps = 0;
  std::vector<size_t> unflushed;  // where a step's "Time:-" line starts without a flush there
  for (size_t at = text.find("\n Time:-"); at != std::string::npos; at = text.find("\n Time:-", at + 1))
    if (++steps > 1 && std::find(flushed.begin(), flushed.end(), at + 1) == flushed.end()) unflushed.push_back(at + 1);
  EXPECT_GT(steps, 100);
  EXPECT_EQ(unflushed, std::vector<size_t>{});
}

// Continued with the sample kept: the first step is the restored time plus DTM, the setting and
// the measure are the restored ones, and the history grows on.
TEST_F(ConsoleMain, ContinuedRunGoesOnFromTheLastOutputInterval) {
  ASSERT_EQ(run("3\n", {3, 0}), 0);
  const double time = RUN_STATE.TIME;
  const float dtm = RUN_STATE.DTM;
  ASSERT_EQ(run("1\n0\n", {2, 0}), 0);
  const std::string first = first_with(" Time:-");
  EXPECT_NEAR(std::stod(first.substr(first.find(':') + 2)), (time + dtm) / DATA_SET.SCALE_FACTOR, 1e-6 * time);
  EXPECT_EQ(RUN_STATE.IDTM, 3);
  EXPECT_EQ(RUN_STATE.NONEQ_PARAMETER, 1);
  EXPECT_EQ(size_of("FHIST.SCR"), 40u);
  EXPECT_EQ(count("INITIAL STATE SET"), 0);
}

// The extended options with a molecule output file of every leaving molecule, 10 to a record, one
// record, the run stopping when it is full: the record length of argon (no rotation, no
// vibration) is 10/4 + 10 (3 + 4) + 4 = 76 words.
TEST_F(ConsoleMain, MoleculeOutputFileOfLeavingMoleculesStopsTheRun) {
  ASSERT_EQ(run("3\n", {1, 0}), 0);
  ASSERT_EQ(run("1\n2\n1\n10\n1\n1\n2\n7\n3\n1\n0\n0\n0\n", {0, 0}), 0);
  EXPECT_EQ(first_with("OUTPUT RECORD LENGTH"), " OUTPUT RECORD LENGTH          76  NMOF          10");
  EXPECT_EQ(size_of("DSMOF.DAT"), 304u);
  EXPECT_EQ(count(" COMPLETED "), 1);
}

// Out-of-range answers repeat their question; the measure 5 builds the neighbour pairs at once,
// before the velocity question.
TEST_F(ConsoleMain, ExtendedOptionsAskAgainAndBuildTheCellPairs) {
  ASSERT_EQ(run("3\n", {1, 0}), 0);
  ASSERT_EQ(run("1\n2\n2\n6\n3\n5\n0\n0\n0\n", {1, 0}), 0);
  EXPECT_EQ(count("5 sets a larger step"), 2);
  EXPECT_EQ(RUN_STATE.IDTM, 3);
  EXPECT_EQ(RUN_STATE.NONEQ_PARAMETER, 5);
  EXPECT_GT(CELLS.NPAIR, 0);
}

// Adapting the cells asks the two targets, resets the sample and asks nothing else; it shows no
// progress and no closing notice (KYBO's box "Sampling Cell Adaption Complete").
TEST_F(ConsoleMain, AdaptingTheCellsAsksTheTwoTargets) {
  ASSERT_EQ(run("3\n", {2, 0}), 0);
  ASSERT_EQ(run("2\n8\n24\n", {1, 0}), 0);
  EXPECT_EQ(count("Input the desired number of molecules per"), 2);
  EXPECT_EQ(count(" nodes in"), 0);
  EXPECT_EQ(count("Adaption Complete"), 0);
  EXPECT_EQ(count("The flow simulation will now continue."), 0);
  EXPECT_EQ(count("CELLS BEFORE ADAPTION"), 2);
  EXPECT_EQ(count("Send 0 to continue the current sample"), 0);
  EXPECT_EQ(RUN_STATE.IDTM, 3);
}

// A radially weighted data set: the reference factor is divided by the largest radius (the
// data set's 10 over 10 internal units gives 1) without a console line, and the delay buffer
// runs.
TEST_F(ConsoleMain, RadialWeightingFactorIsScaledSilently) {
  std::filesystem::remove("KYBOD.DAT");
  std::filesystem::copy_file(std::filesystem::path(KYBO_FIXTURES) / "data/axisym_cylinder_at_rest_weighted.dat",
                             "KYBOD.DAT");
  ASSERT_EQ(run("3\n", {1, 0}), 0);
  EXPECT_EQ(count("RWF changed to"), 0);
  EXPECT_FLOAT_EQ(DATA_SET.RWF, 10.0f / DATA_SET.Y_MAX);
  EXPECT_GT(MOLECULES.NMB, 0);
}

// A closed input or an answer that is not a number: the cause, then one line naming the
// question, exit 1.
TEST_F(ConsoleMain, ClosedInputOrANonNumberEndsTheProgram) {
  const std::pair<const char*, const char*> cases[] = {{"", " THE CONSOLE INPUT HAS ENDED"},
                                                       {"three\n", " THE ANSWER three IS NOT AN INTEGER"},
                                                       {"3.0\n", " THE ANSWER 3.0 IS NOT AN INTEGER"}};
  for (const auto& [answers, cause] : cases) {
    EXPECT_EQ(run(answers), 1) << answers;
    EXPECT_EQ(count("NO ANSWER TO THE QUESTION: continue, adapt and continue, or start a new run"), 1) << answers;
    ASSERT_GE(lines.size(), 2u) << answers;
    EXPECT_EQ(lines[lines.size() - 2], cause) << answers;
  }
}

// A velocity-sampling point beyond the flow rectangle is asked again (the cell lookup would take
// it to an edge cell); the point inside is sampled.
TEST_F(ConsoleMain, AVelocitySamplingPointOutsideTheFlowIsAskedAgain) {
  ASSERT_EQ(run("3\n", {1, 0}), 0);
  ASSERT_EQ(run("1\n2\n0\n3\n1\n1\n50\n0\n10\n0\n0\n10\n0\n0\n", {1, 0}), 0);
  EXPECT_EQ(count("Send the x coordinate for the velocity distribution sampling"), 2);
  EXPECT_EQ(count("The molecular velocities will be sampled in cell"), 1);
  // The cell's place as logged (the cell number itself is cleared once the sample is complete).
  const std::string where = " This cell is located at";
  float x = 1e30f;
  for (const std::string& l : lines)
    if (l.rfind(where, 0) == 0) x = std::stof(l.substr(where.size()));
  EXPECT_LT(std::abs(x), 5.0f);
}

// A file that cannot be written says the system's reason; a result file on a full disk
// (/dev/full behind its name) is not followed by a word of success, and the run has failed.
TEST_F(ConsoleMain, FailedWritesSayTheReasonAndFailTheRun) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  struct Case {
    const char* what;
    void (*prepare)();
    const char* line;
  } cases[] = {
      {"the history cannot be created", [] { std::filesystem::create_directories("FHIST.SCR/in"); },
       " FILE FHIST.SCR COULD NOT BE WRITTEN: Is a directory"},
      {"a result file on a full disk", [] { std::filesystem::create_symlink("/dev/full", "KYBFF.DAT"); },
       " RESULT FILE KYBFF.DAT COULD NOT BE WRITTEN COMPLETELY: No space left on device"},
  };
  for (const Case& c : cases) {
    for (const char* name : {"FHIST.SCR", "KYBFF.DAT"}) std::filesystem::remove_all(name);
    c.prepare();
    testing::internal::CaptureStderr();
    EXPECT_EQ(run("3\n", {1, 0}), 1) << c.what;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.line), std::string::npos) << c.what << "\n" << err;
    const auto at = std::find(lines.begin(), lines.end(), c.line);
    ASSERT_NE(at, lines.end()) << c.what;
    EXPECT_EQ(std::find(at, lines.end(), " Output files written"), lines.end()) << c.what;
  }
  for (const char* name : {"FHIST.SCR", "KYBFF.DAT"}) std::filesystem::remove_all(name);
}

// An interrupt when no restart set of the run could be written does not offer to continue it;
// each write says which file failed and why, then that the set was not written, and the run
// fails. A directory stands in the temporary name of the set's first file, or in the manifest's
// name, so that the manifest cannot commit the set.
TEST_F(ConsoleMain, AnInterruptWithoutARestartSetDoesNotOfferToContinue) {
  struct Case {
    std::string directory;
    const char* said;
  } cases[] = {
      {staged_name("PARAMETERS.SCR"), " PARAMETERS.SCR RESTART FILE NOT WRITTEN: PARAMETERS.SCR.TMP: Is a directory"},
      {std::string(kConsoleRestartManifest) + "/x",
       " RESTART MANIFEST KYBORUN.MAN COULD NOT BE PUT IN PLACE: Is a directory"},
  };
  for (const Case& c : cases) {
    std::filesystem::create_directories(c.directory);
    testing::internal::CaptureStderr();
    ASSERT_EQ(run("3\n", {0, 1}), 1) << c.said;
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(count("RESTART FILE WRITTEN"), 0) << c.said;
    EXPECT_EQ(count(c.said), 2) << "the set-up's and the interval's";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " RESTART FILE NOT WRITTEN"), 2) << c.said;
    EXPECT_EQ(lines.back(), " NO RESTART SET OF IT WAS WRITTEN: IT CANNOT BE CONTINUED") << c.said;
    EXPECT_EQ(count("IT CAN BE CONTINUED"), 0) << c.said;
    std::filesystem::remove_all(std::filesystem::path(c.directory).begin()->string());
  }
}

// The set's contents as they stand: every file of the console restart set and its manifest.
restart_set_damage::Files console_set_on_disk() {
  std::vector<std::string> names{kConsoleRestartManifest};
  for (const ConsoleFile& f : console_restart_files()) names.emplace_back(f.name);
  return restart_set_damage::on_disk(names);
}

// A restart write that fails part-way (a directory stands in the temporary name of the set's
// third file) after a good set: its line names the file with the system's reason, the run goes
// on and ends with status 1, the interrupt names the set that stands, which is the earlier one
// byte for byte, and the next start continues from it.
TEST_F(ConsoleMain, AFailedRestartWriteFailsTheRunAndLeavesTheEarlierSetToContinue) {
  ASSERT_EQ(run("3\n", {1, 0}), 0);
  const auto earlier = console_set_on_disk();
  ASSERT_EQ(earlier.size(), 10u);
  std::filesystem::create_directory(staged_name("KYBOM2.RES"));

  testing::internal::CaptureStderr();
  EXPECT_EQ(run("1\n0\n", {0, 2}), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string said = " KYBOM2.RES RESTART FILE NOT WRITTEN: KYBOM2.RES.TMP: Is a directory";
  EXPECT_EQ(count(said), 2) << "output intervals 2 and 3";
  EXPECT_NE(err.find(said), std::string::npos) << err;
  EXPECT_EQ(lines.back(), FreeFormatLine("IT CAN BE CONTINUED FROM THE RESTART SET OF OUTPUT INTERVAL", 1).lines()[0]);
  EXPECT_TRUE(console_set_on_disk() == earlier) << "the earlier set was changed";

  std::filesystem::remove(staged_name("KYBOM2.RES"));
  EXPECT_EQ(run("1\n0\n", {1, 0}), 0);
  EXPECT_EQ(count("Generating files for output interval           2"), 1) << "continued from output interval 1";
}

// A file whose rename keeps failing after the manifest has committed the set (the writer's seam
// refuses KYBOM2.RES's rename as a file in use): the line with the system's reason and exit
// status 1; the next interval's write cannot complete that set and writes nothing, so the
// interrupt names the committed set, which the next start completes and continues from.
TEST_F(ConsoleMain, ARenameFailingAfterTheCommitLeavesThatSetToContinueFrom) {
  ASSERT_EQ(run("3\n", {1, 0}), 0);
  g_failing_rename = 3;
  testing::internal::CaptureStderr();
  EXPECT_EQ(run("1\n0\n", {0, 2}), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string said = " RESTART FILE KYBOM2.RES.TMP COULD NOT BE PUT IN PLACE: Device or resource busy";
  EXPECT_EQ(count(said), 2) << "the commit of output interval 2, the write of interval 3";
  EXPECT_NE(err.find(said), std::string::npos) << err;
  EXPECT_EQ(count("RESTART FILE NOT WRITTEN"), 1) << "output interval 3 stages nothing";
  EXPECT_EQ(lines.back(), FreeFormatLine("IT CAN BE CONTINUED FROM THE RESTART SET OF OUTPUT INTERVAL", 2).lines()[0]);

  // While the rename fails, a start stops naming the staged file; once it works, the start
  // completes the set and continues from it.
  testing::internal::CaptureStderr();
  EXPECT_EQ(run("1\n0\n", {1, 0}), 1);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(lines.back(), said);
  g_failing_rename = 0;
  EXPECT_EQ(run("1\n0\n", {1, 0}), 0);
  EXPECT_EQ(count("Generating files for output interval           3"), 1) << "continued from output interval 2";
}

// The console time-step settings scale the base step by 1.0, 1.4, 1.8, 2.4 and 3.0; 0 (the
// set-up's restart set) and any other value by 1.0.
TEST(ConsoleTimeStep, SettingsOneToFive) {
  set_console_program(true);
  const float expected[] = {1.0f, 1.0f, 1.4f, 1.8f, 2.4f, 3.0f, 1.0f};
  for (int idtm = 0; idtm <= 6; ++idtm) EXPECT_EQ(time_step_factor(idtm), expected[idtm]) << idtm;
  reset_all_records();
}

}  // namespace
