#include "core/cll_reflection.hpp"

#include <cmath>

#include "common/random.hpp"
#include "core/molecules.hpp"
#include "core/physical_constants.hpp"
#include "data/gas_species.hpp"
#include "data/surface_data.hpp"

namespace {

// The kernel's own 4-byte constants: 2 pi and e as the kernel forms them.
constexpr float kKernelTwoPi = 6.2831855f;
constexpr float kE = 2.7182817f;

}  // namespace

void CLL_REFLECT(int32_t Q, int32_t s, float& VN, float& VT, int32_t M, float T, float C) {
  Molecules& m = MOLECULES;
  const SurfaceData& sd = SURFACE_DATA;
  const float alpha_n = sd.SOLID_SPECIES_PROPS(SOLID_CLL_NORMAL, s, M);
  const float sigma_t = sd.SOLID_SPECIES_PROPS(SOLID_CLL_TANGENTIAL, s, M);
  float& w = m.PV(3, Q);

  // Velocities in units of the most probable speed at the wall temperature; the incident
  // tangential vector by its magnitude and its direction from the in-plane tangent (0 when the
  // molecule has no tangential velocity: atan2(0, 0) = 0).
  const float an = VN / C, t1 = VT / C, t2 = w / C;
  const float ut = std::sqrt(t1 * t1 + t2 * t2);
  const float phi = std::atan2(t2, t1);

  // Normal component: the incident one scaled by sqrt(1 - alpha_n), spread by a random vector of
  // radius r in the plane of the kernel's Bessel form.
  const float r = std::sqrt(-alpha_n * std::log(RF()));
  const float theta = kKernelTwoPi * RF();
  const float g = std::sqrt(1.0f - alpha_n) * an;
  VN = C * std::sqrt(r * r + g * g + 2.0f * r * g * std::cos(theta));

  // Tangential plane: along the incident direction the incident speed scaled by sqrt(1 - alpha_t),
  // plus a Gaussian vector of variance alpha_t / 2 per component; rotated back by phi.
  const float alpha_t = sigma_t * (2.0f - sigma_t);
  const float rt = std::sqrt(-alpha_t * std::log(RF()));
  const float theta_t = kKernelTwoPi * RF();
  const float p = std::sqrt(1.0f - alpha_t) * ut + rt * std::cos(theta_t);
  const float q = rt * std::sin(theta_t);
  const float cp = std::cos(phi), sp = std::sin(phi);
  VT = C * (p * cp - q * sp);
  w = C * (p * sp + q * cp);

  const int32_t zeta = GAS_SPECIES.SPECIES_ROT(ROT_DOF, s);
  if (m.PV_DIM != 4 || zeta <= 0) return;
  // Rotational energy: the same construction on sqrt(E / kT).
  const float alpha_r = sd.SOLID_SPECIES_PROPS(SOLID_ROT_ACCOM, s, M);
  float& erot = m.PV(4, Q);
  const float kT = kBoltzmann * T;
  const float gr = std::sqrt((1.0f - alpha_r) * erot / kT);
  float rr, c;
  if (zeta == 2) {
    rr = std::sqrt(-alpha_r * std::log(RF()));
    c = std::cos(kKernelTwoPi * RF());
  } else {
    // A from the density A^2 exp(-A^2) on [0, 4), by rejection against its maximum 1/e at A = 1.
    float a;
    for (;;) {
      a = 4.0f * RF();
      const float b = a * a * kE * std::exp(-a * a);
      if (!(RF() > b)) break;
    }
    rr = std::sqrt(alpha_r) * a;
    c = 2.0f * RF() - 1.0f;
  }
  erot = kT * (gr * gr + rr * rr + 2.0f * rr * gr * c);
}
