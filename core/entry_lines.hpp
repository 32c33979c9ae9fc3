// Molecules entering from surface line intervals: the entry lines of the data set (each issuing
// a gas during a window of flow time) and the solid intervals that outgas.
//
// Both sources place the molecules of a step along the line interval in equal strata, offset a
// little into the flow, and look up their collision cell with a bounded random search. A
// molecule's velocity is a normal component along the interval's unit normal (into the flow) and
// a tangential one along the tangent (-ny, nx), plus the component normal to the flow plane.
// Counts come from rates: trunc(rate * DTM + remainder), the rest carried to the next step.
//
// An entry line is active only in a step whose flow time lies strictly between its start and
// stop times. Its molecules come out of a drifting equilibrium gas (the entry speed sampler) and
// get the entry time stamp of the side entry. Outgassing runs only when the total outgassing rate
// TOUTGAS exceeds 0.01 molecules per unit time; its molecules leave the wall with the flux-weighted
// Maxwellian of the wall temperature (fixed, insulated or that of the interval's conducting
// group), at the flow time itself, and are counted in the interval's surface sums as molecules
// leaving it.
//
// Units: positions internal (scaled) lengths, velocities m/s, times internal. A molecule that no
// cell holds after 1000 placements is given up and counted in ROUNDOFF_COUNT; the run goes on.
#pragma once

#include <cstdint>

// A line interval prepared for placing molecules on it: end points (internal lengths), the unit
// normal into the flow, and the flow's geometry and weighting.
struct EntryLine {
  float x1, y1, x2, y2;
  float nx, ny;
  float tolerance;  // GEOM_TOLERANCE
  float rwf;
  bool axial, weighted;
};

EntryLine entry_line(int32_t line_interval);

// Where the J-th of M molecules of a step on a line interval starts, its collision cell, and
// whether it is made at all.
struct LinePlacement {
  float x, y;
  int32_t cell;
  bool made;
};

// Stratified placement: the J-th stratum of M along the interval (in radius squared in an axially
// symmetric flow, where with radial weighting a molecule is made only with probability W / (1 +
// RWF y)), pushed into the flow by a random part of 100 tolerances in each coordinate, its cell
// looked up and, outside the flow, searched around (RETRY_CELL). Up to 1000 placements are tried;
// after that the molecule is given up (made false, ROUNDOFF_COUNT + 1) with the log line
// `no_cell_text`, x, y (metres) and the cell when the text is not null.
LinePlacement PLACE_ON_LINE_INTERVAL(const EntryLine& line, int32_t J, int32_t M, float W, const char* no_cell_text);

// The entry lines active in this step, element by element and species by species.
void enter_from_entry_elements();

// The outgassing solid intervals, when TOUTGAS > 0.01.
void enter_from_outgassing();
