#include "common/edit_format.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::string right(std::string s, int w) {
  if (static_cast<int>(s.size()) > w) return std::string(static_cast<size_t>(w), '*');
  return std::string(static_cast<size_t>(w) - s.size(), ' ') + s;
}

// Drops the optional zero before the point when the field would otherwise not fit.
std::string fit_optional_zero(std::string s, int w) {
  if (static_cast<int>(s.size()) == w + 1) {
    if (s.rfind("0.", 0) == 0) return s.substr(1);
    if (s.rfind("-0.", 0) == 0) return "-" + s.substr(2);
  }
  return s;
}

std::string non_finite(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-Infinity" : "Infinity";
}

// Decimal exponent e of |v| rounded to `digits` significant digits (v = d.ddd x 10^e).
int rounded_exponent(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, std::fabs(v));
  const char* e = std::strchr(buf, 'e');
  return e ? std::atoi(e + 1) : 0;
}

}  // namespace

std::string format_iw(int64_t v, int w) { return right(std::to_string(v), w); }

std::string format_fw(double v, int w, int d) {
  if (!std::isfinite(v)) return right(non_finite(v), w);
  char buf[400];
  std::snprintf(buf, sizeof buf, "%#.*f", d, v);
  return right(fit_optional_zero(buf, w), w);
}

std::string format_ew(double v, int w, int d) {
  if (!std::isfinite(v)) return right(non_finite(v), w);
  std::string digits;
  int exp10 = 0;
  if (v == 0.0) {
    digits.assign(static_cast<size_t>(d), '0');
  } else {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", d > 0 ? d - 1 : 0, std::fabs(v));
    for (const char* p = buf; *p && *p != 'e'; ++p)
      if (std::isdigit(static_cast<unsigned char>(*p))) digits += *p;
    exp10 = std::atoi(std::strchr(buf, 'e') + 1) + 1;
    digits.resize(static_cast<size_t>(d), '0');
  }
  std::string s = (v < 0 ? "-" : "") + std::string("0.") + digits;
  char ebuf[16];
  if (std::abs(exp10) <= 99)
    std::snprintf(ebuf, sizeof ebuf, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
  else
    std::snprintf(ebuf, sizeof ebuf, "%c%03d", exp10 < 0 ? '-' : '+', std::abs(exp10));
  s += ebuf;
  return right(fit_optional_zero(s, w), w);
}

std::string format_gw(double v, int w, int d) {
  if (!std::isfinite(v)) return right(non_finite(v), w);
  const int n = 4;  // blanks standing for the exponent field
  if (v == 0.0) return format_fw(0.0, w - n, d > 0 ? d - 1 : 0) + std::string(n, ' ');
  const int e = rounded_exponent(v, d);
  if (e >= -1 && e <= d - 1) return format_fw(v, w - n, d - e - 1) + std::string(n, ' ');
  return format_ew(v, w, d);
}

std::string format_e14_5(double v) {
  std::string s(14, ' ');
  write_e14_5(s.data(), v);
  return s;
}

namespace {

// 10^k for k = -60..60, each the double nearest to it.
struct PowersOfTen {
  double p[121];
  PowersOfTen() {
    for (int k = -60; k <= 60; ++k) p[k + 60] = std::strtod(("1e" + std::to_string(k)).c_str(), nullptr);
  }
  double operator()(int k) const { return p[k + 60]; }
};

}  // namespace

void write_e14_5(char* out, double v) {
  static const PowersOfTen ten;
  const double a = std::fabs(v);
  // Zero, non-finite values and exponents beyond two digits take the general path.
  if (!(a >= 1.0e-40 && a < 1.0e40)) {
    const std::string s = format_ew(v, 14, 5);
    std::memcpy(out, s.data(), 14);
    return;
  }
  // a = digits x 10^(e - 4) with 10000 <= digits < 100000 after rounding to five digits.
  int e = static_cast<int>(std::floor(std::log10(a)));
  double scaled = a * ten(4 - e);
  if (scaled < 10000.0) scaled = a * ten(4 - --e);
  if (scaled >= 100000.0) scaled = a * ten(4 - ++e);
  int64_t digits = static_cast<int64_t>(scaled);
  const double frac = scaled - static_cast<double>(digits);
  // The product carries a relative error of a few 1e-16: a fraction this close to one half
  // could round either way, so the correctly rounded library formatting decides.
  if (std::fabs(frac - 0.5) < 1.0e-7 || digits < 10000 || digits >= 100000) {
    const std::string s = format_ew(v, 14, 5);
    std::memcpy(out, s.data(), 14);
    return;
  }
  if (frac > 0.5) ++digits;
  if (digits == 100000) digits = 10000, ++e;
  const int exp10 = e + 1;  // the 0.ddddd form
  char* c = out;
  *c++ = ' ';
  *c++ = ' ';
  *c++ = v < 0 ? '-' : ' ';
  *c++ = '0';
  *c++ = '.';
  for (int k = 4; k >= 0; --k) c[k] = static_cast<char>('0' + digits % 10), digits /= 10;
  c += 5;
  *c++ = 'E';
  *c++ = exp10 < 0 ? '-' : '+';
  const int ae = exp10 < 0 ? -exp10 : exp10;
  *c++ = static_cast<char>('0' + ae / 10);
  *c = static_cast<char>('0' + ae % 10);
}

std::string format_edit(double v, std::string_view descriptor) {
  std::string s;
  for (char c : descriptor)
    if (c != '(' && c != ')' && c != ' ') s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (s.empty()) return format_gw(v, 15, 7);
  const char kind = s[0];
  int w = 0, d = 0;
  const size_t dot = s.find('.');
  w = std::atoi(s.c_str() + 1);
  if (dot != std::string::npos) d = std::atoi(s.c_str() + dot + 1);
  if (w <= 0) return format_gw(v, 15, 7);
  switch (kind) {
    case 'I':
      return format_iw(static_cast<int64_t>(std::trunc(v)), w);
    case 'F':
      return format_fw(v, w, d);
    case 'E':
      return format_ew(v, w, d);
    case 'G':
      return format_gw(v, w, d);
    default:
      return format_gw(v, 15, 7);
  }
}

std::string trim_left(std::string s) {
  size_t k = 0;
  while (k < s.size() && s[k] == ' ') ++k;
  return s.substr(k);
}
