// Flowfield properties of an output interval, derived from the sums of the current sample.
//
// For every sampling cell the sums CS of each species (count, weighted count, weighted velocity
// components and their squares, rotational and vibrational energies) give the overall gas
// properties in SAMPLES.CELL_PROPS (0:23, cell) and the properties of each species in
// SAMPLES.CELL_SPECIES_PROPS (0:11, cell, species); the collision counts and separations give
// the mean collision time, the mean free path and the ratio of the mean collision separation to
// the mean free path, whose statistics go to RUN_STATE (HIGHEST_MCS_MFP, MAX_MCS_MFP).
//
// Everything stored is SI (lengths and times divided by SCALE_FACTOR) and 4-byte; every sum and
// every property of one cell is formed in 8-byte reals and rounded once when it is stored.
// Elements of CELL_PROPS: 0 molecules sampled, 1-2 x, y, 3 number density, 4 density, 5-7 mass
// average velocity, 8 translational, 9 rotational, 10 vibrational, 11 overall temperature,
// 12 Mach number, 13 simulated molecules per sample, 14 mean collision time, 15 mean free path,
// 16 collision separation over mean free path, 17 flow speed, 18 flow angle (degrees),
// 19 pressure, 20-22 temperatures of the x, y, z motion, 23 the chosen non-equilibrium measure.
// Elements of CELL_SPECIES_PROPS: 0 molecules sampled, 1 percentage by weighted number,
// 2-4 temperatures of the x, y, z motion, 5 translational, 6 rotational, 7 vibrational,
// 8 overall temperature, 9-11 diffusion velocity.
//
// A cell without volume, and a cell in which no molecule was sampled, carries the stream values
// (a cell close in front of a moving wall has zero properties instead); a cell or species with
// too small a sample keeps its properties but is marked for leaving out of the result files. Nothing fails: every
// quotient whose divisor can vanish is guarded, a guarded quotient gives 0.
#pragma once

#include <cstdint>

#include "common/array.hpp"

// The work arrays and values of one output interval.
struct OutputWork {
  // Cells (and cells of each species) with a sample large enough for the result files: 1 yes.
  Array1<int32_t> CELL_OK;
  Array2<int32_t> CELL_SPECIES_OK;     // (SAMPLING_CELL_CAPACITY, NUM_SPECIES)
  Array1<int32_t> SPECIES_CELL_COUNT;  // cells of each species with CELL_SPECIES_OK 1
  // Temperature and effective degrees of freedom of each vibrational mode of each species
  // (MAX_VIB_MODES, NUM_SPECIES), and of each species' vibration as a whole (NUM_SPECIES).
  Array2<float> MODE_VIB_TEMP;
  Array2<float> MODE_VIB_DOF;
  Array1<float> SPECIES_VIB_TEMP;
  Array1<float> SPECIES_VIB_DOF;
  // The property values of the last boundary row written to a flowfield file.
  Array1<float> ROW;  // (19)

  int32_t written_cells = 0;          // cells with CELL_OK 1
  int32_t positive_volume_cells = 0;  // cells whose volume is positive
  double total_mass = 0.0;            // gas mass of the flowfield averaged over the sample, kg
  double mcs_mfp_sum = 0.0;           // sum of the cells' separation ratios
};

// Allocates the work arrays for the current cells and species (a failed allocation ends the
// program with "PROGRAM COULD NOT ALLOCATE VAR,IC ") and sets the flags to 1.
void allocate_output_work(OutputWork& w);

// Every cell's properties from the current sample; zeroes CELL_SPECIES_PROPS and
// HIGHEST_MCS_MFP first.
void derive_cell_properties(OutputWork& w);

// Mean of the cells' separation ratios over the cells of positive volume (0 without such cells).
float average_mcs_mfp(const OutputWork& w);

// Enters a cell's separation ratio into the ascending list of the ten largest.
void enter_highest_mcs_mfp(float ratio);

// The Chapman-Enskog breakdown parameter of every cell into CELL_PROPS element 23, from the
// cell's neighbour pairs: the largest of the heat-flux and shear terms.
void chapman_enskog_parameter();

// Mean of the lowest five of the ten largest separation ratios.
float max_mcs_mfp();

// The stream values a cell without volume carries, elements 3 to 23 of CELL_PROPS.
void stream_cell_properties(float* props);
