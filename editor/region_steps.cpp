// The first steps of a pass: memory target, flow type, radial weighting, flow region; then the
// preview pane.
#include <cstdint>

#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "editor/editor_dialogs.hpp"
#include "editor/editor_pass.hpp"
#include "editor/editor_state.hpp"
#include "editor/us_units.hpp"
#include "kit/dialogs.hpp"
#include "kit/graphics.hpp"
#include "output/display_state.hpp"
#include "resources/dialog_names.hpp"

namespace {

constexpr const char* kPresetFormat = "(G12.6)";

void memory_target(EditorPass& pass) {
  constexpr int kDialog = 192, kMegabytes = dlg::memory_target::megabytes;
  const EditorState& e = EDITOR_STATE;
  load_editor_dialog(kDialog);
  if (e.EDIT_MODE == 2) kit::dialog_put_int(kMegabytes, e.OLD_MEGABYTES_TARGET);
  int32_t megabytes = 0;
  show_and_read_numbers(kMegabytes, [&](NumberFields& f) { megabytes = f.get_int(kMegabytes); });
  kit::dialog_unload();
  DATA_SET.MEGABYTES_TARGET = megabytes;
  pass.scratch.append(megabytes);
}

void flow_type(EditorPass& pass) {
  constexpr int kDialog = 103, kPlane = dlg::flow_type::plane, kAxisymmetric = dlg::flow_type::axially_symmetric;
  EditorState& e = EDITOR_STATE;
  load_editor_dialog(kDialog);
  kit::dialog_put_radio(e.EDIT_MODE == 2 && e.OLD_FLOW_TYPE != 0 ? kAxisymmetric : kPlane);
  e.PASS_FLOW_TYPE = show_editor_radio_dialog(kPlane) - 1;
  pass.scratch.append(e.PASS_FLOW_TYPE);
}

// The previous data set holds a weighting item when its own flow was axially symmetric, whatever
// flow the pass chooses: it is read in either case, and used only for an axially symmetric pass.
void radial_weighting(EditorPass& pass) {
  constexpr int kDialog = 101, kNone = dlg::radial_weighting::none, kWeighting = dlg::radial_weighting::weighting;
  EditorState& e = EDITOR_STATE;
  if (e.EDIT_MODE == 2 && e.OLD_FLOW_TYPE == 1) pass.old.read("RADIAL WEIGHTING", e.OLD_WEIGHTING);
  if (e.PASS_FLOW_TYPE != 1) return;
  load_editor_dialog(kDialog);
  const bool weighted_before = e.EDIT_MODE == 2 && e.OLD_FLOW_TYPE == 1 && e.OLD_WEIGHTING != 0;
  kit::dialog_put_radio(weighted_before ? kWeighting : kNone);
  e.PASS_WEIGHTING = show_editor_radio_dialog(kNone) - 1;
  pass.scratch.append(e.PASS_WEIGHTING);
}

void flow_region(EditorPass& pass) {
  constexpr int kMetric = 105, kUs = 149;
  namespace r = dlg::flow_region;
  constexpr int kFields[6] = {r::x_min, r::x_max, r::y_min, r::y_max, r::flow_fraction, r::density_ratio};
  EditorState& e = EDITOR_STATE;
  float offered[6];
  if (e.EDIT_MODE == 2) {
    // An end of the file inside these reads leaves the later ones to show the box again.
    pass.old.read("MINIMUM X", e.OLD_X_MIN);
    pass.old.read("MAXIMUM X", e.OLD_X_MAX);
    pass.old.read("MINIMUM Y", e.OLD_Y_MIN);
    pass.old.read("MAXIMUM Y", e.OLD_Y_MAX);
    pass.old.read("FLOW FRACTION", e.OLD_FLOW_FRACTION);
    // Data sets before version 3.4 carry no density-ratio estimate.
    const bool has_ratio =
        e.OLD_DATA_VERSION_MAJOR > 3 || (e.OLD_DATA_VERSION_MAJOR == 3 && e.OLD_DATA_VERSION_MINOR > 3);
    if (has_ratio)
      pass.old.read("DENSITY RATIO", e.OLD_DENSITY_RATIO);
    else
      e.OLD_DENSITY_RATIO = 1.0f;
    const float previous[6] = {e.OLD_X_MIN, e.OLD_X_MAX,         e.OLD_Y_MIN,
                               e.OLD_Y_MAX, e.OLD_FLOW_FRACTION, e.OLD_DENSITY_RATIO};
    for (int k = 0; k < 6; ++k) offered[k] = previous[k];
  } else {
    const float defaults[6] = {-0.5f, 0.5f, e.PASS_FLOW_TYPE == 1 ? 0.0f : -0.5f, 0.5f, 1.0f, 1.0f};
    for (int k = 0; k < 6; ++k) offered[k] = defaults[k];
  }

  const bool us = RUN_STATE.INPUT_UNITS != 1;
  if (!us) {
    load_editor_dialog(kMetric);
    for (int k = 0; k < 6; ++k) kit::dialog_put_real(kFields[k], offered[k], kPresetFormat);
  } else {
    // In new data (also after an end of the previous data set) the fields keep their resource
    // values, in feet.
    load_editor_dialog(kUs);
    if (e.EDIT_MODE == 2) {
      for (int k = 0; k < 4; ++k) kit::dialog_put_real(kFields[k], us_units::length_from_si(offered[k]), kPresetFormat);
      for (int k = 4; k < 6; ++k) kit::dialog_put_real(kFields[k], offered[k], kPresetFormat);
    }
  }
  float v[6] = {};
  show_and_read_numbers(kFields[0], [&](NumberFields& f) {
    for (int k = 0; k < 6; ++k) v[k] = f.get_real(kFields[k]);
  });
  kit::dialog_unload();
  if (us)
    for (int k = 0; k < 4; ++k) v[k] = us_units::length_to_si(v[k]);

  e.PASS_X_MIN = v[0];
  e.PASS_X_MAX = v[1];
  e.PASS_Y_MIN = v[2];
  e.PASS_Y_MAX = v[3];
  e.PASS_FLOW_FRACTION = v[4];
  e.PASS_DENSITY_RATIO = v[5];
  for (float value : v) pass.scratch.append(value);
}

}  // namespace

