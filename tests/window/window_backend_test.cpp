// The windowed backend on a virtual display: what is shown is the kit's raster and dialogs, and
// what a user does there reaches the program as the headless script would bring it.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Spinner.H>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "common/stop.hpp"
#include "kit/dialogs.hpp"
#include "kit/events.hpp"
#include "kit/graphics.hpp"
#include "kit/image.hpp"
#include "kit/kit_state.hpp"
#include "kit/message_box.hpp"
#include "kit/window/window_parts.hpp"
#include "kit/windows.hpp"
#include "tests/window/window_fixture.hpp"

namespace {

constexpr int kW = 1020, kH = 715;
const char* const kTitle = "Window test";

class MainWindowTest : public WindowTest {
 protected:
  // Opens the main window and waits until it shows the kit's raster, with no message pending.
  Window open_main() {
    kit::open_main_window(0, 0, 0, kW, kH, 0, kTitle);
    Window w = 0;
    EXPECT_TRUE(pump_until([&] {
      kit::EventRecord r;
      EXPECT_EQ(kit::look_message(r), kit::kNoEvent);  // the first mapping asks for no redraw
      w = on_screen(fltk_window(kTitle));              // FLTK's own: the window of a test before has this title too
      return w && shows_raster(w);
    }));
    return w;
  }
  bool shows_raster(Window w) { return x.pixels(w, kW, kH) == kit::window_image(0)->pixels; }
  int next_message(kit::EventRecord& r) {
    int type = kit::kNoEvent;
    pump_until([&] { return (type = kit::look_message(r)) != kit::kNoEvent; });
    return type;
  }
};

// Palette bars, text and a raster of many colours, as the displays draw them: the window shows
// the kit's image pixel for pixel.
TEST_F(MainWindowTest, ShowsTheKitRasterPixelForPixel) {
  Window w = open_main();
  ASSERT_NE(w, 0u);
  kit::set_area(0.0f, 0.0f, 1.0f, 1.0f);
  kit::set_units(0.0f, 0.0f, 256.0f, 100.0f);
  kit::set_fill_style(kit::kSolid);
  for (int c = 0; c < 256; ++c) {
    kit::set_colour(c);
    kit::draw_rectangle(static_cast<float>(c), 80.0f, static_cast<float>(c + 1), 100.0f);
  }
  // A flowfield-like raster: cells coloured by a smooth field, with contour-like lines over it.
  for (int i = 0; i < 128; ++i)
    for (int j = 0; j < 60; ++j) {
      kit::set_colour((i * 3 + j * j / 7) % 256);
      kit::draw_rectangle(i * 2.0f, j * 1.2f + 5.0f, i * 2.0f + 2.0f, j * 1.2f + 6.2f);
    }
  kit::set_colour(0);
  kit::draw_line(0.0f, 0.0f, 256.0f, 100.0f);
  kit::set_text_colours(0, 15);
  kit::draw_text(100.0f, 9900.0f, "Mach number 10.0  T = 1000 K");
  kit::draw_real(6000.0f, 9900.0f, 1.25e-3f, "(G12.4)");
  EXPECT_TRUE(pump_until([&] {
    kit::EventRecord r;
    kit::look_message(r);
    return shows_raster(w);
  }));
  const auto& px = kit::window_image(0)->pixels;
  EXPECT_GT(std::set<uint32_t>(px.begin(), px.end()).size(), 200u);  // a picture, not a blank
}

// Clicks in the main window give the records that the headless `click X Y B` gives; the close
// box a close request; an expose a redraw.
TEST_F(MainWindowTest, ClicksCloseBoxAndExposeBecomeMessages) {
  struct Click {
    int px, py, button;
  } const clicks[] = {{0, 0, 1}, {510, 357, 3}, {1019, 714, 1}, {17, 700, 3}};
  // The same clicks from the headless script, in window units.
  std::vector<kit::EventRecord> want;
  kit::set_backend(kit::detail::make_headless_backend());
  std::string script;
  for (const Click& c : clicks)
    script += "click " + std::to_string(c.px * 10000 / kW) + " " + std::to_string(c.py * 10000 / kH) + " " +
              std::to_string(c.button) + "\n";
  kit::load_script_text(script);
  for (size_t k = 0; k < std::size(clicks); ++k) {
    kit::EventRecord r;
    EXPECT_EQ(kit::look_message(r), kit::kMouseButtonDown);
    want.push_back(r);
  }
  kit::set_backend(kit::window::make_window_backend(std::getenv("DISPLAY")));

  Window w = open_main();
  ASSERT_NE(w, 0u);
  for (size_t k = 0; k < std::size(clicks); ++k) {
    const Click& c = clicks[k];
    SCOPED_TRACE(testing::Message() << c.px << " " << c.py << " " << c.button);
    x.click_in(w, c.px, c.py, c.button);
    kit::EventRecord got;
    ASSERT_EQ(next_message(got), kit::kMouseButtonDown);
    EXPECT_EQ(got, want[k]);
  }
  kit::EventRecord r;
  x.click_in(w, 100, 100, 2);  // the middle button means nothing
  x.expose(w);
  EXPECT_EQ(next_message(r), kit::kRedraw);
  x.close_box(w);
  EXPECT_EQ(next_message(r), kit::kCloseRequest);
  EXPECT_EQ(kit::look_message(r), kit::kNoEvent);
}

// Runs `user` on a thread of its own (with its own connection) while the program is held in a
// modal call on this one.
class UserThread {
 public:
  explicit UserThread(std::function<void(xprobe::Probe&)> user)
      : t_([user] {
          xprobe::Probe p;
          user(p);
        }) {}
  ~UserThread() { t_.join(); }

