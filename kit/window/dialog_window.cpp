// Dialogs from the resources as FLTK widgets.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Spinner.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "kit/kit_state.hpp"
#include "kit/window/window_backend.hpp"
#include "kit/window/window_parts.hpp"

namespace kit::window {
namespace {

using K = ControlKind;

// The dialog window of a widget (a spinner's parts sit in a group of their own).
DialogWindow* window_of(Fl_Widget* w) {
  for (Fl_Window* win = w->window(); win; win = win->window())
    if (auto* d = dynamic_cast<DialogWindow*>(win)) return d;
  return nullptr;
}

// The kit's dialog behind a widget's window, and the field of the widget.
LoadedDialog* dialog_of(Fl_Widget* w) {
  DialogWindow* win = window_of(w);
  if (!win) return nullptr;
  auto& dialogs = kit::detail::state().dialogs;
  auto it = dialogs.find(win->number);
  return it == dialogs.end() ? nullptr : &it->second;
}

Field* field_of(Fl_Widget* w, LoadedDialog*& d) {
  d = dialog_of(w);
  if (!d) return nullptr;
  const size_t i = static_cast<size_t>(reinterpret_cast<intptr_t>(w->user_data()));
  return i < d->fields.size() ? &d->fields[i] : nullptr;
}

void on_push_button(Fl_Widget* w, void*) {
  DialogWindow* win = window_of(w);
  LoadedDialog* d = nullptr;
  Field* f = field_of(w, d);
  // A push button closes a modal dialog; in a modeless one it sends the program a message.
  if (!win || !f) return;
  if (win->modal_showing) {
    win->closed_with = f->resource->number;
  } else if (win->modeless_press) {
    win->modeless_press(win->number, f->resource->number);
  }
}

void on_radio(Fl_Widget* w, void*) {
  LoadedDialog* d = nullptr;
  if (Field* f = field_of(w, d)) {
    kit::detail::select_radio(*d, *f);
    window_of(w)->apply(*d);  // the other buttons of its group clear
  }
}

void on_check(Fl_Widget* w, void*) {
  LoadedDialog* d = nullptr;
  if (Field* f = field_of(w, d)) f->value = static_cast<Fl_Button*>(w)->value() ? 1 : 0;
}

void on_input(Fl_Widget* w, void*) {
  LoadedDialog* d = nullptr;
  if (Field* f = field_of(w, d)) f->text = static_cast<Fl_Input*>(w)->value();
}

void on_spin(Fl_Widget* w, void*) {
  LoadedDialog* d = nullptr;
  if (Field* f = field_of(w, d)) f->text = std::to_string(static_cast<int>(static_cast<Fl_Spinner*>(w)->value()));
}

void on_track(Fl_Widget* w, void*) {
  LoadedDialog* d = nullptr;
  if (Field* f = field_of(w, d)) f->value = static_cast<int>(static_cast<Fl_Slider*>(w)->value());
}

void on_list(Fl_Widget* w, void*) {
  LoadedDialog* d = nullptr;
  if (Field* f = field_of(w, d)) f->value = static_cast<Fl_Hold_Browser*>(w)->value();
}

// The close box of a modal dialog, and Escape in it, press its Cancel button; without one they do
// nothing, as in a modeless dialog, which stays until the program hides it.
void on_close_box(Fl_Widget* w, void*) {
  auto* win = static_cast<DialogWindow*>(w);
  if (win->modal_showing && win->cancel_button != 0) win->closed_with = win->cancel_button;
}

void set_label(Fl_Widget* w, const std::string& text) {
  if (!w->label() || text != w->label()) w->copy_label(text.c_str());
}

// Whether a wrapped label fits its box in a font of `size` pixels (it is drawn 3 pixels in from
// either side).
bool label_fits(const Fl_Widget* w, int size) {
  if (!w->label()) return true;
  fl_font(w->labelfont(), size);
  int width = w->w() - 6, height = 0;
  fl_measure(w->label(), width, height, 0);
  return height <= w->h();
}

// A group box as a desktop draws it: the label inside the box's rectangle, its top at the top
// edge, over the frame line that runs through its middle. (FLTK's own place for the label, above
// the box, puts half of it outside the rectangle: a group at the top of a dialog lost its top.)
class GroupBox : public Fl_Box {
 public:
  GroupBox(int x, int y, int w, int h, int font) : Fl_Box(FL_NO_BOX, x, y, w, h, nullptr), frame_top_(font / 2) {
    align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT);
  }
  void draw() override {
    draw_box(FL_ENGRAVED_FRAME, x(), y() + frame_top_, w(), h() - frame_top_, color());
    if (!label() || !*label()) return;
    int tw = 0, th = 0;
    measure_label(tw, th);
    const int tx = x() + kIndent;
    fl_color(color());
    fl_rectf(tx - 2, y(), tw + 4, th);
    draw_label(tx, y(), tw, th, FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  }

 private:
  static constexpr int kIndent = 6;  // pixels from the left edge to the label
  int frame_top_;
};

}  // namespace

int caption_width(const std::string& caption) {
  // A bold face of the size title bars commonly use, and the room of a title bar's icon and
  // buttons and its margins.
  constexpr int kTitlePixels = 13, kTitleBarRoom = 100;
  fl_font(FL_HELVETICA_BOLD, kTitlePixels);
  return static_cast<int>(fl_width(caption.c_str()) + 0.5) + kTitleBarRoom;
}

namespace {

Fl_Widget* make_widget(const ControlResource& c, const DialogScale& sc, int font) {
  const int x = sc.x(c.x), y = sc.y(c.y), w = sc.x(c.width), h = sc.y(c.height);
  Fl_Widget* widget = nullptr;
  switch (c.kind) {
    case K::text: {
      auto* b = new Fl_Box(x, y, w, h);
      b->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_TOP | FL_ALIGN_WRAP);
      if (c.colour >= 0) b->labelcolor(fl_rgb_color(c.colour >> 16, (c.colour >> 8) & 0xFF, c.colour & 0xFF));
      widget = b;
      break;
    }
    case K::group:
      widget = new GroupBox(x, y, w, h, font);
      break;
    case K::button:
      widget = c.default_button ? new Fl_Return_Button(x, y, w, h) : new Fl_Button(x, y, w, h);
      widget->callback(on_push_button);
      break;
    case K::radio:
      widget = new Fl_Round_Button(x, y, w, h);
      static_cast<Fl_Button*>(widget)->type(FL_TOGGLE_BUTTON);
      widget->callback(on_radio);
      break;
    case K::check:
      widget = new Fl_Check_Button(x, y, w, h);
      widget->callback(on_check);
      break;
    case K::integer:
    case K::real:
    case K::string:
      widget = new Fl_Input(x, y, w, h);
      widget->when(FL_WHEN_CHANGED);
      widget->callback(on_input);
      static_cast<Fl_Input*>(widget)->textsize(font);
      break;
    case K::spin: {
      auto* s = new Fl_Spinner(x, y, w, h);
      s->step(1);
      s->textsize(font);
      s->when(FL_WHEN_CHANGED);
      widget = s;
      widget->callback(on_spin);
      break;
    }
    case K::track: {
      auto* s = new Fl_Slider(x, y, w, h);
      s->type(FL_HOR_NICE_SLIDER);
      s->step(1);
      widget = s;
      widget->callback(on_track);
      break;
    }
    case K::progress: {
      auto* p = new Fl_Progress(x, y, w, h);
      p->selection_color(FL_BLUE);
      widget = p;
      break;
    }
    case K::list: {
      auto* b = new Fl_Hold_Browser(x, y, w, h);
      b->textsize(font);
      for (const std::string& item : c.items) b->add(item.c_str());
      widget = b;
      widget->callback(on_list);
      break;
    }
  }
  widget->labelsize(font);
  return widget;
}

}  // namespace

