/*
 * Draws one sampled flow property as a colour raster with a legend strip. PLOT_FLOWFIELD runs the
 * steps in a fixed order: select_flow_property fixes the entry, flow_value_range finds low and
 * high and stores them in DISPLAY_STATE, draw_flow_legend draws the scale and fills
 * COLOUR_BAND_LIST, then flow_box, flow_cell_colours, fill_flow_raster and draw_flow_raster paint
 * the area. The banded palette reads COLOUR_BAND_LIST, so the legend must run before the raster's
 * palette is set. kTable ties each entry to a CELL_PROPS element, its titles, and its unit and
 * ratio conversions.
 */
#include "output/display/flowfield_display.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"
#include "kit/dialogs.hpp"
#include "kit/graphics.hpp"
#include "kit/session.hpp"
#include "kit/windows.hpp"
#include "output/display/colour_maps.hpp"
#include "output/display/control_dialogs.hpp"
#include "output/display/point_values.hpp"
#include "output/display/tick_walk.hpp"
#include "output/display_state.hpp"
#include "resources/dialog_names.hpp"

namespace {

constexpr int32_t kLinearRadio = dlg::flowfield_display::linear;
// Rows 24 to 35 of kTable are species percentages, so up to twelve species can be picked.
constexpr int32_t kEntries = 35;
constexpr int32_t kFirstSpeciesEntry = 24;
// Entry 3 takes its values from the collision cells' molecule counts, not from CELL_PROPS.
constexpr int32_t kMoleculesPerCollisionCell = 3;
// Entries 21 and 22 are the CP_MFP and CP_COLL_TIME rows; their cells count only when a collision
// time exists.
constexpr int32_t kMeanFreePath = 21;
constexpr int32_t kMeanCollisionTime = 22;
// A cell whose mean collision time is this or more had too few collisions to give one.
constexpr float kNoCollisionTime = 9.0e9f;
// Palette entries: 1..254 carry the scale, 255 marks a collision cell not shown, and 0 is used in
// the raster for points outside every cell.
constexpr int32_t kBlack = 223, kWhite = 0, kAreaClear = 55, kNotShown = 255;
constexpr int32_t kMovingWall = 7;

// The stream value that a ratio divides by.
enum class Stream { none, number_density, density, speed, pressure, temperature, free_path, coll_time };

// Element codes beyond CELL_PROPS: the molecules now in the collision cell and a species'
// percentage.
constexpr int32_t kCollisionCellCount = -1;
// A percentage reads CELL_SPECIES_PROPS, not CELL_PROPS, so cell_property_in_units never matches
// this code for a CELL_PROPS element.
constexpr int32_t kSpeciesPercent = -2;

struct Entry {
  int32_t element;
  const char* title;
  const char* si_unit;  // nullptr: no unit
  float us_scale, us_offset;
  const char* us_unit;
  Stream stream;
  const char* ratio_unit;
};

// Shared by every speed and temperature row, so the legend text is the same for them.
constexpr const char* kSpeedRatio = "/ Stream Speed";
constexpr const char* kTempRatio = "/ Stream Temperature";

// A species' percentage; the title carries the species number.
constexpr Entry kPercent{kSpeciesPercent, nullptr, nullptr, 1, 0, nullptr, Stream::none, nullptr};

// Entries 1..35 of the property list: element, title, SI unit, US factor, offset and unit,
// ratio divisor and text. Entries without a unit show the same number in every system.
const Entry kTable[kEntries + 1] = {
    {},
    {CP_SAMPLED, "Sample Size", nullptr, 1, 0, nullptr, Stream::none, nullptr},
    {CP_MOLS_PER_SAMPLE, "Molecules per Sampling Cell", nullptr, 1, 0, nullptr, Stream::none, nullptr},
    {kCollisionCellCount, "Instantaneous Molecules per Collision Cell", nullptr, 1, 0, nullptr, Stream::none, nullptr},
    {CP_NUMBER_DENSITY, "Number Density", "/ cu m", 0.028317f, 0, "/ cu ft", Stream::number_density,
     "/ Stream Number Density"},
    {CP_DENSITY, "Density", "kg / cu m", 0.062428f, 0, "lbm / cu ft", Stream::density, "/ Stream Density"},
    {CP_SPEED, "Flow Speed", "m/s", kFeetPerMetre, 0, "ft/s", Stream::speed, kSpeedRatio},
    {CP_ANGLE, "Flow Angle", "degrees", 1, 0, "degrees", Stream::none, "degrees"},
    {CP_U, "Velocity in x dirn.", "m/s", kFeetPerMetre, 0, "ft/s", Stream::speed, kSpeedRatio},
    {CP_V, "Velocity in y dirn.", "m/s", kFeetPerMetre, 0, "ft/s", Stream::speed, kSpeedRatio},
    {CP_W, "Velocity in z dirn.", "m/s", kFeetPerMetre, 0, "ft/s", Stream::speed, kSpeedRatio},
    {CP_MACH, "Mach Number", nullptr, 1, 0, nullptr, Stream::none, nullptr},
    {CP_PRESSURE, "Scalar Pressure nkT", "Pa", 0.0208854f, 0, "lbf / sq ft", Stream::pressure, "/ Stream Pressure"},
    {CP_TRANS_TEMP, "Translational Temp.", "K", 1.8f, -459.4f, "F", Stream::temperature, kTempRatio},
    {CP_ROT_TEMP, "Rotational Temp.", "K", 1.8f, -459.4f, "F", Stream::temperature, kTempRatio},
    {CP_VIB_TEMP, "Vibrational Temp.", "K", 1.8f, -459.4f, "F", Stream::temperature, kTempRatio},
    {CP_TEMP, "Temperature", "K", 1.8f, -459.4f, "F", Stream::temperature, kTempRatio},
    {CP_TEMP_X, "x comp. of. Trans Temp.", "K", 1.8f, -459.4f, "F", Stream::temperature, kTempRatio},
    {CP_TEMP_Y, "y comp. of. Trans Temp.", "K", 1.8f, -459.4f, "F", Stream::temperature, kTempRatio},
    {CP_TEMP_Z, "z comp. of. Trans Temp.", "K", 1.8f, -459.4f, "F", Stream::temperature, kTempRatio},
    {CP_NONEQ, nullptr, nullptr, 1, 0, nullptr, Stream::none, nullptr},
    {CP_MFP, "Mean Free Path", "m", kFeetPerMetre, 0, "ft", Stream::free_path, " / Stream m.f.p."},
    {CP_COLL_TIME, "Mean Collision Time", "sec", 1, 0, "sec", Stream::coll_time, " / Stream m.c.t."},
    {CP_MCS_MFP, "Mean Coll. Sep. / m.f.p.", nullptr, 1, 0, nullptr, Stream::none, nullptr},
    kPercent,
    kPercent,
    kPercent,
    kPercent,
    kPercent,
    kPercent,
    kPercent,
    kPercent,
    kPercent,
    kPercent,
    kPercent,
    kPercent,
};

// Titles of entry 20, picked by RUN_STATE.NONEQ_PARAMETER 1..5; that row has no title of its own,
// and any other parameter leaves the legend without one.
const char* const kNoneqTitles[] = {"Pressure Tensor Asymmetry (rms)", "Tx / Ty - 1 or pxx / pyy - 1", "Trot / Ttrans",
                                    "Tvib / Ttrans", "Max C-E Term (<0.25 for N-S to be valid)"};

// The divisor of a ratio entry. Stream::none gives 1, so dividing by it leaves the value
// unchanged.
float stream_value(Stream s) {
  const RunState& r = RUN_STATE;
  const DataSet& d = DATA_SET;
  switch (s) {
    case Stream::number_density:
      return d.FND;
    case Stream::density:
      return r.FDEN;
    case Stream::speed:
      return r.FVEL;
    case Stream::pressure:
      return r.STREAM_PRESSURE;
    case Stream::temperature:
      return d.STREAM_TEMPERATURE;
    case Stream::free_path:
      return r.MEAN_FREE_PATH;
    case Stream::coll_time:
      return r.MEAN_COLL_TIME;
    case Stream::none:
      break;
  }
  return 1.0f;
}

// Units conversion of one entry, fixed for a drawing: value x scale + offset.
struct Conversion {
  float scale = 1.0f, offset = 0.0f;
};

// Units 2 take the entry's US factor and offset, e.g. 300 K × 1.8 − 459.4 = 80.6 F. Units 3 divide
// by the stream value, but only for entries with a stream, so the Mach number and the flow angle
// stay as they are. Any other unit code gives the identity.
Conversion conversion_in(const Entry& e, int32_t units) {
  Conversion c;
  if (units == 2) {
    c.scale = e.us_scale, c.offset = e.us_offset;
  } else if (units == 3 && e.stream != Stream::none) {
    c.scale = 1.0f / stream_value(e.stream);  // a zero stream value gives values that are not shown
  }
  return c;
}

Conversion conversion_of(const Entry& e) { return conversion_in(e, DISPLAY_STATE.OUTPUT_UNITS); }

// sel.entry is 1..35 here, because select_flow_property starts from at least 1 and clamps species
// entries to 35.
const Entry& entry_of(const FlowSelection& sel) { return kTable[sel.entry]; }

// The piston face of a moving-wall side at the minimum x, in internal lengths; -inf without one.
float piston_limit(float division_widths) {
  const DataSet& d = DATA_SET;
  if (d.SIDE_CODE(1) != kMovingWall) return -INFINITY;
  return static_cast<float>(RUN_STATE.TIME) * d.MOVING_WALL_SPEED + d.X_MIN + division_widths * GEOMETRY.DIVISION_WIDTH;
}

// Cell tests of a drawing, with the run's values taken once.
struct CellTests {
  int32_t entry;
  float piston;  // cells with their reference point below it hold no sample for the display
  float scale;
  int32_t sample_count;

