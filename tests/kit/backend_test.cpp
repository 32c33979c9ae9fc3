// Another backend plugs in behind the same calls: the callers do not change.
#include "kit/backend.hpp"

#include "kit/dialogs.hpp"
#include "kit/events.hpp"
#include "kit/message_box.hpp"
#include "kit/session.hpp"
#include "tests/kit/kit_fixture.hpp"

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

}  // namespace
