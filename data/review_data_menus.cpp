#include "data/review_data_menus.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "common/array.hpp"
#include "common/edit_format.hpp"
#include "common/free_input.hpp"
#include "common/memory.hpp"
#include "data/data_reader.hpp"
#include "kit/dialogs.hpp"
#include "output/display_state.hpp"

namespace {

constexpr const char* kReal = "(G12.6)";

// Fraction fields of species 1 to 12 and their number labels (dialogs 114, 173, 134, 179).
constexpr int kFractionField[12] = {1077, 1078, 1082, 1083, 1084, 1085, 1003, 1004, 1087, 1088, 1086, 1095};
constexpr int kFractionLabel[12] = {1016, 1017, 1018, 1019, 1025, 1026, 1093, 1056, 1065, 1066, 1092, 1094};
// Probability fields of surface reactions 1 to 18 (dialog 164).
constexpr int kProbabilityField[18] = {1007, 1008, 1009, 1010, 1077, 1078, 1082, 1083, 1084,
                                       1085, 1003, 1004, 1087, 1088, 1086, 1095, 1104, 1105};

std::string i5(int64_t v) { return format_iw(v, 5); }

// Everything the review reads lives here, never in the case records.
class Review {
 public:
  Review() : in_(kDataSetFile) {}
  void run();

 private:
  int32_t read_i(const std::string& item) {
    int32_t v = 0;
    in_.read(item, v);
    return v;
  }
  float read_r(const std::string& item) {
    float v = 0.0f;
    in_.read(item, v);
    return v;
  }
  void read_pair(const std::string& item, float& x, float& y) { in_.read(item, x, y); }

  // Version n.m at least 3.k, the review's own test: n > 3, or n = 3 and m >= k.
  bool from_3(int32_t k) const { return n_ > 3 || (n_ == 3 && m_ >= k); }

  static void open(int number) {
    kit::dialog_load(number);
    kit::dialog_select(number);
  }
  static void show() {
    kit::dialog_show_modal(DISPLAY_STATE.DIALOG_X, DISPLAY_STATE.DIALOG_Y, 0);
    kit::dialog_unload();
  }
  static void put_real(int field, float v) { kit::dialog_put_real(field, v, kReal); }
  static void disable(std::initializer_list<int> fields) {
    for (int f : fields) kit::dialog_field_state(f, kit::kFieldDisabled);
  }
  // Radio `field` of a code list, none when the code is not listed.
  static void put_radio_of(int32_t code, std::initializer_list<std::pair<int32_t, int>> choices) {
    for (const auto& [c, field] : choices)
      if (c == code) kit::dialog_put_radio(field);
  }

  void allocate();
  void region();
  void gas();
  void species_dialogs();
  void stream();
  void surfaces();
  void group_dialogs(int32_t S, int32_t P, int32_t type);
  void sides_and_parameters();

  FreeFormatInput in_;
  int32_t n_ = 0, m_ = 0, geometry_ = 0, weighting_ = 0;
  int32_t ns_ = 0, mvm_ = 0, nr_ = 0, ntb_ = 0, nsr_ = 0;

