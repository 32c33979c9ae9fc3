/*
 * Keeps the kit's windows and bitmaps as in-memory images in the shared state: windows maps handle
 * 0 (the main window) and child handles to a Window, bitmaps maps handles to an Image, and
 * next_child and next_bitmap hand out new handles. A call that changes them first checks
 * on_screen(), then its size or handle, stopping the program through fail() on a bad one, and
 * afterwards tells the backend through windows_changed() so the shown raster follows.
 * update_mapping() runs after the main window is sized and after a window or bitmap is removed.
 * Message looks and waits go to the backend.
 */
#include "kit/windows.hpp"

#include <algorithm>
#include <string>

#include "kit/events.hpp"
#include "kit/kit_state.hpp"

namespace kit {
namespace detail {
void update_mapping(State& s);  // graphics.cpp
}  // namespace detail

using namespace detail;

namespace {

// Every new window and bitmap image starts filled with this colour.
constexpr uint32_t kWhite = 0xFFFFFF;

// Both sides must be 1..20000 pixels: 0 x 480 and 640 x 25000 both fail.
bool sane_size(int w, int h) { return w > 0 && h > 0 && w <= 20000 && h <= 20000; }

}  // namespace

int screen_width() { return traced(state().screen_width, "screen_width"); }
int screen_height() { return traced(state().screen_height, "screen_height"); }

void open_main_window(int style, int x, int y, int width, int height, int menu, std::string_view title) {
  // Traced before the on_screen() test, so console mode logs the call too; menu is logged but not
  // kept.
  trace("open_main_window", style, x, y, width, height, menu, title);
  if (!on_screen()) return;
  State& s = state();
  if (!sane_size(width, height))
    fail("Kit: open_main_window: a window of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
  // Window 0 always exists, so opening the main window resizes its image in place, which clears it
  // to white.
  Window& w = s.windows[0];
  w.image.resize(width, height, kWhite);
  w.caption = std::string(title);
  w.x = x;
  w.y = y;
  w.flags = style;
  update_mapping(s);
  s.backend->windows_changed();
}

int open_child_window(int x, int y, int width, int height, int flags, std::string_view caption) {
  if (!on_screen()) return traced(0, "open_child_window", x, y, width, height, flags, caption);
  State& s = state();
  if (!sane_size(width, height))
    fail("Kit: open_child_window: a window of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
  // The counter only counts up here, so a closed child's handle is not given out again.
  int handle = s.next_child++;
  // operator[] makes the entry, which the lines below fill in.
  Window& w = s.windows[handle];
  w.image.resize(width, height, kWhite);
  w.caption = std::string(caption);
  w.x = x;
  w.y = y;
  w.flags = flags;
  s.backend->windows_changed();
  return traced(handle, "open_child_window", x, y, width, height, flags, caption);
}

void close_child_window(int handle) {
  trace("close_child_window", handle);
  if (!on_screen()) return;
  State& s = state();
  // Handle 0 is the main window and cannot be closed; an unknown handle also stops the program.
  if (handle == 0 || !s.windows.count(handle))
    fail("Kit: close_child_window: there is no child window " + std::to_string(handle));
  s.windows.erase(handle);
  update_mapping(s);
  s.backend->windows_changed();
}

int create_bitmap(int width, int height) {
  if (!on_screen()) return traced(0, "create_bitmap", width, height);
  State& s = state();
  if (!sane_size(width, height))
    fail("Kit: create_bitmap: a bitmap of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
  // Bitmap handles come from their own counter, so a bitmap and a child window may share a number.
  int handle = s.next_bitmap++;
  s.bitmaps[handle].resize(width, height, kWhite);
  return traced(handle, "create_bitmap", width, height);
}

void destroy_bitmap(int handle) {
  trace("destroy_bitmap", handle);
  if (!on_screen()) return;
  State& s = state();
  if (!s.bitmaps.count(handle)) fail("Kit: destroy_bitmap: there is no bitmap " + std::to_string(handle));
  s.bitmaps.erase(handle);
  update_mapping(s);
}

void view_bitmap(int handle) {
  trace("view_bitmap", handle);
  if (!on_screen()) return;
  State& s = state();
  auto it = s.bitmaps.find(handle);
  if (it == s.bitmaps.end()) fail("Kit: view_bitmap: there is no bitmap " + std::to_string(handle));
  // The copy lands in the image the graphics state draws into, which must be a window's here.
  if (s.gr.bitmap_target) fail("Kit: view_bitmap: a bitmap is shown in a window, not in a bitmap");
  const Image& from = it->second;
  Image& to = *s.gr.image;
  // Only the overlap is copied, row by row from the top left: a 100 x 50 bitmap in an 80 x 60
  // window fills 80 x 50 pixels and leaves the rest as it was.
  int w = std::min(from.width, to.width), h = std::min(from.height, to.height);
  for (int y = 0; y < h; ++y)
    std::copy_n(from.pixels.begin() + static_cast<ptrdiff_t>(y) * from.width, w,
                to.pixels.begin() + static_cast<ptrdiff_t>(y) * to.width);
  s.backend->windows_changed();
}

// nullptr for a handle with no window; otherwise a pointer to the window's own image in the state.
const Image* window_image(int handle) {
  auto it = state().windows.find(handle);
  return it == state().windows.end() ? nullptr : &it->second.image;
}

const Image* bitmap_image(int handle) {
  auto it = state().bitmaps.find(handle);
  return it == state().bitmaps.end() ? nullptr : &it->second;
}

// The backend fills the record; with tracing on, the type and record entries 1, 5 and 6 are
// logged.
int look_message(EventRecord& record) {
  State& s = state();
  const int type = s.backend->look_message(record);
  if (s.tracing) trace("look_message", Word{"->"}, type, record[1], record[5], record[6]);
  return type;
}

int wait_message(EventRecord& record) { return traced(state().backend->wait_message(record), "wait_message"); }

}  // namespace kit