DialogScale dialog_scale(int points) {
  // Points at 96 pixels per inch. The units follow the font the widgets are drawn in, as dialog
  // base units follow the dialog's font: a wider face than the one the layout was made with
  // gets a wider dialog, and its texts still fit their controls.
  const int pixels = (points * 4 + 1) / 3;
  static std::map<int, DialogScale> measured;
  auto it = measured.find(pixels);
  if (it != measured.end()) return it->second;
  fl_font(FL_HELVETICA, pixels);
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const int mean_width = static_cast<int>((fl_width(kAlphabet) / 26.0 + 1.0) / 2.0);
  const DialogScale sc{pixels, std::max(mean_width, 1), std::max(fl_height(), 1)};
  measured.emplace(pixels, sc);
  return sc;
}

DialogWindow::DialogWindow(const LoadedDialog& d)
    : Fl_Double_Window(dialog_scale(d.resource->font_points).x(d.resource->width),
                       dialog_scale(d.resource->font_points).y(d.resource->height)),
      number(d.number()) {
  const DialogResource& r = *d.resource;
  const DialogScale sc = dialog_scale(r.font_points);
  font_pixels_ = sc.font_pixels;
  if (r.caption.empty()) {
    border(0);
  } else {
    copy_label(r.caption.c_str());
    // A window narrower than its caption has its title cut to a few letters ("O...s"): the
    // dialog widens, its controls keep their places.
    size(std::max(w(), caption_width(r.caption)), h());
  }
  callback(on_close_box);
  widgets_.resize(d.fields.size(), nullptr);
  for (size_t i = 0; i < d.fields.size(); ++i) {
    Fl_Widget* w = make_widget(*d.fields[i].resource, sc, sc.font_pixels);
    w->user_data(reinterpret_cast<void*>(static_cast<intptr_t>(i)));
    widgets_[i] = w;
    const ControlResource& c = *d.fields[i].resource;
    if (c.kind == K::button && c.text == "Cancel") cancel_button = c.number;
  }
  end();
  apply(d);
}

