#include "output/flow_properties.hpp"

#include <algorithm>
#include <cmath>

#include "common/memory.hpp"
#include "core/molecules.hpp"
#include "core/physical_constants.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"

namespace {

// The gas constants of the derivation, as the 4-byte values the core stores (2/k as the 8-byte
// quotient of that value).
constexpr double kK = kBoltzmann;
constexpr double kTwoOverK = 1.4486455319002753e23;
constexpr double kThreeK = 4.1418e-23f;
constexpr double kTwoK = kTwoBoltzmann;

// a / b, or 0 when b is 0 (or the quotient is not finite).
inline double ratio_or_zero(double a, double b) {
  if (b == 0.0) return 0.0;
  const double q = a / b;
  return std::isfinite(q) ? q : 0.0;
}

// Sums of one cell over its species.
struct CellSums {
  double n0 = 0, n1 = 0, mass = 0;       // molecules, weighted molecules, weighted mass
  double pu = 0, pv = 0, pw = 0;         // momentum
  double e = 0, ex = 0, ey = 0, ez = 0;  // twice the kinetic energy, and by component
  double q = 0;                          // sum of the squared speeds (species with a sample)
  double rot = 0, rot_dof = 0;           // rotational energy and weighted degrees of freedom
};

}  // namespace

void allocate_output_work(OutputWork& w) {
  const int32_t cap = std::max(CELLS.SAMPLING_CELL_CAPACITY, 1);
  const int32_t ns = std::max(GAS_SPECIES.NUM_SPECIES, 1);
  const int32_t mvm = GAS_SPECIES.MAX_VIB_MODES;
  const char* const text = "PROGRAM COULD NOT ALLOCATE VAR,IC ";
  allocate_or_stop(w.ROW, text, 19);
  allocate_or_stop(w.CELL_OK, text, cap);
  allocate_or_stop(w.CELL_SPECIES_OK, text, cap, ns);
  allocate_or_stop(w.MODE_VIB_TEMP, text, mvm, ns);
  allocate_or_stop(w.MODE_VIB_DOF, text, mvm, ns);
  allocate_or_stop(w.SPECIES_VIB_TEMP, text, ns);
  allocate_or_stop(w.SPECIES_VIB_DOF, text, ns);
  allocate_or_stop(w.SPECIES_CELL_COUNT, text, ns);
  w.CELL_OK.fill(1);
  w.CELL_SPECIES_OK.fill(1);
  w.SPECIES_CELL_COUNT.fill(CELLS.NCELLS);
  w.written_cells = CELLS.NCELLS;
  w.positive_volume_cells = 0;
  w.total_mass = 0.0;
  w.mcs_mfp_sum = 0.0;
}

void stream_cell_properties(float* p) {
  const DataSet& d = DATA_SET;
  const RunState& r = RUN_STATE;
  const float t = d.STREAM_TEMPERATURE;
  p[CP_NUMBER_DENSITY] = d.FND;
  p[CP_DENSITY] = r.FDEN;
  p[CP_U] = d.STREAM_VELOCITY_X;
  p[CP_V] = d.STREAM_VELOCITY_Y;
  p[CP_W] = d.STREAM_VELOCITY_Z;
  p[CP_TRANS_TEMP] = p[CP_ROT_TEMP] = p[CP_TEMP] = t;
  p[CP_VIB_TEMP] = d.STREAM_VIB_TEMPERATURE;
  p[CP_MACH] = r.STREAM_SPEED_RATIO;
  p[CP_MOLS_PER_SAMPLE] = 0.0f;
  p[CP_COLL_TIME] = -1.0e-10f;
  p[CP_MFP] = p[CP_MCS_MFP] = p[CP_SPEED] = p[CP_ANGLE] = 0.0f;
  p[CP_PRESSURE] = d.FND * kBoltzmann * t;
  p[CP_TEMP_X] = p[CP_TEMP_Y] = p[CP_TEMP_Z] = t;
  p[CP_NONEQ] = 1.0f;
}

