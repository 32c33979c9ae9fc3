/*
 * Rasterises drawing calls into the pixel array of the selected window or bitmap. User coordinates
 * go through a linear mapping that update_mapping recomputes whenever the target, the area
 * (fractions of the image, counted up from the bottom) or the units change, and the area also
 * gives the clip rectangle that lines, fills, points and markers keep to. The plain text calls and
 * the rectangle clear take window units 0..10000 from the top left instead, while the _world text
 * calls use the user mapping. Most public calls first record themselves with trace_draw and draw
 * only when on_screen() holds, while colour, palette, fill style, text colours, pen and marker
 * size are stored in either mode.
 */
#include "kit/graphics.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string>

#include "common/diag_log.hpp"
#include "common/edit_format.hpp"
#include "common/stop.hpp"
#include "common/text_file.hpp"
#include "kit/bmp.hpp"
#include "kit/kit_state.hpp"
#include "kit/text_render.hpp"

namespace kit {
namespace detail {
namespace {

// The default palette: sixteen ranges of sixteen entries. The first and the last three are
// greys, the twelve between them hues around the colour circle, each rising from 195 to 255 in
// steps of 4: red, orange, yellow, yellow-green, green, spring green, cyan, azure, blue, violet,
// magenta, rose. So 0 is white, 31 red, 55 pale yellow, 63 yellow, 95 green, 127 cyan, 159 blue,
// 191 magenta and 223 black.
std::array<uint32_t, 256> make_default_palette() {
  std::array<uint32_t, 256> p{};
  for (int range = 0; range < 16; ++range) {
    for (int k = 0; k < 16; ++k) {
      // v climbs 195, 199, ... 255 and h is its half rounded down, so k = 0 of the orange range
      // gives entry 32 = (195, 97, 0) and k = 15 gives entry 47 = (255, 127, 0).
      int v = 195 + 4 * k, h = v / 2;
      uint32_t c = 0;
      switch (range) {
        case 0:
          // The grey ranges fall by 4 per entry: range 0 from 255 to 195, range 13 from 60 to 0,
          // range 14 from 191 to 131 and range 15 from 127 to 67.
          c = rgb(255 - 4 * k, 255 - 4 * k, 255 - 4 * k);
          break;
        case 1:
          c = rgb(v, 0, 0);
          break;
        case 2:
          c = rgb(v, h, 0);
          break;
        case 3:
          c = rgb(v, v, 0);
          break;
        case 4:
          c = rgb(h, v, 0);
          break;
        case 5:
          c = rgb(0, v, 0);
          break;
        case 6:
          c = rgb(0, v, h);
          break;
        case 7:
          c = rgb(0, v, v);
          break;
        case 8:
          c = rgb(0, h, v);
          break;
        case 9:
          c = rgb(0, 0, v);
          break;
        case 10:
          c = rgb(h, 0, v);
          break;
        case 11:
          c = rgb(v, 0, v);
          break;
        case 12:
          c = rgb(v, 0, h);
          break;
        case 13:
          c = rgb(60 - 4 * k, 60 - 4 * k, 60 - 4 * k);
          break;
        case 14:
          c = rgb(191 - 4 * k, 191 - 4 * k, 191 - 4 * k);
          break;
        default:
          c = rgb(127 - 4 * k, 127 - 4 * k, 127 - 4 * k);
          break;
      }
      p[static_cast<size_t>(16 * range + k)] = c;
    }
  }
  return p;
}

const std::array<uint32_t, 256>& default_palette() {
  // Built once, on first use; callers copy it into the graphics state, so palette changes never
  // touch this table.
  static const std::array<uint32_t, 256> p = make_default_palette();
  return p;
}

// Colours of text and of the window clears, picked by number modulo 16: 0 black, 1 to 7 at level
// 191, 8 dark grey, 9 to 14 at full strength and 15 white.
constexpr uint32_t kTextTable[16] = {
    rgb(0, 0, 0),     rgb(191, 0, 0),     rgb(191, 191, 0), rgb(0, 191, 0),     rgb(0, 191, 191), rgb(0, 0, 191),
    rgb(191, 0, 191), rgb(191, 191, 191), rgb(64, 64, 64),  rgb(255, 0, 0),     rgb(255, 255, 0), rgb(0, 255, 0),
    rgb(0, 255, 255), rgb(0, 0, 255),     rgb(255, 0, 255), rgb(255, 255, 255),
};

// C++ % keeps the sign of the dividend, hence the second add: -1 gives -1 + 256 = 255, and 256
// gives 0.
int wrap256(int n) { return ((n % 256) + 256) % 256; }
int clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Pixel coordinates of a user point (not yet rounded).
inline double pixel_x(const Graphics& g, double x) { return x * g.sx + g.ox; }
inline double pixel_y(const Graphics& g, double y) { return y * g.sy + g.oy; }

// True exactly for points that round_pixel puts inside the clip rectangle: clip_x0 - 0.5 rounds to
// clip_x0, while clip_x1 + 0.5 would round one past clip_x1 and is excluded. NaN fails every
// comparison and is left out.
inline bool in_clip(const Graphics& g, double px, double py) {
  return px >= g.clip_x0 - 0.5 && px < g.clip_x1 + 0.5 && py >= g.clip_y0 - 0.5 && py < g.clip_y1 + 0.5;
}

// Halves round up on both sides of zero: 2.5 gives 3, -0.5 gives 0, -1.5 gives -1, so pixel n
// covers n - 0.5 up to just below n + 0.5.
inline int round_pixel(double p) { return static_cast<int>(std::floor(p + 0.5)); }

inline void put_pixel(Graphics& g, int x, int y, uint32_t c) {
  // No bounds check: callers keep x and y inside the clip rectangle, which update_mapping keeps
  // inside the image.
  g.image->pixels[static_cast<size_t>(y) * static_cast<size_t>(g.image->width) + static_cast<size_t>(x)] = c;
}

// set_colour keeps g.colour within 0..255 through wrap256.
inline uint32_t drawing_colour(const Graphics& g) { return g.palette[static_cast<size_t>(g.colour)]; }

// A pixel rectangle, clipped to the area, filled with one colour.
void fill_pixels(Graphics& g, int x0, int y0, int x1, int y1, uint32_t c) {
  // A start one past the end leaves an empty row range, which draw_rectangle arranges for
  // rectangles wholly outside the area.
  x0 = std::max(x0, g.clip_x0);
  y0 = std::max(y0, g.clip_y0);
  x1 = std::min(x1, g.clip_x1);
  y1 = std::min(y1, g.clip_y1);
  for (int y = y0; y <= y1; ++y) {
    uint32_t* row = g.image->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(g.image->width);
    std::fill(row + x0, row + x1 + 1, c);
  }
}

// A line between pixel positions, clipped to the area (Cohen-Sutherland: each cut is computed
// from the slope, so even end points at 1E20 keep the line where it belongs) and stepped with
// Bresenham's integer walk.
void line_pixels(Graphics& g, double ax, double ay, double bx, double by, uint32_t c) {
  if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) return;
  if (g.clip_x1 < g.clip_x0 || g.clip_y1 < g.clip_y0) return;
  // Bounds 0.49 beyond the edge pixels, so every cut point still rounds onto an edge pixel:
  // clip_x0 - 0.49 + 0.5 floors to clip_x0.
  const double xmin = g.clip_x0 - 0.49, xmax = g.clip_x1 + 0.49, ymin = g.clip_y0 - 0.49, ymax = g.clip_y1 + 0.49;
  // Outcode bits: 1 left of xmin, 2 right of xmax, 4 above ymin in pixel rows, 8 below ymax.
  auto code = [&](double x, double y) { return (x < xmin ? 1 : x > xmax ? 2 : 0) | (y < ymin ? 4 : y > ymax ? 8 : 0); };
  int c0 = code(ax, ay), c1 = code(bx, by);
  // Each pass moves the outside end onto one boundary; the cap of 8 passes ends the loop should
  // rounding keep a cut just outside, and the clamps below absorb what is left.
  for (int cut = 0; (c0 | c1) != 0 && cut < 8; ++cut) {
    // Both ends beyond the same edge: no part of the line is in the area.
    if ((c0 & c1) != 0) return;
    const int out = c0 != 0 ? c0 : c1;
    double x = 0.0, y = 0.0;
    // No division by zero here: for a horizontal line, an end beyond a y bound puts the other end
    // beyond the same bound, which the test above already rejected; likewise for x.
    if (out & 8) {
      x = ax + (bx - ax) * ((ymax - ay) / (by - ay));
      y = ymax;
    } else if (out & 4) {
      x = ax + (bx - ax) * ((ymin - ay) / (by - ay));
      y = ymin;
    } else if (out & 2) {
      y = ay + (by - ay) * ((xmax - ax) / (bx - ax));
      x = xmax;
    } else {
      y = ay + (by - ay) * ((xmin - ax) / (bx - ax));
      x = xmin;
    }
    if (out == c0) {
      ax = x;
      ay = y;
      c0 = code(ax, ay);
    } else {
      bx = x;
      by = y;
      c1 = code(bx, by);
    }
  }
  if ((c0 & c1) != 0) return;
  int x0 = round_pixel(std::clamp(ax, xmin, xmax)), y0 = round_pixel(std::clamp(ay, ymin, ymax));
  int x1 = round_pixel(std::clamp(bx, xmin, xmax)), y1 = round_pixel(std::clamp(by, ymin, ymax));
  // Bresenham from (0, 0) to (3, 1): ex 3, ey -1, err 2; the walk stores (0, 0), (1, 0), (2, 1),
  // (3, 1), stepping in y only when 2 * err has fallen to ex or below.
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int ex = std::abs(x1 - x0), ey = -std::abs(y1 - y0), err = ex + ey;
  for (;;) {
    // Keeps every store inside the clip rectangle whatever the rounding of the ends.
    if (x0 >= g.clip_x0 && x0 <= g.clip_x1 && y0 >= g.clip_y0 && y0 <= g.clip_y1) put_pixel(g, x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= ey) {
      err += ey;
      x0 += sx;
    }
    if (e2 <= ex) {
      err += ex;
      y0 += sy;
    }
  }
}

// A filled triangle in pixel positions: every pixel whose centre lies inside it.
void triangle_pixels(Graphics& g, const double (&x)[3], const double (&y)[3], uint32_t c) {
  // The box around the corners, rounded and cut to the clip rectangle; pixel centres sit at whole
  // positions, the ones round_pixel yields.
  int x0 = std::max(g.clip_x0, round_pixel(std::min({x[0], x[1], x[2]})));
  int x1 = std::min(g.clip_x1, round_pixel(std::max({x[0], x[1], x[2]})));
  int y0 = std::max(g.clip_y0, round_pixel(std::min({y[0], y[1], y[2]})));
  int y1 = std::min(g.clip_y1, round_pixel(std::max({y[0], y[1], y[2]})));
  // Twice the signed area of corners i, j and the pixel; its sign tells which side of edge i-j the
  // pixel lies on.
  auto edge = [&](int i, int j, double px, double py) {
    return (x[j] - x[i]) * (py - y[i]) - (y[j] - y[i]) * (px - x[i]);
  };
  for (int py = y0; py <= y1; ++py) {
    for (int px = x0; px <= x1; ++px) {
      double a = edge(0, 1, px, py), b = edge(1, 2, px, py), d = edge(2, 0, px, py);
      // Three equal signs mean inside whichever way round the corners run; a zero counts, so
      // pixels on an edge are drawn.
      if ((a >= 0 && b >= 0 && d >= 0) || (a <= 0 && b <= 0 && d <= 0)) put_pixel(g, px, py, c);
    }
  }
}

void text_at_pixel(double px, double py, std::string_view text) {
  Graphics& g = state().gr;
  // Positions must be finite and within a million pixels before round_pixel casts them to int.
  if (!std::isfinite(px) || !std::isfinite(py) || std::abs(px) > 1e6 || std::abs(py) > 1e6) return;
  // The font size follows the target's height, and both colours come from the text table, not the
  // palette.
  render_text(*g.image, round_pixel(px), round_pixel(py), text, font_pixel_size(g.image->height),
              kTextTable[g.text_foreground], kTextTable[g.text_background]);
}

// Window units to pixels: 10000 spans the image, so x 2500 on a 1000-pixel-wide image is pixel
// 250, whatever the area and units.
double text_px(double x) { return x * state().gr.image->width / 10000.0; }
double text_py(double y) { return y * state().gr.image->height / 10000.0; }

}  // namespace

// Brings the pixel mapping in line with the target, the area and the units.
void update_mapping(State& s) {
  Graphics& g = s.gr;
  Image* im = nullptr;
  // The target is looked up anew on each call, so a window or bitmap that no longer exists is
  // noticed here.
  if (g.bitmap_target) {
    auto it = s.bitmaps.find(g.target);
    if (it != s.bitmaps.end()) im = &it->second;
  } else {
    auto it = s.windows.find(g.target);
    if (it != s.windows.end()) im = &it->second.image;
  }
  if (!im) {  // the target went away: back to the main window
    g.bitmap_target = false;
    g.target = 0;
    im = &s.windows[0].image;
  }
  g.image = im;
  const double w = im->width, h = im->height;
  // Area corners may come in either order.
  const double fx0 = std::min(g.area[0], g.area[2]), fx1 = std::max(g.area[0], g.area[2]);
  const double fy0 = std::min(g.area[1], g.area[3]), fy1 = std::max(g.area[1], g.area[3]);
  // Area edges to the nearest pixel boundary; fractions come as 4-byte reals, so an edge that
  // should fall on a half pixel (0.1 of 715 rows) may miss it by a hair: halves round up.
  auto edge = [](double v) { return static_cast<int>(std::floor(v + 0.5 + 1e-3)); };
  g.clip_x0 = std::max(0, edge(fx0 * w));
  // The edge is exclusive before the - 1: an area across the full width of 1000 pixels clips to
  // columns 0 to 999.
  g.clip_x1 = std::min(im->width, edge(fx1 * w)) - 1;
  // The area's y counts up from the bottom, pixel rows down from the top. With 715 rows and an
  // area from 0.1 to 1, fy0 is the float nearest 0.1, so (1 - fy0) * 715 is a hair under 643.5;
  // edge still gives 644 and clip_y1 is 643.
  g.clip_y0 = std::max(0, edge((1.0 - fy1) * h));
  g.clip_y1 = std::min(im->height, edge((1.0 - fy0) * h)) - 1;
  const double du = static_cast<double>(g.units[2]) - g.units[0];
  const double dv = static_cast<double>(g.units[3]) - g.units[1];
  // Units map onto the centres of the first and last clip pixels: units 0 to 10 over columns 0 to
  // 999 give sx 99.9, so x 10 lands on 999. Equal units give a scale of 0 and every point lands on
  // the first clip column; reversed units mirror the drawing.
  g.sx = du != 0.0 ? (g.clip_x1 - g.clip_x0) / du : 0.0;
  g.ox = g.clip_x0 - g.units[0] * g.sx;
  // Negative because rows grow downwards: units[1] lands on the bottom clip row, units[3] on the
  // top one.
  g.sy = dv != 0.0 ? -(g.clip_y1 - g.clip_y0) / dv : 0.0;
  g.oy = g.clip_y1 - g.units[1] * g.sy;
}

void reset_graphics(State& s) {
  // Default-constructs the whole graphics state, then runs update_mapping so g.image points at an
  // image before any drawing.
  s.gr = Graphics{};
  s.gr.palette = default_palette();
  update_mapping(s);
}

}  // namespace detail

