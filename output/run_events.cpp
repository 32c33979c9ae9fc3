#include "output/run_events.hpp"

#include <algorithm>

#include "common/stop.hpp"
#include "data/case_records.hpp"
#include "geometry/geometry.hpp"
#include "kit/events.hpp"
#include "output/display/display_dialogs.hpp"
#include "output/display/flowfield_display.hpp"
#include "output/display/force_display.hpp"
#include "output/display/history_display.hpp"
#include "output/display/point_values.hpp"
#include "output/display/surface_plot.hpp"
#include "output/display_state.hpp"

namespace {

constexpr int32_t kRightButton = 3;

void redraw_displays() {
  if (SURFACE_DATA.NUM_SURFACES > 0) {
    SHOW_FORCES();
    PLOT_SURFACE_PROPERTY();
  }
  PLOT_MOLECULE_HISTORY();
  PLOT_FLOWFIELD();
}

// A click at window units (X, Y): the flow area spans X 5000..10000 and Y 4000..9000 (Y from the
// top). A point of the mirrored lower half of the full display counts as its mirror image in the
// flow; on the lower-half display the drawn y runs down from Y_MAX.
void click_in_display(const kit::EventRecord& record) {
  DisplayState& ds = DISPLAY_STATE;
  const DataSet& d = DATA_SET;
  const Geometry& g = GEOMETRY;
  const float px = static_cast<float>(record[5]), py = static_cast<float>(record[6]);
  const float x = (px - 5000.0f) * (ds.PREVIEW_X_RIGHT - ds.PREVIEW_X_LEFT) / 5000.0f + ds.PREVIEW_X_LEFT;
  const float yr = (9000.0f - py) * (ds.PREVIEW_Y_TOP - ds.PREVIEW_Y_BOTTOM) / 5000.0f + ds.PREVIEW_Y_BOTTOM;
  float y = yr;
  int32_t half = 1;
  if (ds.FLOW_HALF_SHOWN == 3 && yr < 0.0f) y = -yr, half = 3;
  if (ds.FLOW_HALF_SHOWN == 2) y = d.Y_MAX - yr, half = 2;
  if (x < d.X_MIN || x > d.X_MAX || y < d.Y_MIN || y > d.Y_MAX) return;

  if (record[1] == kRightButton) {
    if (ds.STREAMLINE_COUNT >= DisplayState::STREAMLINE_CAPACITY) return;
    ds.STREAMLINE_X[static_cast<size_t>(ds.STREAMLINE_COUNT)] = x;
    ds.STREAMLINE_Y[static_cast<size_t>(ds.STREAMLINE_COUNT)] = y;
    ++ds.STREAMLINE_COUNT;
    // Below an axis or a plane of symmetry the drawn point is not the stored one: the next
    // flowfield drawing shows the line in its place.
    if (!(yr <= 0.0f && d.SIDE_CODE(3) != 3)) DRAW_STREAMLINE(x, y);
    return;
  }
  const int32_t column = std::min(static_cast<int32_t>((x - d.X_MIN) / g.ELEMENT_WIDTH + 1.0f), g.NUM_ELEMENT_COLUMNS);
  const int32_t row = std::min(static_cast<int32_t>((y - d.Y_MIN) / g.ELEMENT_HEIGHT + 1.0f), g.NUM_ELEMENT_ROWS);
  ds.POINT_ELEMENT_COLUMN = ds.POINT_ELEMENT_COLUMN_PREV = column;
  ds.POINT_ELEMENT_ROW = ds.POINT_ELEMENT_ROW_PREV = row;
  SHOW_POINT_VALUES(x, y, half);
}

}  // namespace

void POLL_RUN_EVENTS() {
  DisplayState& ds = DISPLAY_STATE;
  ds.EVENT_TYPE = kit::look_message(ds.EVENT_RECORD);
  if (ds.EVENT_TYPE == kit::kCloseRequest) stop_program(StopKind::user, "close request during the run");
  if (ds.EVENT_TYPE == kit::kRedraw) redraw_displays();
  if (ds.EVENT_TYPE == kit::kMouseButtonDown) click_in_display(ds.EVENT_RECORD);
  DISPLAY_DIALOG_EVENTS();
}