  // Group 1: species
  Array<float, 2> props_, rot_coef_;
  Array<int32_t, 2> rot_;
  Array<float, 1> fraction_;
  // Group 2: vibration
  Array<int32_t, 1> vib_modes_;
  Array<float, 2> vib_temp_;
  Array<float, 3> vib_relax_;
  // Group 3: reactions
  Array<float, 2> third_body_;
  Array<int32_t, 1> r_sp1_, r_sp2_, r_a_, r_b_, r_c_;
  Array<float, 1> r_dof_, r_ea_, r_pre_, r_exp_, r_heat_;
  // Group 4: surface reactions
  Array<int32_t, 2> sr_in_, sr_out_;
  Array<float, 1> sr_energy_;
  // Group 5: the interaction blocks of the current solid group
  Array<int32_t, 1> i_model_;
  Array<float, 1> i_normal_, i_tangential_, i_rot_, i_vib_, i_specular_, i_adsorbed_, i_outgas_;
  Array<float, 1> probability_;
};

void Review::allocate() {
  const int32_t ns = std::max(ns_, 0), mvm = std::max(mvm_, 0), nr = std::max(nr_, 0);
  const int32_t ntb = nr > 0 ? std::max(ntb_, 0) : 0, nsr = std::max(nsr_, 0);
  const char* g1 = "PROGRAM COULD NOT ALLOCATE NUMBER OF SPECIES";
  allocate_or_stop(props_, g1, 5, ns);
  allocate_or_stop(rot_, g1, 2, ns);
  allocate_or_stop(rot_coef_, g1, 3, ns);
  allocate_or_stop(fraction_, g1, ns);
  const char* g2 = "PROGRAM COULD NOT ALLOCATE VIBRATIONAL MODES";
  allocate_or_stop(vib_modes_, g2, ns);
  allocate_or_stop(vib_temp_, g2, mvm, ns);
  allocate_or_stop(vib_relax_, g2, 2, mvm, ns);
  const char* g3 = "PROGRAM COULD NOT ALLOCATE REACTION INPUT";
  allocate_or_stop(third_body_, g3, ntb, ns);
  for (Array<int32_t, 1>* a : {&r_sp1_, &r_sp2_, &r_a_, &r_b_, &r_c_}) allocate_or_stop(*a, g3, nr);
  for (Array<float, 1>* a : {&r_dof_, &r_ea_, &r_pre_, &r_exp_, &r_heat_}) allocate_or_stop(*a, g3, nr);
  const char* g4 = "PROGRAM COULD NOT ALLOCATE SURFACE REACTION INPUT";
  allocate_or_stop(sr_in_, g4, 2, nsr);
  allocate_or_stop(sr_out_, g4, 6, nsr);
  allocate_or_stop(sr_energy_, g4, nsr);
  const char* g5 = "PROGRAM COULD NOT ALLOCATE VER11 VARIABLES a";
  allocate_or_stop(i_model_, g5, ns);
  for (Array<float, 1>* a : {&i_normal_, &i_tangential_, &i_rot_, &i_vib_, &i_specular_, &i_adsorbed_, &i_outgas_})
    allocate_or_stop(*a, g5, ns);
  allocate_or_stop(probability_, g5, nsr);
}

void Review::run() {
  n_ = read_i("DATA_VERSION_MAJOR");
  m_ = read_i("DATA_VERSION_MINOR");
  const int32_t megabytes = read_i("MEGABYTES_TARGET");
  geometry_ = read_i("FLOW_GEOMETRY");
  open(192);
  kit::dialog_put_int(1015, megabytes);
  show();
  open(103);
  kit::dialog_put_radio(geometry_ == 0 ? 1005 : 1006);
  show();
  if (geometry_ == 1) {
    weighting_ = read_i("RADIAL_WEIGHTING");
    open(101);
    kit::dialog_put_radio(weighting_ == 0 ? 1005 : 1006);
    show();
  }
  region();
  gas();
  species_dialogs();
  stream();
  surfaces();
  sides_and_parameters();
}

void Review::region() {
  const float x0 = read_r("X_MIN"), x1 = read_r("X_MAX"), y0 = read_r("Y_MIN"), y1 = read_r("Y_MAX");
  const float fraction = read_r("FLOW_FRACTION");
  const float ratio = from_3(4) ? read_r("DENSITY_RATIO_ESTIMATE") : 1.0f;
  open(105);
  put_real(1007, x0);
  put_real(1008, x1);
  put_real(1009, y0);
  put_real(1010, y1);
  put_real(1077, fraction);
  put_real(1078, ratio);
  show();
  open(139);
  kit::dialog_put_radio(1006);
  show();
}

void Review::gas() {
  ns_ = read_i("NUM_SPECIES");
  mvm_ = read_i("MAX_VIB_MODES");
  nr_ = read_i("NUM_REACTIONS");
  if (nr_ > 0) ntb_ = read_i("NUM_THIRD_BODY_TABLES");
  nsr_ = read_i("NUM_SURFACE_REACTIONS");
  open(168);
  kit::dialog_put_int(1015, ns_);
  kit::dialog_put_int(1046, mvm_);
  kit::dialog_put_int(1001, nr_);
  if (nr_ > 0) kit::dialog_put_int(1002, ntb_);
  kit::dialog_put_int(1062, nsr_);
  show();
  allocate();

  for (int32_t L = 1; L <= ns_; ++L) {
    for (int k = 1; k <= 5; ++k) props_(k, L) = read_r(indexed("SPECIES_PROPS", k, L));
    rot_(1, L) = read_i(indexed("SPECIES_ROT", 1, L));
    vib_modes_(L) = 0;
    if (rot_(1, L) > 0) {
      rot_(2, L) = read_i(indexed("SPECIES_ROT", 2, L));
      rot_coef_(1, L) = read_r(indexed("SPECIES_ROT_COEF", 1, L));
      if (rot_(2, L) > 0) {
        rot_coef_(2, L) = read_r(indexed("SPECIES_ROT_COEF", 2, L));
        rot_coef_(3, L) = read_r(indexed("SPECIES_ROT_COEF", 3, L));
      }
      if (mvm_ > 0) {
        vib_modes_(L) = read_i(indexed("SPECIES_VIB_MODES", L));
        for (int32_t M = 1; M <= vib_modes_(L); ++M) {
          vib_temp_(M, L) = read_r(indexed("VIB_CHAR_TEMP", M, L));
          vib_relax_(1, M, L) = read_r("VIB_RELAX_COEF(1, " + std::to_string(M) + ", " + std::to_string(L) + ")");
          vib_relax_(2, M, L) = read_r("VIB_RELAX_COEF(2, " + std::to_string(M) + ", " + std::to_string(L) + ")");
        }
      }
    }
  }
  if (nr_ > 0) {
    for (int32_t J = 1; J <= nr_; ++J) {
      r_sp1_(J) = read_i(indexed("REACTION_SPECIES_1", J));
      r_sp2_(J) = read_i(indexed("REACTION_SPECIES_2", J));
      r_a_(J) = read_i(indexed("REACTION_CODE_A", J));
      r_b_(J) = read_i(indexed("REACTION_CODE_B", J));
      r_c_(J) = read_i(indexed("REACTION_CODE_C", J));
      r_dof_(J) = read_r(indexed("REACTION_INTERNAL_DOF", J));
      r_ea_(J) = read_r(indexed("REACTION_ACTIVATION_ENERGY", J));
      r_pre_(J) = read_r(indexed("REACTION_PRE_EXPONENTIAL", J));
      r_exp_(J) = read_r(indexed("REACTION_TEMPERATURE_EXPONENT", J));
      r_heat_(J) = read_r(indexed("REACTION_HEAT", J));
    }
    for (int32_t K = 1; K <= ntb_; ++K)
      for (int32_t L = 1; L <= ns_; ++L) third_body_(K, L) = read_r(indexed("THIRD_BODY_FACTORS", K, L));
  }
  for (int32_t K = 1; K <= nsr_; ++K) {
    for (int k = 1; k <= 2; ++k) sr_in_(k, K) = read_i(indexed("SURF_REACTION_IN", k, K));
    for (int k = 1; k <= 6; ++k) sr_out_(k, K) = read_i(indexed("SURF_REACTION_OUT", k, K));
    sr_energy_(K) = read_r(indexed("SURF_REACTION_ENERGY", K));
  }
}

void Review::species_dialogs() {
  for (int32_t L = 1; L <= ns_; ++L) {
    open(169);
    kit::dialog_put_string(1020, "  Definition of Species " + i5(L));
    kit::dialog_put_radio(1005);
    put_real(1007, props_(1, L));
    put_real(1009, props_(2, L));
    put_real(1008, props_(3, L));
    put_real(1077, props_(4, L));
    put_real(1010, props_(5, L));
    kit::dialog_put_int(1015, rot_(1, L));
    if (rot_(1, L) > 0) {
      put_radio_of(rot_(2, L), {{0, 1005}, {1, 1006}});
      put_real(1083, rot_coef_(1, L));
      if (rot_(2, L) == 1) {
        put_real(1085, rot_coef_(2, L));
        put_real(1003, rot_coef_(3, L));
      } else {
        kit::dialog_put_radio(1005);
      }
    }
    if (mvm_ > 0) kit::dialog_put_int(1001, vib_modes_(L));
    show();
    if (rot_(1, L) > 0) {
      for (int32_t M = 1; M <= vib_modes_(L); ++M) {
        open(170);
        kit::dialog_put_string(1020, " Vib. mode" + i5(M) + " of Sp. " + i5(L));
        put_real(1007, vib_temp_(M, L));
        put_real(1008, vib_relax_(1, M, L));
        put_real(1009, vib_relax_(2, M, L));
        show();
      }
    }
  }
  if (nr_ > 0) {
    for (int32_t J = 1; J <= nr_; ++J) {
      open(171);
      kit::dialog_put_string(1020, "  Reaction " + i5(J));
      kit::dialog_put_int(1015, r_sp1_(J));
      kit::dialog_put_int(1046, r_sp2_(J));
      kit::dialog_put_int(1001, r_a_(J));
      for (int f : {1002, 1063, 1065}) kit::dialog_put_int(f, r_b_(J));
      for (int f : {1062, 1064, 1066}) kit::dialog_put_int(f, r_c_(J));
      kit::dialog_put_radio(r_a_(J) > 0 ? 1005 : r_a_(J) < 0 ? 1006 : 1023);
      put_real(1009, r_dof_(J));
      put_real(1007, r_ea_(J));
      put_real(1008, r_pre_(J));
      put_real(1077, r_exp_(J));
      put_real(1010, r_heat_(J));
      show();
    }
    for (int32_t K = 1; K <= ntb_; ++K) {
      for (int32_t L = 1; L <= ns_; ++L) {
        open(172);
        kit::dialog_put_string(1020, " For species" + i5(L) + " in table " + i5(K));
        put_real(1007, third_body_(K, L));
        show();
      }
    }
  }
  for (int32_t K = 1; K <= nsr_; ++K) {
    open(183);
    kit::dialog_put_string(1020, "  Reaction " + i5(K));
    put_real(1010, sr_energy_(K));
    kit::dialog_put_int(1015, sr_in_(1, K));
    kit::dialog_put_int(1046, sr_in_(2, K));
    const int out_fields[6] = {1001, 1002, 1062, 1063, 1064, 1065};
    for (int k = 1; k <= 6; ++k) kit::dialog_put_int(out_fields[k - 1], sr_out_(k, K));
    show();
  }
}

void Review::stream() {
  const float fnd = read_r("FND"), temperature = read_r("STREAM_TEMPERATURE");
  const float vib_temperature = mvm_ > 0 ? read_r("STREAM_VIB_TEMPERATURE") : 0.0f;
  const float u = read_r("STREAM_VELOCITY_X");
  float v = 0.0f, w = 0.0f;
  if (geometry_ == 0) {
    v = read_r("STREAM_VELOCITY_Y");
    w = read_r("STREAM_VELOCITY_Z");
  }
  for (int32_t L = 1; L <= ns_; ++L) fraction_(L) = read_r(indexed("STREAM_FRACTION", L));
  open(114);
  put_real(1010, fnd);
  put_real(1009, temperature);
  if (mvm_ > 0) put_real(1104, vib_temperature);
  put_real(1007, u);
  if (geometry_ == 0) {
    put_real(1008, v);
    put_real(1105, w);
  }
  for (int32_t L = 1; L <= std::min(ns_, 12); ++L) put_real(kFractionField[L - 1], ns_ == 1 ? 1.0f : fraction_(L));
  if (mvm_ == 0) disable({1104, 1057});
  if (geometry_ == 1) disable({1008, 1105, 1012, 1058});
  for (int k = std::max(ns_ + 1, 2); k <= 12; ++k) disable({kFractionField[k - 1], kFractionLabel[k - 1]});
  show();
}

void Review::surfaces() {
  const int32_t surfaces = read_i("NUM_SURFACES");
  if (surfaces > 0) {
    for (int32_t S = 1; S <= surfaces; ++S) read_i(indexed("SURFACE_POINT_COUNT", S));
    for (const char* item : {"MAX_SURFACE_POINTS", "NUM_SOLID_GROUPS", "NUM_SOLID_INTERVALS", "NUM_ENTRY_ELEMENTS"})
      read_i(item);
  }
  open(107);
  kit::dialog_put_int(1015, surfaces);
  show();
  for (int32_t S = 1; S <= surfaces; ++S) {
    const int32_t segments = read_i(indexed("SEGMENT_COUNT", S));
    open(108);
    kit::dialog_put_string(1020, "  Definition of Surface " + i5(S));
    kit::dialog_put_int(1015, segments);
    show();
    int32_t intervals = 0;
    float x = 0.0f, y = 0.0f;  // the initial point of the segment
    for (int32_t G = 1; G <= segments; ++G) {
      const int32_t type = read_i(indexed("SEGMENT_TYPE", G));
      float cx = 0.0f, cy = 0.0f, ex = 0.0f, ey = 0.0f;
      if (type != 1) read_pair(indexed("ARC_CENTRE", G), cx, cy);
      if (G == 1) read_pair(indexed("SEGMENT_START", G), x, y);
      read_pair(indexed("SEGMENT_END", G), ex, ey);
      const int32_t n = read_i(indexed("SEGMENT_INTERVALS", G));
      intervals += n;
      open(110);
      kit::dialog_put_string(1020, " Segment Number " + i5(G));
      put_radio_of(type, {{1, 1005}, {2, 1006}, {-2, 1023}});
      show();
      if (G == 1) {
        open(109);
        kit::dialog_put_string(1021, " Initial Point of Surface " + i5(S));
        put_real(1007, x);
        put_real(1008, y);
        show();
      }
      if (type == 1) {
        open(111);
        kit::dialog_put_string(1021, "of Segment" + i5(G) + " Surface" + i5(S));
        put_real(1007, ex);
        put_real(1008, ey);
        kit::dialog_put_int(1015, n);
        show();
      } else if (type == 2 || type == -2) {
        open(112);
        kit::dialog_put_string(1020, "  for Segment" + i5(G) + " of Surface" + i5(S));
        kit::dialog_put_string(1021, type == 2 ? "Clockwise" : "Anti-clockwise");
        kit::dialog_put_string(1024, "x= " + format_gw(x, 12, 6) + ",y= " + format_gw(y, 12, 6) + " metres");
        put_real(1007, ex);
        put_real(1008, ey);
        put_real(1009, cx);
        put_real(1010, cy);
        kit::dialog_put_int(1015, n);
        show();
      }
      x = ex, y = ey;
    }
    open(175);
    kit::dialog_put_string(1020, i5(intervals) + " intervals on surface " + i5(S));
    const int32_t groups = read_i(indexed("GROUP_COUNT", S));
    kit::dialog_put_int(1015, groups);
    show();
    for (int32_t P = 1; P <= groups; ++P) {
      open(104);
      kit::dialog_put_string(1020, "Interval Group" + i5(P) + " Surface" + i5(S));
      kit::dialog_put_radio(1005);
      const int32_t n = read_i(indexed("GROUP_INTERVALS", P));
      const int32_t type = read_i(indexed("GROUP_TYPE", P));
      put_radio_of(type, {{1, 1005}, {2, 1006}, {3, 1023}, {4, 1069}});
      kit::dialog_put_int(1015, n);
      show();
      group_dialogs(S, P, type);
    }
  }
}

void Review::group_dialogs(int32_t S, int32_t P, int32_t type) {
  if (type == 1 || type == 2) {
    const float tw = read_r("WALL TEMPERATURE");
    const float emissivity = tw < 1.0e-5f ? read_r("EMISSIVITY") : 0.0f;
    const float in_plane = read_r("IN-PLANE VELOCITY");
    const float other = read_r(geometry_ == 0 ? "NORMAL-TO-PLANE VELOCITY" : "ANGULAR VELOCITY");
    open(geometry_ == 0 ? 113 : 150);
    kit::dialog_put_string(1020, "of Group" + i5(P) + " Surface" + i5(S));
    kit::dialog_put_radio(tw <= 1.0e-4f ? 1006 : 1005);
    put_real(1007, std::fabs(tw));
    put_real(1010, in_plane);
    put_real(1077, other);
    if (tw < 1.0e-5f) put_real(1161, emissivity);
    show();
    const int32_t blocks = type == 1 ? 1 : ns_;
    for (int32_t L = 1; L <= blocks; ++L) {
      i_model_(L) = read_i(indexed("INTERACTION_MODEL", L));
      if (i_model_(L) == 1) {
        i_normal_(L) = read_r(indexed("NORMAL ENERGY ACCOMMODATION", L));
        i_tangential_(L) = read_r(indexed("PARALLEL MOMENTUM ACCOMMODATION", L));
      }
      i_rot_(L) = read_r(indexed("ROTATIONAL ENERGY ACCOMMODATION", L));
      if (mvm_ > 0) i_vib_(L) = read_r(indexed("VIBRATIONAL ENERGY ACCOMMODATION", L));
      i_specular_(L) = read_r(indexed("FRACTION OF SPECULAR REFLECTION", L));
      i_adsorbed_(L) = read_r(indexed("FRACTION ADSORBED", L));
      if (type == 2) i_outgas_(L) = read_r(indexed("OUTGAS MASS FLUX", L));
      open(185);
      kit::dialog_put_string(1020, type == 2  ? "for species" + i5(L)
                                   : ns_ >= 2 ? std::string("for all species")
                                              : std::string("for the single species"));
      if (i_model_(L) == 0) kit::dialog_put_radio(1005);
      if (i_model_(L) == 1) {
        kit::dialog_put_radio(1006);
        put_real(1007, i_normal_(L));
        put_real(1009, i_tangential_(L));
      }
      put_real(1010, i_rot_(L));
      if (mvm_ > 0)
        put_real(1077, i_vib_(L));
      else
        disable({1077, 1016});
      put_real(1078, i_specular_(L));
      put_real(1084, i_adsorbed_(L));
      if (type == 2)
        put_real(1085, i_outgas_(L));
      else
        disable({1085, 1019, 1025});
      show();
    }
    if (nsr_ > 0) {
      for (int32_t K = 1; K <= nsr_; ++K) probability_(K) = read_r(indexed("SURF_REACTION_PROB", K));
      open(164);
      for (int32_t K = 1; K <= std::min(nsr_, 18); ++K) put_real(kProbabilityField[K - 1], probability_(K));
      show();
    }
  } else if (type == 3) {
    float e[5];
    const char* item[5] = {"ENTRY X VELOCITY", "ENTRY Y VELOCITY", "ENTRY Z VELOCITY", "ENTRY TEMPERATURE",
                           "ENTRY NUMBER DENSITY"};
    for (int k = 0; k < 5; ++k) e[k] = read_r(item[k]);
    for (int32_t L = 1; L <= ns_; ++L) fraction_(L) = read_r(indexed("ENTRY SPECIES FRACTION", L));
    float start = 0.0f, stop = 0.0f;
    int32_t stopped = 0;
    if (from_3(6)) {
      start = read_r("ENTRY START TIME");
      stop = read_r("ENTRY STOP TIME");
      stopped = read_i("ENTRY STOPPED STATE");
    }
    open(geometry_ == 0 ? 173 : 134);
    kit::dialog_put_string(1020, "of interval" + i5(P) + " Surface" + i5(S));
    const int fields[5] = {1007, 1008, 1104, 1009, 1010};
    for (int k = 0; k < 5; ++k) put_real(fields[k], e[k]);
    for (int32_t L = 1; L <= std::min(ns_, 12); ++L) put_real(kFractionField[L - 1], fraction_(L));
    if (from_3(6)) {
      put_real(1105, start);
      put_real(1028, stop);
      put_radio_of(stopped, {{0, 1005}, {1, 1006}});
    }
    show();
  }
}

void Review::sides_and_parameters() {
  int32_t side[4];
  for (int k = 0; k < 4; ++k) side[k] = read_i(indexed("SIDE_CODE", k + 1));
  const float wall_speed = side[0] == 7 ? read_r("MOVING_WALL_SPEED") : 0.0f;
  static const char* const kSide[4] = {" at minimum x boundary ", " at maximum x boundary ", " at minimum y boundary ",
                                       " at maximum y boundary "};
  for (int k = 1; k <= 4; ++k) {
    const int32_t code = side[k - 1];
    open(148);
    kit::dialog_put_string(1020, kSide[k - 1]);
    put_radio_of(code, {{1, 1005}, {2, 1006}, {3, 1023}, {4, 1069}, {5, 1090}, {6, 1091}, {7, 1073}, {8, 1074}});
    if (code == 7) put_real(1007, wall_speed);
    if (k > 2 || (k == 2 && code < 5)) disable({1090});
    if (k > 2 || (k == 2 && code < 6)) disable({1091});
    if (k > 1) disable({1073});
    show();
  }

  open(177);
  kit::dialog_put_radio(read_i("INITIAL_STATE") == 1 ? 1069 : 1090);
  if (from_3(7)) kit::dialog_put_check(1036, read_i("FILE_MOLECULES_FLAG") == 1 ? 1 : 0);
  const int32_t secondary = read_i("SECONDARY_STREAM");
  kit::dialog_put_radio(secondary == 0 ? 1005 : secondary == 1 ? 1006 : 1023);
  if (secondary != 0) put_real(1007, read_r("SEPARATION_COORD"));
  show();
  if (secondary != 0) {
    const float density = read_r("SECONDARY_DENSITY"), temperature = read_r("SECONDARY_TEMPERATURE");
    const float u = read_r("SECONDARY_VELOCITY_X"), v = read_r("SECONDARY_VELOCITY_Y");
    for (int32_t L = 1; L <= ns_; ++L) fraction_(L) = read_r(indexed("SECONDARY_FRACTION", L));
    open(179);
    put_real(1010, density);
    put_real(1009, temperature);
    put_real(1007, u);
    if (geometry_ == 0)
      put_real(1008, v);
    else
      disable({1008});
    for (int32_t L = 1; L <= std::min(ns_, 12); ++L) put_real(kFractionField[L - 1], fraction_(L));
    show();
  }

  const int32_t steady = read_i("STEADY_FLOW"), custom = read_i("CUSTOM_PARAMETERS");
  open(166);
  put_radio_of(steady, {{1, 1005}, {0, 1006}});
  put_radio_of(custom, {{1, 1069}, {0, 1023}});
  show();
  if (custom != 1) return;
  const bool weighted = geometry_ == 1 && weighting_ == 1;
  const float rwf = weighted ? read_r("RWF") : 0.0f;
  const float division = read_r("DIVISION_FACTOR");
  const int32_t elements = read_i("ELEMENTS_PER_DIVISION_X");
  const float molecule_factor = read_r("MOLECULE_FACTOR");
  const int32_t per_collision = read_i("MOVES_PER_COLLISION_TIME"), per_transit = read_i("MOVES_PER_TRANSIT_TIME");
  const float sampling = read_r("SAMPLING_INTERVAL_FACTOR"), output = read_r("OUTPUT_INTERVAL_FACTOR");
  const float average = steady == 0 ? read_r("TIME_AVERAGE_FRACTION") : 0.0f;
  const float delay = weighted ? read_r("DELAY_BUFFER_FACTOR") : 0.0f;
  const int32_t indexing = read_i("CONTINUOUS_INDEXING");
  if (n_ < 3 || (n_ == 3 && m_ < 8)) read_i("OBSOLETE_INTEGER");  // an item of old versions, dropped
  const int32_t neighbour = n_ >= 3 && m_ >= 3 ? read_i("NEAREST_NEIGHBOR_OPTION") : 0;
  open(176);
  if (weighted) {
    put_real(1007, rwf);
    put_real(1083, delay);
  } else {
    disable({1007, 1011, 1083, 1093});
  }
  put_real(1008, division);
  kit::dialog_put_int(1015, elements);
  put_real(1010, molecule_factor);
  kit::dialog_put_int(1001, per_collision);
  kit::dialog_put_int(1002, per_transit);
  put_real(1077, sampling);
  put_real(1078, output);
  if (steady == 0)
    put_real(1082, average);
  else
    disable({1082, 1019});
  kit::dialog_put_radio(indexing == 0 ? 1005 : 1006);
  put_radio_of(neighbour, {{0, 1090}, {1, 1091}, {2, 1073}});
  show();
}

}  // namespace

void REVIEW_DATA_MENUS() {
  Review review;
  review.run();
}