using namespace detail;

void select_window(int handle) {
  State& s = state();
  trace_draw(kSelectWindow, handle);
  if (!on_screen()) return;
  // An unknown handle goes to fail with its number; area and units stay and are applied to the new
  // image by update_mapping.
  if (!s.windows.count(handle)) fail("Kit: select_window: there is no window " + std::to_string(handle));
  s.gr.bitmap_target = false;
  s.gr.target = handle;
  update_mapping(s);
}

void select_bitmap(int handle) {
  State& s = state();
  trace_draw(kSelectBitmap, handle);
  if (!on_screen()) return;
  if (!s.bitmaps.count(handle)) fail("Kit: select_bitmap: there is no bitmap " + std::to_string(handle));
  s.gr.bitmap_target = true;
  s.gr.target = handle;
  update_mapping(s);
}

void set_area(float x1, float y1, float x2, float y2) {
  State& s = state();
  trace_draw(kSetArea, x1, y1, x2, y2);
  if (!on_screen()) return;
  const float a[4] = {x1, y1, x2, y2};
  // Fractions are clamped into 0..1 and a non-finite one becomes 0.
  for (int i = 0; i < 4; ++i) s.gr.area[i] = std::isfinite(a[i]) ? std::clamp(a[i], 0.0f, 1.0f) : 0.0f;
  update_mapping(s);
}