  bool have_props;  // the properties of every sampling cell have been derived

  // have_props needs CELL_PROPS to reach element 23 and cell NCELLS; species entries also need
  // CELL_SPECIES_PROPS to reach NCELLS. Without these, no cell is counted or shown.
  explicit CellTests(int32_t e)
      : entry(e),
        piston(piston_limit(3.0f)),
        scale(DATA_SET.SCALE_FACTOR),
        sample_count(SAMPLES.SAMPLE_COUNT),
        have_props(SAMPLES.CELL_PROPS.size() > 0 && SAMPLES.CELL_PROPS.upper(2) >= CELLS.NCELLS &&
                   SAMPLES.CELL_PROPS.upper(1) >= 23 &&
                   (e < kFirstSpeciesEntry ||
                    (SAMPLES.CELL_SPECIES_PROPS.size() > 0 && SAMPLES.CELL_SPECIES_PROPS.upper(2) >= CELLS.NCELLS))) {}

  // Element 0 is the sample size and element 1, times SCALE_FACTOR, the reference coordinate
  // compared with the piston. A cell behind the piston gives 0. So does a count that is not finite
  // or not below 2e9 in size, which keeps the integer conversion in range.
  int32_t sample_size(int32_t s) const {
    const Array2<float>& p = SAMPLES.CELL_PROPS;
    const float n = p(0, s);
    if (scale * p(1, s) < piston) return 0;
    return std::isfinite(n) && std::fabs(n) < 2.0e9f ? static_cast<int32_t>(n) : 0;
  }
  // Entries 1 and 3 always pass. Any other entry needs more than 40 molecules or more than twice
  // the sample count: with SAMPLE_COUNT 10, a cell of 25 passes because 25 > 20.
  bool enough(int32_t n) const {
    return entry == 1 || entry == kMoleculesPerCollisionCell || n > 40 || n > 2 * sample_count;
  }
  bool has_collision_time(int32_t s) const { return SAMPLES.CELL_PROPS(CP_COLL_TIME, s) < kNoCollisionTime; }
  bool path_entry() const { return entry == kMeanFreePath || entry == kMeanCollisionTime; }
  // Counted for the range.
  bool counted(int32_t s) const {
    // Counted cells fix the range. For the path entries only the collision time is tested here,
    // while shown also needs enough molecules, so the range may include cells that stay
    // uncoloured.
    return have_props && (path_entry() ? has_collision_time(s) : enough(sample_size(s)));
  }
  // Coloured in the raster.
  bool shown(int32_t s) const {
    return have_props && s <= CELLS.NCELLS && enough(sample_size(s)) && (!path_entry() || has_collision_time(s));
  }
};

// The log10 of zero or a negative value is not finite; callers drop such values.
float scaled(float v, bool log) { return log ? std::log10(v) : v; }

void select_black_or_white(int32_t black_background_entry, int32_t white_background_entry) {
  // BACKGROUND_COLOUR 1 is the black background, so the first argument is the entry used on black.
  kit::set_colour(DISPLAY_STATE.BACKGROUND_COLOUR == 1 ? black_background_entry : white_background_entry);
}

// Entry of value v on the scale: (v - low) x 255 / span, within 1..254.
int32_t scale_entry(float v, float low, float span) {
  // With low 0 and span 100, v = 50 gives 127.5, truncated to 127. Values outside the range clamp
  // to 1 or 254, leaving 0 and 255 free for the outside and not-shown cells.
  const float c = std::clamp((v - low) * 255.0f / span, 1.0f, 254.0f);
  return static_cast<int32_t>(c);
}

}  // namespace

