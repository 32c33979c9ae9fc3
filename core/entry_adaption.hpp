// Adaption of the inflow boundaries to the flow that has developed next to them, for a
// continued run: the gas state just inside each side entry interval and each entry line is
// taken from the flowfield properties of the last output interval, and the entry rates follow.
//
// The number of real molecules crossing unit area per unit time into the flow is
// n vmp F(s), with number density n, most probable speed vmp and inward speed ratio s
// (entry_flux_factor). Side intervals: the sample point lies one element diagonal inside the
// side, level with the interval's middle; entry lines: the line's midpoint moved one element
// diagonal along its normal into the flow. Rates are simulated molecules per internal time,
// areas unscaled (m^2 per metre of depth in plane flow). The carried remainders of the side
// intervals and entry lines become 0; outgassing and the molecule file are not touched.
//
// A sample point that no sampling cell holds (even after the search around it), or whose cell
// shows no gas (density or temperature not above 0), leaves its interval's gas state and rate
// as they were, with a log line.
#pragma once

#include <cstdint>

// Cuts every side entry interval into pieces of about one division along its side (at least
// one piece for an interval of non-zero length), then sets the gas state and rates of every
// piece and every entry line from the sample. Logs "Adapting entry intervals", "TENTER" (the
// species-1 rate of the old intervals), "INITIAL TOTAL AREA", "Entry intervals on boundaries
// adapted from" old " to" new, "TOTAL AREA" and "NEW TENTER".
void ADAPT_ENTRY_INTERVALS();

// The same for the intervals as they are: logs "TOTAL AREA" and "NEW TENTER".
void UPDATE_ENTRY_RATES();

// Number of pieces of an interval of the given length cut into lengths of about `division`:
// trunc(length / division), at least 1 unless the length is 0.
int32_t entry_piece_count(float length, float division);