void set_units(float left, float bottom, float right, float top) {
  State& s = state();
  trace_draw(kSetUnits, left, bottom, right, top);
  if (!on_screen()) return;
  const float u[4] = {left, bottom, right, top};
  // Finite units are kept as given, reversed ones included; non-finite ones become 0.
  for (int i = 0; i < 4; ++i) s.gr.units[i] = std::isfinite(u[i]) ? u[i] : 0.0f;
  update_mapping(s);
}

void set_colour(int entry) {
  State& s = state();
  trace_draw(kSetColour, entry);
  // Stored in console mode too, and wrapped: -1 selects entry 255.
  s.gr.colour = wrap256(entry);
}

void set_palette_entry(int entry, int red, int green, int blue) {
  State& s = state();
  trace_draw(kSetPaletteEntry, entry, red, green, blue);
  // Components are clamped, so (300, -5, 128) stores (255, 0, 128); the entry wraps as in
  // set_colour.
  s.gr.palette[static_cast<size_t>(wrap256(entry))] = rgb(clamp255(red), clamp255(green), clamp255(blue));
}

void restore_default_palette() {
  trace_draw(kRestoreDefaultPalette);
  state().gr.palette = default_palette();
}

uint32_t palette_colour(int entry) { return state().gr.palette[static_cast<size_t>(wrap256(entry))]; }

