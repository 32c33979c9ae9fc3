/*
 * Draws the molecule-number history panel from the ring SAMPLES.NM_HISTORY, where row 1 holds
 * times and row 2 molecule numbers. One pass over every slot finds the time and number extremes. A
 * second pass walks back from the newest slot and draws a polyline scaled to 0..100 on both axes.
 * It then writes the labels and draws the deviation arrows. It sets DISPLAY_STATE.PLOT_AREA_STATE
 * to 0, and select_flow_area reads that value to decide whether to redraw the flowfield.
 */
#include "output/display/history_display.hpp"

#include <cmath>
#include <cstdint>

#include "common/numeric.hpp"
#include "core/samples.hpp"
#include "data/case_records.hpp"
#include "kit/graphics.hpp"
#include "kit/session.hpp"
#include "output/display_state.hpp"

namespace {

constexpr int32_t kSlots = Samples::NM_HISTORY_LENGTH;
// Slots holding a molecule number: the never-written ones hold 0.
bool filled(float n) { return n > 0.5f; }

// A molecule number label: the nearest integer, 0 for a value that has none.
int32_t label(float n) {
  int32_t out = 0;
  // Adding 0.5 before truncating rounds a positive value to the nearest integer: 1234.6 becomes
  // 1235.1, which truncates to 1235. A failed truncation yields 0.
  return checked_trunc(n + 0.5f, out) ? out : 0;
}

}  // namespace

void PLOT_MOLECULE_HISTORY() {
  if (kit::console_mode()) return;
  // Marks that another plot now covers the window, so the next flowfield probe redraws the
  // flowfield first.
  DISPLAY_STATE.PLOT_AREA_STATE = 0;
  const Array2<float>& h = SAMPLES.NM_HISTORY;

  kit::select_window(0);
  kit::set_area(0.387f, 0.768f, 0.699f, 1.0f);
  kit::set_units(-1.0f, -50.0f, 101.0f, 120.0f);
  kit::set_fill_style(kit::kSolid);
  kit::set_colour(223);
  kit::draw_rectangle(-1.0f, -50.0f, 101.0f, 120.0f);
  kit::set_fill_style(kit::kOutline);
  kit::set_colour(0);

  // The extremes start inverted so that the first value read replaces them.
  float tmin = 1.0e20f, tmax = -1.0e-20f, nmin = 1.0e20f, nmax = -1.0e20f;
  bool any = false;
  for (int32_t i = 1; i <= kSlots; ++i) {
    const float t = h(1, i), n = h(2, i);
    tmin = std::fmin(tmin, t);
    tmax = std::fmax(tmax, t);
    if (filled(n)) {
      any = true;
      nmin = std::fmin(nmin, n);
      nmax = std::fmax(nmax, n);
    }
  }
  const float tspan = tmax - tmin, nspan = nmax - nmin;

  // A history with a single filled slot, or with equal numbers throughout, has nspan 0 and draws
  // no trace.
  if (tspan > 1.0e-20f && nspan > 1.0e-6f) {
    kit::set_colour(127);
    const int32_t next = SAMPLES.NM_HISTORY_INDEX;
    // NM_HISTORY_INDEX is the slot to be written next, so the newest entry is the one before it.
    // For example, next = 7 gives slot 6, while next = 1 or an index out of range gives kSlots.
    int32_t slot = next > 1 && next <= kSlots ? next - 1 : kSlots;  // the newest entry
    auto x = [&](int32_t i) { return 100.0f * (h(1, i) - tmin) / tspan; };
    auto y = [&](int32_t i) { return 100.0f * (h(2, i) - nmin) / nspan; };
    kit::move_to(x(slot), y(slot));
    // The kSlots - 1 steps visit every other slot once, going back in time and wrapping from 1 to
    // kSlots. Empty slots are skipped, so the line joins the filled slots on either side of a gap.
    for (int32_t k = 1; k < kSlots; ++k) {
      slot = slot > 1 ? slot - 1 : kSlots;
      if (filled(h(2, slot))) kit::line_to(x(slot), y(slot));
    }
    kit::set_colour(0);
  }

  kit::set_text_colours(15, 0);
  kit::draw_text(5000.0f, 1960.0f, "Past");
  kit::draw_real(5030.0f + kit::text_width("Past"), 1960.0f, tspan / DATA_SET.SCALE_FACTOR, "(E11.3)");
  kit::draw_text(6200.0f, 1960.0f, "seconds");
  kit::draw_text(4550.0f, 2220.0f, "Molecule Number History");
  // Without any molecule number both labels show 0.
  const int32_t low = any ? label(nmin) : 0, high = any ? label(nmax) : 0;
  kit::set_text_colours(12, 0);
  kit::draw_integer(4000.0f, 1960.0f, low, 10);
  kit::draw_integer(4000.0f, 230.0f, high, 10);
  kit::set_text_colours(10, 0);
  kit::draw_text(5400.0f, 230.0f, "1 standard deviation");

  if (nspan > 1.0e-6f) {
    // Each arrow is 50·s long, and the trace scale is 100/nspan per molecule. For nmin 900 and
    // nmax 1100, N = 1000, sqrt(N) ≈ 31.6 and s ≈ 0.158, so the tips sit at y ≈ 42.1 and 57.9.
    const float s = std::sqrt((nmax + nmin) / 2.0f) / nspan;
    kit::set_colour(63);
    kit::set_fill_style(kit::kSolid);
    kit::draw_arrow(50.0f, 50.0f, 50.0f, 50.0f * (1.0f - s), 1);
    kit::draw_arrow(50.0f, 50.0f, 50.0f, 50.0f * (1.0f + s), 1);
    kit::set_fill_style(kit::kOutline);
  }
  // Restores the default text colours and drawing colour for the next drawer.
  kit::set_text_colours(0, 15);
  kit::set_colour(0);
}
