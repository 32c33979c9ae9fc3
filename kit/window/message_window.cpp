// Message boxes: the kit's buttons, icon and default, modal.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "kit/message_box.hpp"
#include "kit/window/window_parts.hpp"

namespace kit::window {
namespace {

// Rows follow the button sets from kOk to kRetryCancel, read by the clamped `buttons` value;
// columns are the buttons left to right, so button k takes column k - 1.
const char* const kButtonTexts[][3] = {
    {"OK", nullptr, nullptr},      // kOk
    {"OK", "Cancel", nullptr},     // kOkCancel
    {"Yes", "No", nullptr},        // kYesNo
    {"Yes", "No", "Cancel"},       // kYesNoCancel
    {"Retry", "Cancel", nullptr},  // kRetryCancel
};

// The icon's letter and colour: stop, information, exclamation, question.
struct Icon {
  const char* letter;
  Fl_Color colour;
};
// Read by m.icon, drawn only for 1 to 4; entry 0 stands for no icon.
const Icon kIcons[] = {{"", FL_BACKGROUND_COLOR}, {"X", FL_RED}, {"i", FL_BLUE}, {"!", FL_YELLOW}, {"?", FL_BLUE}};

// The 1-based number of the button pressed; 0 while none is, which keeps the wait below going.
int g_pressed = 0;

// The user data carries the button's number k, set when the button is made.
void on_button(Fl_Widget*, void* number) { g_pressed = static_cast<int>(reinterpret_cast<intptr_t>(number)); }

// The close box and Escape press the box's Cancel button; a box without one closes with its
// buttons only.
void on_close_box(Fl_Widget*, void* cancel) {
  // A box without a Cancel button passes 0, a null pointer, so its close box does nothing.
  if (cancel) on_button(nullptr, cancel);
}

}  // namespace

int run_message_box(const MessageBoxRequest& m, const bool& closed_at_modal) {
  constexpr int kMargin = 10, kIconSize = 50, kButtonW = 90, kButtonH = 25, kFont = 14;
  const std::string text(m.text);
  fl_font(FL_HELVETICA, kFont);
  // 360 is the wrap width handed to fl_measure, which returns the text's measured width and
  // height.
  int tw = 360, th = 0;
  fl_measure(text.c_str(), tw, th, 0);
  tw = std::max(tw, 200);
  th = std::max(th, kIconSize);
  const bool icon = m.icon >= 1 && m.icon <= 4;
  const int text_x = kMargin + (icon ? kIconSize + kMargin : 0);
  const std::string title(m.title);
  // The widest of the text row, the button row and the caption: three buttons need 3 * (90 + 10) +
  // 10 = 310 pixels.
  const int w =
      std::max({text_x + tw + kMargin, m.button_count * (kButtonW + kMargin) + kMargin, caption_width(title)});
  const int h = kMargin + th + kMargin + kButtonH + kMargin;

  auto win = std::make_unique<Fl_Double_Window>(w, h);
  win->copy_label(title.c_str());
  if (icon) {
    auto* b = new Fl_Box(FL_OVAL_BOX, kMargin, kMargin, kIconSize, kIconSize, kIcons[m.icon].letter);
    b->color(kIcons[m.icon].colour);
    b->labelfont(FL_HELVETICA_BOLD);
    b->labelsize(34);
    b->labelcolor(m.icon == 3 ? FL_BLACK : FL_WHITE);
  }
  auto* t = new Fl_Box(text_x, kMargin, tw, th);
  t->copy_label(text.c_str());
  t->labelsize(kFont);
  t->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  const int buttons = m.buttons >= kOk && m.buttons <= kRetryCancel ? m.buttons : kOk;
  // Buttons are right-aligned: with w = 310 and three buttons they start at 10, 110 and 210, and
  // the last ends kMargin from the edge.
  int x = w - m.button_count * (kButtonW + kMargin);
  Fl_Button* default_button = nullptr;
  int cancel = 0;
  for (int k = 1; k <= m.button_count; ++k, x += kButtonW + kMargin) {
    Fl_Button* b = k == m.default_button ? new Fl_Return_Button(x, h - kMargin - kButtonH, kButtonW, kButtonH)
                                         : new Fl_Button(x, h - kMargin - kButtonH, kButtonW, kButtonH);
    b->label(kButtonTexts[buttons][k - 1]);
    b->callback(on_button, reinterpret_cast<void*>(static_cast<intptr_t>(k)));
    if (k == m.default_button) default_button = b;
    if (std::string_view(b->label()) == "Cancel") cancel = k;
  }
  win->callback(on_close_box, reinterpret_cast<void*>(static_cast<intptr_t>(cancel)));
  win->end();
  win->set_modal();
  win->show();
  if (default_button) default_button->take_focus();
  // Cleared here, so a press left from an earlier box cannot end this one at once.
  g_pressed = 0;
  while (g_pressed == 0 && !closed_at_modal) Fl::wait();
  win->hide();
  return g_pressed;
}

}  // namespace kit::window