void set_fill_style(int style) {
  trace_draw(kSetFillStyle, style);
  // Any number is kept; only kSolid is tested, every other value draws outlines.
  state().gr.fill_style = style;
}

void draw_rectangle(float x1, float y1, float x2, float y2) {
  trace_draw(kDrawRectangle, x1, y1, x2, y2);
  if (!on_screen()) return;
  Graphics& g = state().gr;
  const uint32_t c = drawing_colour(g);
  double ax = pixel_x(g, x1), bx = pixel_x(g, x2), ay = pixel_y(g, y1), by = pixel_y(g, y2);
  if (!std::isfinite(ax) || !std::isfinite(bx) || !std::isfinite(ay) || !std::isfinite(by)) return;
  if (g.fill_style == kSolid) {
    // Ends are clamped one pixel beyond the clip edges before rounding, which keeps the int casts
    // in range and turns a rectangle wholly outside into an empty range: with columns 0 to 999,
    // both ends at 5000 give 1000, and fill_pixels gets limits 1000 and 999.
    auto lim = [](double v, int lo, int hi) { return std::clamp(v, lo - 1.0, hi + 1.0); };
    int px0 = round_pixel(lim(std::min(ax, bx), g.clip_x0, g.clip_x1));
    int px1 = round_pixel(lim(std::max(ax, bx), g.clip_x0, g.clip_x1));
    int py0 = round_pixel(lim(std::min(ay, by), g.clip_y0, g.clip_y1));
    int py1 = round_pixel(lim(std::max(ay, by), g.clip_y0, g.clip_y1));
    fill_pixels(g, px0, py0, px1, py1, c);
  } else {
    // Outline: four clipped lines, so each corner pixel is stored twice.
    line_pixels(g, ax, ay, bx, ay, c);
    line_pixels(g, bx, ay, bx, by, c);
    line_pixels(g, bx, by, ax, by, c);
    line_pixels(g, ax, by, ax, ay, c);
  }
}

