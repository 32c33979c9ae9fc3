// Surface set-up of a new run: grid sizes, point list, line intervals, open and closed surfaces,
// solid groups and the side entry intervals.
#pragma once

#include <cstdint>
#include <string>

// Builds the surfaces of the case just read (see the routine's comment in surfaces.cpp). Ends
// the program on a surface that is neither open nor closed, on an interval lying along a side
// of the flow rectangle and on a close request.
void SET_SURFACES();

// The text of the geometry error box for surface n, which is neither open nor closed.
std::string open_or_closed_error_text(int32_t n);
