#include "output/display/force_display.hpp"

#include <cmath>

#include "common/diag_log.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/case_records.hpp"
#include "kit/dialogs.hpp"
#include "kit/session.hpp"
#include "output/display_state.hpp"
#include "resources/dialog_names.hpp"

namespace {

// Force dialogs by units (SI, US, coefficients): axially symmetric flow, plane flow with an
// axis or plane of symmetry at the minimum y, other plane flow.
constexpr int32_t kAxiForces[3] = {126, 131, 130};
constexpr int32_t kSymmetricForces[3] = {159, 121, 133};
constexpr int32_t kPlaneForces[3] = {123, 118, 132};
constexpr int32_t kLengthDialog = 138, kAreaDialog = 136;
constexpr const char* kFormat = "(G11.4)";
constexpr float kLbf = 0.224809f, kFtLbf = 0.737562f, kFoot = 0.3048f, kSquareFoot = 0.092903f;
constexpr float kLowestSpeed = 1.0e-5f;

void put(int32_t field, float v) { kit::dialog_put_real(field, v, kFormat); }

// The fields that every family of force dialogs shares.
namespace af = dlg::axi_forces;
namespace ac = dlg::axi_coefficients;
namespace sf = dlg::symmetric_forces;
namespace sc = dlg::symmetric_coefficients;
namespace pf = dlg::plane_forces;
namespace pc = dlg::plane_coefficients;
static_assert(ac::drag == sc::drag && sc::drag == pc::drag && ac::reference_area == sc::reference_length &&
              sc::reference_length == pc::reference_length);
static_assert(af::axial_force == sf::drag && sf::drag == pf::drag && af::torque == sf::side_force);

}  // namespace

bool stream_at_rest() { return !(DATA_SET.stream_speed() > kStreamAtRest); }

bool surface_forces(int32_t k, SurfaceForces& f) {
  const Samples& s = SAMPLES;
  const double held = s.SURFACE_FORCE_TIME.value_or(RUN_STATE.TIME);
  const float start = s.SAMPLE_START_TIME;
  const double span = held - static_cast<double>(start);
  // The start is the flow time of the reset rounded to 4 bytes: sums reset at the time they hold
  // differ from it by that rounding, which may exceed 1e-10 either way, while a single step
  // takes them past it.
  if (!(span > 1.0e-10) || !(static_cast<float>(held) > start)) return false;
  const Array3<double>& sums = s.SURFACE_FORCE_SAMPLE;
  if (sums.size() == 0 || k < 1 || k > sums.upper(2)) return false;
  const double g = static_cast<double>(MOLECULES.FNUM) * DATA_SET.SCALE_FACTOR / span;
  f.fx = static_cast<float>(g * sums(1, k, 1));
  f.fy = static_cast<float>(g * sums(2, k, 1));
  f.moment = static_cast<float>(g * sums(3, k, 1));
  f.normal = static_cast<float>(g * sums(4, k, 1));
  if (stream_at_rest()) {
    f.drag = f.fx;
    f.lift = f.fy;
  } else {
    // FVEL is the stream speed here: the display raises it only below 1e-5.
    const float fvel = RUN_STATE.FVEL;
    const float c = DATA_SET.STREAM_VELOCITY_X / fvel, sn = DATA_SET.STREAM_VELOCITY_Y / fvel;
    f.drag = f.fx * c + f.fy * sn;
    f.lift = f.fy * c - f.fx * sn;
  }
  return true;
}

