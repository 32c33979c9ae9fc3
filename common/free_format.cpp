#include "common/free_format.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kLineWidth = 80;

std::string right(const std::string& s, size_t w) { return s.size() >= w ? s : std::string(w - s.size(), ' ') + s; }

std::string non_finite(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-Infinity" : "Infinity";
}

// G editing with `sig` significant digits for the fixed form, one digit and `sig` decimals for
// the exponent form, `edigits` exponent digits; `fixed_w` columns of fixed form then `tail`
// blanks, or `w` columns of exponent form. The fixed form covers 0.1 <= |x| < 10^sig after
// rounding to `sig` digits.
std::string g_edit(double v, int sig, int edigits, size_t fixed_w, size_t tail, size_t w) {
  if (!std::isfinite(v)) return right(non_finite(v), w);
  char buf[128];
  if (v != 0.0) {
    std::snprintf(buf, sizeof buf, "%.*e", sig - 1, v);
    const int e = std::atoi(std::strchr(buf, 'e') + 1);
    if (e >= -1 && e <= sig - 1) {
      std::snprintf(buf, sizeof buf, "%#.*f", sig - 1 - e, v);
      return right(buf, fixed_w) + std::string(tail, ' ');
    }
  }
  std::snprintf(buf, sizeof buf, "%.*e", sig, v);
  char* ep = std::strchr(buf, 'e');
  const int e = std::atoi(ep + 1);
  *ep = '\0';
  char ebuf[16];
  std::snprintf(ebuf, sizeof ebuf, "E%c%0*d", e < 0 ? '-' : '+', edigits, std::abs(e));
  return right(std::string(buf) + ebuf, w);
}

}  // namespace

std::string format_i4(int32_t v) { return right(std::to_string(v), 12); }
std::string format_i1(int8_t v) { return right(std::to_string(static_cast<int>(v)), 5); }
std::string format_g15_7(float v) { return g_edit(static_cast<double>(v), 7, 2, 11, 4, 15); }
std::string format_g24_15(double v) { return g_edit(v, 15, 3, 19, 5, 24); }

void FreeFormatLine::number(const std::string& field) {
  if (lines_.empty() || lines_.back().size() + field.size() > kLineWidth) lines_.emplace_back();
  lines_.back() += field;
  last_was_text_ = false;
}

FreeFormatLine& FreeFormatLine::add(int32_t v) {
  number(format_i4(v));
  return *this;
}
FreeFormatLine& FreeFormatLine::add(int8_t v) {
  number(format_i1(v));
  return *this;
}
FreeFormatLine& FreeFormatLine::add(float v) {
  number(format_g15_7(v));
  return *this;
}
FreeFormatLine& FreeFormatLine::add(double v) {
  number(format_g24_15(v));
  return *this;
}

FreeFormatLine& FreeFormatLine::add(std::string_view text) {
  // A text that starts a line or follows a number gets one blank before it; text after text
  // joins directly.
  if (lines_.empty() || lines_.back().size() >= kLineWidth) {
    lines_.emplace_back(" ");
  } else if (!last_was_text_) {
    lines_.back() += ' ';
  }
  for (;;) {
    const size_t room = kLineWidth - lines_.back().size();
    if (text.size() <= room) {
      lines_.back() += text;
      break;
    }
    lines_.back() += text.substr(0, room);
    text.remove_prefix(room);
    lines_.emplace_back(" ");
  }
  last_was_text_ = true;
  return *this;
}

std::vector<std::string> FreeFormatLine::lines() const {
  if (lines_.empty()) return {" "};
  return lines_;
}

std::string FreeFormatLine::text() const {
  std::string out;
  for (const std::string& l : lines()) {
    out += l;
    out += "\r\n";
  }
  return out;
}
