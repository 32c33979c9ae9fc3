/*
 * Draws the surface-property plot in the left part of window 0 and provides the curve smoothing it
 * uses. PLOT_SURFACE_PROPERTY checks the surface and property entry, then builds a Property from
 * the table or from a species number. It copies the surface's SURFACE_PLOT_DATA into varl with
 * small random perturbations and converts units. It then sets the distance range, reverses it when
 * asked, and finds the value range, on a log scale if chosen. Finally it draws the curves, the
 * axes through the tick helpers and walk_ticks, and the title. It sets PLOT_AREA_STATE to 0 and
 * may rewrite SURFACE_LOG_SCALE and SURFACE_PLOT_STATE.
 */
#include "output/display/surface_plot.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/memory.hpp"
#include "common/numeric.hpp"
#include "common/random.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/case_records.hpp"
#include "geometry/geometry.hpp"
#include "kit/dialogs.hpp"
#include "kit/graphics.hpp"
#include "kit/session.hpp"
#include "output/display/colour_maps.hpp"
#include "output/display/control_dialogs.hpp"
#include "output/display/tick_walk.hpp"
#include "output/display_state.hpp"
#include "resources/dialog_names.hpp"

namespace {

constexpr int32_t kSurfaceDialog = 127, kLinearRadio = dlg::surface_display::linear;
constexpr int32_t kBlack = 223, kWhite = 0;
// Dialog entries 16..27 are species percentages, so entry e stands for species e - 15.
constexpr int32_t kFirstSpeciesEntry = 16, kEntries = 27;

// Each value is a row of the unit_text table; none has no text.
enum class Unit { none, number_flux, stress, heat, heat_transfer, temperature, speed };

// A title word: the text drawn, the text whose width places the next word, the curve whose
// colour it takes (0 the plain text colour).
struct Word {
  const char* text;
  // measure differs from text in some entries, which changes the spacing before the next word.
  const char* measure;
  int32_t curve;
};

struct Property {
  int32_t curves[4];  // SURFACE_PLOT_DATA elements, 0 for an empty slot
  Word words[6];      // ends at a word without text
  Unit unit;
};

// A word's curve is its slot number 1..4, which picks a colour, not a data element.
constexpr Word kIncident{"Incident ", "Incident ", 1}, kReflected{"Reflected ", "Reflected ", 2},
    kNet{"Net ", "Net ", 3}, kTrans{"Trans ", "Trans ", 1}, kRot{"Rot ", "Rot ", 2}, kVib{"Vib ", "Vib ", 3},
    kReac{"Reac ", "Reac ", 4};
constexpr Word kPressure{"Pressure  ", "Pressure  ", 0},
    kInPlane{"In-plane Shear Stress  ", "In-plane Shear Stress  ", 0}, kHeatFlux{"Heat Flux  ", "Heat Flux  ", 0};

// Entries 1..15 of the property list of dialog 127; entries 16..27 are the species percentages.
const Property kProperties[kFirstSpeciesEntry] = {
    {},
    {{1, 2}, {kIncident, kReflected, {"Sample Size", "Sample Size", 0}}, Unit::none},
    {{3, 4}, {kIncident, kReflected, {"Number Flux  ", "Number Flux  ", 0}}, Unit::number_flux},
    {{5, 6, 22}, {kIncident, kReflected, kNet, kPressure}, Unit::stress},
    {{22}, {kPressure}, Unit::stress},
    {{7, 8, 23}, {kIncident, kReflected, kNet, kInPlane}, Unit::stress},
    {{23}, {kInPlane}, Unit::stress},
    {{24}, {{"Normal-to-plane Shear Stress  ", "Normal-to-plane Shear Stress  ", 0}}, Unit::stress},
    {{11, 13, 15, 17}, {{"Incident ", "Incident ", 0}, kTrans, kRot, kVib, kReac, kHeatFlux}, Unit::heat},
    {{12, 14, 16, 18}, {{"Reflected ", "Reflected ", 0}, kTrans, kRot, kVib, kReac, kHeatFlux}, Unit::heat},
    {{29, 30, 31}, {kIncident, kReflected, kNet, kHeatFlux}, Unit::heat},
    {{31}, {{"Heat Transfer", "Heat transfer  ", 0}}, Unit::heat_transfer},
    {{32}, {{"Surface Temperature", "Surface Temperature ", 0}}, Unit::temperature},
    {{19}, {{"Slip Velocity  ", "Slip Velocity  ", 0}}, Unit::speed},
    {{20}, {{"Translational Temperature Slip", "Translational Temperature Slip ", 0}}, Unit::temperature},
    {{21}, {{"Rotational Temperature Slip", "Rotational Temperature Slip ", 0}}, Unit::temperature},
};

// Unit texts: SI, US, coefficients.
const char* unit_text(Unit u, int32_t units) {
  static const char* const kTexts[][3] = {
      {nullptr, nullptr, nullptr},
      {"/ sq m.s", "/ sq ft.s", "Coefficient"},
      {"N / sq m", "lbf / sq ft", "Coefficient"},
      {"W / sq m", "Btu / sq ft.s", "Coefficient"},
      {"W / sq m", "Btu / sq ft.sec", "Coefficient"},
      {"K", "F", "/ Stream Temperature"},
      {"m / s", "ft/s", "/ stream speed"},
  };
  // Out-of-range units are clamped to 1..3. For example, Unit::stress with units 2 gives "lbf / sq
  // ft".
  return kTexts[static_cast<int>(u)][std::clamp(units, 1, 3) - 1];
}

// Curve colours (palette) and title colours (text table) of curves 1..4; curve 1 by background.
int32_t curve_colour(int32_t curve, bool black) {
  static const int32_t kColours[5] = {0, 63, 31, 95, 191};
  // Curve 1 on a white background takes a different palette colour from the one it uses on black.
  return curve == 1 && !black ? 159 : kColours[curve];
}
int32_t title_colour(int32_t curve, bool black) {
  static const int32_t kColours[5] = {0, 10, 9, 11, 6};
  if (curve == 0) return black ? 15 : 0;
  return curve == 1 && !black ? 13 : kColours[curve];
}

// US units of element k.
float to_us(int32_t k, float v) {
  // Elements are converted in groups that share a factor. Temperatures map linearly: 300 K becomes
  // 540 - 459.4 = 80.6.
  if (k == 0 || k == 19) return v * kFeetPerMetre;
  if (k == 3 || k == 4) return v * 0.092903f;
  if ((k >= 5 && k <= 10) || (k >= 22 && k <= 24)) return v * 0.0208854f;
  if ((k >= 11 && k <= 18) || (k >= 25 && k <= 31)) return v * 8.8114e-5f;
  if (k == 20 || k == 21 || k == 32) return v * 1.8f - 459.4f;
  return v;
}

// Ratios to the stream of element k; `length` the surface length.
float to_coefficient(int32_t k, float v, float length) {
  const RunState& r = RUN_STATE;
  // dynamic is FDEN·FVEL². For pressures, v = 150, STREAM_PRESSURE = 100 and dynamic = 1000 give
  // (150 - 100)·2/1000 = 0.1.
  const float dynamic = r.FDEN * r.FVEL * r.FVEL;
  if (k == 0) return v / length;
  if (k == 3 || k == 4) return v * (1.0f / (DATA_SET.FND * r.FVEL));
  if (k == 5 || k == 6 || k == 22) return (v - r.STREAM_PRESSURE) * 2.0f / dynamic;
  if ((k >= 7 && k <= 10) || k == 23 || k == 24) return v * 2.0f / dynamic;
  if ((k >= 11 && k <= 18) || (k >= 25 && k <= 31)) return v * 2.0f / (dynamic * r.FVEL);
  if (k == 19) return v / r.FVEL;
  if (k == 20 || k == 21 || k == 32) return v / DATA_SET.STREAM_TEMPERATURE;
  return v;
}

// The far end of the surface from the distances s(1..n) of the line-interval centres.
template <typename S>
float far_end(int32_t n, S s) {
  if (n < 1) return 0.0f;
  // The far end lies half an interval past the last centre. Centres at 1 and 3 give 1.5·3 - 0.5·1
  // = 4, and a single centre s(1) gives 2|s(1)|.
  return n < 2 ? 2.0f * std::fabs(s(1)) : 1.5f * std::fabs(s(n)) - 0.5f * std::fabs(s(n - 1));
}

int32_t sample_count(float v) {
  int32_t out = 0;
  return checked_trunc(v, out) ? out : 0;
}

}  // namespace