// Finds the first kTable row with this element and applies that row's conversion. An element with
// no row is returned unchanged.
float cell_property_in_units(int32_t element, float value, int32_t units) {
  for (int32_t k = 1; k <= kEntries; ++k)
    if (kTable[k].element == element) {
      const Conversion c = conversion_in(kTable[k], units);
      return value * c.scale + c.offset;
    }
  return value;
}

FlowSelection select_flow_property() {
  DisplayState& ds = DISPLAY_STATE;
  // A plot property of 0 or less keeps the entry drawn last, or entry 1 when none was.
  int32_t e = ds.FLOW_PLOT_PROPERTY;
  if (e <= 0) e = std::max(1, ds.FLOW_SHOWN_PROPERTY);
  ds.FLOW_SHOWN_PROPERTY = e;
  FlowSelection sel;
  if (e >= kFirstSpeciesEntry) {
    const int32_t last = std::min(GAS_SPECIES.NUM_SPECIES, static_cast<int32_t>(SAMPLES.CELL_SPECIES_PROPS.upper(3)));
    // Entry 24 is species 1. With NUM_SPECIES 4, entry 30 would name species 7 but is limited to
    // 4, and FLOW_PLOT_STATE then holds 4.
    sel.species = std::max(1, std::min(e - (kFirstSpeciesEntry - 1), last));
    ds.FLOW_PLOT_STATE = sel.species;
    e = std::min(e, kEntries);
  }
  sel.entry = e;
  return sel;
}

