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
  p[3] = d.FND;
  p[4] = r.FDEN;
  p[5] = d.STREAM_VELOCITY_X;
  p[6] = d.STREAM_VELOCITY_Y;
  p[7] = d.STREAM_VELOCITY_Z;
  p[8] = p[9] = p[11] = t;
  p[10] = d.STREAM_VIB_TEMPERATURE;
  p[12] = r.STREAM_SPEED_RATIO;
  p[13] = 0.0f;
  p[14] = -1.0e-10f;
  p[15] = p[16] = p[17] = p[18] = 0.0f;
  p[19] = d.FND * kBoltzmann * t;
  p[20] = p[21] = p[22] = t;
  p[23] = 1.0f;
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

void derive_cell_properties(OutputWork& w) {
  const DataSet& d = DATA_SET;
  const GasSpecies& g = GAS_SPECIES;
  const RunState& r = RUN_STATE;
  Samples& s = SAMPLES;
  const Cells& c = CELLS;

  s.CELL_SPECIES_PROPS.zero();
  RUN_STATE.HIGHEST_MCS_MFP.fill(0.0f);

  const int32_t ncells = c.NCELLS;
  const int32_t ns = g.NUM_SPECIES;
  const int32_t mvm = g.MAX_VIB_MODES;
  const double sf = d.SCALE_FACTOR;
  const int32_t sample_count = s.SAMPLE_COUNT;
  // An interval without a sample has only zero sums; a count of 1 keeps its quotients finite.
  const double samples = std::max(sample_count, 1);
  const double fnum = MOLECULES.FNUM;
  const bool axially_symmetric = d.FLOW_GEOMETRY == 1;
  const bool piston = d.SIDE_CODE(1) == 7;
  // Position of the moving wall plus three division widths, internal length.
  const double piston_reach = 3.0 * GEOMETRY.DIVISION_WIDTH + r.TIME * d.MOVING_WALL_SPEED + d.X_MIN;
  const double sample_time = r.TIME - static_cast<double>(s.SAMPLE_START_TIME);
  const float stream_vib_temperature = d.STREAM_VIB_TEMPERATURE;
  const int32_t noneq = r.NONEQ_PARAMETER;

  for (int32_t n = 1; n <= ncells; ++n) {
    float* p = &s.CELL_PROPS(0, n);
    const double volume = c.CELL(CELL_VOLUME, n);
    p[1] = static_cast<float>(c.CELL(CELL_X, n) / sf);
    p[2] = static_cast<float>(c.CELL(CELL_Y, n) / sf);

    // A cell without flow volume carries the stream.
    if (!(volume > 0.0)) {
      stream_cell_properties(p);
      continue;
    }
    w.positive_volume_cells += 1;

    // Sums over the species.
    double f = fnum * sf * sf / (samples * volume);
    if (axially_symmetric) f *= sf;
    CellSums t;
    for (int32_t m = 1; m <= ns; ++m) {
      const double* cs = &s.CS(0, n, m);
      float* sp = &s.CELL_SPECIES_PROPS(0, n, m);
      const double mass = g.SPECIES_PROPS(5, m);
      sp[0] = static_cast<float>(cs[0]);
      if (cs[0] < 25.0 || cs[0] < 3.0 * sample_count) {
        w.CELL_SPECIES_OK(n, m) = 0;
        w.SPECIES_CELL_COUNT(m) -= 1;
      }
      t.n0 += cs[0];
      t.n1 += cs[1];
      t.mass += cs[1] * mass;
      w.total_mass += cs[1] * mass * fnum / samples;
      t.pu += mass * cs[2], t.pv += mass * cs[3], t.pw += mass * cs[4];
      t.e += mass * (cs[5] + cs[6] + cs[7]);
      t.ex += mass * cs[5], t.ey += mass * cs[6], t.ez += mass * cs[7];
      if (cs[1] > 0.5) t.q += cs[5] + cs[6] + cs[7];
      const int32_t rot = g.SPECIES_ROT(1, m);
      if (rot > 0) {
        t.rot += cs[8];
        t.rot_dof += cs[1] * rot;
      }
      if (cs[1] > 0.1) {
        for (int k = 0; k < 3; ++k) sp[2 + k] = static_cast<float>(cs[5 + k] / cs[1]);
        for (int k = 0; k < 3; ++k) sp[9 + k] = static_cast<float>(cs[2 + k] / cs[1]);
      }
    }

    // Species temperatures. The mean squares and the means come from the 8-byte sums, not from
    // their 4-byte copies: their difference cancels.
    for (int32_t m = 1; m <= ns; ++m) {
      const double* cs = &s.CS(0, n, m);
      float* sp = &s.CELL_SPECIES_PROPS(0, n, m);
      sp[1] = sp[6] = sp[7] = sp[8] = 0.0f;
      const int32_t rot = g.SPECIES_ROT(1, m);
      if (t.n1 > 0.1) {
        sp[1] = static_cast<float>(100.0 * cs[1] / t.n1);
        // A species with rotation but no weighted sample (0/0) keeps 0.
        if (rot > 0) sp[6] = static_cast<float>(ratio_or_zero(cs[8] * kTwoOverK, rot * cs[1]));
      }
      const double e = g.SPECIES_PROPS(5, m) / kK;
      double tt[3];
      for (int k = 0; k < 3; ++k) {
        double mean_square = 0.0, mean = 0.0;
        if (cs[1] > 0.1) mean_square = cs[5 + k] / cs[1], mean = cs[2 + k] / cs[1];
        tt[k] = e * (mean_square - mean * mean);
        sp[2 + k] = static_cast<float>(tt[k]);
      }
      sp[5] = static_cast<float>((tt[0] + tt[1] + tt[2]) / 3.0);
    }

    p[0] = static_cast<float>(t.n0);
    if (t.n0 < 25.0 || t.n0 < sample_count) {
      w.CELL_OK(n) = 0;
      w.written_cells -= 1;
    }
    double n0 = t.n0;
    // Cells close in front of the moving wall have no sample of their own yet: zero properties.
    const bool behind_piston = piston && piston_reach > c.CELL(CELL_X, n);
    if (behind_piston) n0 = 0.0;
    if (!(n0 > 0.5)) {
      for (int k = 3; k <= 19; ++k) p[k] = 0.0f;
      continue;
    }

    // Overall properties.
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

    if (mvm >= 1) {
      double zeta_v = 0.0;
      for (int32_t m = 1; m <= ns; ++m) {
        const double c1 = s.CS(1, n, m);
        const int32_t modes = g.SPECIES_VIB_MODES(m);
        double dof = 0.0, temp = 0.0;
        if (modes >= 1) {
          double weighted = 0.0;
          for (int32_t j = 1; j <= modes; ++j) {
            const double theta = g.VIB_CHAR_TEMP(j, m);
            const double ej = s.CS(8 + j, n, m);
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
          temp = dof > 1.0e-6 ? weighted / dof : stream_vib_temperature;
        }
        w.SPECIES_VIB_TEMP(m) = static_cast<float>(temp);
        w.SPECIES_VIB_DOF(m) = static_cast<float>(dof);
        s.CELL_SPECIES_PROPS(7, n, m) = static_cast<float>(temp);
        s.CELL_SPECIES_PROPS(8, n, m) = static_cast<float>(dof);
        zeta_v += dof * c1 / t.n1;
        tvb += temp * c1 / t.n1;
      }
      zeta = zeta_v + zeta_r + 3.0;
      tov = (3.0 * ttr + zeta_r * trt + zeta_v * tvb) / zeta;
    }

    // Overall temperature and diffusion velocity of each species.
    for (int32_t m = 1; m <= ns; ++m) {
      float* sp = &s.CELL_SPECIES_PROPS(0, n, m);
      const double zm = g.SPECIES_ROT(1, m);
      const double zv = sp[8];
      sp[8] = static_cast<float>((zv * sp[7] + zm * sp[6] + 3.0 * sp[5]) / (zm + 3.0 + zv));
      sp[9] = static_cast<float>(sp[9] - u);
      sp[10] = static_cast<float>(sp[10] - v);
      sp[11] = static_cast<float>(sp[11] - ww);
    }

    const double fsp = std::sqrt(c2);
    const double sound = std::sqrt(kK * t.n1 / t.mass * (zeta + 2.0) * tov / zeta);
    double mct = 1.0e10, mfp = 0.0;
    const double colls = s.CELL_COLL_COUNT(n);
    if (colls > 2.0) {
      mct = s.CELL_MOL_COUNT(n) * 0.5 * sample_time / (sf * colls * sample_count);
      mfp = 0.92132 * std::sqrt(std::fabs(t.q / t.n1 - c2)) * mct;
    } else {
      mfp = ratio_or_zero(1.41e18, nd);
    }

    p[3] = static_cast<float>(nd);
    p[4] = static_cast<float>(nd * t.mass / t.n1);
    p[5] = static_cast<float>(u), p[6] = static_cast<float>(v), p[7] = static_cast<float>(ww);
    p[8] = static_cast<float>(ttr);
    p[9] = static_cast<float>(trt);
    p[10] = static_cast<float>(tvb);
    p[11] = static_cast<float>(tov);
    p[12] = static_cast<float>(ratio_or_zero(fsp, sound));
    p[13] = static_cast<float>(n0 / samples);
    p[14] = static_cast<float>(mct);
    p[15] = static_cast<float>(mfp);
    p[17] = static_cast<float>(fsp);
    p[19] = static_cast<float>(nd * kK * ttr);
    p[20] = static_cast<float>(tx), p[21] = static_cast<float>(ty), p[22] = static_cast<float>(tz);

    switch (noneq) {
      case 1: {
        const double a = ratio_or_zero(ty, ttr) - 1.0, b = ratio_or_zero(tx, ttr) - 1.0,
                     e = ratio_or_zero(tz, ttr) - 1.0;
        p[23] = static_cast<float>(std::sqrt(0.33333 * (a * a + b * b + e * e)));
        break;
      }
      case 2:
        p[23] = static_cast<float>(ratio_or_zero(tx, ty) - 1.0);
        break;
      case 3:
        p[23] = static_cast<float>(ratio_or_zero(trt, ttr));
        break;
      case 4:
        p[23] = static_cast<float>(ratio_or_zero(tvb, ttr));
        break;
      default:
        break;
    }

    const double sof = colls > 0.0 ? ratio_or_zero(s.CELL_COLL_SEPARATION(n) / (sf * colls), mfp) : 0.0;
    p[16] = static_cast<float>(sof);
    w.mcs_mfp_sum += sof;
    enter_highest_mcs_mfp(p[16]);
    p[18] = static_cast<float>(std::atan2(v, u) * 180.0 / 3.1415927);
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
    float* p = &s.CELL_PROPS(0, n);
    if (!(c.CELL(CELL_VOLUME, n) > 0.0f) || !pairs) {
      p[23] = 0.0f;
      continue;
    }
    double omega = 0.0, mean_mass = 0.0;
    for (int32_t m = 1; m <= ns; ++m) {
      const double x = s.CELL_SPECIES_PROPS(1, n, m) * 0.01;
      omega += x * g.SPECIES_PROPS(3, m);
      mean_mass += x * g.SPECIES_PROPS(5, m);
    }
    const double tov = p[11];
    const double vmp = std::sqrt(ratio_or_zero(kTwoK * tov, mean_mass));
    const double b = 13.293405 / ((5.0 - 2.0 * omega) * (7.0 - 2.0 * omega));
    double largest = 0.0;
    for (int32_t j = 1; j <= 8; ++j) {
      const int32_t pair = c.NEIGHBOR_PAIR(j, n);
      if (pair < 1 || pair > c.NPAIR) continue;
      const int32_t k = c.CELL_PAIRS(1, pair) == n ? c.CELL_PAIRS(2, pair) : c.CELL_PAIRS(1, pair);
      const double dist = c.PAIR_VALUE(pair);
      if (k < 1 || k > ncells || !(dist > 0.0)) continue;
      const float* pk = &s.CELL_PROPS(0, k);
      const double length = static_cast<double>(p[15]) + pk[15];
      const double heat = b * std::fabs(ratio_or_zero(4.5 * sf * length, tov + pk[11]) * (tov - pk[11]) / dist);
      const double scale = ratio_or_zero(length * 0.5 * sf, vmp);
      const double shear = 4.0 * b * std::fabs(scale * std::fabs(static_cast<double>(pk[17]) - p[17]) / dist);
      const double shear_w = 4.0 * b * std::fabs(scale * std::fabs(static_cast<double>(pk[7]) - p[7]) / dist);
      largest = std::max({largest, heat, shear, shear_w});
    }
    p[23] = static_cast<float>(largest);
  }
}