void DialogWindow::apply(const LoadedDialog& d) {
  bool texts_changed = false;
  for (size_t i = 0; i < d.fields.size() && i < widgets_.size(); ++i) {
    const Field& f = d.fields[i];
    Fl_Widget* w = widgets_[i];
    switch (f.resource->kind) {
      case K::text:
        if (!w->label() || f.text != w->label()) {
          set_label(w, f.text);
          texts_changed = true;
        }
        break;
      case K::group:
        if (!w->label() || f.text != w->label()) {
          set_label(w, f.text);
          redraw();  // the box draws no background: what the old label covered is the window's
        }
        break;
      case K::button:
        set_label(w, f.text);
        break;
      case K::radio:
      case K::check:
        set_label(w, f.text);
        static_cast<Fl_Button*>(w)->value(f.value ? 1 : 0);
        break;
      case K::integer:
      case K::real:
      case K::string: {
        auto* in = static_cast<Fl_Input*>(w);
        if (f.text != in->value()) in->value(f.text.c_str());
        break;
      }
      case K::spin: {
        auto* s = static_cast<Fl_Spinner*>(w);
        s->range(f.low, f.high);
        s->value(std::atof(f.text.c_str()));
        break;
      }
      case K::track: {
        auto* s = static_cast<Fl_Slider*>(w);
        s->bounds(f.low, f.high);
        s->value(f.value);
        break;
      }
      case K::progress: {
        auto* p = static_cast<Fl_Progress*>(w);
        p->minimum(static_cast<float>(f.low));
        p->maximum(static_cast<float>(f.high));
        p->value(static_cast<float>(f.value));
        break;
      }
      case K::list: {
        auto* b = static_cast<Fl_Hold_Browser*>(w);
        if (b->value() != f.value) {
          if (f.value > 0) {
            b->select(f.value);
          } else {
            b->deselect();
          }
        }
        break;
      }
    }
    if (f.resource->hidden) {
      w->hide();
    } else {
      w->show();
    }
    if (f.enabled) {
      w->activate();
    } else {
      w->deactivate();
    }
  }
  if (texts_changed) fit_texts(d);
}

// The labels of a dialog take one size, the dialog's font or the largest smaller one at which
// every one of them fits its box, down to three quarters: the face here wraps some texts onto
// one line more than the face the layouts were made with, and labels of mixed sizes side by side
// (the descriptions of the demonstration cases) look like a fault.
void DialogWindow::fit_texts(const LoadedDialog& d) {
  const int smallest = std::max(font_pixels_ * 3 / 4, 6);
  int size = font_pixels_;
  for (size_t i = 0; i < d.fields.size() && i < widgets_.size(); ++i)
    if (d.fields[i].resource->kind == K::text)
      while (size > smallest && !label_fits(widgets_[i], size)) --size;
  bool resized = false;
  for (size_t i = 0; i < d.fields.size() && i < widgets_.size(); ++i)
    if (d.fields[i].resource->kind == K::text && widgets_[i]->labelsize() != size) {
      widgets_[i]->labelsize(size);
      resized = true;
    }
  if (resized) redraw();  // the labels draw no background of their own
}

}  // namespace kit::window
