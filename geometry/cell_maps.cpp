// Maps of the cell networks.
//
// The map is drawn in a 1020 x 715 bitmap over the flow rectangle with a margin of 5 % of its
// longer extent (weighed against the map's aspect 1.2725) and shown in a child window of the
// same size. Cell colours are palette entries 16 to 205, one random draw per cell; an element
// outside the flow is painted in entry 0. The console program has no maps: there the routines
// return at once, without drawing a random number.
#include "geometry/cell_maps.hpp"

#include <string_view>

#include "common/array.hpp"
#include "common/memory.hpp"
#include "common/random.hpp"
#include "common/stop.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"
#include "kit/dialogs.hpp"
#include "kit/events.hpp"
#include "kit/graphics.hpp"
#include "kit/windows.hpp"
#include "output/display_state.hpp"
#include "resources/dialog_names.hpp"

namespace {

constexpr int kMapWidth = 1020;
constexpr int kMapHeight = 715;
constexpr float kMapAspect = 1.2725f;
constexpr int kNoticeDialog = 198;
constexpr int kStopBox = dlg::round_off_notice::stop;

struct MapNetwork {
  int32_t cells;               // NCELLS or NCCELLS
  int32_t capacity;            // SAMPLING_CELL_CAPACITY or COLLISION_CELL_CAPACITY
  const Array4<int32_t>& map;  // NCFEL or NCCFEL
  std::string_view caption;
};

// A colour number 16 .. 205 per cell, one random draw each, the first for cell 1.
void draw_cell_colours(const MapNetwork& net, Array1<int32_t>& icol) {
  allocate_or_stop(icol, "PROGRAM COULD NOT ALLOCATE ICOL", net.capacity);
  for (int32_t n = 1; n <= net.cells; ++n) icol(n) = 16 + static_cast<int32_t>(190.0f * RF());
}

// The world units of the map: the flow rectangle with a margin of 5 % of the extent that fills
// the bitmap, the other direction widened by E (which mixes the two extents, so the scales of x
// and y are not equal).
void set_map_units() {
  const DataSet& d = DATA_SET;
  const float w = d.X_MAX - d.X_MIN, h = d.Y_MAX - d.Y_MIN;
  if (w > kMapAspect * h) {
    const float e = 0.5f * (w - kMapAspect * h) + 0.05f * w;
    kit::set_units(d.X_MIN - 0.05f * w, d.Y_MIN - e, d.X_MAX + 0.05f * w, d.Y_MAX + e);
  } else {
    const float e = 0.5f * (kMapAspect * h - w) + 0.05f * h;
    kit::set_units(d.X_MIN - e, d.Y_MIN - 0.05f * h, d.X_MAX + e, d.Y_MAX + 0.05f * h);
  }
}

// Every element as a filled rectangle in its cell's colour, division columns outermost and
// element rows innermost.
void paint_elements(const MapNetwork& net, const Array1<int32_t>& icol) {
  const Geometry& g = GEOMETRY;
  const DataSet& d = DATA_SET;
  const float ew = g.ELEMENT_WIDTH, eh = g.ELEMENT_HEIGHT;
  for (int32_t c = 1; c <= g.NUM_X_DIVISIONS; ++c)
    for (int32_t r = 1; r <= g.NUM_Y_DIVISIONS; ++r)
      for (int32_t e = 1; e <= g.ELEMENTS_PER_DIVISION_X; ++e) {
        const float x0 = d.X_MIN + static_cast<float>(c - 1) * g.DIVISION_WIDTH + static_cast<float>(e - 1) * ew;
        for (int32_t f = 1; f <= g.ELEMENTS_PER_DIVISION_Y; ++f) {
          const float y0 = d.Y_MIN + static_cast<float>(r - 1) * g.DIVISION_HEIGHT + static_cast<float>(f - 1) * eh;
          const int32_t n = net.map(r, c, f, e);
          kit::set_colour(n < 1 ? 0 : icol(n));
          kit::set_fill_style(kit::kSolid);
          kit::draw_rectangle(x0, y0, x0 + ew, y0 + eh);
        }
      }
}

// The round-off notice over the sampling map of a new run; STOP ends the program as the user's
// own choice, leaving the map, the bitmap and the notice as they are.
void show_round_off_notice() {
  kit::dialog_load(kNoticeDialog);
  kit::dialog_select(kNoticeDialog);
  kit::dialog_put_check(kStopBox, 0);
  kit::dialog_show_modal(0, 0, 0);
  if (kit::dialog_get_check(kStopBox) == 1) stop_program(StopKind::user, "STOP chosen on the round-off notice");
  kit::dialog_unload();
}

// Window messages are taken and dropped until a close request, from whichever window it comes.
void wait_for_close() {
  DisplayState& ds = DISPLAY_STATE;
  do {
    ds.EVENT_TYPE = kit::wait_message(ds.EVENT_RECORD);
  } while (ds.EVENT_TYPE != kit::kCloseRequest);
}

// Map, optional notice, wait for the close.
void show_map(const MapNetwork& net, Array1<int32_t>& icol, bool notice) {
  draw_cell_colours(net, icol);
  const int bitmap = kit::create_bitmap(kMapWidth, kMapHeight);
  kit::select_bitmap(bitmap);
  kit::set_area(0.0f, 0.0f, 1.0f, 1.0f);
  set_map_units();
  paint_elements(net, icol);
  const int window = kit::open_child_window(2, 2, kMapWidth, kMapHeight, 1, net.caption);
  kit::select_window(window);
  kit::view_bitmap(bitmap);
  if (notice) show_round_off_notice();
  wait_for_close();
  kit::destroy_bitmap(bitmap);
  kit::close_child_window(window);
}

// The element image of the collision cells, one pixel per element: pixel (j, k) is element
// column j from the left and element row k from the bottom of the whole grid.
void save_element_image(const MapNetwork& net, const Array1<int32_t>& icol) {
  const Geometry& g = GEOMETRY;
  const int32_t columns = g.NUM_ELEMENT_COLUMNS, rows = g.NUM_ELEMENT_ROWS;
  const int32_t epdx = g.ELEMENTS_PER_DIVISION_X, epdy = g.ELEMENTS_PER_DIVISION_Y;
  Array2<int32_t> image;
  allocate_or_stop(image, "PROGRAM COULD NOT ALLOCATE ICOL", columns, rows);
  const int bitmap = kit::create_bitmap(columns, rows);
  kit::select_bitmap(bitmap);
  kit::set_units(1.0f, 1.0f, static_cast<float>(columns), static_cast<float>(rows));
  for (int32_t j = 1; j <= columns; ++j) {
    const int32_t c = static_cast<int32_t>((static_cast<float>(j) - 0.5f) / static_cast<float>(epdx) + 1.0f);
    const int32_t e = j - (c - 1) * epdx;
    for (int32_t k = 1; k <= rows; ++k) {
      const int32_t r = static_cast<int32_t>((static_cast<float>(k) - 0.5f) / static_cast<float>(epdy) + 1.0f);
      const int32_t f = k - (r - 1) * epdy;
      const int32_t n = net.map(r, c, f, e);
      image(j, k) = n > 0 ? icol(n) : 0;
      kit::set_colour(image(j, k));
      kit::draw_point(static_cast<float>(j), static_cast<float>(k));
    }
  }
  kit::save_image_or_stop("DECELLS.BMP");
  kit::destroy_bitmap(bitmap);
}

}  // namespace

void SHOW_SAMPLING_CELLS(int32_t mode) {
  if (RUN_STATE.console_program()) return;
  const Cells& c = CELLS;
  Array1<int32_t> icol;
  show_map({c.NCELLS, c.SAMPLING_CELL_CAPACITY, c.NCFEL, "Sampling Cells - Close Window to Continue"}, icol, mode == 0);
}

void SHOW_COLLISION_CELLS() {
  if (RUN_STATE.console_program()) return;
  const Cells& c = CELLS;
  const MapNetwork net{c.NCCELLS, c.COLLISION_CELL_CAPACITY, c.NCCFEL, "Collision Cells - Close Window to Continue"};
  Array1<int32_t> icol;
  show_map(net, icol, false);
  save_element_image(net, icol);
}
