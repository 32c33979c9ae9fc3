// The pieces of the windowed backend, shared by its source files.
#pragma once

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Widget.H>

#include <functional>
#include <string>
#include <vector>

#include "kit/backend.hpp"

namespace kit::window {

// A loaded dialog as an FLTK window: one widget per control of its resource. apply() brings the
// widgets to the kit's fields; a user's edit writes the kit's field at once.
class DialogWindow : public Fl_Double_Window {
 public:
  explicit DialogWindow(const LoadedDialog& dialog);
  void apply(const LoadedDialog& dialog);
  // The field's widget (index in the dialog's fields), nullptr for none.
  Fl_Widget* widget(size_t index) const { return index < widgets_.size() ? widgets_[index] : nullptr; }

  int number;
  int closed_with = 0;    // the push button that closed a modal showing
  int cancel_button = 0;  // the push button "Cancel", which the close box and Escape press
  bool modal_showing = false;
  // A push button pressed while the dialog is modeless: the backend queues its message.
  std::function<void(int dialog, int button)> modeless_press;

 private:
  void fit_texts(const LoadedDialog& dialog);

  std::vector<Fl_Widget*> widgets_;
  int font_pixels_ = 0;  // the dialog's font size, which its labels shrink from to fit
};

// The width in pixels of a window whose title bar shows `caption` whole, beside the buttons a
// window manager puts there. Needs the display open.
int caption_width(const std::string& caption);

// Shows a message box and runs the event loop until one of its buttons is pressed (its number)
// or `closed_at_modal` turns true (0).
int run_message_box(const MessageBoxRequest& request, const bool& closed_at_modal);

}  // namespace kit::window
