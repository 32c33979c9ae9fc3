// Fortran edit descriptors, as the dialogs, displays and result files use them.
//
// Standard Fortran editing: a value too wide for its field shows as w asterisks; E and G use the
// 0.ddd exponent form (G8.2 of 416.49 is "0.42E+03"); no leading blank beyond right-justification.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

std::string format_iw(int64_t v, int w);        // Iw
std::string format_fw(double v, int w, int d);  // Fw.d
std::string format_ew(double v, int w, int d);  // Ew.d   (0.ddddE+xx)
std::string format_gw(double v, int w, int d);  // Gw.d
std::string format_e14_5(double v);             // E14.5, the fixed-format field of result files
// E14.5 into out[0..13] (no terminating zero), the same characters as format_ew(v, 14, 5): the
// result files write millions of these fields, so the common case avoids the C library's
// formatting (a value whose rounding is too close to call falls back to it).
void write_e14_5(char* out, double v);

// Applies an edit descriptor given as text, with or without parentheses: "(G12.6)", "F7.0",
// "(I5)", "E14.5". An unknown descriptor formats as G15.7.
std::string format_edit(double v, std::string_view descriptor);

// The same field with the leading blanks removed, as a dialog field shows it.
std::string trim_left(std::string s);
