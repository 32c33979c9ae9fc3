// The windowed backend: raster windows, the message queue, and the dialogs' life on screen.
#include "kit/window/window_backend.hpp"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <utility>

#include "common/diag_log.hpp"
#include "common/stop.hpp"
#include "kit/kit_state.hpp"
#include "kit/window/window_parts.hpp"

namespace kit::window {
namespace {

using kit::detail::State;
using kit::detail::state;
using Clock = std::chrono::steady_clock;

// The raster is shown at most this often while the program runs (25 pictures a second).
constexpr auto kPresentInterval = std::chrono::milliseconds(40);

class WindowBackend;

// A kit window (0 the main window, or a child) on screen: the kit's image one to one.
class RasterWindow : public Fl_Window {
 public:
  RasterWindow(WindowBackend& owner, int handle, const kit::detail::Window& w);
  void draw() override;
  int handle(int event) override;
  // Takes the kit's image when it differs from what is shown; true when it did.
  bool take(const Image& image);
  WindowBackend& owner() const { return owner_; }
  int kit_handle;

 private:
  WindowBackend& owner_;
  std::vector<uint32_t> shown_;
  std::vector<unsigned char> rgb_;
  int image_w_ = 0, image_h_ = 0;
  int band_first_ = -1, band_last_ = -1;  // rows changed since the last drawing
  bool exposed_before_ = false;
};

class WindowBackend : public Backend {
 public:
  ~WindowBackend() override;
  int modal_dialog(LoadedDialog& dialog, std::string& why) override;
  int message_box(const MessageBoxRequest& request, std::string& why) override;
  int look_message(EventRecord& record) override;
  int wait_message(EventRecord& record) override;
  void dialog_changed(const LoadedDialog& dialog) override { dirty_.insert(dialog.number()); }
  void dialog_unloaded(int number) override {
    dialogs_.erase(number);
    dirty_.erase(number);
  }
  void windows_changed() override { windows_dirty_ = true; }

  // The main window's close box while a modal dialog or message box runs its own loop.
  void close_at_modal() { closed_at_modal_ = true; }

  void queue(int type, const EventRecord& record) {
    // An expose that finds a redraw request waiting adds nothing.
    if (type == kRedraw && !queue_.empty() && queue_.back().first == kRedraw) return;
    queue_.emplace_back(type, record);
  }

 private:
  void sync();
  void present(bool now);
  int take(EventRecord& record);
  DialogWindow& dialog_window(const LoadedDialog& d);
  void show_at(DialogWindow& w, const LoadedDialog& d);

