// Forces, moment and coefficients of a surface from the momentum its molecules have given it
// since the start of the sample (layer 1 of SAMPLES.SURFACE_FORCE_SAMPLE), shown in the force
// dialog of the current units, and the question for the reference size of the coefficients.
//
// Forces in N (per metre of width in plane flow), moments and the torque in N.m; US units in lbf
// and ft.lbf (per foot of width in plane flow); coefficients on q = FDEN FVEL^2 / 2 and CHARD.
// Nothing is shown while the sample has no duration. The console program shows nothing.
#pragma once

#include <cstdint>

// Forces of one surface over the current sample, SI, before any doubling or unit change.
struct SurfaceForces {
  float fx = 0.0f, fy = 0.0f;  // x and y force
  float moment = 0.0f;         // about the origin, clockwise positive
  float normal = 0.0f;         // normal-to-plane force (plane flow) or torque about the axis
  float drag = 0.0f, lift = 0.0f;
};

// A stream whose own speed (DATA_SET.stream_speed(), m/s) is not above this is at rest: the
// forces are not turned along it, Fx and Fy are the drag and the lift.
constexpr float kStreamAtRest = 1.1e-5f;
bool stream_at_rest();

// True when the force sums hold a part of the sample: the time they hold (TIME, or
// SAMPLES.SURFACE_FORCE_TIME within a step before its move) lies more than 1e-10 beyond
// SAMPLE_START_TIME, and beyond it still when rounded to the 4 bytes of that start. Then `f`
// holds the forces of surface k (1..NUM_SURFACES) over that time, turned into drag and lift
// along the stream unless the stream is at rest.
bool surface_forces(int32_t k, SurfaceForces& f);

// Fills the force dialog of the flow and the units for FORCE_SURFACE; raises FVEL to 1e-5 when
// below; in ratio units asks the reference size first while CHARD is negative and logs the
// stream values and q. While the sums hold no part of the sample the dialog keeps what it shows.
void SHOW_FORCES();

// Asks for the reference length (plane flow, dialog 138) or the reference area and torque
// length (axially symmetric flow, dialog 136). A size of 0 or less leaves CHARD as it was.
void GET_REFERENCE_SIZE();
