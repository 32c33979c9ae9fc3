// KYBO on a virtual display, driven by a user's clicks: the options, demonstration case 9, the
// cell maps closed, the run's control dialog, clicks in the displays, and the window closed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/sanitizers.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/window/x_probe.hpp"

namespace {

// Set-up and the first output interval of case 9 take a few seconds in the Release build; the
// sanitizer build is some twenty times slower.
constexpr double kPatience = kSanitizedBuild ? 240.0 : 60.0;

size_t step_lines(const std::string& diag) {
  size_t n = 0;
  for (size_t at = diag.find(" TIME "); at != std::string::npos; at = diag.find(" TIME ", at + 1)) ++n;
  return n;
}

class Program {
 public:
  // KYBO on the display named by DISPLAY, or on `display`.
  explicit Program(const std::string& display = "") {
    pid_ = fork();
    if (pid_ == 0) {
      unsetenv("KIT_SCRIPT");
      if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
      execl(KYBO_PROGRAM, "KYBO", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Program() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  // The exit status once the program has ended; -1 when it is still running at the timeout,
  // and 128 + the signal's number when a signal ended it.
  int exit_status(double seconds) {
    int status = 0;
    xprobe::until([&] { return exited_ = waitpid(pid_, &status, WNOHANG) == pid_; }, [] {}, seconds);
    if (!exited_) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  bool running() { return !exited_ && waitpid(pid_, nullptr, WNOHANG) == 0; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
};

constexpr const char* kMainTitle = "  DSMC program KYBO for 2D plane and axially-symmetric flows: Version 3.8.04";

// A user at the program's windows: waits (bounded) for what the program shows, and answers it.
// The windows are this program's own (a window of the program of a test before may stand on the
// server a moment after it ended), and a dialog's is found by its number, not by its caption.
class User {
 public:
  explicit User(Program& kybo) : kybo_(kybo) {}
  xprobe::Probe p;

  Window await(const std::function<Window()>& find) {
    Window w = 0;
    xprobe::until([&] { return (w = find()) != 0 || !kybo_.running(); }, [] {}, kPatience);
    return w;
  }
  Window dialog(int number) {
    return await([&] { return p.find_dialog(number, kybo_.pid()); });
  }
  Window find(const std::string& title) { return p.find(title, kybo_.pid()); }
  // Presses a push button of a modal dialog and waits until the dialog has gone.
  void press(Window w, int number, int button) {
    p.click_control(w, number, button);
    EXPECT_TRUE(xprobe::until([&] { return !p.viewable(w); }, [] {}, kPatience)) << number;
  }
  // From the initial options to the choice of a demonstration case.
  Window to_case_choice() {
    Window w = dialog(116);
    if (!w) return 0;
    p.click_control(w, 116, 1091);  // run a demonstration case
    press(w, 116, 1);
    return dialog(141);
  }
  // Case 9 chosen and set up, the cell maps closed: the run starts.
  void start_case_9() {
    Window w = to_case_choice();
    ASSERT_NE(w, 0u);
    p.click_control(w, 141, 1075);  // case 9
    press(w, 141, 1);
    ASSERT_NE(w = dialog(198), 0u);  // the round-off notice over the sampling cell map
    press(w, 198, 1);
    for (const char* map :
         {"Sampling Cells - Close Window to Continue", "Collision Cells - Close Window to Continue"}) {
      ASSERT_NE(w = await([&] { return find(map); }), 0u) << map;
      p.close_box(w);
    }
    ASSERT_NE(w = dialog(199), 0u);  // initialization complete
    press(w, 199, 1);
  }

 private:
  Program& kybo_;
};

TEST(KyboWindow, ADemonstrationRunDrivenByClicksEndsWhenTheWindowCloses) {
  TempWorkDir dir;
  Program kybo;
  User u(kybo);
  xprobe::Probe& p = u.p;
  auto dialog = [&](int number) { return u.dialog(number); };
  ASSERT_NO_FATAL_FAILURE(u.start_case_9());
  Window w = 0;

  // The run: TECPLOT files at output intervals enabled in the control dialog.
  // The later control dialogs cover part of it: the user brings it to the front first.
  ASSERT_NE(w = dialog(128), 0u);
  p.raise(w);
  p.click_control(w, 128, 1091);
  ASSERT_TRUE(xprobe::until([] { return std::filesystem::exists("KYBFF.DAT"); }, [] {}, kPatience));

  // A right click in the flow area starts a streamline, a left click shows the point values.
  Window main = u.find(kMainTitle);
  ASSERT_NE(main, 0u);
  p.click_in(main, 1020 * 7 / 10, 715 * 6 / 10, 3);
  p.click_in(main, 1020 * 8 / 10, 715 * 6 / 10, 1);
  const size_t steps = step_lines(read_file("DIAG.TXT"));
  ASSERT_TRUE(xprobe::until([&] { return step_lines(read_file("DIAG.TXT")) > steps + 5; }, [] {}, kPatience));

  p.close_box(main);
  EXPECT_EQ(kybo.exit_status(kPatience), 0);
  EXPECT_GT(step_lines(read_file("DIAG.TXT")), 20u);
  EXPECT_TRUE(std::filesystem::exists("KYBOP.RES"));  // the restart set of the last interval
}

// The main window's close box ends the program as the user's stop while the program waits for a
// modal dialog: at the initial options and at the choice of a demonstration case, before any data
// set is written.
TEST(KyboWindow, TheMainWindowsCloseBoxEndsTheProgramAtTheFirstDialogs) {
  struct Case {
    const char* what;
    std::function<Window(User&)> reach;
  } const cases[] = {{"the initial options", [](User& u) { return u.dialog(116); }},
                     {"the choice of a case", [](User& u) { return u.to_case_choice(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempWorkDir dir;
    Program kybo;
    User u(kybo);
    ASSERT_NE(c.reach(u), 0u);
    u.p.close_box(u.find(kMainTitle));
    EXPECT_EQ(kybo.exit_status(kPatience), 0);
    EXPECT_TRUE(std::filesystem::exists("DIAG.TXT"));
    EXPECT_FALSE(std::filesystem::exists("KYBOD.DAT"));
  }
}

// During a run, with the modal dialog of the surface plot's range up: the program ends as the
// user's stop, and the restart set of the last output interval stays.
TEST(KyboWindow, TheMainWindowsCloseBoxEndsARunAtAModalDialog) {
  // A second set-up of case 9 costs minutes under the sanitizers; the stop at a modal window is
  // checked there in process (MainWindowTest), and the run's own close by the test above.
  if (kSanitizedBuild) GTEST_SKIP() << "Release build only";
  TempWorkDir dir;
  Program kybo;
  User u(kybo);
  ASSERT_NO_FATAL_FAILURE(u.start_case_9());
  ASSERT_TRUE(xprobe::until([] { return std::filesystem::exists("KYBOV2.RES"); }, [] {}, kPatience));
  Window w = u.dialog(127);  // the surface distribution display
  ASSERT_NE(w, 0u);
  u.p.raise(w);
  u.p.click_control(w, 127, 1037);  // set the range: the modal range dialog
  ASSERT_NE(u.dialog(145), 0u);
  u.p.close_box(u.find(kMainTitle));
  EXPECT_EQ(kybo.exit_status(kPatience), 0);
  for (const char* file : {"KYBOP.RES", "KYBOV2.RES"}) EXPECT_TRUE(std::filesystem::exists(file)) << file;
  EXPECT_GT(step_lines(read_file("DIAG.TXT")), 0u);
}

// A display that cannot be opened: a clear message, said once, and a stop, never a run with default
// answers.
TEST(KyboWindow, AnUnreachableDisplayStopsTheProgram) {
  TempWorkDir dir;
  const std::string command = std::string("DISPLAY=:9999 KIT_SCRIPT= '") + KYBO_PROGRAM + "' > out.txt 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(read_file("out.txt"), " The display :9999 named by DISPLAY could not be opened\n") << "said once";
  EXPECT_FALSE(std::filesystem::exists("KYBOD.DAT"));
}

// A display of the test's own that it can take away: Xvfb on a free display number.
class OwnDisplay {
 public:
  OwnDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // The server writes its number when ready, then a newline in a second write: the pipe stays
    // open until the newline (or the end), or the server fails that write and stops.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name_ = ":" + std::to_string(std::atoi(number.c_str()));
  }
  ~OwnDisplay() { lose(); }
  const std::string& name() const { return name_; }
  void lose() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// The display gone while the program waits for the user: a log line and a stop, exit status 1.
TEST(KyboWindow, ALostDisplayStopsWithALogLine) {
  TempWorkDir dir;
  OwnDisplay own;
  ASSERT_FALSE(own.name().empty());
  Program kybo(own.name());
  {
    xprobe::Probe p(own.name());
    ASSERT_TRUE(p.display());
    ASSERT_TRUE(xprobe::until([&] { return p.find_dialog(116, kybo.pid()) != 0; }, [] {}, kPatience));
  }
  own.lose();
  EXPECT_EQ(kybo.exit_status(kPatience), 1);
  EXPECT_NE(read_file("DIAG.TXT").find("The connection to the display was lost"), std::string::npos);
}

}  // namespace