float flow_display_value(const FlowSelection& sel, int32_t s) {
  const Entry& e = entry_of(sel);
  float v = e.element == kSpeciesPercent ? SAMPLES.CELL_SPECIES_PROPS(CSP_PERCENT, s, sel.species)
                                         : SAMPLES.CELL_PROPS(e.element, s);
  const Conversion c = conversion_of(e);
  return v * c.scale + c.offset;
}

FlowRange flow_value_range(const FlowSelection& sel) {
  DisplayState& ds = DISPLAY_STATE;
  FlowRange r;
  r.log = ds.FLOW_LOG_SCALE == 2;
  const Cells& cells = CELLS;

  // Counts below 0.5, including empty cells, are raised to 0.5, so the logarithm stays finite
  // (about −0.301).
  if (sel.entry == kMoleculesPerCollisionCell) {
    float low = 1.0e6f, high = -1.0e6f;
    for (int32_t c = 1; c <= cells.NCCELLS; ++c) {
      float k = static_cast<float>(cells.ICCELL(ICCELL_COUNT, c));
      if (k < 0.5f) k = 0.5f;
      low = std::min(low, k), high = std::max(high, k);
    }
    if (r.log) low = std::log10(low), high = std::log10(high);
    r.low = low, r.high = high;
  } else {
    const CellTests tests(sel.entry);
    const int32_t ncells = cells.NCELLS;
    // Starts with low 1e6 and high −1e6, so when no cell is counted low stays above high.
    auto find = [&](bool log) {
      float low = 1.0e6f, high = -1.0e6f;
      for (int32_t s = 1; s <= ncells; ++s) {
        if (!tests.counted(s)) continue;
        const float v = scaled(flow_display_value(sel, s), log);
        if (!std::isfinite(v)) continue;
        low = std::min(low, v), high = std::max(high, v);
      }
      r.low = low, r.high = high;
    };
    // The linear pass runs first: a logarithmic scale needs a positive least value. A least value
    // of 1e-6 or less switches the scale and the dialog's radio button back to linear.
    find(false);
    if (r.log) {
      if (r.low <= 1.0e-6f) {
        r.log = false;
        ds.FLOW_LOG_SCALE = ds.FLOW_LOG_SCALE_PREV = 1;
        kit::dialog_select(kFlowPropertyDialog);
        kit::dialog_put_radio(kLinearRadio);
      } else {
        find(true);
      }
    }
    // The range settings move each end by 3% of the span per step. With 0..100, steps of 2 and −5
    // give 6..85. If the ends cross, a window of ±1.5% around their midpoint is used instead,
    // ordered so that low stays below high for a negative midpoint too.
    if (ds.FLOW_RANGE_LOW != 0 || ds.FLOW_RANGE_HIGH != 0) {
      const float span = r.high - r.low;
      float low = r.low + static_cast<float>(ds.FLOW_RANGE_LOW) * 0.03f * span;
      float high = r.high + static_cast<float>(ds.FLOW_RANGE_HIGH) * 0.03f * span;
      if (!r.log && ds.FLOW_RANGE_LOW <= 0) ds.FLOW_RANGE_LOW = 0;
      if (high < low) {
        const float m = (low + high) / 2.0f;
        if (m <= 0.0f)
          low = 1.015f * m, high = 0.985f * m;
        else
          low = 0.985f * m, high = 1.015f * m;
      }
      r.low = low, r.high = high;
    }
  }
  // The stored span is what the legend and the cell colours divide by.
  r.span = r.high - r.low;
  ds.FLOW_VALUE_LOW = r.low;
  ds.FLOW_VALUE_HIGH = r.high;
  ds.FLOW_VALUE_SPAN = r.span;
  return r;
}

