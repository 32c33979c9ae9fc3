/*
 * Probes the flowfield display at a point. Both public functions call select_flow_area first, find
 * the sampling cell with sampling_cell_at, and drop cells whose sample_size fails well_sampled.
 * DRAW_STREAMLINE turns the start velocity into a direction code 1..4 and traces forward, then
 * traces backward only if the forward trace returned true; it stores the code in
 * STREAMLINE_DIRECTION. SHOW_POINT_VALUES places a marker, converts the position to the dialog's
 * units and writes each kPointFields entry through cell_property_in_units.
 */
#include "output/display/point_values.hpp"

#include <cmath>

#include "core/samples.hpp"
#include "data/case_records.hpp"
#include "data/gas_species.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"
#include "kit/dialogs.hpp"
#include "kit/graphics.hpp"
#include "kit/session.hpp"
#include "output/display/control_dialogs.hpp"
#include "output/display/flowfield_display.hpp"
#include "output/display_state.hpp"
#include "resources/dialog_names.hpp"

namespace {

// This cap applies to each direction separately, and each segment is two sub-steps.
constexpr int32_t kMaxSegments = 1000;

// A sampling cell with a sample large enough to show: more than twice the number of samples or
// more than 40 molecules.
bool well_sampled(int32_t n) { return n > 2 * SAMPLES.SAMPLE_COUNT || n > 40; }

// The sample size of sampling cell s, 0 for a point in no cell.
int32_t sample_size(int32_t s) {
  const Array2<float>& p = SAMPLES.CELL_PROPS;
  // Guards both an empty CELL_PROPS and a cell index outside 1..upper(2). Element 0 of a cell's
  // column is its sample size.
  if (s < 1 || p.size() == 0 || s > p.upper(2)) return 0;
  return static_cast<int32_t>(p(0, s));
}

// The trace in one direction (sign +1 forward, -1 backward). False when the whole streamline
// ends (a stagnation region), true when only this direction has ended.
bool trace(float x, float y, float u0, float v0, int32_t dir, float sign, bool lower_half) {
  const DataSet& d = DATA_SET;
  const Geometry& g = GEOMETRY;
  const Array2<float>& props = SAMPLES.CELL_PROPS;
  const float x_min = d.X_MIN, x_max = d.X_MAX, y_min = d.Y_MIN, y_max = d.Y_MAX;
  // A negative sign flips both step lengths, so the backward trace moves against the velocity.
  const float dw = sign * g.DIVISION_WIDTH, dh = sign * g.DIVISION_HEIGHT;
  const int32_t twice_samples = 2 * SAMPLES.SAMPLE_COUNT;
  auto drawn_y = [&](float yy) { return lower_half ? y_max - yy : yy; };
  kit::move_to(x, drawn_y(y));
  // pu and pv hold the velocity at the start of the current segment, and lu and lv the velocity of
  // the last cell reached.
  float cx = x, cy = y, pu = u0, pv = v0, lu = u0, lv = v0;
  for (int32_t t = 1; t <= kMaxSegments; ++t) {
    for (int32_t sub = 0; sub < 2; ++sub) {
      // Each step follows the mean of the segment's start velocity and the latest cell velocity.
      // Only lu and lv change between the two sub-steps.
      const float ub = 0.5f * (pu + lu), vb = 0.5f * (pv + lv);
      float nx, ny;
      // The step is one division along the larger component, and the other coordinate moves in
      // proportion. For ub = 2, vb = 1 and dw = 0.1 forward, the point moves by (0.1, 0.05).
      if (std::fabs(ub) < std::fabs(vb)) {
        const float step = vb > 0.0f ? dh : -dh;
        ny = cy + step;
        nx = cx + ub * step / vb;
      } else if (std::fabs(ub) > std::fabs(vb)) {
        const float step = ub > 0.0f ? dw : -dw;
        nx = cx + step;
        ny = cy + vb * step / ub;
      } else {
        return true;  // no dominant component: no way on in this direction
      }
      if (ny > y_max || ny < y_min || nx < x_min || nx > x_max) return true;
      const int32_t s = sampling_cell_at(nx, ny).cell;
      if (s < 1 || s > props.upper(2)) return true;
      const int32_t n = static_cast<int32_t>(props(CP_SAMPLED, s));
      // A cell with n ≤ 2·SAMPLE_COUNT and n ≤ 40 always stops the whole line. A cell with n > 40
      // but n ≤ 2·SAMPLE_COUNT stops it only at Mach 0.05 or less.
      if (n <= twice_samples && (n <= 40 || props(CP_MACH, s) <= 0.05f)) return false;
      lu = props(CP_U, s);
      lv = props(CP_V, s);
      // No turning back behind the start point along the dominant direction.
      const float ahead = dir == 1 ? nx - x : dir == 2 ? x - nx : dir == 3 ? ny - y : dir == 4 ? y - ny : 1.0f;
      // The sign reverses the test for the backward trace. With dir 1, the forward trace needs nx
      // > x and the backward trace needs nx < x. Direction 0 skips the test.
      if (sign * ahead <= 0.0f && dir != 0) return true;
      cx = nx;
      cy = ny;
    }
    // After both sub-steps, the latest velocity becomes the next segment's start velocity. Only
    // the end point of the pair is drawn.
    pu = lu;
    pv = lv;
    kit::line_to(cx, drawn_y(cy));
  }
  return true;
}

// The point-value fields and the CELL_PROPS element each shows, in the units of its dialog.
struct PointField {
  // field is the dialog field id, and element is the CELL_PROPS row whose value goes into it.
  int32_t field, element;
};
// This is the order in which the fields are written. The vibrational temperature entry is skipped
// when no species has a vibrational mode.
constexpr PointField kPointFields[] = {
    {dlg::point_values::u, CP_U},
    {dlg::point_values::v, CP_V},
    {dlg::point_values::w, CP_W},
    {dlg::point_values::speed, CP_SPEED},
    {dlg::point_values::angle, CP_ANGLE},
    {dlg::point_values::mols_per_cell, CP_MOLS_PER_SAMPLE},
    {dlg::point_values::mach, CP_MACH},
    {dlg::point_values::pressure, CP_PRESSURE},
    {dlg::point_values::number_density, CP_NUMBER_DENSITY},
    {dlg::point_values::density, CP_DENSITY},
    {dlg::point_values::trans_temp, CP_TRANS_TEMP},
    {dlg::point_values::rot_temp, CP_ROT_TEMP},
    {dlg::point_values::vib_temp, CP_VIB_TEMP},
    {dlg::point_values::temperature, CP_TEMP},
    {dlg::point_values::temp_x, CP_TEMP_X},
    {dlg::point_values::temp_y, CP_TEMP_Y},
    {dlg::point_values::temp_z, CP_TEMP_Z},
    {dlg::point_values::noneq, CP_NONEQ},
    {dlg::point_values::mcs_mfp, CP_MCS_MFP},
    {dlg::point_values::mfp, CP_MFP},
    {dlg::point_values::collision_time, CP_COLL_TIME},
};

}  // namespace