void SHOW_FORCES() {
  if (kit::console_mode()) return;
  RunState& r = RUN_STATE;
  const DataSet& d = DATA_SET;
  const DisplayState& ds = DISPLAY_STATE;
  if (std::fabs(r.FVEL) < kLowestSpeed) r.FVEL = kLowestSpeed;
  SurfaceForces f;
  if (!surface_forces(ds.FORCE_SURFACE, f)) return;

  const bool axi = d.FLOW_GEOMETRY == 1;
  const bool symmetric = !axi && d.SIDE_CODE(3) < 3;
  const int32_t* family = axi ? kAxiForces : symmetric ? kSymmetricForces : kPlaneForces;
  const int32_t units = ds.OUTPUT_UNITS >= 1 && ds.OUTPUT_UNITS <= 3 ? ds.OUTPUT_UNITS : 1;

  if (units == 3) {
    if (r.CHARD < 0.0f) GET_REFERENCE_SIZE();
    const float q = 0.5f * r.FDEN * r.FVEL * r.FVEL * r.CHARD;
    diag("FDEN,FVEL,CHARD,B", r.FDEN, r.FVEL, r.CHARD, q);
    if (!(r.CHARD > 0.0f)) return;  // no reference size yet: the fields stay as they were
    kit::dialog_select(family[2]);
    put(pc::drag, f.drag / q);
    put(pc::reference_length, r.CHARD);
    if (axi) {
      const float torque_length = ds.REFERENCE_AREA_FACTOR;
      put(ac::torque, torque_length != 0.0f ? f.normal / (q * torque_length) : 0.0f);
      put(ac::torque_length, torque_length);
    } else if (symmetric) {
      put(sc::side_force, f.normal / q);
    } else {
      put(pc::lift, f.lift / q);
      put(pc::moment, f.moment / (q * r.CHARD));
      put(pc::side_force, f.normal / q);
    }
    return;
  }

  // Full flowfield of a plane flow: both halves of the symmetric flow.
  const float twice = !axi && ds.FLOW_HALF_SHOWN == 3 ? 2.0f : 1.0f;
  float force = 1.0f, moment = 1.0f, normal = 1.0f;
  if (units == 2) {
    force = axi ? kLbf : kLbf * kFoot;
    moment = axi ? kFtLbf : kFtLbf * kFoot;
    normal = axi ? kFtLbf : kLbf * kFoot;
  }
  kit::dialog_select(family[units - 1]);
  put(pf::drag, f.drag * force * twice);
  if (axi || symmetric) {
    put(sf::side_force, f.normal * normal * twice);  // the torque of an axially symmetric flow
  } else {
    put(pf::lift, f.lift * force);
    put(pf::moment, f.moment * moment);
    put(pf::side_force, f.normal * normal * twice);
  }
}

void GET_REFERENCE_SIZE() {
  if (kit::console_mode()) return;
  RunState& r = RUN_STATE;
  DisplayState& ds = DISPLAY_STATE;
  const bool axi = DATA_SET.FLOW_GEOMETRY == 1;
  kit::dialog_load(axi ? kAreaDialog : kLengthDialog);
  namespace rl = dlg::reference_length;
  namespace ra = dlg::reference_area;
  static_assert(rl::length == ra::area && rl::metres == ra::metric);
  kit::dialog_put_real(rl::length, 0.0f, "(G12.6)");
  if (axi) kit::dialog_put_real(ra::torque_length, 0.0f, "(G12.6)");
  kit::dialog_put_radio(rl::metres);
  kit::dialog_show_modal(ds.DIALOG_X + 35, ds.DIALOG_Y + 210, 0);
  // Text that is not a number counts as 0: the question comes again.
  auto typed = [](int32_t field) { return kit::dialog_field_holds_number(field) ? kit::dialog_get_real(field) : 0.0f; };
  ds.REFERENCE_LENGTH = typed(rl::length);
  if (axi) ds.TORQUE_REFERENCE_LENGTH = typed(ra::torque_length);
  const bool metric = kit::dialog_get_radio(rl::metres) != 2;
  kit::dialog_unload();
  if (!(ds.REFERENCE_LENGTH > 0.0f)) return;
  if (axi) {
    r.CHARD = metric ? ds.REFERENCE_LENGTH : kSquareFoot * ds.REFERENCE_LENGTH;
    ds.REFERENCE_AREA_FACTOR = metric ? ds.TORQUE_REFERENCE_LENGTH : kFoot * ds.TORQUE_REFERENCE_LENGTH;
  } else {
    r.CHARD = metric ? ds.REFERENCE_LENGTH : kFoot * ds.REFERENCE_LENGTH;
  }
}