int32_t smoothing_reach(int32_t level, int32_t in_range) {
  // The full level is used only when the range holds 2·level + 1 points; the 64-bit sum cannot
  // overflow. Otherwise, level 3 with 5 points gives 5 < 7, so the result is truncated from 2.5 -
  // 1 = 1.5 to 1.
  if (int64_t{in_range} >= 2 * int64_t{level} + 1) return level;
  int32_t out = 0;
  return checked_trunc(static_cast<float>(in_range) * 0.5f - 1.0f, out) ? out : 0;
}

void smooth_curve(std::vector<float>& v, const std::vector<bool>& valid, int32_t reach) {
  if (reach < 1) return;
  // The copy is read so that values already smoothed never feed back into their neighbours.
  const std::vector<float> t = v;
  const int32_t n = static_cast<int32_t>(v.size());
  for (int32_t l = 1; l <= n; ++l) {
    float sum = t[l - 1], weight = 1.0f;
    for (int32_t j = 1; j <= reach; ++j) {
      const float a = 0.1f * static_cast<float>(j);
      const bool left = l - j >= 1 && valid[l - j - 1];
      const bool right = l + j <= n && valid[l + j - 1];
      if (left) {
        // A neighbour contributes a total weight of (0.5 - a) + (0.5 + a) = 1 when both sides are
        // valid, and only 0.5 - a when just its own side is. With reach 1 and values 1, 4, 1, the
        // centre becomes (4 + 1 + 1)/3 = 2. The centre always has weight 1.
        sum += (0.5f - a) * t[l - j - 1], weight += 0.5f - a;
        if (right) sum += (0.5f + a) * t[l - j - 1], weight += 0.5f + a;
      }
      if (right) {
        sum += (0.5f - a) * t[l + j - 1], weight += 0.5f - a;
        if (left) sum += (0.5f + a) * t[l + j - 1], weight += 0.5f + a;
      }
    }
    v[l - 1] = sum / weight;
  }
}

