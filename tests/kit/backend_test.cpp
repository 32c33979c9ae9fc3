// Another backend plugs in behind the same calls: the callers do not change.
#include "kit/backend.hpp"

#include "kit/dialogs.hpp"
#include "kit/events.hpp"
#include "kit/message_box.hpp"
#include "kit/session.hpp"
#include "tests/kit/kit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

class FakeScreen : public kit::Backend {
 public:
  int* shown;
  explicit FakeScreen(int* shown_count) : shown(shown_count) {}
  int modal_dialog(kit::LoadedDialog& d, std::string& why) override {
    if (!d.shown || !d.modal) {
      why = "not shown";
      return 0;
    }
    d.find(1036)->value = 1;  // the user ticks STOP
    return 1;
  }
  int message_box(const kit::MessageBoxRequest& m, std::string&) override { return m.button_count; }
  int look_message(kit::EventRecord& r) override {
    r.fill(0);
    return kit::kRedraw;
  }
  int wait_message(kit::EventRecord& r) override { return look_message(r); }
  void dialog_changed(const kit::LoadedDialog& d) override { *shown += d.shown ? 1 : 0; }
};

using BackendTest = KitTest;

TEST_F(BackendTest, CallsReachThePluggedInBackend) {
  int shown = 0;
  kit::set_backend(std::make_unique<FakeScreen>(&shown));
  kit::dialog_load(198);
  kit::dialog_put_check(1036, 0);
  EXPECT_EQ(kit::dialog_show_modal(0, 0, 0), 1);
  EXPECT_EQ(kit::dialog_get_check(1036), 1);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(kit::message_box(kit::kYesNoCancel, kit::kQuestionIcon, 1, "t", "T"), 3);
  kit::EventRecord r;
  EXPECT_EQ(kit::look_message(r), kit::kRedraw);
  kit::reset();  // the headless backend again
  EXPECT_EQ(kit::look_message(r), kit::kNoEvent);
}

// The console switch installs the backend without a screen and brings back the one it set aside.
TEST_F(BackendTest, ConsoleModeSetsThePluggedInBackendAside) {
  int shown = 0;
  kit::set_backend(std::make_unique<FakeScreen>(&shown));
  kit::set_console_mode(true);
  EXPECT_TRUE(kit::console_mode());
  kit::EventRecord r;
  EXPECT_EQ(kit::look_message(r), kit::kNoEvent);
  EXPECT_EQ(r[0], -1);
  EXPECT_EQ(kit::wait_message(r), kit::kCloseRequest);
  EXPECT_EQ(r[0], 0);
  testing::internal::CaptureStdout();
  EXPECT_EQ(kit::message_box(kit::kYesNoCancel, kit::kQuestionIcon, 2, "text", "Title"), 2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Title\ntext\n");
  kit::set_console_mode(false);
  EXPECT_FALSE(kit::console_mode());
  EXPECT_EQ(kit::look_message(r), kit::kRedraw);
}

// The choice at init(): console mode keeps the console, a script keeps headless, a named display
// gets the window backend of the program that registered one; nothing named stays headless.
std::string g_factory_display;
int g_factory_calls = 0;
std::unique_ptr<kit::Backend> fake_window_backend(const std::string& display) {
  g_factory_display = display;
  ++g_factory_calls;
  static int shown = 0;
  return std::make_unique<FakeScreen>(&shown);
}

void set_or_unset(const char* name, const char* value) {
  if (value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

TEST_F(BackendTest, InitChoosesTheBackendFromConsoleModeScriptAndDisplay) {
  TempWorkDir dir;
  write_file("s.kit", "auto\n");
  struct Case {
    bool console;
    const char* script;
    const char* display;
    bool window;
  } const cases[] = {
      {false, nullptr, nullptr, false}, {false, nullptr, "", false},  {false, "s.kit", ":5", false},
      {false, nullptr, ":5", true},     {true, nullptr, ":5", false}, {false, "", ":5", true},
  };
  const std::string old_display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
  const bool had_display = getenv("DISPLAY") != nullptr;
  kit::register_window_backend(fake_window_backend);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.console << " " << (c.script ? c.script : "-") << " "
                                    << (c.display ? c.display : "-"));
    kit::reset();
    set_or_unset("KIT_SCRIPT", c.script);
    set_or_unset("DISPLAY", c.display);
    kit::set_console_mode(c.console);
    g_factory_calls = 0;
    kit::init();
    EXPECT_EQ(g_factory_calls, c.window ? 1 : 0);
    if (c.window) {
      EXPECT_EQ(g_factory_display, c.display);
    }
    kit::EventRecord r;
    // The fake screen answers every look with a redraw; the others find nothing.
    EXPECT_EQ(kit::look_message(r), c.window ? kit::kRedraw : kit::kNoEvent);
    EXPECT_EQ(kit::console_mode(), c.console);
    EXPECT_EQ(kit::choose_backend(c.console, c.script, c.display),
              c.console ? kit::BackendChoice::console
                        : (c.window ? kit::BackendChoice::window : kit::BackendChoice::headless));
  }
  kit::register_window_backend(nullptr);
  unsetenv("KIT_SCRIPT");
  set_or_unset("DISPLAY", had_display ? old_display.c_str() : nullptr);
  kit::reset();
  // Without a registered window backend (the console program, the tests) a display changes nothing.
  setenv("DISPLAY", ":5", 1);
  kit::init();
  kit::EventRecord r;
  EXPECT_EQ(kit::look_message(r), kit::kNoEvent);
  set_or_unset("DISPLAY", had_display ? old_display.c_str() : nullptr);
}

}  // namespace