void set_flow_palette() {
  const DisplayState& ds = DISPLAY_STATE;
  // Map 1 is the smooth map and map 2 the banded one, built from COLOUR_BAND_LIST.
  if (ds.FLOW_COLOUR_MAP == 1) SET_COLOUR_MAP();
  if (ds.FLOW_COLOUR_MAP == 2) SET_BANDED_COLOUR_MAP(ds.COLOUR_BAND_LIST.data());
}

void draw_flow_legend(const FlowSelection& sel, const FlowRange& range) {
  DisplayState& ds = DISPLAY_STATE;
  const Entry& e = entry_of(sel);
  const float low = range.low, high = range.high, span = range.span;

  kit::select_window(0);
  kit::set_area(0.5f, 0.0f, 1.0f, 0.1f);
  kit::clear_window_rect(5001, 9000, 9999, 9999);
  // The units leave a margin of 1/18 on each side of the 0..1 scale bar, so edge labels fit inside
  // the strip.
  kit::set_units(-0.055555f, 0.0f, 1.055555f, 0.1f);
  kit::set_fill_style(kit::kSolid);
  select_black_or_white(kBlack, kWhite);
  kit::draw_rectangle(-0.055555f, 0.0f, 1.055555f, 0.1f);
  if (ds.BACKGROUND_COLOUR == 1)
    kit::set_text_colours(15, 0);
  else
    kit::set_text_colours(0, 15);

  std::string title;
  if (e.element == kSpeciesPercent) {
    title = "Percent of Species " + std::to_string(sel.species);
  } else if (sel.entry == 20) {
    const int32_t p = RUN_STATE.NONEQ_PARAMETER;
    if (p >= 1 && p <= 5) title = kNoneqTitles[p - 1];
  } else {
    title = e.title;
  }
  if (range.log) kit::draw_text(5200, 9900, "Log10");
  if (!title.empty()) kit::draw_text(range.log ? 5800 : 5500, 9900, title);
  // A span that is zero, tiny or NaN stops here, after the title, so the unit, ticks and labels
  // are skipped.
  if (!(span > 1.0e-10f)) return;

  const int32_t units = ds.OUTPUT_UNITS;
  if (units == 3) {
    if (e.ratio_unit) {
      const std::string_view u = e.ratio_unit;
      const float x = e.stream == Stream::free_path ? 6600.0f : u == "degrees" ? 7600.0f : 7100.0f;
      kit::draw_text(x, 9900, u);
    }
  } else {
    const char* u = units == 2 ? e.us_unit : e.si_unit;
    if (u) kit::draw_text(8000, 9900, u);
  }

  // Tick spacings come in units of 10^exponent, which the power below restores; the legend shows
  // the exponent as ×10.
  const AxisTicks t = AXIS_TICKS(span);
  if (t.exponent != 0) {
    kit::draw_text(8700, 9900, "x10");
    kit::draw_integer(9000, 9830, -t.exponent, 3);
  }
  const float power = std::pow(10.0f, static_cast<float>(t.exponent));
  auto fraction = [&](float v) { return (v - low) / span; };

  // For the banded map, the palette entry of each minor tick is stored. The second walk callback
  // adds a value only below high and, unless high is negative, only below −0.0001 of the span.
  // Entries past the list's size are dropped.
  ds.COLOUR_BAND_LIST.fill(0);
  if (ds.FLOW_COLOUR_MAP == 2) {
    size_t n = 0;
    auto append = [&](float v) {
      if (n < ds.COLOUR_BAND_LIST.size()) ds.COLOUR_BAND_LIST[n++] = scale_entry(v, low, span);
    };
    walk_ticks(
        t.minor * power, low, high, [&](float v, float) { append(v); },
        [&](float v, float) {
          if (v < high && (high < 0.0f || v < -0.0001f * span)) append(v);
        });
  }

  set_flow_palette();
  // 254 bars, each 1/254 of the bar wide, run from colour 1 at the low end to 254 at the high end,
  // matching scale_entry.
  for (int32_t i = 1; i <= 254; ++i) {
    kit::set_colour(i);
    kit::draw_rectangle(0.003937008f * static_cast<float>(i - 1), 0.065f, 0.003937008f * static_cast<float>(i), 0.1f);
  }
  // The default palette is restored before the ticks so the black and white entries are the usual
  // ones.
  kit::restore_default_palette();
  select_black_or_white(kWhite, kBlack);

  if (ds.FLOW_COLOUR_MAP != 2) {
    kit::draw_line(0.0f, 0.065f, 1.0f, 0.065f);
    // Minor ticks reach 0.0725 and major ticks 0.08. The banded map draws no ticks, since its
    // bands already mark them.
    for (const auto& [spacing, length] : {std::pair{t.minor, 0.0725f}, std::pair{t.major, 0.08f}}) {
      auto tick = [&](float v, float) {
        const float f = fraction(v);
        kit::draw_line(f, 0.065f, f, length);
      };
      walk_ticks(spacing * power, low, high, tick, [&](float v, float k) {
        if (v < high) tick(v, k);
      });
    }
  }

  // Two decimals are used only when there is no exponent and the major spacing is below 0.1.
  const bool fine = t.exponent == 0 && t.major < 0.1f;
  auto label = [&](float v, float value) {
    // The label's x runs from 5250 to 9750 in window units across the bar, moved left by roughly
    // half the label width.
    const int32_t x = static_cast<int32_t>(fraction(v) * 4500.0f + 5250.0f) - (fine ? 190 : 170);
    kit::draw_real(static_cast<float>(x), 9600, value, fine ? "(F6.2)" : "(F5.1)");
  };
  walk_ticks(
      t.major * power, low, high, [&](float v, float k) { label(v, accumulated(t.major, k)); },
      [&](float v, float k) {
        if (v < high) label(v, -accumulated(t.major, k));
      });
}

