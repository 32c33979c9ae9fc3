// Drawing in world coordinates into the selected window or bitmap.
//
// Three ways of addressing the target, as the displays use them:
//  - the drawing area: a rectangle given as fractions 0..1 of the target's width and height,
//    measured from its lower left corner (set_area);
//  - user (world) coordinates inside the area: its left, bottom, right and top (set_units);
//    the area's first and last pixel columns and rows stand at these values;
//  - window text positions: 0..9999 across and down the whole target from its top left corner.
// Lines, rectangles, points, markers and arrows are clipped to the area; text and the window
// clears to the target. The area, the units and the colours stay in force when another target
// is selected. Colours are palette entries 0..255 (numbers outside wrap modulo 256), resolved
// to red, green and blue when each thing is drawn. In console mode (a backend without a screen)
// nothing is drawn and no target, area or units change. The transcript sums these calls up by
// drawing pass (session.hpp), save_image excepted.
#pragma once

#include <cstdint>
#include <string_view>

namespace kit {

enum FillStyle : int { kOutline = 0, kSolid = 4 };

// Targets: a window (0 the main window, or a child window's handle) or a bitmap.
void select_window(int handle);
void select_bitmap(int handle);

void set_area(float x1, float y1, float x2, float y2);
void set_units(float left, float bottom, float right, float top);

// The 256-entry palette. An entry is defined from three components, each clamped into 0..255;
// the default table is the one the kit starts with.
void set_colour(int entry);
void set_palette_entry(int entry, int red, int green, int blue);
void restore_default_palette();
// The colour (0xRRGGBB) that an entry now gives.
uint32_t palette_colour(int entry);

void set_fill_style(int style);

// Rectangle between two corners, filled or outlined by the fill style.
void draw_rectangle(float x1, float y1, float x2, float y2);
void move_to(float x, float y);
void line_to(float x, float y);  // from the pen, which moves to (x, y)
void draw_line(float x1, float y1, float x2, float y2);
void draw_point(float x, float y);
// Markers: 2 a plus sign, 14 a filled disc, any other number an outlined square; the size is a
// factor of the standard size (1.0), about 2 % of the target's height across.
void set_marker_size(float size);
void draw_marker(float x, float y, int marker);
// An arrow from (x1, y1) with its head at (x2, y2); the head is filled with the solid fill
// style, outlined otherwise. Every style number draws the same arrow.
void draw_arrow(float x1, float y1, float x2, float y2, int style);

// Clears: the whole target and a rectangle of window text positions take the text background
// colour; the area takes the drawing colour.
void clear_window();
void clear_window_rect(float x1, float y1, float x2, float y2);
void clear_area();

// Text colours are numbers of the 16-colour text table: 0 black, 1 dark red, 2 dark yellow,
// 3 dark green, 4 dark cyan, 5 dark blue, 6 dark magenta, 7 light grey, 8 dark grey, 9 red,
// 10 yellow, 11 green, 12 cyan, 13 blue, 14 magenta, 15 white.
void set_text_colours(int foreground, int background);
uint32_t text_table_colour(int number);

// Text on an opaque box of the text background colour, starting at the position, which is the
// left end of its baseline. Numbers are drawn as their full formatted field: an integer right-
// justified in `width` columns, a real in a Fortran edit format such as "(F5.1)".
void draw_text(float x, float y, std::string_view text);  // window text position
void draw_text_world(float x, float y, std::string_view text);
void draw_integer(float x, float y, int value, int width);
void draw_integer_world(float x, float y, int value, int width);
void draw_real(float x, float y, float value, std::string_view edit_format);
void draw_real_world(float x, float y, float value, std::string_view edit_format);
// Width of a text in window text units of the selected target.
float text_width(std::string_view text);

// Saves the area of the selected target as a Windows bitmap file (24 bits a pixel,
// uncompressed, rows from the bottom), replacing an existing file; trailing blanks of the name
// are dropped. False when the file could not be written or the area is empty.
bool save_image(std::string_view file);
// The same for an image the program must leave: where there is a screen and the file cannot be
// written, the program stops (exit 1) with the log line "IMAGE FILE name COULD NOT BE WRITTEN"
// and the system's reason. Without a screen (the console) there is nothing to save.
void save_image_or_stop(std::string_view file);

}  // namespace kit
