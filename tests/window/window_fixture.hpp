// A fresh kit with the windowed backend on the test's display for each test.
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "common/diag_log.hpp"
#include "kit/resources.hpp"
#include "kit/session.hpp"
#include "kit/window/window_backend.hpp"
#include "tests/window/x_probe.hpp"

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::getenv("DISPLAY")) << "the window tests run under a virtual display (xvfb-run)";
    kit::reset();
    kit::set_backend(kit::window::make_window_backend(std::getenv("DISPLAY")));
    diag_log().clear_recorded();
    // A window of the test before may stay on the server a moment after FLTK destroyed it: each
    // test starts with none of this process's windows on the screen.
    ASSERT_TRUE(pump_until([&] { return !x.any_window_of(getpid()); })) << "a window of the test before stays";
  }
  void TearDown() override {
    kit::reset();
    Fl::check();
  }
  // Lets FLTK take its events until `done`, for at most 10 s.
  static bool pump_until(const std::function<bool()>& done) {
    return xprobe::until(done, [] { Fl::check(); });
  }

  // The X window that FLTK made for `w` (of this process), once the server shows it; 0 before.
  Window on_screen(Fl_Window* w) const { return x.on_screen(w); }
  // FLTK's top-level window of this title, or nullptr.
  static Fl_Window* fltk_window(const std::string& title) {
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
      if (w->label() && title == w->label()) return w;
    return nullptr;
  }

  xprobe::Probe x;
};

// A dialog with a control of every kind, all inside its frame (dialog units at 8 points: 1.5
// pixels across, 1.625 down), and one with an OK button alone.
constexpr int kTestDialog = 9101, kTestOkDialog = 9102;
inline void register_window_test_dialog() {
  kit::register_dialog_resources(R"(
dialog 9101 320 150 "Every Kind"
group -1 2 0 196 30 "Choices"
radio 1069 6 10 90 14 "Continue" first
radio 1090 100 10 90 14 "Adapt" on
radio 1005 200 4 50 12 "Metres" first on
radio 1006 200 18 50 12 "Feet"
text 1011 255 4 60 24 "A red label" colour 255 0 0
check 1036 10 34 80 14 "Also show"
int 1015 10 52 40 12 value 30
real 1007 60 52 60 12 value "-0.5"
string 1020 130 52 100 12
track 1045 10 70 120 17 range 0 100 value 50
progress 1159 140 72 120 12 range 0 100
list 1027 10 92 100 40 value 2
item "Sample Size"
item "Density"
item "Speed"
spin 1046 130 92 40 14 value 1 range 1 3
real 1008 180 92 60 12 value 1.0 disabled
string 1009 180 110 60 12 hidden
button 1 250 110 30 14 "OK" default
button 2 285 110 30 14 "Cancel"
dialog 9102 120 40 "Only OK"
text -1 4 4 100 8 "Nothing to cancel"
button 1 40 20 30 14 "OK" default
)",
                                 "window_test_dialog");
}