FlowBox flow_box() {
  DisplayState& ds = DISPLAY_STATE;
  const DataSet& d = DATA_SET;
  FlowBox b;
  // With a moving wall the area starts two division widths ahead of the piston, so it follows the
  // piston as TIME grows.
  const float xl = d.SIDE_CODE(1) == kMovingWall ? piston_limit(2.0f) : d.X_MIN;
  b.raster_x_left = xl;
  const float w = d.X_MAX - xl;
  // FLOW_HALF_SHOWN 3 shows both halves, from −Y_MAX to Y_MAX. The narrower side is padded so the
  // box is close to 4:3: for the half view with Y 0..3 and X 0..2, h = 4, m = 0.15, and the box is
  // −1.15..3.15 by −0.15..3.15.
  if (ds.FLOW_HALF_SHOWN == 3) {
    const float h = d.Y_MAX * 2.6666667f;
    float p;
    if (w <= h) {
      p = 0.1f * d.Y_MAX;
      const float px = (h - w) / 2.0f + p;
      b.x_left = xl - px, b.x_right = d.X_MAX + px;
    } else {
      const float m = 0.05f * w;
      p = (w - h) / 2.0f + m;
      b.x_left = xl - m, b.x_right = d.X_MAX + m;
    }
    b.y_bottom = -(d.Y_MAX + p), b.y_top = d.Y_MAX + p;
  } else {
    const float h = (d.Y_MAX - d.Y_MIN) * 1.3333334f;
    if (w <= h) {
      const float m = 0.05f * (d.Y_MAX - d.Y_MIN);
      const float px = (h - w) / 2.0f + m;
      b.x_left = xl - px, b.x_right = d.X_MAX + px;
      b.y_bottom = d.Y_MIN - m, b.y_top = d.Y_MAX + m;
    } else {
      const float m = 0.05f * w;
      const float py = (w - h) / 2.0f + m;
      b.x_left = xl - m, b.x_right = d.X_MAX + m;
      b.y_bottom = d.Y_MIN - py, b.y_top = d.Y_MAX + py;
    }
  }
  ds.PREVIEW_X_LEFT = b.x_left, ds.PREVIEW_X_RIGHT = b.x_right;
  ds.PREVIEW_Y_BOTTOM = b.y_bottom, ds.PREVIEW_Y_TOP = b.y_top;
  return b;
}

