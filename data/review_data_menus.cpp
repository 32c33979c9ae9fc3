/*
 * Reads the data set file a second time, item by item, and shows each group of items in the
 * editor's own dialog, filled in and modal, without touching the case records. Review::run drives
 * the pass: the header items, then region, gas, species_dialogs, stream, surfaces and
 * sides_and_parameters, each reading its items and showing its dialogs in the order of the file.
 * The version n_.m_ and the counts read by gas decide which optional items are present, and
 * allocate runs once those counts are known. All reads go through the one input in_, so any change
 * to the items read has to keep the file's order.
 */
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
#include "resources/dialog_names.hpp"

namespace {

// The edit format passed with every real value that put_real places in a dialog.
constexpr const char* kReal = "(G12.6)";

// Fraction fields of species 1 to 12 and their number labels. The entry-interval and
// secondary-stream dialogs place their fractions in the same numbers as the stream dialog.
constexpr int kFractionField[12] = {dlg::stream::fraction_1,  dlg::stream::fraction_2,  dlg::stream::fraction_3,
                                    dlg::stream::fraction_4,  dlg::stream::fraction_5,  dlg::stream::fraction_6,
                                    dlg::stream::fraction_7,  dlg::stream::fraction_8,  dlg::stream::fraction_9,
                                    dlg::stream::fraction_10, dlg::stream::fraction_11, dlg::stream::fraction_12};
// kFractionField is used with all three dialogs; the assertion compares fraction_1 and fraction_12
// of the entry and secondary dialogs with the stream dialog's.
static_assert(dlg::entry_interval::fraction_1 == dlg::stream::fraction_1 &&
              dlg::entry_interval::fraction_12 == dlg::stream::fraction_12 &&
              dlg::secondary_stream::fraction_1 == dlg::stream::fraction_1 &&
              dlg::secondary_stream::fraction_12 == dlg::stream::fraction_12);
// Used only to disable the labels of unused fraction fields.
constexpr int kFractionLabel[12] = {
    dlg::stream::fraction_1_label,  dlg::stream::fraction_2_label,  dlg::stream::fraction_3_label,
    dlg::stream::fraction_4_label,  dlg::stream::fraction_5_label,  dlg::stream::fraction_6_label,
    dlg::stream::fraction_7_label,  dlg::stream::fraction_8_label,  dlg::stream::fraction_9_label,
    dlg::stream::fraction_10_label, dlg::stream::fraction_11_label, dlg::stream::fraction_12_label};
// Probability fields of surface reactions 1 to 18.
constexpr int kProbabilityField[18] = {dlg::reaction_probability::reaction_1,  dlg::reaction_probability::reaction_2,
                                       dlg::reaction_probability::reaction_3,  dlg::reaction_probability::reaction_4,
                                       dlg::reaction_probability::reaction_5,  dlg::reaction_probability::reaction_6,
                                       dlg::reaction_probability::reaction_7,  dlg::reaction_probability::reaction_8,
                                       dlg::reaction_probability::reaction_9,  dlg::reaction_probability::reaction_10,
                                       dlg::reaction_probability::reaction_11, dlg::reaction_probability::reaction_12,
                                       dlg::reaction_probability::reaction_13, dlg::reaction_probability::reaction_14,
                                       dlg::reaction_probability::reaction_15, dlg::reaction_probability::reaction_16,
                                       dlg::reaction_probability::reaction_17, dlg::reaction_probability::reaction_18};

// The dialog numbers of the review, each the editor's dialog of the same items.
constexpr int kMemoryDialog = 192, kFlowTypeDialog = 103, kWeightingDialog = 101, kRegionDialog = 105,
              kCompositionDialog = 139, kGasDialog = 168, kSpeciesDialog = 169, kVibrationDialog = 170,
              kReactionDialog = 171, kThirdBodyDialog = 172, kSurfaceReactionDialog = 183, kStreamDialog = 114,
              kSurfaceCountDialog = 107, kSurfaceDialog = 108, kSegmentTypeDialog = 110, kInitialPointDialog = 109,
              kStraightDialog = 111, kArcDialog = 112, kGroupCountDialog = 175, kGroupTypeDialog = 104,
              kPlaneWallDialog = 113, kAxiWallDialog = 150, kInteractionDialog = 185, kProbabilityDialog = 164,
              kPlaneEntryDialog = 173, kAxiEntryDialog = 134, kSideDialog = 148, kSeparationDialog = 177,
              kSecondaryDialog = 179, kComputationDialog = 166, kCustomDialog = 176;

// An integer in a field of width 5, used for the numbers in dialog titles.
std::string i5(int64_t v) { return format_iw(v, 5); }

// Everything the review reads lives here, never in the case records.
class Review {
 public:
  // Opens the data set file; a Review makes a single pass over it.
  Review() : in_(kDataSetFile) {}
  void run();

