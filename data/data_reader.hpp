// Working state of one reading of the data set file, shared by the reader's parts.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/array.hpp"
#include "common/free_input.hpp"
#include "common/text_file.hpp"

inline constexpr const char* kDataSetFile = "KYBOD.DAT";
inline constexpr const char* kSummaryFile = "KYBOD.TXT";

class DataReader {
 public:
  DataReader();

  // One read of one item (a pair is one read of two values).
  int32_t read_i(std::string_view item);
  float read_r(std::string_view item);
  void read_pair(std::string_view item, float& x, float& y);

  // One sentence of the summary.
  template <typename... V>
  void say(const V&... values) {
    summary_.line(values...);
  }

  // Version gates, exact tests on n and m.
  bool from_3_4() const { return n_ >= 4 || (n_ == 3 && m_ >= 4); }
  bool from_3_6() const { return n_ >= 4 || (n_ == 3 && m_ >= 6); }
  bool from_3_7() const { return n_ >= 4 || (n_ == 3 && m_ >= 7); }
  bool before_3_8() const { return n_ <= 3 && m_ <= 7; }  // both numbers tested: 2.9 is not before 3.8
  bool from_3_3() const { return n_ >= 3 && m_ >= 3; }    // both numbers tested: 4.1 is not from 3.3
  void set_version(int32_t n, int32_t m) { n_ = n, m_ = m; }

  // Refusal of a value the case cannot hold: a log line naming the file, its line, the item
  // and why, then the end of the program.
  [[noreturn]] void refuse(std::string_view what) const;
  void require_at_least(int64_t value, int64_t lowest, std::string_view item) const;
  void require_code(int64_t value, std::initializer_list<int64_t> codes, std::string_view item) const;
  void require_species(int32_t code, std::string_view item) const;  // 1 ... NUM_SPECIES
  // A real that no case can mean: refused with its value when `ok` is false, the message
  // ending in `rule` ("IT MUST BE ABOVE 0"). The wrappers name the common rules: positive
  // (temperatures, masses, diameters), not negative (densities, where 0 is a vacuum), a
  // fraction in 0 to 1, and a speed component of at most that of light.
  void require_real(bool ok, float value, std::string_view item, std::string_view rule) const;
  void require_positive(float value, std::string_view item) const;
  void require_not_negative(float value, std::string_view item) const;
  void require_fraction(float value, std::string_view item) const;
  void require_speed(float value, std::string_view item) const;
  // A length or time read in metres or seconds, times SCALE_FACTOR; refused when the product
  // is not a finite 4-byte real.
  float scaled(float value, std::string_view item) const;

  void close_files();

  // The gas reaction items, kept until the lookup tables are built from them.
  struct ReactionInput {
    Array<int32_t, 1> REACTION_SPECIES_1, REACTION_SPECIES_2;
    Array<int32_t, 1> REACTION_CODE_A, REACTION_CODE_B, REACTION_CODE_C;
    Array<float, 1> REACTION_INTERNAL_DOF, REACTION_ACTIVATION_ENERGY, REACTION_PRE_EXPONENTIAL;
    Array<float, 1> REACTION_TEMPERATURE_EXPONENT, REACTION_HEAT;
    Array<float, 2> THIRD_BODY_INPUT;  // (NUM_THIRD_BODY_TABLES, NUM_SPECIES)
  } input;

 private:
  FreeFormatInput in_;
  TextFile summary_;
  int32_t n_ = 0, m_ = 0;
};

// The parts of the reading, in file order.
void read_region(DataReader& r);
void read_gas(DataReader& r);  // species, reactions, third-body tables, surface reactions, stream
void read_surfaces(DataReader& r);
void read_sides_and_parameters(DataReader& r);
void build_reaction_tables(const DataReader::ReactionInput& input);

// Text "Item(i, j)" for the names of indexed items in messages.
std::string indexed(std::string_view name, int64_t i);
std::string indexed(std::string_view name, int64_t i, int64_t j);

// The 84-character text of the message box for a moving wall on side K other than minimum x.
std::string moving_wall_message(int32_t side);
