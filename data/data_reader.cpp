/*
 * Opens KYBOD.DAT on construction and rewrites the summary KYBOD.TXT, then reads items one value
 * at a time and checks them against the rules of a case. Every failed check goes through refuse,
 * which logs the file and current line and stops the program, so a check returns only when the
 * value passes. close_files closes the summary and drops the input by replacing it with a default
 * one.
 */
#include "data/data_reader.hpp"

#include <cmath>
#include <cstdio>

#include "common/diag_log.hpp"
#include "common/stop.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"

DataReader::DataReader() : in_(kDataSetFile) {
  summary_.open_or_stop(kSummaryFile);
  say("Data summary for program KYBO");
}

int32_t DataReader::read_i(std::string_view item) {
  int32_t v = 0;
  in_.read(item, v);
  return v;
}

float DataReader::read_r(std::string_view item) {
  float v = 0.0f;
  in_.read(item, v);
  return v;
}

void DataReader::read_pair(std::string_view item, float& x, float& y) { in_.read(item, x, y); }

void DataReader::refuse(std::string_view what) const {
  const StopMessage message;
  diag("INVALID DATA IN " + std::string(kDataSetFile) + " AT LINE " + std::to_string(in_.line_number()) + ":");
  diag(what);
  stop_program(StopKind::error, std::string(kDataSetFile) + ": " + std::string(what));
}

void DataReader::require_at_least(int64_t value, int64_t lowest, std::string_view item) const {
  if (value < lowest)
    refuse(std::string(item) + " IS " + std::to_string(value) + ", IT MUST BE AT LEAST " + std::to_string(lowest));
}

void DataReader::require_code(int64_t value, std::initializer_list<int64_t> codes, std::string_view item) const {
  // Codes are compared in order while the text of allowed codes is built, and a match returns at
  // once. The list is therefore complete only when refusal follows: for example, value 5 against
  // {1, 2, 3} ends with "ONE OF 1, 2, 3".
  std::string list;
  for (int64_t c : codes) {
    if (value == c) return;
    list += (list.empty() ? "" : ", ") + std::to_string(c);
  }
  refuse(std::string(item) + " IS " + std::to_string(value) + ", IT MUST BE ONE OF " + list);
}

void DataReader::require_species(int32_t code, std::string_view item) const {
  if (code < 1 || code > GAS_SPECIES.NUM_SPECIES)
    refuse(std::string(item) + " IS " + std::to_string(code) + ", NOT A SPECIES CODE 1 TO " +
           std::to_string(GAS_SPECIES.NUM_SPECIES));
}

void DataReader::require_real(bool ok, float value, std::string_view item, std::string_view rule) const {
  if (ok) return;
  char text[32];
  // %.7G gives about seven significant digits and drops trailing zeros, so 1E20 prints as 1E+20;
  // 32 bytes hold any such text.
  std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
  refuse(std::string(item) + " IS " + text + ", " + std::string(rule));
}

void DataReader::require_positive(float value, std::string_view item) const {
  require_real(value > 0.0f, value, item, "IT MUST BE ABOVE 0");
}

void DataReader::require_not_negative(float value, std::string_view item) const {
  require_real(value >= 0.0f, value, item, "IT MUST NOT BE NEGATIVE");
}

void DataReader::require_fraction(float value, std::string_view item) const {
  require_real(value >= 0.0f && value <= 1.0f, value, item, "A FRACTION MUST LIE IN 0 TO 1");
}

void DataReader::require_speed(float value, std::string_view item) const {
  constexpr float kSpeedOfLight = 2.99792458E8f;  // m/s
  // fabs lets a component of either sign be tested against the same limit.
  require_real(std::fabs(value) <= kSpeedOfLight, value, item, "NO SPEED EXCEEDS THAT OF LIGHT, 2.997925E+08 M/S");
}

float DataReader::scaled(float value, std::string_view item) const {
  const float v = value * DATA_SET.SCALE_FACTOR;
  // A large value times the scale factor can overflow to infinity, and a NaN read also fails
  // isfinite.
  if (!std::isfinite(v)) refuse(std::string(item) + " TIMES THE SCALE FACTOR IS BEYOND THE RANGE OF A REAL");
  return v;
}

void DataReader::close_files() {
  summary_.close_or_stop();
  in_ = FreeFormatInput();
}

std::string indexed(std::string_view name, int64_t i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

std::string indexed(std::string_view name, int64_t i, int64_t j) {
  return std::string(name) + "(" + std::to_string(i) + ", " + std::to_string(j) + ")";
}

std::string moving_wall_message(int32_t side) {
  std::string k = std::to_string(side);
  // Right-aligns the side in a four-character field; for example, side 2 gives "Boundary   2 has
  // been set as a moving wall!".
  if (k.size() < 4) k.insert(0, 4 - k.size(), ' ');
  return "Boundary" + k + " has been set as a moving wall!  " + "(. Only boundary 1 at x=XMIN can move.)";
}