void move_to(float x, float y) {
  State& s = state();
  trace_draw(kMoveTo, x, y);
  // The pen keeps user coordinates, so line_to maps it with the units in force when it draws.
  s.gr.pen_x = x;
  s.gr.pen_y = y;
}

void line_to(float x, float y) {
  State& s = state();
  trace_draw(kLineTo, x, y);
  Graphics& g = s.gr;
  if (on_screen())
    line_pixels(g, pixel_x(g, g.pen_x), pixel_y(g, g.pen_y), pixel_x(g, x), pixel_y(g, y), drawing_colour(g));
  // The pen moves on in console mode too, keeping later line_to calls in step.
  g.pen_x = x;
  g.pen_y = y;
}

void draw_line(float x1, float y1, float x2, float y2) {
  State& s = state();
  trace_draw(kDrawLine, x1, y1, x2, y2);
  if (!on_screen()) return;
  Graphics& g = s.gr;
  line_pixels(g, pixel_x(g, x1), pixel_y(g, y1), pixel_x(g, x2), pixel_y(g, y2), drawing_colour(g));
}

// The cell raster of the flowfield display draws 480 x 480 of these in a row: no allocation,
// one multiply-add per coordinate and one store.
void draw_point(float x, float y) {
  State& s = state();
  trace_draw(kDrawPoint, x, y);
  if (!on_screen()) return;
  Graphics& g = s.gr;
  const double px = pixel_x(g, x), py = pixel_y(g, y);
  // The test comes before rounding; NaN or infinite positions fail it and draw nothing.
  if (in_clip(g, px, py)) put_pixel(g, round_pixel(px), round_pixel(py), drawing_colour(g));
}

