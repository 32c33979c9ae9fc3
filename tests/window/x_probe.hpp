// A test's own view of the X display: finding top-level windows, reading their pixels, and
// injecting pointer and key input through XTEST as a user would.
//
// A window is found as the one the test waits for: a dialog's by the number its window carries,
// never by a caption that another dialog shares; a window of a program by that program's
// process; in the test's own process, the X window that FLTK made (WindowTest::on_screen).
//
// Everything waits with a bounded timeout while it lets FLTK run (pump()), never by a fixed
// sleep alone, so the tests stand up to a slow machine.
#pragma once

#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "kit/resources.hpp"
#include "kit/window/window_backend.hpp"

namespace xprobe {

// One connection per thread that uses it.
class Probe {
 public:
  Probe() : Probe(std::string()) {}
  explicit Probe(const std::string& display) : d_(XOpenDisplay(display.empty() ? nullptr : display.c_str())) {
    // A window may go between the listing of the windows and a question about it (the program
    // closes it): the question then fails quietly instead of ending the test program.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  ~Probe() {
    if (d_) XCloseDisplay(d_);
  }
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;
  Display* display() const { return d_; }

  // The viewable top-level window of this title (trailing blanks ignored), or 0. With a `pid`,
  // only a window of that process (FLTK names each window's process in _NET_WM_PID): a window of
  // an earlier process may stay on the server a moment after the process has ended.
  Window find(const std::string& title, pid_t pid = 0) const {
    return find_if([&](Window w) { return name_of(w) == title; }, pid);
  }
  // The viewable window of dialog `number`: the windowed backend puts the dialog's number on each
  // of its windows, so a dialog that shares its caption with another (122 and 128) or a window of
  // the same dialog shown before cannot stand in for it.
  Window find_dialog(int number, pid_t pid = 0) const {
    return find_if([&](Window w) { return cardinal(w, kit::window::kDialogProperty) == number; }, pid);
  }
  // Whether the window is on the screen: mapped, and so are the windows it lies in.
  bool viewable(Window w) const {
    XWindowAttributes a;
    return w && XGetWindowAttributes(d_, w, &a) && a.map_state == IsViewable;
  }
  // The X window that FLTK made for `w`, a window of this process, once it is on the screen; 0
  // before.
  Window on_screen(Fl_Window* w) const {
    if (!w || !w->shown()) return 0;
    const Window id = fl_xid(w);
    return viewable(id) ? id : 0;
  }
  // Whether a viewable top-level window of process `pid` remains.
  bool any_window_of(pid_t pid) const {
    return find_if([](Window) { return true; }, pid) != 0;
  }

  // Top left corner of a window on the screen.
  void origin(Window w, int& x, int& y) const {
    Window child;
    XTranslateCoordinates(d_, w, DefaultRootWindow(d_), 0, 0, &x, &y, &child);
  }

  void click(int x, int y, int button = 1) const {
    XTestFakeMotionEvent(d_, -1, x, y, 0);
    XTestFakeButtonEvent(d_, static_cast<unsigned>(button), True, 0);
    XTestFakeButtonEvent(d_, static_cast<unsigned>(button), False, 0);
    XSync(d_, False);
  }
  // A click at a point of a window, in its pixels.
  void click_in(Window w, int px, int py, int button = 1) const {
    int x = 0, y = 0;
    origin(w, x, y);
    click(x + px, y + py, button);
  }
  // A click in the middle of a control of a dialog shown in window w.
  void click_control(Window w, int dialog, int control) const {
    const kit::DialogResource* r = kit::find_dialog_resource(dialog);
    const kit::window::DialogScale sc = kit::window::dialog_scale(r->font_points);
    for (const kit::ControlResource& c : r->controls)
      if (c.number == control) {
        const bool boxed = c.kind == kit::ControlKind::radio || c.kind == kit::ControlKind::check;
        // Radio buttons and check boxes are clicked on their mark, at the left.
        click_in(w, boxed ? sc.x(c.x) + 8 : sc.x(c.x) + sc.x(c.width) / 2, sc.y(c.y) + sc.y(c.height) / 2);
      }
  }
  // What a window manager does when the user clicks a window that others cover.
  void raise(Window w) const {
    XRaiseWindow(d_, w);
    XSync(d_, False);
  }
  void key(KeySym sym) const {
    const KeyCode code = XKeysymToKeycode(d_, sym);
    XTestFakeKeyEvent(d_, code, True, 0);
    XTestFakeKeyEvent(d_, code, False, 0);
    XSync(d_, False);
  }
  void type(const std::string& text) const {
    for (char c : text) {
      const char s[2] = {c, 0};
      key(c == '.' ? XK_period : c == '-' ? XK_minus : XStringToKeysym(s));
    }
  }

  // What a window manager sends when the user presses a window's close box.
  void close_box(Window w) const {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d_, w, False, NoEventMask, &e);
    XSync(d_, False);
  }
  // What the server sends when a covered part of the window comes back into view.
  void expose(Window w) const {
    XClearArea(d_, w, 0, 0, 0, 0, True);
    XSync(d_, False);
  }

  // The window's pixels as 0xRRGGBB, rows from the top (a 24-bit TrueColor screen).
  std::vector<uint32_t> pixels(Window w, int width, int height) const {
    std::vector<uint32_t> out;
    XImage* im =
        XGetImage(d_, w, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!im) return out;
    out.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) out.push_back(static_cast<uint32_t>(XGetPixel(im, x, y)) & 0xFFFFFFu);
    XDestroyImage(im);
    return out;
  }

 private:
  std::string name_of(Window w) const {
    char* name = nullptr;
    std::string s;
    if (XFetchName(d_, w, &name) && name) {
      s = name;
      XFree(name);
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  // A property of one 32-bit value, or -1 when the window has none.
  long cardinal(Window w, const char* property) const {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long value = -1;
    if (XGetWindowProperty(d_, w, XInternAtom(d_, property, False), 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
      if (type == XA_CARDINAL && format == 32 && count == 1) value = *reinterpret_cast<const long*>(data);
      XFree(data);
    }
    return value;
  }
  Window find_if(const std::function<bool(Window)>& match, pid_t pid) const {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (!XQueryTree(d_, DefaultRootWindow(d_), &root, &parent, &children, &n)) return 0;
    for (unsigned i = 0; i < n && !found; ++i) {
      XWindowAttributes a;
      if (XGetWindowAttributes(d_, children[i], &a) && a.map_state == IsViewable &&
          (pid == 0 || cardinal(children[i], "_NET_WM_PID") == pid) && match(children[i]))
        found = children[i];
    }
    if (children) XFree(children);
    return found;
  }

  Display* d_;
};

// Runs `step` (which lets the program or FLTK take its events) until `done` or the timeout.
inline bool until(const std::function<bool()>& done, const std::function<void()>& step, double seconds = 10.0) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

}  // namespace xprobe
