// Side entry intervals: the stretches of the stream and constant-pressure sides of the flow
// rectangle through which molecules enter. A step of the surface set-up.
#pragma once

#include <array>
#include <cstdint>

// Builds ENTR, ENTRY_SIDE_FLAG and NUM_SIDE_ENTRIES from the side codes and the open surfaces.
// side_in_flow holds, in the order minimum x, maximum x, minimum y, maximum y, 0 for a side
// that an open surface leaves wholly behind it and 1 otherwise. Needs XSI and YSI.
void set_side_entry_intervals(const std::array<int32_t, 4>& side_in_flow);
