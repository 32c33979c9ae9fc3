// The pieces of the windowed backend, shared by its source files.
#pragma once

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Widget.H>

#include <functional>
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
  int closed_with = 0;  // the push button that closed a modal showing
  bool modal_showing = false;
  // A push button pressed while the dialog is modeless: the backend queues its message.
  std::function<void(int dialog, int button)> modeless_press;

 private:
  std::vector<Fl_Widget*> widgets_;
  int font_pixels_ = 0;  // the dialog's font size, which wrapped labels shrink from to fit
};

// Shows a message box and runs the event loop until one of its buttons is pressed.
int run_message_box(const MessageBoxRequest& request);

}  // namespace kit::window