void set_marker_size(float size) {
  trace_draw(kSetMarkerSize, size);
  // Non-finite, zero and negative sizes fall back to 1.
  state().gr.marker_size = std::isfinite(size) && size > 0.0f ? size : 1.0f;
}

void draw_marker(float x, float y, int marker) {
  trace_draw(kDrawMarker, x, y, marker);
  if (!on_screen()) return;
  Graphics& g = state().gr;
  const double px = pixel_x(g, x), py = pixel_y(g, y);
  if (!std::isfinite(px) || !std::isfinite(py) || std::abs(px) > 1e6 || std::abs(py) > 1e6) return;
  const uint32_t c = drawing_colour(g);
  // The radius is 1 % of the image height per unit of size, at least half a pixel: 715 rows and
  // size 1 give 7.15, rounded to 7 for the disc loop.
  const double r = std::max(0.5, 0.01 * g.image->height * g.marker_size);
  const int cx = round_pixel(px), cy = round_pixel(py), ir = round_pixel(r);
  // Marker 2 is a plus, 14 a filled disc, any other number a square outline of side 2r.
  if (marker == 2) {
    line_pixels(g, px - r, py, px + r, py, c);
    line_pixels(g, px, py - r, px, py + r, c);
  } else if (marker == 14) {
    for (int dy = -ir; dy <= ir; ++dy)
      for (int dx = -ir; dx <= ir; ++dx)
        if (dx * dx + dy * dy <= r * r + 0.25) {
          int qx = cx + dx, qy = cy + dy;
          if (qx >= g.clip_x0 && qx <= g.clip_x1 && qy >= g.clip_y0 && qy <= g.clip_y1) put_pixel(g, qx, qy, c);
        }
  } else {
    line_pixels(g, px - r, py - r, px + r, py - r, c);
    line_pixels(g, px + r, py - r, px + r, py + r, c);
    line_pixels(g, px + r, py + r, px - r, py + r, c);
    line_pixels(g, px - r, py + r, px - r, py - r, c);
  }
}

