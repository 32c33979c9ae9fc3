// The surface results of an output interval, from the surface sums of the sample.
//
// solid_group_temperatures() sets the temperature of every perfectly conducting solid group from
// the energy its re-emitted molecules carried away and the energy brought in (and, with an
// emissivity, the radiation exchanged with surroundings at the stream temperature); a group that
// nothing hit takes the stream temperature.
//
// surface_properties() derives, for every line interval of every surface with a solid group, the
// fluxes of number, momentum and energy (incident, reflected, net), the surface temperature (and
// the temperature of each insulated interval, kept for the next interval's re-emission), the
// mean gas velocity along the surface, the translational and rotational temperature jumps and the
// make-up of the incident gas, into SAMPLES.SURFACE_PLOT_DATA (0:32 + NUM_SPECIES, surface,
// interval of the surface). Element 0, the distance along the surface to the interval's mid-point,
// is negative for an entry interval and -1 on every interval of a surface without solid groups.
// When the surface file is open and result files are enabled, each surface with a solid group
// gets one zone with a point per solid interval: S, X, Y, NF, PR, SSP, SSC, EI, ER, ET, TS, VG,
// TTG, TRG and the incident molecules of each species; the zone's count is the points written.
//
// Units: SI throughout (lengths, areas and times converted back from the internal values);
// fluxes per m^2 and s (per m of depth in plane flow), temperatures in K. Sums are 8-byte,
// stored results 4-byte. Where a sum that divides is zero (nothing crossed the interval, or a
// gas without rotation), VG, TTG and TRG are 0.
#pragma once

class ResultFile;

void solid_group_temperatures();
void surface_properties(ResultFile& surface);