  std::deque<std::pair<int, EventRecord>> queue_;
  std::map<int, std::unique_ptr<RasterWindow>> windows_;
  std::map<int, std::unique_ptr<DialogWindow>> dialogs_;
  std::set<int> dirty_;
  bool windows_dirty_ = false;  // the main window appears when the program opens it
  bool closed_at_modal_ = false;
  Clock::time_point last_present_{};
};

// The user's stop by the main window's close box while a modal dialog or message box was up
// (taken down before this): as the same close box during a run, the program ends with status 0.
[[noreturn]] void stop_at_modal() { stop_program(StopKind::user, "close request at a modal dialog"); }

EventRecord zero_record() {
  EventRecord r;
  r.fill(0);
  return r;
}

// A close box: of the main window a close request for the program, of a child window the end
// of the wait for it.
void on_window_close_box(Fl_Widget*, void* owner) {
  static_cast<WindowBackend*>(owner)->queue(kCloseRequest, zero_record());
}

// FLTK drops a close box pressed on any window but the modal one while a modal window is up.
// The main window's close box must still end the program, as the user's stop: it is taken here,
// before FLTK drops it, and the modal loop that runs ends the program.
int dispatch_event(int event, Fl_Window* window) {
  if (event == FL_CLOSE && Fl::modal() && window != Fl::modal())
    if (auto* raster = dynamic_cast<RasterWindow*>(window); raster && raster->kit_handle == 0) {
      raster->owner().close_at_modal();
      return 1;
    }
  return Fl::handle_(event, window);
}

RasterWindow::RasterWindow(WindowBackend& owner, int handle, const kit::detail::Window& w)
    : Fl_Window(w.x, w.y, w.image.width, w.image.height), kit_handle(handle), owner_(owner) {
  std::string caption = w.caption;
  while (!caption.empty() && caption.back() == ' ') caption.pop_back();
  copy_label(caption.c_str());
  size_range(w.image.width, w.image.height, w.image.width, w.image.height);
  callback(on_window_close_box, &owner);
  end();
  take(w.image);
}

bool RasterWindow::take(const Image& image) {
  const int w = image.width, h = image.height;
  if (w != image_w_ || h != image_h_) {
    image_w_ = w;
    image_h_ = h;
    shown_.assign(image.pixels.size(), ~0u);  // every row differs
    rgb_.resize(shown_.size() * 3);
  }
  // Only the rows that changed are converted and sent to the server: a step usually changes a
  // line of text, and the whole picture is a few megabytes.
  const size_t row = static_cast<size_t>(w);
  int first = -1, last = -1;
  for (int y = 0; y < h; ++y)
    if (std::memcmp(&shown_[y * row], &image.pixels[y * row], row * sizeof(uint32_t)) != 0) {
      if (first < 0) first = y;
      last = y;
    }
  if (first < 0) return false;
  std::copy(image.pixels.begin() + static_cast<ptrdiff_t>(first * row),
            image.pixels.begin() + static_cast<ptrdiff_t>((last + 1) * row),
            shown_.begin() + static_cast<ptrdiff_t>(first * row));
  unsigned char* p = &rgb_[first * row * 3];
  for (size_t k = first * row; k < (last + 1) * row; ++k) {
    const uint32_t px = shown_[k];
    *p++ = static_cast<unsigned char>(px >> 16);
    *p++ = static_cast<unsigned char>(px >> 8);
    *p++ = static_cast<unsigned char>(px);
  }
  band_first_ = band_first_ < 0 ? first : std::min(band_first_, first);
  band_last_ = std::max(band_last_, last);
  damage(FL_DAMAGE_USER1);
  return true;
}

void RasterWindow::draw() {
  // Every expose after the window's first mapping (uncovered, restored) asks the program to
  // redraw, as on any desktop; meanwhile the raster shown is repainted as it is.
  const bool exposed = (damage() & FL_DAMAGE_EXPOSE) != 0;
  if (exposed) {
    if (exposed_before_ && kit_handle == 0) owner_.queue(kRedraw, zero_record());
    exposed_before_ = true;
  }
  if (rgb_.empty()) return;
  if (damage() == FL_DAMAGE_USER1 && band_first_ >= 0) {
    fl_draw_image(&rgb_[static_cast<size_t>(band_first_) * image_w_ * 3], 0, band_first_, image_w_,
                  band_last_ - band_first_ + 1, 3);
  } else {
    // An expose clips the drawing to what was uncovered; rows changed elsewhere are due too.
    const bool changed_too = (damage() & FL_DAMAGE_USER1) != 0;
    if (changed_too) fl_push_no_clip();
    fl_draw_image(rgb_.data(), 0, 0, image_w_, image_h_, 3);
    if (changed_too) fl_pop_clip();
  }
  band_first_ = band_last_ = -1;
}

int RasterWindow::handle(int event) {
  if (event == FL_PUSH && kit_handle == 0) {
    const int button = Fl::event_button();
    if (button == FL_LEFT_MOUSE || button == FL_RIGHT_MOUSE) {
      EventRecord r = zero_record();
      r[1] = button == FL_LEFT_MOUSE ? 1 : 3;
      r[5] = pixel_to_units(Fl::event_x(), w());
      r[6] = pixel_to_units(Fl::event_y(), h());
      owner_.queue(kMouseButtonDown, r);
    }
    return 1;
  }
  return Fl_Window::handle(event);
}

WindowBackend::~WindowBackend() {
  dialogs_.clear();
  windows_.clear();
  if (fl_display) Fl::flush();
}

// Brings the screen to the kit: windows opened, closed or resized; dialogs built, updated,
// shown or hidden. Program puts gather here until the next look, wait or modal show.
void WindowBackend::sync() {
  bool raise_dialogs = false;
  if (windows_dirty_) {
    windows_dirty_ = false;
    const auto& kit_windows = state().windows;
    for (auto it = windows_.begin(); it != windows_.end();)
      it = kit_windows.count(it->first) ? std::next(it) : windows_.erase(it);
    for (const auto& [handle, w] : kit_windows) {
      auto& rw = windows_[handle];
      if (rw && (rw->w() != w.image.width || rw->h() != w.image.height)) rw.reset();
      if (!rw) {
        rw = std::make_unique<RasterWindow>(*this, handle, w);
        rw->show();
        raise_dialogs = true;
      }
    }
  }
  auto& dialogs = state().dialogs;
  for (int number : dirty_) {
    auto it = dialogs.find(number);
    if (it == dialogs.end()) continue;
    const LoadedDialog& d = it->second;
    if (!d.shown && !dialogs_.count(number)) continue;
    DialogWindow& w = dialog_window(d);
    w.apply(d);
    if (d.shown && !d.modal && !w.shown()) show_at(w, d);
    if (!d.shown && w.shown()) w.hide();
  }
  dirty_.clear();
  // Dialogs stand above the windows, as they do above their owner on any desktop.
  if (raise_dialogs)
    for (auto& [number, w] : dialogs_)
      if (w->shown()) w->show();
}

DialogWindow& WindowBackend::dialog_window(const LoadedDialog& d) {
  auto& w = dialogs_[d.number()];
  if (!w) {
    w = std::make_unique<DialogWindow>(d);
    w->modeless_press = [this](int dialog, int button) {
      EventRecord r = zero_record();
      r[0] = dialog;
      r[1] = button;
      queue(kDialogButton, r);
    };
  }
  return *w;
}

void WindowBackend::show_at(DialogWindow& w, const LoadedDialog& d) {
  w.position(d.x, d.y);
  w.show();
  // Every showing has an X window of its own: the number goes on each.
  const long number = w.number;
  XChangeProperty(fl_display, fl_xid(&w), XInternAtom(fl_display, kDialogProperty, False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&number), 1);
  for (size_t i = 0; i < d.fields.size(); ++i)
    if (d.fields[i].resource->number == d.focus && w.widget(i)) w.widget(i)->take_focus();
}

void WindowBackend::present(bool now) {
  const Clock::time_point t = Clock::now();
  if (!now && t - last_present_ < kPresentInterval) return;
  last_present_ = t;
  for (auto& [handle, rw] : windows_)
    if (const Image* image = window_image(handle)) rw->take(*image);
}

int WindowBackend::take(EventRecord& record) {
  if (queue_.empty()) {
    record.fill(-1);
    return kNoEvent;
  }
  const auto [type, r] = queue_.front();
  queue_.pop_front();
  record = r;
  return type;
}

int WindowBackend::look_message(EventRecord& record) {
  sync();
  present(false);
  Fl::check();
  return take(record);
}

int WindowBackend::wait_message(EventRecord& record) {
  sync();
  present(true);
  while (queue_.empty()) {
    // Nothing on screen could ever send a message: as without a screen, the wait ends closed.
    if (!Fl::first_window()) {
      record = zero_record();
      return kCloseRequest;
    }
    Fl::wait();
  }
  return take(record);
}

int WindowBackend::modal_dialog(LoadedDialog& d, std::string&) {
  sync();
  present(true);
  DialogWindow& w = dialog_window(d);
  w.apply(d);
  if (w.shown()) w.hide();
  w.set_modal();
  w.modal_showing = true;
  w.closed_with = 0;
  closed_at_modal_ = false;
  show_at(w, d);
  while (w.closed_with == 0 && !closed_at_modal_) Fl::wait();
  const int button = w.closed_with;
  w.hide();
  w.set_non_modal();
  w.modal_showing = false;
  if (closed_at_modal_) stop_at_modal();
  return button;
}

int WindowBackend::message_box(const MessageBoxRequest& request, std::string&) {
  sync();
  present(true);
  closed_at_modal_ = false;
  const int button = run_message_box(request, closed_at_modal_);
  if (closed_at_modal_) stop_at_modal();
  return button;
}

// The last word on a broken connection (the X server gone) or a fatal FLTK error: the program
// cannot go on. It writes its log line and ends with status 1.
void display_lost(const char* format, ...) {
  // The exit below runs the destructors of the windows, which may touch the broken connection
  // again and come back here: the second time the process ends at once.
  static bool ending = false;
  if (ending) std::_Exit(1);
  ending = true;
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  diag(std::string("The connection to the display was lost (") + text + "): the program stops");
  diag_log().flush();
  std::fprintf(stderr, "KYBO: the connection to the display was lost (%s)\n", text);
  std::exit(1);
}

// Xlib's word on a broken connection; it must not return.
int connection_broken(Display*) {
  display_lost("%s", "the X server closed the connection");
  return 0;
}

}  // namespace

int pixel_to_units(int pixel, int extent) {
  if (extent <= 0 || pixel < 0) return 0;
  const long units = static_cast<long>(pixel) * 10000 / extent;
  return units > 9999 ? 9999 : static_cast<int>(units);
}

std::unique_ptr<Backend> make_window_backend(const std::string& display) {
  // FLTK keeps one display for the process: the first one named is opened for good, and a later
  // name is only checked (tests make a backend per test).
  static std::string opened;
  if (!fl_display || display != opened) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) {
      const std::string message = "The display " + display + " named by DISPLAY could not be opened";
      // The stop says the log's line on standard error too (once).
      diag(message);
      stop_program(StopKind::error, message);
    }
    if (fl_display) {
      XCloseDisplay(d);
    } else {
      fl_open_display(d);
      Fl::fatal = display_lost;
      Fl::event_dispatch(dispatch_event);
      XSetIOErrorHandler(connection_broken);
      // A write to a connection the server has closed raises SIGPIPE, whose default action ends
      // the process without a word. Ignored, the write fails instead and Xlib calls the handler
      // above, which writes the log line.
      std::signal(SIGPIPE, SIG_IGN);
      Fl::visual(FL_RGB);
      // The dialogs' face: a condensed sans serif, near the widths of the face the dialog
      // layouts were made with (the dialog units follow whichever face fontconfig gives).
      Fl::set_font(FL_HELVETICA, "DejaVu Sans Condensed");
      opened = display;
    }
  }
  State& s = state();
  s.screen_width = DisplayWidth(fl_display, fl_screen);
  s.screen_height = DisplayHeight(fl_display, fl_screen);
  return std::make_unique<WindowBackend>();
}

void register_backend() { register_window_backend(make_window_backend); }

}  // namespace kit::window