void region_steps(EditorPass& pass) {
  memory_target(pass);
  flow_type(pass);
  radial_weighting(pass);
  flow_region(pass);
  draw_region_preview();
}

void draw_region_preview() {
  const EditorState& e = EDITOR_STATE;
  DisplayState& ds = DISPLAY_STATE;
  const float width = e.PASS_X_MAX - e.PASS_X_MIN;
  const float h = e.PASS_Y_MAX - e.PASS_Y_MIN;
  if (width == 0.0f && h == 0.0f) return;  // a drawing window of no size
  // The pane is 4 units wide for 3 high (the 4-byte 4/3); the region is centred in it with a
  // margin of 5 % of its larger extent.
  const float height = 1.33333f * h;
  if (width > height) {
    const float m = 0.05f * width;
    ds.PREVIEW_X_LEFT = e.PASS_X_MIN - m;
    ds.PREVIEW_X_RIGHT = e.PASS_X_MAX + m;
    const float d = (width - height) * 0.5f + m;
    ds.PREVIEW_Y_BOTTOM = e.PASS_Y_MIN - d;
    ds.PREVIEW_Y_TOP = e.PASS_Y_MAX + d;
  } else {
    const float m = 0.05f * h;
    ds.PREVIEW_Y_BOTTOM = e.PASS_Y_MIN - m;
    ds.PREVIEW_Y_TOP = e.PASS_Y_MAX + m;
    const float d = (height - width) * 0.5f + m;
    ds.PREVIEW_X_LEFT = e.PASS_X_MIN - d;
    ds.PREVIEW_X_RIGHT = e.PASS_X_MAX + d;
  }

  kit::select_window(0);
  kit::set_area(0.5f, 0.1f, 1.0f, 0.6f);
  kit::set_units(ds.PREVIEW_X_LEFT, ds.PREVIEW_Y_BOTTOM, ds.PREVIEW_X_RIGHT, ds.PREVIEW_Y_TOP);
  kit::set_fill_style(kit::kSolid);
  kit::draw_rectangle(e.PASS_X_MIN, e.PASS_Y_MIN, e.PASS_X_MAX, e.PASS_Y_MAX);
  kit::set_fill_style(kit::kOutline);

  // The legends show the limits in the units of data entry.
  const bool us = RUN_STATE.INPUT_UNITS != 1;
  auto shown = [us](float metres) { return us ? us_units::length_from_si(metres) : metres; };
  const char* unit = us ? "feet" : "metres";
  kit::set_text_colours(15, 0);
  kit::draw_text(5000, 9300, " WORKING SECTION ");
  kit::set_text_colours(0, 15);
  kit::draw_text(6800, 9300, "Arrows point to flow side of surface");
  kit::draw_text(5000, 9600, "x from");
  kit::draw_real(6000, 9600, shown(e.PASS_X_MIN), kPresetFormat);
  kit::draw_text(7000, 9600, "to");
  kit::draw_real(7700, 9600, shown(e.PASS_X_MAX), kPresetFormat);
  kit::draw_text(9000, 9600, unit);
  kit::draw_text(5000, 9900, "y from");
  kit::draw_real(6000, 9900, shown(e.PASS_Y_MIN), kPresetFormat);
  kit::draw_text(7000, 9900, "to");
  kit::draw_real(7700, 9900, shown(e.PASS_Y_MAX), kPresetFormat);
  kit::draw_text(9000, 9900, unit);
}