void draw_arrow(float x1, float y1, float x2, float y2, int style) {
  trace_draw(kDrawArrow, x1, y1, x2, y2, style);
  if (!on_screen()) return;
  Graphics& g = state().gr;
  const uint32_t c = drawing_colour(g);
  const double ax = pixel_x(g, x1), ay = pixel_y(g, y1), bx = pixel_x(g, x2), by = pixel_y(g, y2);
  // The shaft is drawn before the length test, so a short arrow still gets its line.
  line_pixels(g, ax, ay, bx, by, c);
  const double len = std::hypot(bx - ax, by - ay);
  // No head below one pixel, for a NaN length, or beyond a million pixels.
  if (!(len >= 1.0) || len > 1e6) return;
  // The head: a third of the arrow, at most 12 pixels long, half as wide as it is long.
  const double head = std::min(len / 3.0, 12.0), ux = (bx - ax) / len, uy = (by - ay) / len;
  // For a 30-pixel shaft along x the head is 10 long: the tip plus two base corners 10 pixels back
  // and 5 to either side.
  const double hx = bx - ux * head, hy = by - uy * head, wx = -uy * head * 0.5, wy = ux * head * 0.5;
  const double tx[3] = {bx, hx + wx, hx - wx}, ty[3] = {by, hy + wy, hy - wy};
  if (g.fill_style == kSolid) {
    triangle_pixels(g, tx, ty, c);
  } else {
    for (int i = 0; i < 3; ++i) line_pixels(g, tx[i], ty[i], tx[(i + 1) % 3], ty[(i + 1) % 3], c);
  }
}

void clear_window() {
  trace_draw(kClearWindow);
  if (!on_screen()) return;
  Graphics& g = state().gr;
  // The whole image, ignoring the area, in the text background colour rather than the drawing
  // colour.
  std::fill(g.image->pixels.begin(), g.image->pixels.end(), kTextTable[g.text_background]);
}

void clear_window_rect(float x1, float y1, float x2, float y2) {
  trace_draw(kClearWindowRect, x1, y1, x2, y2);
  if (!on_screen()) return;
  Graphics& g = state().gr;
  Image& im = *g.image;
  // Window units clamped one pixel past the image before the int cast, then floored rather than
  // rounded: on 1000 columns, 0 to 5000 clears columns 0 to 500 inclusive.
  auto px = [&](double v) { return static_cast<int>(std::floor(std::clamp(text_px(v), -1.0, im.width + 1.0))); };
  auto py = [&](double v) { return static_cast<int>(std::floor(std::clamp(text_py(v), -1.0, im.height + 1.0))); };
  int x0 = std::max(0, std::min(px(x1), px(x2))), xe = std::min(im.width - 1, std::max(px(x1), px(x2)));
  int y0 = std::max(0, std::min(py(y1), py(y2))), ye = std::min(im.height - 1, std::max(py(y1), py(y2)));
  for (int y = y0; y <= ye; ++y)
    std::fill(im.pixels.begin() + static_cast<ptrdiff_t>(y) * im.width + x0,
              im.pixels.begin() + static_cast<ptrdiff_t>(y) * im.width + xe + 1, kTextTable[g.text_background]);
}

void clear_area() {
  trace_draw(kClearArea);
  if (!on_screen()) return;
  Graphics& g = state().gr;
  // Only the clip rectangle, and in the current palette colour, unlike clear_window.
  fill_pixels(g, g.clip_x0, g.clip_y0, g.clip_x1, g.clip_y1, drawing_colour(g));
}

void set_text_colours(int foreground, int background) {
  trace_draw(kSetTextColours, foreground, background);
  Graphics& g = state().gr;
  // Wrapped to 0..15 as the text table needs: -1 gives 15.
  g.text_foreground = ((foreground % 16) + 16) % 16;
  g.text_background = ((background % 16) + 16) % 16;
}

