// The kit's windowed backend: real windows under X11, drawn with FLTK.
//
// The main window and the child windows show the kit's raster as it is, one pixel for one pixel,
// so the screen and the saved images agree; the dialogs are FLTK widgets built from the dialog
// resources. FLTK runs only inside kit calls: a message look is one Fl::check(), a wait and a
// modal dialog run Fl::wait() until they have their answer. Nothing runs beside the program.
#pragma once

#include <memory>
#include <string>

#include "kit/backend.hpp"

namespace kit::window {

// Opens the named X display (once per process; later calls use the display already open) and
// makes the backend. A display that cannot be opened stops the program with a log line.
std::unique_ptr<Backend> make_window_backend(const std::string& display);

// Lets kit::init() choose this backend when DISPLAY names a display.
void register_backend();

// The X property (CARDINAL, one value) in which each dialog's window carries its resource number
// from the moment it is shown: dialogs that share a caption (122 and 128, say) are told apart by
// it, by the tests or any tool that looks at the screen.
inline constexpr const char* kDialogProperty = "_KYBO_DIALOG";

// Dialog units to pixels for a dialog font of `points`: a quarter of the mean character width of
// the face the widgets are drawn in, across; an eighth of its line height, down. Needs the
// display open.
struct DialogScale {
  int font_pixels;  // the widgets' label size
  int char_width, line_height;
  int x(int units) const { return (units * char_width + 2) / 4; }
  int y(int units) const { return (units * line_height + 4) / 8; }
};
DialogScale dialog_scale(int points);

// A pointer position in pixels from the top left of a window `extent` pixels across (or down)
// in the units of a mouse message, 0..9999.
int pixel_to_units(int pixel, int extent);

}  // namespace kit::window
