// Every file that the two programs write in place (not under a temporary name renamed into place,
// as the restart sets are), on a full disk: /dev/full behind its name fails every write with
// ENOSPC. Each file either stops the program at once or lets the run go on; either way the exit
// status is 1 and standard error names the file with the system's reason. A short run of each
// program lists the files it writes, and each of them must be in the table, so that a file added
// later cannot fail unheard.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/data/case_text.hpp"
#include "tests/run/kybo_process.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/text_lines.hpp"

namespace {

namespace fs = std::filesystem;

enum class Program { kybo, kyborun };
enum class Outcome { stops, goes_on };

struct InPlaceFile {
  const char* name;
  bool kybo, kyborun;  // written by the program
  Outcome outcome;
  const char* said;  // on standard error, before ": No space left on device"
};

const InPlaceFile kFiles[] = {
    {"DIAG.TXT", true, false, Outcome::stops, "THE LOG DIAG.TXT COULD NOT BE WRITTEN"},
    {"KYBOD.OLD", true, false, Outcome::stops, "FILE KYBOD.DAT COULD NOT BE COPIED TO KYBOD.OLD"},
    {"KYBOD.SCR", true, false, Outcome::stops, "FILE KYBOD.SCR COULD NOT BE WRITTEN"},
    {"KYBOD.TXT", true, true, Outcome::stops, "FILE KYBOD.TXT COULD NOT BE WRITTEN"},
    {"FHIST.TXT", true, false, Outcome::stops, "FILE FHIST.TXT COULD NOT BE WRITTEN"},
    {"DINT.TXT", true, true, Outcome::stops, "FILE DINT.TXT COULD NOT BE WRITTEN"},
    {"DIVS.TXT", true, true, Outcome::stops, "FILE DIVS.TXT COULD NOT BE WRITTEN"},
    {"BOUND.TXT", true, true, Outcome::stops, "FILE BOUND.TXT COULD NOT BE WRITTEN"},
    {"NODES.TXT", true, true, Outcome::stops, "FILE NODES.TXT COULD NOT BE WRITTEN"},
    {"DECELLS.BMP", true, false, Outcome::stops, "IMAGE FILE DECELLS.BMP COULD NOT BE WRITTEN"},
    {"FHIST.SCR", false, true, Outcome::stops, "FILE FHIST.SCR COULD NOT BE WRITTEN"},
    {"KYBFF.DAT", true, true, Outcome::goes_on, "RESULT FILE KYBFF.DAT COULD NOT BE WRITTEN COMPLETELY"},
    {"KYBSU.DAT", true, true, Outcome::goes_on, "RESULT FILE KYBSU.DAT COULD NOT BE WRITTEN COMPLETELY"},
    {"kit.txt", true, true, Outcome::goes_on, "The kit transcript file kit.txt could not be written"},
};

// What a run left: its exit status (-1 when it did not exit), its log and its standard error.
struct ProgramRun {
  int status = -1;
  std::string log, err;
};

// KYBO modifies the data set with the editor (every dialog as preset), then runs it as a new run
// with the result files on, and is closed after two output intervals. The kit transcript is on.
ProgramRun run_kybo() {
  ProgramRun run;
  run.status = run_program_file(
      "dialog 116\nradio 1073\ndialog 102\nradio 1006\nauto\nmodeless 128\nradio 1091\ndialog 199\nclose 100\n",
      "KIT_TRANSCRIPT=kit.txt");
  if (!fs::is_symlink("DIAG.TXT")) {  // /dev/full reads as endless zeros
    run.log = read_file("DIAG.TXT");
    std::erase(run.log, '\r');
  }
  run.err = read_file("error.txt");
  return run;
}

// kyborun starts a new run and is interrupted once its history holds two output intervals, or
// ends by itself before; killed after five minutes. The kit transcript is on.
ProgramRun run_kyborun() {
  write_file("answers.txt", "3\n");
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(open("answers.txt", O_RDONLY), 0);
    dup2(open("output.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
    dup2(open("error.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    unsetenv("KIT_SCRIPT");
    unsetenv("KIT_TRANSCRIPT_LEVEL");
    setenv("KIT_TRANSCRIPT", "kit.txt", 1);
    execl(KYBORUN_PROGRAM, "kyborun", static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  int status = 0;
  bool interrupted = false;
  while (waitpid(pid, &status, WNOHANG) != pid) {
    std::error_code ec;
    const bool two = !fs::is_symlink("FHIST.SCR") && fs::file_size("FHIST.SCR", ec) >= 16 && !ec;
    if (!interrupted && two) {
      kill(pid, SIGINT);
      interrupted = true;
    }
    if (std::chrono::steady_clock::now() > deadline) kill(pid, SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ProgramRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.log = read_file("output.txt");
  run.err = read_file("error.txt");
  return run;
}

ProgramRun run_short(Program p) { return p == Program::kybo ? run_kybo() : run_kyborun(); }

const char* program_name(Program p) { return p == Program::kybo ? "KYBO" : "kyborun"; }

struct Case {
  const InPlaceFile* file;
  Program program;
};

std::vector<Case> cases() {
  std::vector<Case> out;
  for (const InPlaceFile& f : kFiles) {
    if (f.kybo) out.push_back({&f, Program::kybo});
    if (f.kyborun) out.push_back({&f, Program::kyborun});
  }
  return out;
}

void PrintTo(const Case& c, std::ostream* os) { *os << program_name(c.program) << " " << c.file->name; }

class FullDisk : public ::testing::TestWithParam<Case> {};

// The file on a full disk: a file that stops the program is the log's last word (no word of
// success after it); one that lets the run go on leaves it to its end (the second output interval
// of KYBO, kyborun's interrupt).
TEST_P(FullDisk, EachFileSaysItsFailureAndFailsTheRun) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const InPlaceFile& f = *GetParam().file;
  const Program program = GetParam().program;
  TempWorkDir dir;
  write_file("KYBOD.DAT", kSmallCylinderCase);
  fs::create_symlink("/dev/full", f.name);
  const ProgramRun run = run_short(program);
  const std::string said = std::string(f.said) + ": No space left on device";
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find(said + "\n"), std::string::npos) << run.err;
  if (std::string_view(f.name) == "DIAG.TXT") return;  // no log to read
  if (f.outcome == Outcome::stops) {
    EXPECT_TRUE(run.log.ends_with(said + "\n")) << run.log.substr(run.log.size() > 600 ? run.log.size() - 600 : 0);
  } else {
    EXPECT_NE(run.log.find(program == Program::kybo ? "Generating files for output interval           2"
                                                    : "THE RUN WAS INTERRUPTED"),
              std::string::npos)
        << run.log.substr(run.log.size() > 600 ? run.log.size() - 600 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, FullDisk, ::testing::ValuesIn(cases()), [](const auto& info) {
  std::string name = std::string(program_name(info.param.program)) + "_" + info.param.file->name;
  std::replace(name.begin(), name.end(), '.', '_');
  return name;
});

// The files of a restart set, which are written under temporary names: the manifest named and the
// files it lists.
std::set<std::string> restart_set(const char* manifest) {
  std::set<std::string> names{manifest};
  for (const std::string& line : text_lines(read_file(manifest)))
    if (line.rfind("FILE ", 0) == 0) names.insert(line.substr(5, line.find(' ', 5) - 5));
  return names;
}

// A short run of each program, without a fault: every file it leaves in the working directory
// but its inputs and its restart set is in the table, and every file of the table for it was
// written.
TEST(FullDisk, TheTableHoldsEveryFileAShortRunWrites) {
  for (const Program program : {Program::kybo, Program::kyborun}) {
    TempWorkDir dir;
    write_file("KYBOD.DAT", kSmallCylinderCase);
    const ProgramRun run = run_short(program);
    ASSERT_EQ(run.status, 0) << program_name(program) << ": " << run.err;
    std::set<std::string> written;
    for (const auto& e : fs::directory_iterator(".")) written.insert(e.path().filename().string());
    std::set<std::string> others = restart_set(program == Program::kybo ? "KYBOSET.MAN" : "KYBORUN.MAN");
    others.insert({"KYBOD.DAT", "script.txt", "answers.txt", "output.txt", "error.txt"});
    std::set<std::string> listed;
    for (const InPlaceFile& f : kFiles)
      if (program == Program::kybo ? f.kybo : f.kyborun) listed.insert(f.name);
    for (const std::string& name : written)
      EXPECT_TRUE(others.contains(name) || listed.contains(name)) << program_name(program) << " wrote " << name;
    for (const std::string& name : listed)
      EXPECT_TRUE(written.contains(name)) << program_name(program) << " did not write " << name;
  }
}

}  // namespace
