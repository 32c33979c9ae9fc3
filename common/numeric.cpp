/*
 * Checked real-to-integer conversions: a NaN or out-of-range value is logged under its name and
 * stops the program as an error.
 */
#include "common/numeric.hpp"

#include "common/diag_log.hpp"
#include "common/stop.hpp"

int32_t trunc_i4(double v, std::string_view what) {
  int32_t out = 0;
  if (!checked_trunc(v, out)) {
    diag("VALUE CANNOT BE CONVERTED TO AN INTEGER:", what, v);
    stop_program(StopKind::error, "unconvertible value for " + std::string(what));
  }
  return out;
}

// Rounds first and then applies the same check: 2.5 becomes 3.0 and -2.5 becomes -3.0.
int32_t nint_i4(double v, std::string_view what) { return trunc_i4(std::round(v), what); }