void select_flow_area() {
  DisplayState& ds = DISPLAY_STATE;
  // Other plotters set PLOT_AREA_STATE to 0 when they draw over the window, so the flowfield is
  // redrawn before probes draw on it.
  if (ds.PLOT_AREA_STATE == 0) PLOT_FLOWFIELD();
  kit::select_window(0);
  kit::set_area(0.5f, 0.1f, 1.0f, 0.6f);
  // The preview bounds become the drawing units, so probe points in internal lengths land on the
  // displayed flowfield.
  kit::set_units(ds.PREVIEW_X_LEFT, ds.PREVIEW_Y_BOTTOM, ds.PREVIEW_X_RIGHT, ds.PREVIEW_Y_TOP);
  kit::set_colour(0);
}

void DRAW_STREAMLINE(float x, float y) {
  if (kit::console_mode()) return;
  DisplayState& ds = DISPLAY_STATE;
  select_flow_area();
  const int32_t s = sampling_cell_at(x, y).cell;
  if (!well_sampled(sample_size(s))) return;
  const float u = SAMPLES.CELL_PROPS(CP_U, s), v = SAMPLES.CELL_PROPS(CP_V, s);
  // When u and v are both zero, the stored direction is kept. For u = -3 and v = 1, dir becomes 2.
  int32_t dir = ds.STREAMLINE_DIRECTION;
  if (std::fabs(u) < std::fabs(v))
    dir = v > 0.0f ? 3 : 4;
  else if (u != 0.0f)
    dir = u > 0.0f ? 1 : 2;
  const bool lower_half = ds.FLOW_HALF_SHOWN == 2;
  // A false forward result means a stagnation region ended the whole streamline, so the backward
  // trace is skipped.
  if (trace(x, y, u, v, dir, 1.0f, lower_half)) trace(x, y, u, v, dir, -1.0f, lower_half);
  ds.STREAMLINE_DIRECTION = dir;
}