void PLOT_SURFACE_PROPERTY() {
  if (kit::console_mode()) return;
  DisplayState& ds = DISPLAY_STATE;
  ds.PLOT_AREA_STATE = 0;
  const int32_t surface = ds.SURFACE_PLOT_SURFACE;
  // An invalid surface returns after PLOT_AREA_STATE has already been cleared, so nothing is
  // drawn.
  if (surface < 1 || surface > SURFACE_DATA.NUM_SURFACES) return;
  const int32_t entry = ds.SURFACE_PLOT_PROPERTY;
  const int32_t ns = GAS_SPECIES.NUM_SPECIES;
  // Species entries are bounded by the species count: with 2 species, entries run only up to 17.
  if (entry < 1 || entry > kEntries || entry - 15 > ns) return;
  // Elements 33..top are the species percentages, after element 32.
  const int32_t top = 32 + ns;
  const Array3<float>& data = SAMPLES.SURFACE_PLOT_DATA;
  const Array2<int32_t>& lines = GEOMETRY.SURFACE_LINES;
  if (lines.size() == 0 || surface > lines.upper(2)) return;
  const int32_t n = lines(1, surface);
  // A surface with n > 0 needs SURFACE_PLOT_DATA to cover every element, the surface and all n
  // intervals.
  if (n > 0 && (data.size() == 0 || data.upper(1) < top || data.upper(2) < surface || data.upper(3) < n)) return;

  // 1. The curves.
  Property prop{};
  std::string species_title;
  if (entry >= kFirstSpeciesEntry) {
    const int32_t m = entry - 15;
    ds.SURFACE_PLOT_STATE = m;
    species_title = "Percentage of Species " + std::to_string(m);
    prop.curves[0] = 32 + m;
    // prop.words points into species_title, which must outlive every use of prop in this call.
    prop.words[0] = {species_title.c_str(), species_title.c_str(), 0};
    prop.unit = Unit::none;
  } else {
    prop = kProperties[entry];
  }
  // Any background value other than 2 counts as black.
  const bool black = ds.BACKGROUND_COLOUR != 2;
  const int32_t units = ds.OUTPUT_UNITS >= 1 && ds.OUTPUT_UNITS <= 3 ? ds.OUTPUT_UNITS : 1;

  // 2. Background and frame.
  kit::select_window(0);
  kit::set_area(0.0f, 0.0f, 0.5f, 0.6f);
  kit::set_units(-10.0f, -14.0f, 102.0f, 108.0f);
  kit::set_fill_style(kit::kSolid);
  kit::set_colour(black ? kBlack : kWhite);
  kit::draw_rectangle(-10.0f, -14.0f, 102.0f, 108.0f);
  kit::set_fill_style(kit::kOutline);
  kit::set_colour(black ? kWhite : kBlack);
  kit::draw_rectangle(0.0f, 0.0f, 100.0f, 100.0f);

  // 3. The work copy, with its perturbations drawn from the run's generator.
  Array2<float> varl;
  std::vector<float> work;
  // There is at least one column, so a surface with no intervals still allocates. A failed resize
  // reports the same message.
  allocate_or_stop(varl, "PROGRAM COULD NOT ALLOCATE VARL", Dim(0, top), std::max(n, 1));
  try {
    work.resize(static_cast<size_t>(std::max(n, 1)));
  } catch (const std::bad_alloc&) {
    allocation_failure("PROGRAM COULD NOT ALLOCATE VARL");
  }
  for (int32_t k = 0; k <= top; ++k) {
    for (int32_t l = 1; l <= n; ++l) {
      float v = data(k, surface, l);
      // Each RF() call uses up a number from the run's generator, in the fixed order of k, then l.
      if (k >= 1 && k <= 4) v *= 0.997f + 0.006f * RF();
      // The heat elements 15..18 are perturbed in proportion to element 11 of the same interval.
      // Because k rises, varl(11, l) is already written by this point.
      if (k >= 15 && k <= 18) v += (RF() - 0.5f) * 0.005f * varl(11, l);
      varl(k, l) = v;
    }
  }
  // These helpers read the raw data, so the sample test and the positive-distance test do not
  // depend on the units or on reversal.
  auto distance = [&](int32_t l) { return data(0, surface, l); };
  auto counted = [&](int32_t l) { return sample_count(data(1, surface, l)) > 10; };

  // 4. Units.
  float range_min = ds.SURFACE_RANGE_MIN, range_max = ds.SURFACE_RANGE_MAX;
  if (units == 2) {
    // Elements 1 and 2 (sample sizes) and the species elements above 32 are left unconverted. The
    // chosen range converts with the distances.
    for (int32_t l = 1; l <= n; ++l)
      for (int32_t k = 0; k <= 32; ++k)
        if (k != 1 && k != 2) varl(k, l) = to_us(k, varl(k, l));
    range_min *= kFeetPerMetre, range_max *= kFeetPerMetre;
  } else if (units == 3) {
    // Dividing by 0.999 of the raw far end puts the converted far end just above 1.
    const float length = 0.999f * far_end(n, distance);
    for (int32_t l = 1; l <= n; ++l)
      for (int32_t k = 0; k <= 32; ++k)
        if (k != 1 && k != 2) varl(k, l) = to_coefficient(k, varl(k, l), length);
    range_min /= length, range_max /= length;
  }

  // 5. The distance range; 6. the distance from the far end.
  const float far = far_end(n, [&](int32_t l) { return varl(0, l); });
  float xmin = 0.0f, xmax = far;
  const bool range_set = ds.SURFACE_RANGE_SET == 1;
  if (range_set) {
    xmin = std::max(range_min, 0.0f);
    xmax = std::min(range_max, far);
    // The range is clipped to 0..far and padded by 0.2 % of its width. The low end is padded only
    // while it stays positive: 2..10 becomes 1.984..10.016.
    const float pad = 0.002f * (xmax - xmin);
    if (pad < xmin) xmin -= pad;
    xmax += pad;
  }
  if (ds.SURFACE_REVERSE == 1 && n >= 1) {
    // Distances are measured from the far end, and the range is mirrored with them: far 10 and
    // range 2..6 give 4..8.
    for (int32_t l = 1; l <= n; ++l) varl(0, l) = far - varl(0, l);
    if (range_set) {
      const float a = far - xmax, b = far - xmin;
      xmin = a, xmax = b;
    }
  }

  // 7. The value range over the line intervals inside the distance range, and the first and last
  // of them. A drawing without a line interval in range keeps low above high: it draws neither
  // curves nor scales, so no range of an earlier drawing is needed and none is kept.
  float low = 1.0e6f, high = -1.0e6f;
  int32_t first = 1, last = 0;
  bool any_in_range = false;
  for (int32_t curve : prop.curves) {
    if (curve == 0) continue;
    for (int32_t l = 1; l <= n; ++l) {
      const float x = varl(0, l);
      // Strict bounds drop intervals exactly at the range ends. first and last cover every
      // in-range interval, counted or not.
      if (!(x > xmin && x < xmax)) continue;
      if (!any_in_range) first = l;
      any_in_range = true;
      last = l;
      // Only intervals with more than 10 samples and a positive raw distance set the value range.
      if (!counted(l) || !(distance(l) > 0.0f)) continue;
      const float v = varl(curve, l);
      if (!std::isfinite(v)) continue;
      low = std::min(low, v);
      high = std::max(high, v);
      // A nearly flat range is widened: high 100 and low 99.995 become 110 and about 89.9955.
      if (high - low < 0.0001f * std::fabs(high)) high *= 1.1f, low *= 0.9f;
    }
  }

  // 8. The logarithmic scale, or its fall back to linear.
  bool log_scale = ds.SURFACE_LOG_SCALE == 2;
  if (log_scale && any_in_range) {
    // The log scale falls back to linear when the low value is at most 1e-6, resetting both copies
    // of the choice and the dialog radio.
    if (low <= 1.0e-6f) {
      log_scale = false;
      ds.SURFACE_LOG_SCALE = ds.SURFACE_LOG_SCALE_PREV = 1;
      kit::dialog_select(kSurfaceDialog);
      kit::dialog_put_radio(kLinearRadio);
    } else {
      // On the log scale the range is found again as log10 over first..last.
      low = 1.0e6f, high = -1.0e6f;
      for (int32_t curve : prop.curves) {
        if (curve == 0) continue;
        for (int32_t l = first; l <= last; ++l) {
          if (!counted(l) || !(distance(l) > 0.0f)) continue;
          const float v = std::log10(varl(curve, l));
          if (!std::isfinite(v)) continue;
          low = std::min(low, v);
          high = std::max(high, v);
        }
      }
    }
  }

  // 9. Margins.
  const float span = high - low;
  // A 2 % margin is added at each end: low 0 and high 50 give -1..51 with span_m 52.
  const float low_m = low - 0.02f * span, high_m = high + 0.02f * span, span_m = 1.04f * span;
  // A range with nothing in it keeps low above high, so span_m is negative and nothing is drawn.
  const bool drawn = span_m > 1.0e-10f;
  const float xspan = xmax - xmin;

  // 10. The curves, 11. smoothed first when asked.
  if (drawn && xspan > 0.0f) {
    kit::set_marker_size(0.25f);
    std::vector<bool> valid(static_cast<size_t>(n));
    // Smoothing uses only intervals with a positive converted distance and more than 10 samples.
    for (int32_t l = 1; l <= n; ++l) valid[l - 1] = varl(0, l) > 0.0f && counted(l);
    const int32_t reach = smoothing_reach(ds.SURFACE_SMOOTH_LEVEL, last - first + 1);
    for (int32_t slot = 0; slot < 4; ++slot) {
      const int32_t curve = prop.curves[slot];
      if (curve == 0) continue;
      kit::set_colour(curve_colour(slot + 1, black));
      if (ds.SURFACE_SMOOTH_LEVEL > 0 && reach >= 1) {
        for (int32_t l = 1; l <= n; ++l) work[l - 1] = varl(curve, l);
        // n is at least 1 here, because an empty surface leaves drawn false.
        work.resize(static_cast<size_t>(n));
        smooth_curve(work, valid, reach);
        // The smoothed values replace the curve in varl for the rest of this drawing.
        for (int32_t l = 1; l <= n; ++l) varl(curve, l) = work[l - 1];
      }
      bool have_previous = false;
      for (int32_t l = first; l <= last; ++l) {
        if (!counted(l) || !(varl(0, l) > 0.0f)) continue;
        const float w = log_scale ? std::log10(varl(curve, l)) : varl(curve, l);
        // x spans 0..100 across the distance range, and y spans 0..100 across the margined value
        // range.
        const float x = std::fabs(varl(0, l) - xmin) * 100.0f / xspan;
        const float y = (w - low_m) * 100.0f / span_m;
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        if (ds.SURFACE_LINE_STYLE == 1) {
          kit::draw_marker(x, y, 14);
        } else {
          // Each curve starts its polyline with move_to, so separate curves are not joined.
          if (have_previous)
            kit::line_to(x, y);
          else
            kit::move_to(x, y);
          have_previous = true;
        }
      }
    }
    kit::set_marker_size(1.0f);
  }

  // 12. The axes.
  if (drawn) {
    kit::set_colour(black ? kWhite : kBlack);
    kit::set_text_colours(black ? 15 : 0, black ? 0 : 15);
    if (log_scale) kit::draw_text(100.0f, 4270.0f, "Log10");
    // The ticks are stepped in units of 10^exponent, and when the exponent is nonzero its power is
    // written as "x10" with -exponent.
    const AxisTicks vt = SURFACE_AXIS_TICKS(span_m);
    if (vt.exponent != 0) {
      kit::draw_text(log_scale ? 4300.0f : 3700.0f, 4300.0f, "x10");
      kit::draw_integer(log_scale ? 4600.0f : 4000.0f, 4230.0f, -vt.exponent, 3);
    }
    const float power = std::pow(10.0f, static_cast<float>(vt.exponent));
    auto y_of = [&](float v) { return (v - low_m) * 100.0f / span_m; };
    auto value_tick = [&](float v, float len) {
      const float y = y_of(v);
      kit::draw_line(0.0f, y, len, y);
      kit::draw_line(100.0f, y, 100.0f - len, y);
    };
    auto minor = [&](float v, float) { value_tick(v, 1.0f); };
    walk_ticks(vt.minor * power, low_m, high_m, minor, [&](float v, float k) {
      // Ticks reached through the second callback are drawn only below high_m.
      if (v < high_m) minor(v, k);
    });
    auto major = [&](float v, float label) {
      value_tick(v, 2.0f);
      int32_t ypos = 0;
      // Plot y is turned into text units for the label: y 0 gives 9400 and y 100 gives 9400 - 4918
      // = 4482.
      checked_trunc(9400.0f - 49.18f * y_of(v), ypos);
      kit::draw_real(30.0f, static_cast<float>(ypos), label, "(F5.1)");
    };
    walk_ticks(
        vt.major * power, low_m, high_m, [&](float v, float k) { major(v, accumulated(vt.major, k)); },
        [&](float v, float k) {
          if (v < high_m) major(v, -accumulated(vt.major, k));
        });

    if (xspan > 0.0f) {
      const AxisTicks xt = AXIS_TICKS(xspan);
      const int32_t e = xt.exponent;
      // Exponents -3..3 have named multipliers, so e = -2 gives "x100". Other nonzero exponents
      // use "x10" with the power.
      const char* multiplier = e == -1   ? "x10"
                               : e == -2 ? "x100"
                               : e == -3 ? "x1000"
                               : e == 1  ? "x0.1"
                               : e == 2  ? "x0.01"
                               : e == 3  ? "x0.001"
                                         : nullptr;
      if (multiplier) {
        kit::draw_text(3900.0f, 9900.0f, multiplier);
      } else if (e != 0) {
        kit::draw_text(3900.0f, 9900.0f, "x10");
        kit::draw_integer(4200.0f, 9830.0f, -e, 3);
      }
      if (xmax > 0.0f) {
        const float xpower = std::pow(10.0f, static_cast<float>(e));
        auto x_of = [&](float v) { return (v - xmin) * 100.0f / xspan; };
        auto distance_tick = [&](float v, float len) {
          const float x = x_of(v);
          kit::draw_line(x, 0.0f, x, len);
          kit::draw_line(x, 100.0f, x, 100.0f - len);
        };
        walk_ticks(
            xt.minor * xpower, xmin, xmax, [&](float v, float) { distance_tick(v, 1.0f); }, [](float, float) {});
        // Fine steps get two decimals and a label moved 20 units to the left.
        const bool fine = e == 0 && xt.major < 0.1f;
        walk_ticks(
            xt.major * xpower, xmin, xmax,
            [&](float v, float k) {
              distance_tick(v, 2.0f);
              int32_t xpos = 0;
              // Plot x is turned into text units: x 0 gives 280 and x 100 gives about 4744.
              checked_trunc(x_of(v) * 44.643f + 280.0f, xpos);
              kit::draw_real(static_cast<float>(fine ? xpos - 20 : xpos), 9600.0f, accumulated(xt.major, k),
                             fine ? "(F6.2)" : "(F5.1)");
            },
            [](float, float) {});
      }
    }
  }

  // 13. The texts.
  kit::set_text_colours(black ? 15 : 0, black ? 0 : 15);
  kit::draw_text(1000.0f, 9900.0f, "Distance along Surface");
  if (units == 3)
    kit::draw_text(2650.0f, 9900.0f, "/  Surface Length");
  else
    kit::draw_text(3000.0f, 9900.0f, units == 2 ? "ft" : "m");
  // When "Log10" is drawn first, the title starts further right.
  float x = log_scale ? 600.0f : 100.0f;
  // Words run left to right, each one placed after the width of the previous word's measure text.
  for (const Word& w : prop.words) {
    if (w.text == nullptr) break;
    kit::set_text_colours(title_colour(w.curve, black), black ? 0 : 15);
    kit::draw_text(x, 4270.0f, w.text);
    x += kit::text_width(w.measure);
  }
  // Unit::none has no unit text, so nothing is drawn for it.
  if (const char* u = unit_text(prop.unit, units)) {
    kit::set_text_colours(black ? 15 : 0, black ? 0 : 15);
    kit::draw_text(x, 4270.0f, u);
  }
  // Restores the default text colours for later drawers.
  kit::set_text_colours(0, 15);
}