// colour has NCCELLS + 1 entries, so a collision cell's number indexes it directly. Cells without
// a sampling cell, or failing shown, keep 255.
void flow_cell_colours(const FlowSelection& sel, const FlowRange& range, std::vector<uint8_t>& colour) {
  const Cells& cells = CELLS;
  const int32_t ncc = cells.NCCELLS;
  colour.assign(static_cast<size_t>(ncc) + 1, static_cast<uint8_t>(kNotShown));
  const CellTests tests(sel.entry);
  const float low = range.low, span = range.span;
  const bool log = range.log;
  for (int32_t c = 1; c <= ncc; ++c) {
    const int32_t s = cells.ICCELL(ICCELL_SAMPLING_CELL, c);
    if (s <= 0 || !tests.shown(s)) continue;
    float v;
    if (sel.entry == kMoleculesPerCollisionCell) {
      v = static_cast<float>(cells.ICCELL(ICCELL_COUNT, c));
      // Same floor as in flow_value_range, so an empty cell takes the colour of the range's low
      // end.
      if (v < 1.0f) v = 0.5f;
    } else {
      v = flow_display_value(sel, s);
    }
    const float w = scaled(v, log);
    if (!std::isfinite(w) || !std::isfinite(span)) continue;
    // All counted values equal: one colour in the middle of the scale.
    colour[static_cast<size_t>(c)] = static_cast<uint8_t>(span == 0.0f ? 127 : scale_entry(w, low, span));
  }
}