uint32_t text_table_colour(int number) { return kTextTable[((number % 16) + 16) % 16]; }

void draw_text(float x, float y, std::string_view text) {
  trace_draw(kDrawText, x, y, text);
  if (on_screen()) text_at_pixel(text_px(x), text_py(y), text);
}

void draw_text_world(float x, float y, std::string_view text) {
  trace_draw(kDrawTextWorld, x, y, text);
  if (!on_screen()) return;
  Graphics& g = state().gr;
  text_at_pixel(pixel_x(g, x), pixel_y(g, y), text);
}

void draw_integer(float x, float y, int value, int width) {
  // Formatted before the trace, so the transcript holds the text in console mode as well.
  std::string t = format_iw(value, width);
  trace_draw(kDrawInteger, x, y, value, width, t);
  if (on_screen()) text_at_pixel(text_px(x), text_py(y), t);
}

void draw_integer_world(float x, float y, int value, int width) {
  std::string t = format_iw(value, width);
  trace_draw(kDrawIntegerWorld, x, y, value, width, t);
  if (!on_screen()) return;
  Graphics& g = state().gr;
  text_at_pixel(pixel_x(g, x), pixel_y(g, y), t);
}

void draw_real(float x, float y, float value, std::string_view edit_format) {
  std::string t = format_edit(value, edit_format);
  trace_draw(kDrawReal, x, y, value, edit_format, t);
  if (on_screen()) text_at_pixel(text_px(x), text_py(y), t);
}

void draw_real_world(float x, float y, float value, std::string_view edit_format) {
  std::string t = format_edit(value, edit_format);
  trace_draw(kDrawRealWorld, x, y, value, edit_format, t);
  if (!on_screen()) return;
  Graphics& g = state().gr;
  text_at_pixel(pixel_x(g, x), pixel_y(g, y), t);
}

float text_width(std::string_view text) {
  State& s = state();
  if (!on_screen()) return traced_draw(0.0f, kTextWidth, text);
  Image& im = *s.gr.image;
  // Measured in pixels at this image's font size and turned back into window units: 120 pixels on
  // a 1000-wide image is 1200.
  float w = static_cast<float>(text_width_pixels(text, font_pixel_size(im.height)) * 10000.0 / im.width);
  return traced_draw(w, kTextWidth, text);
}

namespace {

// The file name of an image: trailing blanks are dropped.
std::string image_file_name(std::string_view file) {
  std::string name(file);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

}  // namespace

bool save_image(std::string_view file) {
  State& s = state();
  const std::string name = image_file_name(file);
  if (!on_screen()) return traced(false, "save_image", name);
  Graphics& g = s.gr;
  // Cleared so that errno afterwards tells about this write only.
  errno = 0;
  // An empty clip rectangle writes nothing and reports failure; otherwise only the clip rectangle
  // of the image goes to the file.
  bool ok = g.clip_x1 >= g.clip_x0 && g.clip_y1 >= g.clip_y0 &&
            write_bmp(name, *g.image, g.clip_x0, g.clip_y0, g.clip_x1 - g.clip_x0 + 1, g.clip_y1 - g.clip_y0 + 1);
  // The system's error number of a failed write outlives the transcript line.
  const int error = errno;
  ok = traced(ok, "save_image", name);
  errno = error;
  return ok;
}

void save_image_or_stop(std::string_view file) {
  const bool saved = save_image(file);
  // Taken at once, before building the name and the diagnostic line can change errno; save_image
  // left it as the write set it.
  const int error = errno;
  // In console mode nothing was written, and that is not treated as an error.
  if (saved || !on_screen()) return;
  const std::string name = image_file_name(file);
  diag("IMAGE FILE ", name, " COULD NOT BE WRITTEN", failure_reason(error));
  stop_program(StopKind::error, "image file " + name + " could not be written");
}

}  // namespace kit
