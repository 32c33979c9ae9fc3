/*
 * Tests the text formatting of free-format log lines and of Fortran edit descriptors. Each number
 * is checked against a fixed-width image: 12 columns for a 4-byte integer, 5 for a 1-byte one, 15
 * for a 4-byte real and 24 for an 8-byte real. FreeFormatLine joins texts and numbers into lines
 * of at most 80 columns ended by CR LF. It opens a new line when the next number would pass column
 * 80 and cuts text at that column.
 */
#include "common/free_format.hpp"

#include <gtest/gtest.h>

#include "common/edit_format.hpp"

namespace {

struct FieldCase {
  const char* name;
  std::string got;
  const char* want;
};

TEST(FreeFormat, FieldImages) {
  // A 4-byte real prints in fixed form with four trailing blanks from 0.1 up to just below 1e7,
  // and in exponent form for zero and outside that range: 0.1 is fixed, while 0.09 and 1e7 are
  // not.
  const FieldCase cases[] = {
      {"i4", format_i4(42), "          42"},
      {"i4 negative", format_i4(-7), "          -7"},
      {"i1", format_i1(int8_t{-3}), "   -3"},
      {"r4 1.0", format_g15_7(1.0f), "   1.000000    "},
      {"r4 273", format_g15_7(273.0f), "   273.0000    "},
      {"r4 0.8", format_g15_7(0.8f), "  0.8000000    "},
      {"r4 -0.5", format_g15_7(-0.5f), " -0.5000000    "},
      {"r4 zero", format_g15_7(0.0f), "  0.0000000E+00"},
      // 3.0E20 as a 4-byte real is 3.00000006E20: its digits, correctly rounded.
      {"r4 3e20", format_g15_7(3.0e20f), "  3.0000001E+20"},
      {"r4 exact in 8 digits", format_g15_7(0.0625f), "  6.2500000E-02"},
      {"r4 4.07e-10", format_g15_7(4.07e-10f), "  4.0699999E-10"},
      {"r4 switch 0.1", format_g15_7(0.1f), "  0.1000000    "},
      {"r4 below 0.1", format_g15_7(0.09f), "  9.0000004E-02"},
      {"r4 switch 1e7", format_g15_7(1.0e7f), "  1.0000000E+07"},
      {"r4 below 1e7", format_g15_7(9999999.0f), "   9999999.    "},
      {"r4 negative exponent form", format_g15_7(-3.0e20f), " -3.0000001E+20"},
      {"r8 1.0", format_g24_15(1.0), "   1.00000000000000     "},
      {"r8 2.5e-6", format_g24_15(2.5e-6), "  2.500000000000000E-006"},
      {"r8 1e15", format_g24_15(1.0e15), "  1.000000000000000E+015"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(FreeFormat, TextAndNumbersJoin) {
  // A text gets one leading blank, and an integer first gets none, its 12-column field already
  // being right-aligned.
  EXPECT_EQ(FreeFormatLine("RWF changed to", 2.0f).text(), " RWF changed to   2.000000    \r\n");
  EXPECT_EQ(FreeFormatLine(int32_t{5}, "cells").text(), "           5 cells\r\n");
  EXPECT_EQ(FreeFormatLine("A", "B").text(), " AB\r\n");
  EXPECT_EQ(FreeFormatLine().text(), " \r\n");
  // A quoted text keeps its own leading blanks after the one the line start adds.
  EXPECT_EQ(FreeFormatLine("  POINT, X, Y").text(), "   POINT, X, Y\r\n");
}

TEST(FreeFormat, NumberThatDoesNotFitStartsANewLine) {
  // Four 4-byte reals (60 columns) and an integer (12) fit; the next 15-column real goes on.
  FreeFormatLine l(1.0f, 2.0f, 3.0f, 4.0f, int32_t{7}, 5.0f);
  // Four 15-column reals and a 12-column integer fill 72 columns; the sixth value would reach 87,
  // so it opens the second line.
  const auto lines = l.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 72u);
  EXPECT_EQ(lines[1], "   5.000000    ");
  // 88 columns of integers: the eighth wraps.
  FreeFormatLine ints;
  for (int32_t k = 1; k <= 7; ++k) ints.add(k);
  ints.add(1.0f);
  ASSERT_EQ(ints.lines().size(), 2u);
  // Six 12-column integers fill 72 columns; a seventh would reach 84, so it and the real go on the
  // second line.
  EXPECT_EQ(ints.lines()[0].size(), 84u - 12u);
}

TEST(FreeFormat, LongTextIsCutAtColumn80) {
  const std::string text(100, 'x');
  const auto lines = FreeFormatLine(text).lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], " " + std::string(79, 'x'));
  EXPECT_EQ(lines[1], " " + std::string(21, 'x'));
  // Text after numbers fills the room left on the line, then continues.
  const auto mixed = FreeFormatLine(1.0f, 2.0f, 3.0f, 4.0f, std::string(30, 'y')).lines();
  ASSERT_EQ(mixed.size(), 2u);
  EXPECT_EQ(mixed[0].size(), 80u);
  EXPECT_EQ(mixed[1], " " + std::string(11, 'y'));
}

TEST(EditFormat, FortranDescriptors) {
  const FieldCase cases[] = {
      {"G8.2 exponent form", format_gw(416.49, 8, 2), "0.42E+03"},
      {"G12.6 fixed", format_gw(1.5, 12, 6), " 1.50000    "},
      {"G12.6 zero", format_gw(0.0, 12, 6), " 0.00000    "},
      {"G12.6 small", format_gw(0.001234, 12, 6), "0.123400E-02"},
      {"F7.0", format_fw(273.4, 7, 0), "   273."},
      {"F4.2 keeps the zero", format_fw(0.25, 4, 2), "0.25"},
      {"F3.2 drops optional zero", format_fw(0.25, 3, 2), ".25"},
      {"F overflow", format_fw(12345.0, 4, 1), "****"},
      {"I5", format_iw(42, 5), "   42"},
      {"I2 overflow", format_iw(123, 2), "**"},
      {"E14.5", format_e14_5(12345.678), "   0.12346E+05"},
      {"E14.5 negative", format_e14_5(-0.001), "  -0.10000E-02"},
      {"E14.5 zero", format_e14_5(0.0), "   0.00000E+00"},
      {"by text", format_edit(416.49, "(G8.2)"), "0.42E+03"},
      {"by text I", format_edit(7.9, "(I5)"), "    7"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

}  // namespace
