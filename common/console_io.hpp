// The console of the console program: the stream its lines go to and the one its answers come
// from, standard output and standard input unless a test sets streams of its own.
//
// An answer is the first value on the next line that holds one; the rest of that line is
// discarded and nothing beyond it is read, so answers piped in one per line reach the questions
// they were meant for. Values are separated by blanks or a comma. The end of the input, or a
// value that is not a number of the kind asked, ends the program (exit 1) after a line naming
// the question: no question is asked again on a closed input.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string_view>

std::ostream& console_out();
std::istream& console_in();
// Streams of a test; nullptr gives back the standard ones.
void set_console_streams(std::istream* in, std::ostream* out);

int32_t console_read_int(std::string_view question);
float console_read_real(std::string_view question);
