// The console program's backend: no screen, and the console for the user.
#include <ostream>

#include "common/console_io.hpp"

#include "kit/kit_state.hpp"

namespace kit::detail {
namespace {

class ConsoleBackend : public Backend {
 public:
  bool has_screen() const override { return false; }

  // Never asked: without a screen the kit loads no dialog to show. A modal dialog closes with OK.
  int modal_dialog(LoadedDialog&, std::string&) override { return 1; }

  // The console program has no boxes: the user reads the title and the text on the console, and
  // the caller goes on as after the default button.
  int message_box(const MessageBoxRequest& m, std::string&) override {
    console_out() << m.title << '\n' << m.text << '\n';
    console_out().flush();
    return m.default_button;
  }

  // There is no window to send messages, and nothing to wait for but the end.
  int look_message(EventRecord& r) override {
    r.fill(-1);
    return kNoEvent;
  }
  int wait_message(EventRecord& r) override {
    r.fill(0);
    return kCloseRequest;
  }
};

}  // namespace

std::unique_ptr<Backend> make_console_backend() { return std::make_unique<ConsoleBackend>(); }

}  // namespace kit::detail