void fill_flow_raster(const FlowBox& box, const std::vector<uint8_t>& colour) {
  DisplayState& ds = DISPLAY_STATE;
  const DataSet& d = DATA_SET;
  constexpr int32_t n = DisplayState::RASTER_SIZE;
  Array2<int32_t>& raster = ds.FLOW_RASTER;
  // The raster is allocated only once, when its size differs from RASTER_SIZE squared, and is then
  // overwritten each drawing.
  if (raster.size() != static_cast<size_t>(n) * n) raster.allocate(n, n);
  const float xl = box.raster_x_left, x_max = d.X_MAX, y_min = d.Y_MIN, y_max = d.Y_MAX;
  const bool full = ds.FLOW_HALF_SHOWN == 3;
  const int32_t ncc = static_cast<int32_t>(colour.size()) - 1;
  for (int32_t i = 1; i <= n; ++i) {
    // Each point samples the centre of its raster column, from raster_x_left to X_MAX.
    const float x = (static_cast<float>(i) - 0.5f) * (x_max - xl) / static_cast<float>(n) + xl;
    for (int32_t j = 1; j <= n; ++j) {
      // The full view folds y to its absolute value, so both halves look up the same cells and the
      // picture is mirrored about the axis.
      const float y = full ? std::fabs((static_cast<float>(j) - 0.5f) * 2.0f * y_max / static_cast<float>(n) - y_max)
                           : (static_cast<float>(j) - 0.5f) * (y_max - y_min) / static_cast<float>(n) + y_min;
      const int32_t c = collision_cell_at(x, y).cell;
      // A lookup that finds no cell, or a cell number beyond the colour list, gives 0.
      raster(i, j) = c < 1 || c > ncc ? 0 : colour[static_cast<size_t>(c)];
    }
  }
}

void draw_flow_raster(const FlowBox& box) {
  const DisplayState& ds = DISPLAY_STATE;
  const DataSet& d = DATA_SET;
  constexpr int32_t n = DisplayState::RASTER_SIZE;
  const Array2<int32_t>& raster = ds.FLOW_RASTER;
  const float xl = box.raster_x_left, x_max = d.X_MAX, y_min = d.Y_MIN, y_max = d.Y_MAX;
  const int32_t half = ds.FLOW_HALF_SHOWN;
  int32_t current = -1;
  for (int32_t i = 1; i <= n; ++i) {
    const float x = (static_cast<float>(i) - 0.5f) * (x_max - xl) / static_cast<float>(n) + xl;
    for (int32_t j = 1; j <= n; ++j) {
      float y;
      if (half == 3) {
        y = (static_cast<float>(j) - 0.5f) * 2.0f * y_max / static_cast<float>(n) - y_max;
      } else {
        y = (static_cast<float>(j) - 0.5f) * (y_max - y_min) / static_cast<float>(n) + y_min;
        // Half view 2 turns the picture upside down by placing row j at Y_MAX − y.
        if (half == 2) y = y_max - y;
      }
      const int32_t c = raster(i, j);
      // The colour is set only when it changes from the last point, which saves a call on long
      // runs of one colour.
      if (c != current) kit::set_colour(current = c);
      kit::draw_point(x, y);
    }
  }
}

void PLOT_FLOWFIELD() {
  // Nothing is drawn, and no DISPLAY_STATE value is changed, in console mode.
  if (kit::console_mode()) return;  // the console program has no displays
  DisplayState& ds = DISPLAY_STATE;
  ds.PLOT_AREA_STATE = 1;
  // Cleared before the range and legend, so the smooth map never sees bands from an earlier
  // drawing.
  ds.COLOUR_BAND_LIST.fill(0);
  const FlowSelection sel = select_flow_property();
  const FlowRange range = flow_value_range(sel);
  draw_flow_legend(sel, range);

  kit::select_window(0);
  // The flow area is the window's right half, from 0.1 to 0.6 in height, above the legend strip.
  kit::set_area(0.5f, 0.1f, 1.0f, 0.6f);
  kit::set_colour(kAreaClear);
  kit::clear_area();
  const FlowBox box = flow_box();
  kit::set_units(box.x_left, box.y_bottom, box.x_right, box.y_top);
  select_black_or_white(kBlack, kWhite);
  kit::draw_rectangle(box.x_left, box.y_bottom, box.x_right, box.y_top);

  set_flow_palette();
  std::vector<uint8_t> colour;
  flow_cell_colours(sel, range, colour);
  fill_flow_raster(box, colour);
  draw_flow_raster(box);
  kit::restore_default_palette();

  // The count is clamped to 0..STREAMLINE_CAPACITY so the loop stays inside the stored start
  // points.
  const int32_t lines = std::clamp(ds.STREAMLINE_COUNT, 0, DisplayState::STREAMLINE_CAPACITY);
  for (int32_t k = 0; k < lines; ++k) DRAW_STREAMLINE(ds.STREAMLINE_X[k], ds.STREAMLINE_Y[k]);
}
