// The narrow interface between the kit and what presents it.
//
// The kit itself keeps the dialogs, the windows and their images, the palette and the drawing
// state, so that every backend shows the same thing. A backend is asked only where a user (or
// a script standing in for one) answers: a modal dialog, a message box, a look at the window's
// messages, a wait. It is told when something it shows has changed. The headless backend,
// driven by the script, is the default; a backend with real windows plugs in through
// set_backend() without any caller changing.
//
// The console program's kit is a backend too, the one without a screen (has_screen() false),
// which set_console_mode(true) installs. Its difference from the others lies in two places:
//  - what the user answers: the console backend writes a message box's title and text on
//    standard output and answers with the default button; its looks find no message and its
//    wait ends at once with a close request (console.cpp);
//  - whether the kit keeps a screen at all: the dialog, window and drawing calls pass one gate,
//    detail::on_screen() (kit_state.hpp), which lets them through only when the backend has a
//    screen; without one they do nothing beyond their transcript line and give their neutral
//    result (handle 0, 0 or an empty text from a get, 1 from a modal dialog, false from
//    save_image, 0 from text_width). Palette, colour and style settings are kept either way.
// No kit call tests a console flag of its own; console_mode() is the backend's answer.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/events.hpp"
#include "kit/resources.hpp"

namespace kit {

// One control of a loaded dialog with its current state.
struct Field {
  const ControlResource* resource = nullptr;
  std::string text;         // text of labels, buttons and int, real, string and spin fields
  int value = 0;            // radio 0/1, check 0/1, track and progress position, list entry (0 none)
  int low = 0, high = 100;  // range of track bars, progress bars and spins
  bool enabled = true;
};

struct LoadedDialog {
  const DialogResource* resource = nullptr;
  std::vector<Field> fields;  // in the order of the resource's controls
  bool shown = false;
  bool modal = false;
  int x = 0, y = 0, focus = 0;

  int number() const { return resource->number; }
  // The field of a control number, or nullptr.
  Field* find(int number);
};

struct MessageBoxRequest {
  int buttons = 0;  // kOk .. kRetryCancel of message_box.hpp
  int icon = 0;
  int default_button = 1;  // 1-based, already within the number of buttons
  int button_count = 1;
  std::string_view text;
  std::string_view title;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // False for a backend without a screen (the console's): the kit then keeps no dialogs,
  // windows or bitmaps and draws nothing. Asked once, when the backend is installed.
  virtual bool has_screen() const { return true; }
  // The selected dialog is shown modal: let the user set its fields and close it. Returns the
  // number of the button that closed it, or 0 when there is no answer; `why` then says why, for
  // the log line with which the kit stops the program.
  virtual int modal_dialog(LoadedDialog& dialog, std::string& why) = 0;
  // Returns the button pressed (1 .. button_count), or 0 and `why` as above.
  virtual int message_box(const MessageBoxRequest& request, std::string& why) = 0;
  virtual int look_message(EventRecord& record) = 0;
  virtual int wait_message(EventRecord& record) = 0;
  // Notices: a dialog was shown, hidden, changed or unloaded; a window was opened or closed or
  // had a bitmap put into it. Drawing sends no notice (it must stay cheap per pixel): a backend
  // with a screen presents the window images when it looks at or waits for messages.
  virtual void dialog_changed(const LoadedDialog& /*dialog*/) {}
  virtual void dialog_unloaded(int /*number*/) {}
  virtual void windows_changed() {}
};

// Replaces the backend (the kit owns it). reset() brings back the headless one.
void set_backend(std::unique_ptr<Backend> backend);

// ---- The choice of the backend at init() ----
// Console mode keeps the console backend; a script named by KIT_SCRIPT keeps the headless one,
// which answers from it; otherwise a display named by DISPLAY gets real windows; with neither,
// headless, the default. Empty variables count as unset.
enum class BackendChoice { console, headless, window };
BackendChoice choose_backend(bool console, const char* kit_script, const char* display);

// The program that links a windowed backend registers how to make one for a display name; the
// factory stops the program with a log line when the display cannot be opened. A program that
// registers none (the console program, the tests) stays headless whatever DISPLAY says.
using WindowBackendFactory = std::unique_ptr<Backend> (*)(const std::string& display);
void register_window_backend(WindowBackendFactory factory);

}  // namespace kit