 private:
  // The value starts at 0 and is handed to the reader with the item's name.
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
  // Reads a pair of reals under one item name, used for points.
  void read_pair(const std::string& item, float& x, float& y) { in_.read(item, x, y); }

  // Version n.m at least 3.k, the review's own test: n > 3, or n = 3 and m >= k.
  bool from_3(int32_t k) const { return n_ > 3 || (n_ == 3 && m_ >= k); }

  // Every dialog is loaded and selected before its fields are put, and each open is paired with a
  // show.
  static void open(int number) {
    kit::dialog_load(number);
    kit::dialog_select(number);
  }
  // Shows the selected dialog modally at the stored dialog position, then unloads it, so the next
  // open starts afresh.
  static void show() {
    kit::dialog_show_modal(DISPLAY_STATE.DIALOG_X, DISPLAY_STATE.DIALOG_Y, 0);
    kit::dialog_unload();
  }
  static void put_real(int field, float v) { kit::dialog_put_real(field, v, kReal); }
  // Each listed field is set to the disabled state.
  static void disable(std::initializer_list<int> fields) {
    for (int f : fields) kit::dialog_field_state(f, kit::kFieldDisabled);
  }
  // Radio `field` of a code list, none when the code is not listed.
  static void put_radio_of(int32_t code, std::initializer_list<std::pair<int32_t, int>> choices) {
    // The codes in each list are distinct, so at most one radio is set; an unlisted code leaves
    // the dialog's default.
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
  // Version major and minor, the flow geometry (0 plane, any other shown as axially symmetric) and
  // the radial weighting code, read only for geometry 1.
  int32_t n_ = 0, m_ = 0, geometry_ = 0, weighting_ = 0;
  // Counts of species, vibrational modes, reactions, third-body tables and surface reactions, set
  // by gas; they size every array below.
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

// Sizes every array from the counts read by gas. Negative counts become 0, and no third-body rows
// are sized without reactions, since NUM_THIRD_BODY_TABLES is read only when there are some: with
// nr_ 0 and ntb_ 5 the array gets 0 rows.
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

// The header items come first: the memory target is only shown, and the radial weighting item is
// read only for geometry 1. The calls after it follow the file's order of groups.
void Review::run() {
  n_ = read_i("DATA_VERSION_MAJOR");
  m_ = read_i("DATA_VERSION_MINOR");
  const int32_t megabytes = read_i("MEGABYTES_TARGET");
  geometry_ = read_i("FLOW_GEOMETRY");
  open(kMemoryDialog);
  kit::dialog_put_int(dlg::memory_target::megabytes, megabytes);
  show();
  open(kFlowTypeDialog);
  // Any geometry code other than 0 is shown as axially symmetric.
  kit::dialog_put_radio(geometry_ == 0 ? dlg::flow_type::plane : dlg::flow_type::axially_symmetric);
  show();
  if (geometry_ == 1) {
    weighting_ = read_i("RADIAL_WEIGHTING");
    open(kWeightingDialog);
    kit::dialog_put_radio(weighting_ == 0 ? dlg::radial_weighting::none : dlg::radial_weighting::weighting);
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
  // Data sets before 3.4 have no density ratio item; 1 is shown instead.
  const float ratio = from_3(4) ? read_r("DENSITY_RATIO_ESTIMATE") : 1.0f;
  namespace r = dlg::flow_region;
  open(kRegionDialog);
  put_real(r::x_min, x0);
  put_real(r::x_max, x1);
  put_real(r::y_min, y0);
  put_real(r::y_max, y1);
  put_real(r::flow_fraction, fraction);
  put_real(r::density_ratio, ratio);
  show();
  open(kCompositionDialog);
  // The composition dialog always shows a custom gas.
  kit::dialog_put_radio(dlg::composition::custom);
  show();
}

void Review::gas() {
  ns_ = read_i("NUM_SPECIES");
  mvm_ = read_i("MAX_VIB_MODES");
  nr_ = read_i("NUM_REACTIONS");
  // NUM_THIRD_BODY_TABLES is present only when there are reactions.
  if (nr_ > 0) ntb_ = read_i("NUM_THIRD_BODY_TABLES");
  nsr_ = read_i("NUM_SURFACE_REACTIONS");
  namespace g = dlg::gas_complexity;
  open(kGasDialog);
  kit::dialog_put_int(g::species, ns_);
  kit::dialog_put_int(g::vib_modes, mvm_);
  kit::dialog_put_int(g::reactions, nr_);
  if (nr_ > 0) kit::dialog_put_int(g::third_body_tables, ntb_);
  kit::dialog_put_int(g::surface_reactions, nsr_);
  show();
  // Runs after the counts are shown and before any array is filled.
  allocate();

  for (int32_t L = 1; L <= ns_; ++L) {
    // The five properties are shown as diameter, reference temperature, omega, VSS alpha and mass.
    for (int k = 1; k <= 5; ++k) props_(k, L) = read_r(indexed("SPECIES_PROPS", k, L));
    rot_(1, L) = read_i(indexed("SPECIES_ROT", 1, L));
    // Set to 0 first, since the mode count is read only for species with rotation while the
    // dialogs use it for every species.
    vib_modes_(L) = 0;
    // A species with rotation code 0 has no further items, not even vibrational modes.
    if (rot_(1, L) > 0) {
      rot_(2, L) = read_i(indexed("SPECIES_ROT", 2, L));
      rot_coef_(1, L) = read_r(indexed("SPECIES_ROT_COEF", 1, L));
      // The second and third coefficients are present only for rotation code 2 values above 0.
      if (rot_(2, L) > 0) {
        rot_coef_(2, L) = read_r(indexed("SPECIES_ROT_COEF", 2, L));
        rot_coef_(3, L) = read_r(indexed("SPECIES_ROT_COEF", 3, L));
      }
      if (mvm_ > 0) {
        vib_modes_(L) = read_i(indexed("SPECIES_VIB_MODES", L));
        for (int32_t M = 1; M <= vib_modes_(L); ++M) {
          vib_temp_(M, L) = read_r(indexed("VIB_CHAR_TEMP", M, L));
          // The three indices are spelt out here rather than passed through indexed.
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
    // One factor per table and species, tables outermost.
    for (int32_t K = 1; K <= ntb_; ++K)
      for (int32_t L = 1; L <= ns_; ++L) third_body_(K, L) = read_r(indexed("THIRD_BODY_FACTORS", K, L));
  }
  for (int32_t K = 1; K <= nsr_; ++K) {
    for (int k = 1; k <= 2; ++k) sr_in_(k, K) = read_i(indexed("SURF_REACTION_IN", k, K));
    for (int k = 1; k <= 6; ++k) sr_out_(k, K) = read_i(indexed("SURF_REACTION_OUT", k, K));
    sr_energy_(K) = read_r(indexed("SURF_REACTION_ENERGY", K));
  }
}

// Shows one species dialog per species, the vibrational mode dialogs of species with rotation,
// then one dialog per reaction, per third-body table entry and per surface reaction, from the
// values gas stored.
void Review::species_dialogs() {
  namespace sp = dlg::species;
  namespace vm = dlg::vibrational_mode;
  for (int32_t L = 1; L <= ns_; ++L) {
    open(kSpeciesDialog);
    kit::dialog_put_string(sp::title, "  Definition of Species " + i5(L));
    // Fixed is the default; a listed rotation code can replace it below.
    kit::dialog_put_radio(sp::fixed);
    put_real(sp::diameter, props_(1, L));
    put_real(sp::ref_temperature, props_(2, L));
    put_real(sp::omega, props_(3, L));
    put_real(sp::vss_alpha_r, props_(4, L));
    put_real(sp::mass, props_(5, L));
    kit::dialog_put_int(sp::rotation, rot_(1, L));
    if (rot_(1, L) > 0) {
      // Rotation code 0 is shown as fixed and 1 as polynomial.
      put_radio_of(rot_(2, L), {{0, sp::fixed}, {1, sp::polynomial}});
      put_real(sp::coef_1, rot_coef_(1, L));
      if (rot_(2, L) == 1) {
        put_real(sp::coef_2, rot_coef_(2, L));
        put_real(sp::coef_3, rot_coef_(3, L));
      } else {
        // Any code but 1 ends with fixed selected and only the first coefficient shown.
        kit::dialog_put_radio(sp::fixed);
      }
    }
    if (mvm_ > 0) kit::dialog_put_int(sp::vib_modes, vib_modes_(L));
    show();
    // Mirrors the reading: modes exist only for species with rotation, and vib_modes_ is 0 for the
    // others.
    if (rot_(1, L) > 0) {
      for (int32_t M = 1; M <= vib_modes_(L); ++M) {
        open(kVibrationDialog);
        kit::dialog_put_string(vm::title, " Vib. mode" + i5(M) + " of Sp. " + i5(L));
        put_real(vm::temperature, vib_temp_(M, L));
        put_real(vm::c1, vib_relax_(1, M, L));
        put_real(vm::c2, vib_relax_(2, M, L));
        show();
      }
    }
  }
  if (nr_ > 0) {
    for (int32_t J = 1; J <= nr_; ++J) {
      namespace re = dlg::reaction;
      open(kReactionDialog);
      kit::dialog_put_string(re::title, "  Reaction " + i5(J));
      kit::dialog_put_int(re::species_1, r_sp1_(J));
      kit::dialog_put_int(re::species_2, r_sp2_(J));
      kit::dialog_put_int(re::dissociation_1, r_a_(J));
      // Code B fills three fields and code C three more, one in each reaction type's set, so the
      // codes show whichever type the radio selects.
      for (int f : {re::dissociation_2, re::recombined, re::exchange_1}) kit::dialog_put_int(f, r_b_(J));
      for (int f : {re::dissociation_3, re::third_body, re::exchange_2}) kit::dialog_put_int(f, r_c_(J));
      // The sign of code A picks the type: A = 2 shows dissociation, A = -1 recombination, A = 0
      // exchange.
      kit::dialog_put_radio(r_a_(J) > 0 ? re::dissociation : r_a_(J) < 0 ? re::recombination : re::exchange);
      put_real(re::internal_dof, r_dof_(J));
      put_real(re::activation_energy, r_ea_(J));
      put_real(re::pre_exponential, r_pre_(J));
      put_real(re::temperature_exponent, r_exp_(J));
      put_real(re::energy, r_heat_(J));
      show();
    }
    // One dialog per table and species pair: 2 tables and 3 species give 6 dialogs.
    for (int32_t K = 1; K <= ntb_; ++K) {
      for (int32_t L = 1; L <= ns_; ++L) {
        open(kThirdBodyDialog);
        kit::dialog_put_string(dlg::third_body::title, " For species" + i5(L) + " in table " + i5(K));
        put_real(dlg::third_body::probability, third_body_(K, L));
        show();
      }
    }
  }
  for (int32_t K = 1; K <= nsr_; ++K) {
    namespace sr = dlg::surface_reaction;
    open(kSurfaceReactionDialog);
    kit::dialog_put_string(sr::title, "  Reaction " + i5(K));
    put_real(sr::energy, sr_energy_(K));
    kit::dialog_put_int(sr::incident_1, sr_in_(1, K));
    kit::dialog_put_int(sr::incident_2, sr_in_(2, K));
    const int out_fields[6] = {sr::reflected_1, sr::reflected_2, sr::reflected_3,
                               sr::reflected_4, sr::reflected_5, sr::reflected_6};
    // The six product codes go to the six reflected fields in order.
    for (int k = 1; k <= 6; ++k) kit::dialog_put_int(out_fields[k - 1], sr_out_(k, K));
    show();
  }
}

// Reads the stream state and shows it; the vibrational temperature exists only when mvm_ is above
// 0, and the y and z velocities only in plane flow.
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
  namespace st = dlg::stream;
  open(kStreamDialog);
  put_real(st::density, fnd);
  put_real(st::temperature, temperature);
  if (mvm_ > 0) put_real(st::vib_temperature, vib_temperature);
  put_real(st::u, u);
  if (geometry_ == 0) {
    put_real(st::v, v);
    put_real(st::w, w);
  }
  // At most 12 fractions fit the dialog; a single species always shows 1 whatever the file holds.
  for (int32_t L = 1; L <= std::min(ns_, 12); ++L) put_real(kFractionField[L - 1], ns_ == 1 ? 1.0f : fraction_(L));
  if (mvm_ == 0) disable({st::vib_temperature, st::vib_label});
  if (geometry_ == 1) disable({st::v, st::w, st::v_label, st::w_label});
  // Fields from max(ns_ + 1, 2) to 12 are disabled: 3 species disable 4 to 12, 1 species disables
  // 2 to 12, and 12 or more disable none.
  for (int k = std::max(ns_ + 1, 2); k <= 12; ++k) disable({kFractionField[k - 1], kFractionLabel[k - 1]});
  show();
}

// The totals that read_surfaces checks are read and passed over here; only the surface count is
// shown. Each surface then shows its segments and its interval groups.
void Review::surfaces() {
  const int32_t surfaces = read_i("NUM_SURFACES");
  if (surfaces > 0) {
    for (int32_t S = 1; S <= surfaces; ++S) read_i(indexed("SURFACE_POINT_COUNT", S));
    for (const char* item : {"MAX_SURFACE_POINTS", "NUM_SOLID_GROUPS", "NUM_SOLID_INTERVALS", "NUM_ENTRY_ELEMENTS"})
      read_i(item);
  }
  open(kSurfaceCountDialog);
  kit::dialog_put_int(dlg::surface_count::count, surfaces);
  show();
  for (int32_t S = 1; S <= surfaces; ++S) {
    const int32_t segments = read_i(indexed("SEGMENT_COUNT", S));
    open(kSurfaceDialog);
    kit::dialog_put_string(dlg::surface::title, "  Definition of Surface " + i5(S));
    kit::dialog_put_int(dlg::surface::segments, segments);
    show();
    int32_t intervals = 0;
    float x = 0.0f, y = 0.0f;  // the initial point of the segment
    for (int32_t G = 1; G <= segments; ++G) {
      const int32_t type = read_i(indexed("SEGMENT_TYPE", G));
      float cx = 0.0f, cy = 0.0f, ex = 0.0f, ey = 0.0f;
      // Only arcs have a centre, and it comes before the points of the segment.
      if (type != 1) read_pair(indexed("ARC_CENTRE", G), cx, cy);
      // Only the first segment has a start point; each later one starts at the end of the one
      // before, carried by the assignment at the loop's end.
      if (G == 1) read_pair(indexed("SEGMENT_START", G), x, y);
      read_pair(indexed("SEGMENT_END", G), ex, ey);
      const int32_t n = read_i(indexed("SEGMENT_INTERVALS", G));
      // The running total is shown in the group count title.
      intervals += n;
      namespace sg = dlg::segment_type;
      open(kSegmentTypeDialog);
      kit::dialog_put_string(sg::title, " Segment Number " + i5(G));
      // 1 is straight, 2 clockwise, -2 anticlockwise.
      put_radio_of(type, {{1, sg::straight}, {2, sg::clockwise}, {-2, sg::anticlockwise}});
      show();
      if (G == 1) {
        open(kInitialPointDialog);
        kit::dialog_put_string(dlg::initial_point::title, " Initial Point of Surface " + i5(S));
        put_real(dlg::initial_point::x, x);
        put_real(dlg::initial_point::y, y);
        show();
      }
      // A type other than 1, 2 or -2 shows no point dialog, though its items were read above.
      if (type == 1) {
        namespace ln = dlg::straight_segment;
        open(kStraightDialog);
        kit::dialog_put_string(ln::title, "of Segment" + i5(G) + " Surface" + i5(S));
        put_real(ln::x, ex);
        put_real(ln::y, ey);
        kit::dialog_put_int(ln::intervals, n);
        show();
      } else if (type == 2 || type == -2) {
        namespace ar = dlg::arc_segment;
        open(kArcDialog);
        kit::dialog_put_string(ar::title, "  for Segment" + i5(G) + " of Surface" + i5(S));
        kit::dialog_put_string(ar::direction, type == 2 ? "Clockwise" : "Anti-clockwise");
        kit::dialog_put_string(ar::initial_point,
                               "x= " + format_gw(x, 12, 6) + ",y= " + format_gw(y, 12, 6) + " metres");
        put_real(ar::x, ex);
        put_real(ar::y, ey);
        put_real(ar::centre_x, cx);
        put_real(ar::centre_y, cy);
        kit::dialog_put_int(ar::intervals, n);
        show();
      }
      // The end becomes the next segment's start, which the next arc shows as its initial point.
      x = ex, y = ey;
    }
    open(kGroupCountDialog);
    kit::dialog_put_string(dlg::group_count::title, i5(intervals) + " intervals on surface " + i5(S));
    const int32_t groups = read_i(indexed("GROUP_COUNT", S));
    kit::dialog_put_int(dlg::group_count::count, groups);
    show();
    for (int32_t P = 1; P <= groups; ++P) {
      namespace gt = dlg::group_type;
      open(kGroupTypeDialog);
      kit::dialog_put_string(gt::title, "Interval Group" + i5(P) + " Surface" + i5(S));
      // Solid is the default; put_radio_of replaces it for a listed type.
      kit::dialog_put_radio(gt::solid);
      // In the file the interval count comes before the type.
      const int32_t n = read_i(indexed("GROUP_INTERVALS", P));
      const int32_t type = read_i(indexed("GROUP_TYPE", P));
      put_radio_of(type, {{1, gt::solid}, {2, gt::solid_by_species}, {3, gt::specified_entry}, {4, gt::stream_entry}});
      kit::dialog_put_int(gt::intervals, n);
      show();
      // Type 4 has no further items, so group_dialogs reads and shows nothing for it.
      group_dialogs(S, P, type);
    }
  }
}

// Reads and shows the items of one interval group: wall conditions and interaction blocks for
// solid types 1 and 2, entry conditions for type 3.
void Review::group_dialogs(int32_t S, int32_t P, int32_t type) {
  if (type == 1 || type == 2) {
    const float tw = read_r("WALL TEMPERATURE");
    // The emissivity item exists only when the wall temperature is below 1e-5.
    const float emissivity = tw < 1.0e-5f ? read_r("EMISSIVITY") : 0.0f;
    const float in_plane = read_r("IN-PLANE VELOCITY");
    const float other = read_r(geometry_ == 0 ? "NORMAL-TO-PLANE VELOCITY" : "ANGULAR VELOCITY");
    namespace wa = dlg::solid_wall;
    open(geometry_ == 0 ? kPlaneWallDialog : kAxiWallDialog);
    kit::dialog_put_string(wa::title, "of Group" + i5(P) + " Surface" + i5(S));
    // A value at or below 1e-4 selects adiabatic, and the magnitude is shown as the temperature:
    // tw = -300 reads an emissivity, selects adiabatic and shows 300.
    kit::dialog_put_radio(tw <= 1.0e-4f ? wa::adiabatic : wa::set_temperature);
    put_real(wa::temperature, std::fabs(tw));
    put_real(wa::velocity, in_plane);
    put_real(wa::second_velocity, other);
    if (tw < 1.0e-5f) put_real(wa::emissivity, emissivity);
    show();
    // Type 1 has one block for all species, type 2 one per species; the arrays hold ns_ entries,
    // so both fit.
    const int32_t blocks = type == 1 ? 1 : ns_;
    for (int32_t L = 1; L <= blocks; ++L) {
      i_model_(L) = read_i(indexed("INTERACTION_MODEL", L));
      // Only model 1 has the two accommodation items; model 0 is shown as diffuse.
      if (i_model_(L) == 1) {
        i_normal_(L) = read_r(indexed("NORMAL ENERGY ACCOMMODATION", L));
        i_tangential_(L) = read_r(indexed("PARALLEL MOMENTUM ACCOMMODATION", L));
      }
      i_rot_(L) = read_r(indexed("ROTATIONAL ENERGY ACCOMMODATION", L));
      // The vibrational item exists only when mvm_ is above 0, and the outgas flux only for type
      // 2.
      if (mvm_ > 0) i_vib_(L) = read_r(indexed("VIBRATIONAL ENERGY ACCOMMODATION", L));
      i_specular_(L) = read_r(indexed("FRACTION OF SPECULAR REFLECTION", L));
      i_adsorbed_(L) = read_r(indexed("FRACTION ADSORBED", L));
      if (type == 2) i_outgas_(L) = read_r(indexed("OUTGAS MASS FLUX", L));
      namespace in = dlg::interaction;
      open(kInteractionDialog);
      // Type 2 names the species; type 1 names all species, or the single species when ns_ is 1.
      kit::dialog_put_string(in::title, type == 2  ? "for species" + i5(L)
                                        : ns_ >= 2 ? std::string("for all species")
                                                   : std::string("for the single species"));
      if (i_model_(L) == 0) kit::dialog_put_radio(in::diffuse);
      if (i_model_(L) == 1) {
        kit::dialog_put_radio(in::cll);
        put_real(in::normal_accommodation, i_normal_(L));
        put_real(in::tangential_accommodation, i_tangential_(L));
      }
      put_real(in::rotational, i_rot_(L));
      if (mvm_ > 0)
        put_real(in::vibrational, i_vib_(L));
      else
        disable({in::vibrational, in::vibrational_label});
      put_real(in::specular, i_specular_(L));
      put_real(in::adsorbed, i_adsorbed_(L));
      if (type == 2)
        put_real(in::outgas, i_outgas_(L));
      else
        disable({in::outgas, in::outgas_label, in::outgas_unit});
      show();
    }
    if (nsr_ > 0) {
      // One probability per surface reaction for this group; at most 18 fit the dialog.
      for (int32_t K = 1; K <= nsr_; ++K) probability_(K) = read_r(indexed("SURF_REACTION_PROB", K));
      open(kProbabilityDialog);
      for (int32_t K = 1; K <= std::min(nsr_, 18); ++K) put_real(kProbabilityField[K - 1], probability_(K));
      show();
    }
  } else if (type == 3) {
    float e[5];
    const char* item[5] = {"ENTRY X VELOCITY", "ENTRY Y VELOCITY", "ENTRY Z VELOCITY", "ENTRY TEMPERATURE",
                           "ENTRY NUMBER DENSITY"};
    // Five entry values in file order: u, v, w, temperature and number density.
    for (int k = 0; k < 5; ++k) e[k] = read_r(item[k]);
    for (int32_t L = 1; L <= ns_; ++L) fraction_(L) = read_r(indexed("ENTRY SPECIES FRACTION", L));
    float start = 0.0f, stop = 0.0f;
    int32_t stopped = 0;
    // Start and stop times and the stopped state exist from version 3.6.
    if (from_3(6)) {
      start = read_r("ENTRY START TIME");
      stop = read_r("ENTRY STOP TIME");
      stopped = read_i("ENTRY STOPPED STATE");
    }
    namespace en = dlg::entry_interval;
    open(geometry_ == 0 ? kPlaneEntryDialog : kAxiEntryDialog);
    kit::dialog_put_string(en::title, "of interval" + i5(P) + " Surface" + i5(S));
    const int fields[5] = {en::u, en::v, en::w, en::temperature, en::density};
    for (int k = 0; k < 5; ++k) put_real(fields[k], e[k]);
    // The fraction fields share the stream dialog's numbers, as the assertion at the top checks.
    for (int32_t L = 1; L <= std::min(ns_, 12); ++L) put_real(kFractionField[L - 1], fraction_(L));
    if (from_3(6)) {
      put_real(en::start, start);
      put_real(en::stop, stop);
      // 0 shows reflecting, 1 vacuum.
      put_radio_of(stopped, {{0, en::reflecting}, {1, en::vacuum}});
    }
    show();
  }
}

// Reads and shows the sides, the initial state and secondary stream, then the sampling type and,
// when custom, the computational parameters, in the order read_sides_and_parameters reads them.
void Review::sides_and_parameters() {
  int32_t side[4];
  // All four codes come before the wall speed, which is present only when side 1 is a moving wall.
  for (int k = 0; k < 4; ++k) side[k] = read_i(indexed("SIDE_CODE", k + 1));
  const float wall_speed = side[0] == 7 ? read_r("MOVING_WALL_SPEED") : 0.0f;
  static const char* const kSide[4] = {" at minimum x boundary ", " at maximum x boundary ", " at minimum y boundary ",
                                       " at maximum y boundary "};
  for (int k = 1; k <= 4; ++k) {
    const int32_t code = side[k - 1];
    namespace sd = dlg::side;
    open(kSideDialog);
    kit::dialog_put_string(sd::title, kSide[k - 1]);
    put_radio_of(code, {{1, sd::axis},
                        {2, sd::symmetry},
                        {3, sd::stream},
                        {4, sd::vacuum},
                        {5, sd::periodic},
                        {6, sd::constant_pressure},
                        {7, sd::moving_wall},
                        {8, sd::not_in_flow}});
    if (code == 7) put_real(sd::wall_speed, wall_speed);
    // Periodic stays enabled only on side 1, or on side 2 with code 5 or more; constant pressure
    // needs code 6 or more there. Side 2 with code 5 keeps periodic but loses constant pressure.
    if (k > 2 || (k == 2 && code < 5)) disable({sd::periodic});
    if (k > 2 || (k == 2 && code < 6)) disable({sd::constant_pressure});
    // Only side 1 may be a moving wall.
    if (k > 1) disable({sd::moving_wall});
    show();
  }

  namespace se = dlg::separation;
  open(kSeparationDialog);
  // Any initial state other than 1 is shown as a vacuum start.
  kit::dialog_put_radio(read_i("INITIAL_STATE") == 1 ? se::stream_start : se::vacuum_start);
  // The file-molecules item is read for every data set from 3.7.
  if (from_3(7)) kit::dialog_put_check(se::file_molecules, read_i("FILE_MOLECULES_FLAG") == 1 ? 1 : 0);
  const int32_t secondary = read_i("SECONDARY_STREAM");
  // 0 shows none, 1 constant x, any other value constant y.
  kit::dialog_put_radio(secondary == 0 ? se::none : secondary == 1 ? se::constant_x : se::constant_y);
  if (secondary != 0) put_real(se::coordinate, read_r("SEPARATION_COORD"));
  show();
  // The y velocity is read even for axially symmetric flow, where its field is disabled, so the
  // fractions after it are read in their places.
  if (secondary != 0) {
    const float density = read_r("SECONDARY_DENSITY"), temperature = read_r("SECONDARY_TEMPERATURE");
    const float u = read_r("SECONDARY_VELOCITY_X"), v = read_r("SECONDARY_VELOCITY_Y");
    for (int32_t L = 1; L <= ns_; ++L) fraction_(L) = read_r(indexed("SECONDARY_FRACTION", L));
    namespace ss = dlg::secondary_stream;
    open(kSecondaryDialog);
    put_real(ss::density, density);
    put_real(ss::temperature, temperature);
    put_real(ss::u, u);
    if (geometry_ == 0)
      put_real(ss::v, v);
    else
      disable({ss::v});
    for (int32_t L = 1; L <= std::min(ns_, 12); ++L) put_real(kFractionField[L - 1], fraction_(L));
    show();
  }

  const int32_t steady = read_i("STEADY_FLOW"), custom = read_i("CUSTOM_PARAMETERS");
  namespace co = dlg::computation;
  open(kComputationDialog);
  put_radio_of(steady, {{1, co::steady}, {0, co::unsteady}});
  put_radio_of(custom, {{1, co::custom}, {0, co::standard}});
  show();
  // Standard parameters have no further items.
  if (custom != 1) return;
  const bool weighted = geometry_ == 1 && weighting_ == 1;
  // Each item is read under the same condition that puts it in the file: RWF and the delay buffer
  // factor for weighted flow, the time-average fraction for unsteady flow.
  const float rwf = weighted ? read_r("RWF") : 0.0f;
  const float division = read_r("DIVISION_FACTOR");
  const int32_t elements = read_i("ELEMENTS_PER_DIVISION_X");
  const float molecule_factor = read_r("MOLECULE_FACTOR");
  const int32_t per_collision = read_i("MOVES_PER_COLLISION_TIME"), per_transit = read_i("MOVES_PER_TRANSIT_TIME");
  const float sampling = read_r("SAMPLING_INTERVAL_FACTOR"), output = read_r("OUTPUT_INTERVAL_FACTOR");
  const float average = steady == 0 ? read_r("TIME_AVERAGE_FRACTION") : 0.0f;
  const float delay = weighted ? read_r("DELAY_BUFFER_FACTOR") : 0.0f;
  const int32_t indexing = read_i("CONTINUOUS_INDEXING");
  // The same test as not from_3(8).
  if (n_ < 3 || (n_ == 3 && m_ < 8)) read_i("OBSOLETE_INTEGER");  // an item of old versions, dropped
  // Read only when both version numbers are at least 3: 3.8 reads it, while 3.2 does not and shows
  // 0.
  const int32_t neighbour = n_ >= 3 && m_ >= 3 ? read_i("NEAREST_NEIGHBOR_OPTION") : 0;
  namespace cu = dlg::custom_parameters;
  open(kCustomDialog);
  if (weighted) {
    put_real(cu::rwf, rwf);
    put_real(cu::buffer_factor, delay);
  } else {
    disable({cu::rwf, cu::rwf_label, cu::buffer_factor, cu::buffer_label});
  }
  put_real(cu::division_factor, division);
  kit::dialog_put_int(cu::elements, elements);
  put_real(cu::molecule_factor, molecule_factor);
  kit::dialog_put_int(cu::moves_per_collision, per_collision);
  kit::dialog_put_int(cu::moves_per_transit, per_transit);
  put_real(cu::sampling_factor, sampling);
  put_real(cu::output_factor, output);
  if (steady == 0)
    put_real(cu::average_fraction, average);
  else
    disable({cu::average_fraction, cu::average_label});
  kit::dialog_put_radio(indexing == 0 ? cu::normal_indexing : cu::continuous_indexing);
  // 0 shows always, 1 never, 2 standard.
  put_radio_of(neighbour, {{0, cu::nearest_always}, {1, cu::nearest_never}, {2, cu::nearest_standard}});
  show();
}

}  // namespace

// Runs the whole review in one call; the Review and its arrays live only for that call.
void REVIEW_DATA_MENUS() {
  Review review;
  review.run();
}
