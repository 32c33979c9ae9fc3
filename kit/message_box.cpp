/*
 * Builds a request with the button count and a default button kept within 1..count, lets the
 * backend answer it and traces the result; an answer below 1 stops the program with the backend's
 * reason, after a transcript line ending in -> stop.
 */
#include "kit/message_box.hpp"

#include <string>

#include "kit/kit_state.hpp"

namespace kit {

using namespace detail;

namespace {

int button_count(int buttons) {
  switch (buttons) {
    case kOkCancel:
    case kYesNo:
    case kRetryCancel:
      return 2;
    case kYesNoCancel:
      return 3;
    default:
      return 1;
  }
}

}  // namespace

int message_box(int buttons, int icon, int default_button, std::string_view text, std::string_view title) {
  MessageBoxRequest m;
  m.buttons = buttons;
  m.icon = icon;
  m.button_count = button_count(buttons);
  // An out-of-range default falls back to 1: Yes/No with default 3 gets 1.
  m.default_button = default_button >= 1 && default_button <= m.button_count ? default_button : 1;
  m.text = text;
  m.title = title;

  State& s = state();
  std::string why;
  int answer = s.backend->message_box(m, why);
  if (answer < 1) {
    trace("message_box", buttons, icon, default_button, title, text, Word{"-> stop"});
    fail(why);
  }
  return traced(answer, "message_box", buttons, icon, default_button, title, text);
}

}  // namespace kit