void enter_highest_mcs_mfp(float r) {
  std::array<float, 10>& h = RUN_STATE.HIGHEST_MCS_MFP;
  if (!(r > h[0])) return;
  int i = 0;  // entries smaller than r, counted from the smallest upwards
  while (i < 10 && h[i] < r) ++i;
  for (int k = 1; k < i; ++k) h[k - 1] = h[k];
  h[i - 1] = r;
}

float max_mcs_mfp() {
  const std::array<float, 10>& h = RUN_STATE.HIGHEST_MCS_MFP;
  return (h[0] + h[1] + h[2] + h[3] + h[4]) / 5.0f;
}

float average_mcs_mfp(const OutputWork& w) {
  return static_cast<float>(ratio_or_zero(w.mcs_mfp_sum, w.positive_volume_cells));
}

namespace {

// The values of one derivation that are the same for every cell.
struct Derivation {
  int32_t ns = 0;
  int32_t mvm = 0;
  int32_t sample_count = 0;
  double samples = 1.0;  // the sample count, at least 1
  double sf = 1.0;
  double fnum = 0.0;
  bool axially_symmetric = false;
  bool piston = false;
  double piston_reach = 0.0;
  double sample_time = 0.0;
  float stream_vib_temperature = 0.0f;
  int32_t noneq = 0;
};

// The sums of cell n over its species; marks the species whose sample is too small and keeps
// each species' mean squared and mean velocity components in its temperature and diffusion
// slots until the next passes replace them.
CellSums sum_species(const Derivation& k, int32_t n, OutputWork& w) {
  const GasSpecies& g = GAS_SPECIES;
  Samples& s = SAMPLES;
  CellSums t;
  for (int32_t m = 1; m <= k.ns; ++m) {
    const double* cs = &s.CS(CS_COUNT, n, m);
    float* sp = &s.CELL_SPECIES_PROPS(CSP_SAMPLED, n, m);
    const double mass = g.SPECIES_PROPS(SPECIES_MASS, m);
    sp[CSP_SAMPLED] = static_cast<float>(cs[CS_COUNT]);
    if (cs[CS_COUNT] < 25.0 || cs[CS_COUNT] < 3.0 * k.sample_count) {
      w.CELL_SPECIES_OK(n, m) = 0;
      w.SPECIES_CELL_COUNT(m) -= 1;
    }
    t.n0 += cs[CS_COUNT];
    t.n1 += cs[CS_WEIGHT];
    t.mass += cs[CS_WEIGHT] * mass;
    w.total_mass += cs[CS_WEIGHT] * mass * k.fnum / k.samples;
    t.pu += mass * cs[CS_U], t.pv += mass * cs[CS_V], t.pw += mass * cs[CS_W];
    t.e += mass * (cs[CS_UU] + cs[CS_VV] + cs[CS_WW]);
    t.ex += mass * cs[CS_UU], t.ey += mass * cs[CS_VV], t.ez += mass * cs[CS_WW];
    if (cs[CS_WEIGHT] > 0.5) t.q += cs[CS_UU] + cs[CS_VV] + cs[CS_WW];
    const int32_t rot = g.SPECIES_ROT(ROT_DOF, m);
    if (rot > 0) {
      t.rot += cs[CS_ROT_ENERGY];
      t.rot_dof += cs[CS_WEIGHT] * rot;
    }
    if (cs[CS_WEIGHT] > 0.1) {
      for (int j = 0; j < 3; ++j) sp[CSP_TEMP_X + j] = static_cast<float>(cs[CS_UU + j] / cs[CS_WEIGHT]);
      for (int j = 0; j < 3; ++j) sp[CSP_DIFFUSION_U + j] = static_cast<float>(cs[CS_U + j] / cs[CS_WEIGHT]);
    }
  }
  return t;
}

// Each species' percentage and its rotational and translational temperatures. The mean squares
// and the means come from the 8-byte sums, not from their 4-byte copies: their difference
// cancels.
void species_temperatures(const Derivation& k, int32_t n, const CellSums& t) {
  const GasSpecies& g = GAS_SPECIES;
  Samples& s = SAMPLES;
  for (int32_t m = 1; m <= k.ns; ++m) {
    const double* cs = &s.CS(CS_COUNT, n, m);
    float* sp = &s.CELL_SPECIES_PROPS(CSP_SAMPLED, n, m);
    sp[CSP_PERCENT] = sp[CSP_ROT_TEMP] = sp[CSP_VIB_TEMP] = sp[CSP_TEMP] = 0.0f;
    const int32_t rot = g.SPECIES_ROT(ROT_DOF, m);
    if (t.n1 > 0.1) {
      sp[CSP_PERCENT] = static_cast<float>(100.0 * cs[CS_WEIGHT] / t.n1);
      // A species with rotation but no weighted sample (0/0) keeps 0.
      if (rot > 0)
        sp[CSP_ROT_TEMP] = static_cast<float>(ratio_or_zero(cs[CS_ROT_ENERGY] * kTwoOverK, rot * cs[CS_WEIGHT]));
    }
    const double e = g.SPECIES_PROPS(SPECIES_MASS, m) / kK;
    double tt[3];
    for (int j = 0; j < 3; ++j) {
      double mean_square = 0.0, mean = 0.0;
      if (cs[CS_WEIGHT] > 0.1) mean_square = cs[CS_UU + j] / cs[CS_WEIGHT], mean = cs[CS_U + j] / cs[CS_WEIGHT];
      tt[j] = e * (mean_square - mean * mean);
      sp[CSP_TEMP_X + j] = static_cast<float>(tt[j]);
    }
    sp[CSP_TRANS_TEMP] = static_cast<float>((tt[0] + tt[1] + tt[2]) / 3.0);
  }
}

// The vibrational temperature and degrees of freedom of a cell's gas, each the species' values
// weighted by their share of the weighted molecules.
struct Vibration {
  double temperature = 0.0;
  double dof = 0.0;
};

// The vibrational temperature and effective degrees of freedom of each mode and each species of
// cell n (the species' degrees of freedom wait in CSP_TEMP for species_overall_temperatures).
Vibration vibration(const Derivation& k, int32_t n, double n1, OutputWork& w) {
  const GasSpecies& g = GAS_SPECIES;
  Samples& s = SAMPLES;
  Vibration cell;
  for (int32_t m = 1; m <= k.ns; ++m) {
    const double c1 = s.CS(CS_WEIGHT, n, m);
    const int32_t modes = g.SPECIES_VIB_MODES(m);
    double dof = 0.0, temp = 0.0;
    if (modes >= 1) {
      double weighted = 0.0;
      for (int32_t j = 1; j <= modes; ++j) {
        const double theta = g.VIB_CHAR_TEMP(j, m);
        const double ej = s.CS(CS_ROT_ENERGY + j, n, m);
        double tj = 0.0, zj = 0.0;
        if (!(ej < kK)) {
          tj = theta / std::log(1.0 + theta * kK * c1 / ej);
          zj = 2.0 * (theta / tj) / (std::exp(theta / tj) - 1.0);
        }
        w.MODE_VIB_TEMP(j, m) = static_cast<float>(tj);
        w.MODE_VIB_DOF(j, m) = static_cast<float>(zj);
        dof += zj;
        weighted += tj * zj;
      }
      temp = dof > 1.0e-6 ? weighted / dof : k.stream_vib_temperature;
    }
    w.SPECIES_VIB_TEMP(m) = static_cast<float>(temp);
    w.SPECIES_VIB_DOF(m) = static_cast<float>(dof);
    s.CELL_SPECIES_PROPS(CSP_VIB_TEMP, n, m) = static_cast<float>(temp);
    s.CELL_SPECIES_PROPS(CSP_TEMP, n, m) = static_cast<float>(dof);
    cell.dof += dof * c1 / n1;
    cell.temperature += temp * c1 / n1;
  }
  return cell;
}

// Each species' overall temperature and its diffusion velocity relative to the mass average
// velocity (u, v, w) of the cell.
void species_overall_temperatures(const Derivation& k, int32_t n, double u, double v, double ww) {
  const GasSpecies& g = GAS_SPECIES;
  Samples& s = SAMPLES;
  for (int32_t m = 1; m <= k.ns; ++m) {
    float* sp = &s.CELL_SPECIES_PROPS(CSP_SAMPLED, n, m);
    const double zm = g.SPECIES_ROT(ROT_DOF, m);
    const double zv = sp[CSP_TEMP];
    sp[CSP_TEMP] = static_cast<float>((zv * sp[CSP_VIB_TEMP] + zm * sp[CSP_ROT_TEMP] + 3.0 * sp[CSP_TRANS_TEMP]) /
                                      (zm + 3.0 + zv));
    sp[CSP_DIFFUSION_U] = static_cast<float>(sp[CSP_DIFFUSION_U] - u);
    sp[CSP_DIFFUSION_V] = static_cast<float>(sp[CSP_DIFFUSION_V] - v);
    sp[CSP_DIFFUSION_W] = static_cast<float>(sp[CSP_DIFFUSION_W] - ww);
  }
}

// The chosen measure of non-equilibrium from the temperatures of the x, y, z motion and the
// translational, rotational and vibrational temperatures; any other choice leaves it alone.
void nonequilibrium_measure(int32_t noneq, double tx, double ty, double tz, double ttr, double trt, double tvb,
                            float* p) {
  switch (noneq) {
    case 1: {
      const double a = ratio_or_zero(ty, ttr) - 1.0, b = ratio_or_zero(tx, ttr) - 1.0, e = ratio_or_zero(tz, ttr) - 1.0;
      p[CP_NONEQ] = static_cast<float>(std::sqrt(0.33333 * (a * a + b * b + e * e)));
      break;
    }
    case 2:
      p[CP_NONEQ] = static_cast<float>(ratio_or_zero(tx, ty) - 1.0);
      break;
    case 3:
      p[CP_NONEQ] = static_cast<float>(ratio_or_zero(trt, ttr));
      break;
    case 4:
      p[CP_NONEQ] = static_cast<float>(ratio_or_zero(tvb, ttr));
      break;
    default:
      break;
  }
}

// The overall properties of cell n, which has a sample (n0 molecules, f the number density of
// one weighted molecule), and the per-species passes that need the cell's mean velocity.
void overall_properties(const Derivation& k, int32_t n, const CellSums& t, double n0, double f, OutputWork& w) {
  Samples& s = SAMPLES;
  float* p = &s.CELL_PROPS(CP_SAMPLED, n);
  const double nd = f * t.n1;
  const double u = t.pu / t.mass, v = t.pv / t.mass, ww = t.pw / t.mass;
  const double c2 = u * u + v * v + ww * ww;
  double ttr = 1.0, tx = 1.0, ty = 1.0, tz = 1.0;
  if (n0 > 1.0) {
    ttr = std::fabs(t.e - c2 * t.mass) / (kThreeK * t.n1);
    tx = std::fabs(t.ex - u * u * t.mass) / (kK * t.n1);
    ty = std::fabs(t.ey - v * v * t.mass) / (kK * t.n1);
    tz = std::fabs(t.ez - ww * ww * t.mass) / (kK * t.n1);
  }
  const double trt = t.rot_dof > 0.01 ? t.rot * kTwoOverK / t.rot_dof : 0.0;
  const double zeta_r = t.rot_dof / t.n1;
  double tvb = 0.0;
  double zeta = zeta_r + 3.0;
  double tov = (3.0 * ttr + zeta_r * trt) / zeta;
  if (k.mvm >= 1) {
    const Vibration vib = vibration(k, n, t.n1, w);
    tvb = vib.temperature;
    zeta = vib.dof + zeta_r + 3.0;
    tov = (3.0 * ttr + zeta_r * trt + vib.dof * tvb) / zeta;
  }
  species_overall_temperatures(k, n, u, v, ww);

  const double fsp = std::sqrt(c2);
  const double sound = std::sqrt(kK * t.n1 / t.mass * (zeta + 2.0) * tov / zeta);
  double mct = 1.0e10, mfp = 0.0;
  const double colls = s.CELL_COLL_COUNT(n);
  if (colls > 2.0) {
    mct = s.CELL_MOL_COUNT(n) * 0.5 * k.sample_time / (k.sf * colls * k.sample_count);
    mfp = 0.92132 * std::sqrt(std::fabs(t.q / t.n1 - c2)) * mct;
  } else {
    mfp = ratio_or_zero(1.41e18, nd);
  }

  p[CP_NUMBER_DENSITY] = static_cast<float>(nd);
  p[CP_DENSITY] = static_cast<float>(nd * t.mass / t.n1);
  p[CP_U] = static_cast<float>(u), p[CP_V] = static_cast<float>(v), p[CP_W] = static_cast<float>(ww);
  p[CP_TRANS_TEMP] = static_cast<float>(ttr);
  p[CP_ROT_TEMP] = static_cast<float>(trt);
  p[CP_VIB_TEMP] = static_cast<float>(tvb);
  p[CP_TEMP] = static_cast<float>(tov);
  p[CP_MACH] = static_cast<float>(ratio_or_zero(fsp, sound));
  p[CP_MOLS_PER_SAMPLE] = static_cast<float>(n0 / k.samples);
  p[CP_COLL_TIME] = static_cast<float>(mct);
  p[CP_MFP] = static_cast<float>(mfp);
  p[CP_SPEED] = static_cast<float>(fsp);
  p[CP_PRESSURE] = static_cast<float>(nd * kK * ttr);
  p[CP_TEMP_X] = static_cast<float>(tx), p[CP_TEMP_Y] = static_cast<float>(ty), p[CP_TEMP_Z] = static_cast<float>(tz);
  nonequilibrium_measure(k.noneq, tx, ty, tz, ttr, trt, tvb, p);

  const double sof = colls > 0.0 ? ratio_or_zero(s.CELL_COLL_SEPARATION(n) / (k.sf * colls), mfp) : 0.0;
  p[CP_MCS_MFP] = static_cast<float>(sof);
  w.mcs_mfp_sum += sof;
  enter_highest_mcs_mfp(p[CP_MCS_MFP]);
  p[CP_ANGLE] = static_cast<float>(std::atan2(v, u) * 180.0 / 3.1415927);
}

}  // namespace