void SHOW_POINT_VALUES(float x, float y, int32_t half) {
  if (kit::console_mode()) return;
  const DisplayState& ds = DISPLAY_STATE;
  const DataSet& d = DATA_SET;
  select_flow_area();
  const int32_t s = sampling_cell_at(x, y).cell;
  const int32_t n = sample_size(s);
  const int32_t c = collision_cell_at(x, y).cell;
  // This is the molecule count of the collision cell, or 0 when the point lies outside cells
  // 1..NCCELLS.
  const int32_t k = c >= 1 && c <= CELLS.NCCELLS ? CELLS.ICCELL(ICCELL_COUNT, c) : 0;
  if (!well_sampled(n)) return;
  const int32_t units = ds.OUTPUT_UNITS;
  // The units must index the three point-value dialogs; otherwise nothing is shown.
  if (units < 1 || units > 3) return;

  if (half == 1) kit::draw_marker(x, y, 2);
  // Mirrors the point between Y_MIN and Y_MAX. With Y_MIN 0 and Y_MAX 4, y = 1 is marked at 3.
  if (half == 2) kit::draw_marker(x, d.Y_MAX + d.Y_MIN - y, 2);
  if (half == 3) kit::draw_marker(x, -y, 2);

  kit::dialog_select(kPointDialogs[units - 1]);
  kit::dialog_put_int(dlg::point_values::column, ds.POINT_ELEMENT_COLUMN);
  kit::dialog_put_int(dlg::point_values::row, ds.POINT_ELEMENT_ROW);
  kit::dialog_put_int(dlg::point_values::sample_size, n);
  kit::dialog_put_int(dlg::point_values::collision_cell_molecules, k);
  const char* fmt = "(G13.4)";
  float px = x / d.SCALE_FACTOR, py = y / d.SCALE_FACTOR;
  if (units == 2) px *= kFeetPerMetre, py *= kFeetPerMetre;
  // Ratio units give the position as a fraction of the flow domain. With X_MIN 0 and X_MAX 2, x =
  // 0.5 shows as 0.25.
  if (units == 3) px = (x - d.X_MIN) / (d.X_MAX - d.X_MIN), py = (y - d.Y_MIN) / (d.Y_MAX - d.Y_MIN);
  kit::dialog_put_real(dlg::point_values::x, px, fmt);
  kit::dialog_put_real(dlg::point_values::y, py, fmt);
  const bool vibration = GAS_SPECIES.MAX_VIB_MODES >= 1;
  const Array2<float>& props = SAMPLES.CELL_PROPS;
  for (const PointField& f : kPointFields) {
    if (f.field == dlg::point_values::vib_temp && !vibration) continue;
    kit::dialog_put_real(f.field, cell_property_in_units(f.element, props(f.element, s), units), fmt);
  }
  if (!vibration) {
    // Without vibration, the field and its label are greyed out and left unwritten.
    kit::dialog_field_state(dlg::point_values::vib_temp, kit::kFieldDisabled);
    kit::dialog_field_state(dlg::point_values::vib_temp_label, kit::kFieldDisabled);
  }
  const Array3<float>& sp = SAMPLES.CELL_SPECIES_PROPS;
  const int32_t m = ds.POINT_SPECIES;
  // The species percentage is written only when POINT_SPECIES and the cell index fit the species
  // array; otherwise the field keeps its previous contents.
  if (m >= 1 && sp.size() > 0 && m <= sp.upper(3) && s <= sp.upper(2))
    kit::dialog_put_real(dlg::point_values::species_percent, sp(CSP_PERCENT, s, m), fmt);
}
