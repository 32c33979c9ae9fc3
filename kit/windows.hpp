// The main window, child windows and bitmaps.
//
// The main window (handle 0) always exists; opening it gives it its size and title. Child
// windows and bitmaps get handles from 1 up. Every window and bitmap is an in-memory image
// (image.hpp) that the kit draws into. In console mode these calls do nothing and give handle 0.
#pragma once

#include <string_view>

namespace kit {

// Screen width in pixels (the screen query).
int screen_width();
// Screen height in pixels.
int screen_height();

// Opens the main window: style flags, position, size of the drawing area in pixels, menu, title.
void open_main_window(int style, int x, int y, int width, int height, int menu, std::string_view title);

int open_child_window(int x, int y, int width, int height, int flags, std::string_view caption);
void close_child_window(int handle);

int create_bitmap(int width, int height);
void destroy_bitmap(int handle);
// Copies a bitmap into the selected window at its top left corner.
void view_bitmap(int handle);

}  // namespace kit