void derive_cell_properties(OutputWork& w) {
  const DataSet& d = DATA_SET;
  const RunState& r = RUN_STATE;
  Samples& s = SAMPLES;
  const Cells& c = CELLS;

  s.CELL_SPECIES_PROPS.zero();
  RUN_STATE.HIGHEST_MCS_MFP.fill(0.0f);

  Derivation k;
  k.ns = GAS_SPECIES.NUM_SPECIES;
  k.mvm = GAS_SPECIES.MAX_VIB_MODES;
  k.sf = d.SCALE_FACTOR;
  k.sample_count = s.SAMPLE_COUNT;
  // An interval without a sample has only zero sums; a count of 1 keeps its quotients finite.
  k.samples = std::max(k.sample_count, 1);
  k.fnum = MOLECULES.FNUM;
  k.axially_symmetric = d.FLOW_GEOMETRY == 1;
  k.piston = d.SIDE_CODE(1) == 7;
  // Position of the moving wall plus three division widths, internal length.
  k.piston_reach = 3.0 * GEOMETRY.DIVISION_WIDTH + r.TIME * d.MOVING_WALL_SPEED + d.X_MIN;
  k.sample_time = r.TIME - static_cast<double>(s.SAMPLE_START_TIME);
  k.stream_vib_temperature = d.STREAM_VIB_TEMPERATURE;
  k.noneq = r.NONEQ_PARAMETER;

  for (int32_t n = 1; n <= c.NCELLS; ++n) {
    float* p = &s.CELL_PROPS(CP_SAMPLED, n);
    const double volume = c.CELL(CELL_VOLUME, n);
    p[CP_X] = static_cast<float>(c.CELL(CELL_X, n) / k.sf);
    p[CP_Y] = static_cast<float>(c.CELL(CELL_Y, n) / k.sf);

    // A cell without flow volume carries the stream.
    if (!(volume > 0.0)) {
      stream_cell_properties(p);
      continue;
    }
    w.positive_volume_cells += 1;

    double f = k.fnum * k.sf * k.sf / (k.samples * volume);
    if (k.axially_symmetric) f *= k.sf;
    const CellSums t = sum_species(k, n, w);
    species_temperatures(k, n, t);

    p[CP_SAMPLED] = static_cast<float>(t.n0);
    if (t.n0 < 25.0 || t.n0 < k.sample_count) {
      w.CELL_OK(n) = 0;
      w.written_cells -= 1;
    }
    double n0 = t.n0;
    // Cells close in front of the moving wall have no sample of their own yet: zero properties.
    const bool behind_piston = k.piston && k.piston_reach > c.CELL(CELL_X, n);
    if (behind_piston) n0 = 0.0;
    if (!(n0 > 0.5)) {
      for (int j = CP_NUMBER_DENSITY; j <= CP_PRESSURE; ++j) p[j] = 0.0f;
      continue;
    }
    overall_properties(k, n, t, n0, f, w);
  }
}

