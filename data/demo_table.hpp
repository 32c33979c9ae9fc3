// The built-in values of a demonstration data set.
//
// A table is a list of rows in file order. A row is one item of the data set file, or one
// repetition of a group of items (a species, a reaction, a segment, an interval group), whose
// values are written left to right, one value per line. An item absent from a repetition (the
// arc centre of a straight segment, say) is simply not listed.
//
// The type of each value is the type of its literal: an integer literal is a 4-byte integer
// item, a literal with the suffix f a 4-byte real item. A literal without the suffix does not
// compile, so no real passes through an 8-byte value on its way into the table.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct DemoValue {
  bool is_integer;
  int32_t i4;
  float r4;

  DemoValue(int32_t v) : is_integer(true), i4(v), r4(0.0f) {}
  DemoValue(float v) : is_integer(false), i4(0), r4(v) {}
  DemoValue(double) = delete;
};

struct DemoRow {
  std::string_view item;  // the item's name, or the group and its repetition
  std::vector<DemoValue> values;
};

using DemoTable = std::vector<DemoRow>;

// Writes KYBOD.DAT from the table (created or emptied first), then runs the review when the
// flag asks for it. A file that cannot be created or written stops the program.
void write_demo_case(const DemoTable& table, int32_t review_flag);