 private:
  std::thread t_;
};

// Waits (bounded) for a viewable window found by `find`.
Window await(const std::function<Window()>& find) {
  Window w = 0;
  xprobe::until([&] { return (w = find()) != 0; }, [] {});
  return w;
}

// A modal dialog returns the push button that closed it; the main window takes no input
// meanwhile; the fields keep what the user left in them.
TEST_F(MainWindowTest, ModalDialogReturnsItsButtonAndRefusesOtherInput) {
  register_window_test_dialog();
  Window main = open_main();
  ASSERT_NE(main, 0u);
  kit::dialog_load(kTestDialog);
  int button = 0;
  {
    UserThread user([main](xprobe::Probe& p) {
      Window d = await([&] { return p.find_dialog(kTestDialog, getpid()); });
      if (!d) return;
      p.click_in(main, 200, 200);  // refused
      p.click_control(d, kTestDialog, 1036);
      p.click_control(d, kTestDialog, 2);
    });
    button = kit::dialog_show_modal(300, 200, 0);
  }
  EXPECT_EQ(button, 2);
  EXPECT_EQ(kit::dialog_get_check(1036), 1);
  // The click in the main window was refused: no click arrives (an absence, so a short look; the
  // main window uncovered by the dialog may ask for a redraw).
  kit::EventRecord r;
  EXPECT_FALSE(xprobe::until([&] { return kit::look_message(r) == kit::kMouseButtonDown; }, [] {}, 0.3));
  // The second showing has a window of its own: the user waits for it, not for the first.
  ASSERT_TRUE(pump_until([&] { return x.find_dialog(kTestDialog) == 0; }));
  {
    UserThread user([](xprobe::Probe& p) {
      Window d = await([&] { return p.find_dialog(kTestDialog, getpid()); });
      if (d) p.click_control(d, kTestDialog, 1);
    });
    EXPECT_EQ(kit::dialog_show_modal(300, 200, 0), 1);
  }
}

// A message box answers with the button pressed; its buttons stand in a row at its lower
// right, 90 pixels wide with 10 between them.
TEST_F(MainWindowTest, MessageBoxAnswersWithTheButtonPressed) {
  open_main();
  struct Case {
    int buttons, icon, default_button, press;
  } const cases[] = {{kit::kOk, kit::kInfoIcon, 1, 1},
                     {kit::kYesNoCancel, kit::kQuestionIcon, 2, 3},
                     {kit::kRetryCancel, kit::kStopIcon, 1, 1},
                     {kit::kYesNo, kit::kNoIcon, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.buttons << " " << c.press);
    const int count = c.buttons == kit::kOk ? 1 : c.buttons == kit::kYesNoCancel ? 3 : 2;
    int answer = 0;
    {
      UserThread user([&](xprobe::Probe& p) {
        Window d = await([&] { return p.find("Question", getpid()); });
        if (!d) return;
        XWindowAttributes a;
        XGetWindowAttributes(p.display(), d, &a);
        p.click_in(d, a.width - (count - c.press + 1) * 100 + 45, a.height - 22);
      });
      answer = kit::message_box(c.buttons, c.icon, c.default_button, "The file could not be read", "Question");
    }
    EXPECT_EQ(answer, c.press);
    // The next box has the same title: its user waits until this one has gone.
    ASSERT_TRUE(pump_until([&] { return x.find("Question") == 0; }));
  }
}

// A modal dialog's close box and Escape press its Cancel button; without one they do nothing
// (the user then presses OK). The same for a message box.
TEST_F(MainWindowTest, CloseBoxAndEscapeOfAModalWindowPressItsCancel) {
  register_window_test_dialog();
  open_main();
  enum Act { kCloseBox, kEscape };
  auto act = [](xprobe::Probe& p, Window w, Act a) {
    if (a == kCloseBox) {
      p.close_box(w);
    } else {
      p.click_in(w, 3, 3);  // the focus in the window, off its controls
      p.key(XK_Escape);
    }
  };
  struct DialogCase {
    const char* what;
    int dialog;
    Act act;
    int answer;
  } const dialogs[] = {{"close box, with Cancel", kTestDialog, kCloseBox, 2},
                       {"Escape, with Cancel", kTestDialog, kEscape, 2},
                       {"close box, OK only", kTestOkDialog, kCloseBox, 1},
                       {"Escape, OK only", kTestOkDialog, kEscape, 1}};
  for (const DialogCase& c : dialogs) {
    SCOPED_TRACE(c.what);
    kit::dialog_load(c.dialog);
    int answer = 0;
    {
      UserThread user([&](xprobe::Probe& p) {
        Window d = await([&] { return p.find_dialog(c.dialog, getpid()); });
        if (!d) return;
        act(p, d, c.act);
        // Without a Cancel the dialog stays: after a pause the user presses OK.
        if (!xprobe::until([&] { return !p.viewable(d); }, [] {}, 0.3)) p.click_control(d, c.dialog, 1);
      });
      answer = kit::dialog_show_modal(300, 200, 0);
    }
    kit::dialog_unload();
    EXPECT_EQ(answer, c.answer);
    // The next case may show the same dialog: its user waits until this showing has gone.
    ASSERT_TRUE(pump_until([&] { return x.find_dialog(c.dialog) == 0; }));
  }
  struct BoxCase {
    const char* what;
    int buttons;
    Act act;
    int answer;
  } const boxes[] = {{"close box, OK Cancel", kit::kOkCancel, kCloseBox, 2},
                     {"Escape, Yes No Cancel", kit::kYesNoCancel, kEscape, 3},
                     {"close box, OK only", kit::kOk, kCloseBox, 1},
                     {"Escape, Yes No", kit::kYesNo, kEscape, 1}};
  for (const BoxCase& c : boxes) {
    SCOPED_TRACE(c.what);
    int answer = 0;
    {
      UserThread user([&](xprobe::Probe& p) {
        Window d = await([&] { return p.find("Question", getpid()); });
        if (!d) return;
        act(p, d, c.act);
        if (xprobe::until([&] { return !p.viewable(d); }, [] {}, 0.3)) return;
        XWindowAttributes a;  // the first button, at the left of the row at the lower right
        XGetWindowAttributes(p.display(), d, &a);
        const int count = c.buttons == kit::kOk ? 1 : 2;
        p.click_in(d, a.width - count * 100 + 45, a.height - 22);
      });
      answer = kit::message_box(c.buttons, kit::kQuestionIcon, 1, "Go on?", "Question");
    }
    EXPECT_EQ(answer, c.answer);
    ASSERT_TRUE(pump_until([&] { return x.find("Question") == 0; }));
  }
}

// The main window's close box ends the program as the user's stop (status 0) while a modal
// dialog or a message box runs its own loop, which FLTK lets no other window's close box reach.
TEST_F(MainWindowTest, TheMainWindowsCloseBoxEndsTheProgramAtAModalWindow) {
  register_window_test_dialog();
  struct Case {
    const char* what;
    std::function<Window(const xprobe::Probe&)> find;  // the modal window
    std::function<void()> show;
  } const cases[] = {{"modal dialog", [](const xprobe::Probe& p) { return p.find_dialog(kTestDialog, getpid()); },
                      [] {
                        kit::dialog_load(kTestDialog);
                        kit::dialog_show_modal(300, 200, 0);
                      }},
                     {"message box", [](const xprobe::Probe& p) { return p.find("Question", getpid()); },
                      [] { kit::message_box(kit::kOk, kit::kInfoIcon, 1, "The run goes on", "Question"); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Window main = open_main();
    ASSERT_NE(main, 0u);
    std::optional<StopKind> stop;
    {
      UserThread user([&](xprobe::Probe& p) {
        if (await([&] { return c.find(p); })) p.close_box(main);
      });
      try {
        c.show();
      } catch (const ProgramStop& s) {
        stop = s.kind();
      }
    }
    EXPECT_EQ(stop, StopKind::user);
    EXPECT_TRUE(pump_until([&] { return c.find(x) == 0; }));  // the modal window is gone
    kit::reset();
    kit::set_backend(kit::window::make_window_backend(std::getenv("DISPLAY")));
  }
}

// A display that cannot be opened stops the program with a log line naming it.
TEST_F(WindowTest, AnUnreachableDisplayStopsWithALogLine) {
  try {
    kit::window::make_window_backend(":9999");
    ADD_FAILURE() << "no stop";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.kind(), StopKind::error);
  }
  ASSERT_FALSE(diag_log().recorded().empty());
  EXPECT_NE(diag_log().recorded().back().find("The display :9999 named by DISPLAY could not be opened"),
            std::string::npos);
}

// The server gone, a write to its connection finds the socket closed. The write must fail (and
// Xlib then calls the handler that logs the loss), not end the process with a broken pipe's
// signal: a pipe with no reader stands in for the closed socket here.
TEST_F(WindowTest, AWriteToABrokenConnectionFailsInsteadOfEndingTheProcess) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  errno = 0;
  EXPECT_EQ(write(fds[1], "x", 1), -1);
  EXPECT_EQ(errno, EPIPE);
  close(fds[1]);
}

}  // namespace