void chapman_enskog_parameter() {
  const GasSpecies& g = GAS_SPECIES;
  const Cells& c = CELLS;
  Samples& s = SAMPLES;
  const int32_t ncells = c.NCELLS;
  const int32_t ns = g.NUM_SPECIES;
  const double sf = DATA_SET.SCALE_FACTOR;
  const bool pairs = c.NEIGHBOR_PAIR.allocated() && c.NEIGHBOR_PAIR.extent(2) >= ncells;

  for (int32_t n = 1; n <= ncells; ++n) {
    float* p = &s.CELL_PROPS(CP_SAMPLED, n);
    if (!(c.CELL(CELL_VOLUME, n) > 0.0f) || !pairs) {
      p[CP_NONEQ] = 0.0f;
      continue;
    }
    double omega = 0.0, mean_mass = 0.0;
    for (int32_t m = 1; m <= ns; ++m) {
      const double x = s.CELL_SPECIES_PROPS(CSP_PERCENT, n, m) * 0.01;
      omega += x * g.SPECIES_PROPS(SPECIES_OMEGA, m);
      mean_mass += x * g.SPECIES_PROPS(SPECIES_MASS, m);
    }
    const double tov = p[CP_TEMP];
    const double vmp = std::sqrt(ratio_or_zero(kTwoK * tov, mean_mass));
    const double b = 13.293405 / ((5.0 - 2.0 * omega) * (7.0 - 2.0 * omega));
    double largest = 0.0;
    for (int32_t j = 1; j <= 8; ++j) {
      const int32_t pair = c.NEIGHBOR_PAIR(j, n);
      if (pair < 1 || pair > c.NPAIR) continue;
      const int32_t k = c.CELL_PAIRS(1, pair) == n ? c.CELL_PAIRS(2, pair) : c.CELL_PAIRS(1, pair);
      const double dist = c.PAIR_VALUE(pair);
      if (k < 1 || k > ncells || !(dist > 0.0)) continue;
      const float* pk = &s.CELL_PROPS(CP_SAMPLED, k);
      const double length = static_cast<double>(p[CP_MFP]) + pk[CP_MFP];
      const double heat =
          b * std::fabs(ratio_or_zero(4.5 * sf * length, tov + pk[CP_TEMP]) * (tov - pk[CP_TEMP]) / dist);
      const double scale = ratio_or_zero(length * 0.5 * sf, vmp);
      const double shear =
          4.0 * b * std::fabs(scale * std::fabs(static_cast<double>(pk[CP_SPEED]) - p[CP_SPEED]) / dist);
      const double shear_w = 4.0 * b * std::fabs(scale * std::fabs(static_cast<double>(pk[CP_W]) - p[CP_W]) / dist);
      largest = std::max({largest, heat, shear, shear_w});
    }
    p[CP_NONEQ] = static_cast<float>(largest);
  }
}
