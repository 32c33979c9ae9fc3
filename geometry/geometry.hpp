// The geometry of a case: the division and element grid, the surfaces as points and line
// intervals, the side entry intervals, the division states with their crossing lists and corner
// codes, the element flow fractions and the outline of the flow region.
//
// Lengths are internal lengths (metres times SCALE_FACTOR). Arrays are column-major with their
// subscripts from 1, as the routines index them. The data set reader sets the division and
// element counts and allocates SURFACE_LINES, LINE_INT and LINE_REAL; the set-up routines of
// this folder fill the rest.
#pragma once

#include <cstdint>

#include "common/array.hpp"
#include "common/records.hpp"

struct Geometry {
  // Grid counts, set by the data set reader.
  int32_t NUM_X_DIVISIONS = 0;
  int32_t NUM_Y_DIVISIONS = 0;
  int32_t ELEMENTS_PER_DIVISION_X = 0;
  int32_t ELEMENTS_PER_DIVISION_Y = 0;

  // Grid and element sizes, derived by the surface set-up.
  float DOMAIN_WIDTH = 0.0f;
  float DOMAIN_HEIGHT = 0.0f;
  float DIVISION_WIDTH = 0.0f;
  float DIVISION_HEIGHT = 0.0f;
  int32_t NUM_DIVISIONS = 0;
  float MIN_DIVISION_SIZE = 0.0f;
  float ELEMENT_WIDTH = 0.0f;
  float ELEMENT_HEIGHT = 0.0f;
  int32_t ELEMENTS_PER_DIVISION = 0;
  int32_t NUM_ELEMENTS = 0;
  float ELEMENT_DIAGONAL = 0.0f;
  int32_t NUM_ELEMENT_COLUMNS = 0;
  int32_t NUM_ELEMENT_ROWS = 0;
  float ELEMENT_AREA = 0.0f;
  // Tolerance of every test whether a point lies on a side of the flow rectangle (3.0E-5).
  float GEOM_TOLERANCE = 0.0f;

  // Surfaces: the flat point list and the line intervals between consecutive points.
  int32_t NUM_LINES = 0;
  int32_t TOTAL_POINTS = 0;
  Array1<float> POINT_X;          // (TOTAL_POINTS)
  Array1<float> POINT_Y;          // (TOTAL_POINTS)
  Array1<int32_t> POINT_SURFACE;  // (TOTAL_POINTS) surface of each point
  Array2<int32_t> SURFACE_LINES;  // (2, NUM_SURFACES): 1 intervals of the surface, 2 intervals before it
  // (5, NUM_LINES): 1 first point, 2 second point, 3 dominant direction (1 x, 2 y),
  // 4 solid interval k or minus entry element e, 5 surface.
  Array2<int32_t> LINE_INT;
  // (8, NUM_LINES): 1-3 A, B, C of A x + B y + C = 0, 4 length, 5-6 unit normal into the flow,
  // 7 area, 8 distance along the surface to the interval's midpoint.
  Array2<float> LINE_REAL;
  // (3, NUM_SOLID_GROUPS): 1 area, 2 temperature, 3 area-weighted emissivity.
  Array2<float> SOLID_GROUP;

  // Side entry intervals on the stream and constant-pressure sides of the flow rectangle.
  int32_t NUM_SIDE_ENTRIES = 0;
  // (10, NUM_SIDE_ENTRIES): 1-4 x1, y1, x2, y2; 5 signed extent; set by the initial flow: 6 the
  // weighting factor (1, or 1 + RWF min(y1, y2) with radial weighting), 7-9 velocity x, y (m/s)
  // and temperature (K) of the entering gas, 10 its vibrational temperature (K).
  Array2<float> ENTR;
  Array1<int32_t> ENTRY_SIDE_FLAG;  // (NUM_SIDE_ENTRIES) side 1 min x, 2 max x, 3 min y, 4 max y
  // (4, NUM_SPECIES, NUM_SIDE_ENTRIES) per species of the entering gas: 1 speed ratio s of the
  // inward velocity, 2 s + sqrt(s^2 + 2), 3 (1 + s (2s - element 2)) / 2, 4 most probable speed (m/s).
  Array3<float> SIDE_ENTRY_FLUX;
  // (2, NUM_SPECIES, NUM_SIDE_ENTRIES): 1 simulated molecules entering per internal time unit,
  // 2 the fraction of a molecule carried from one step to the next.
  Array3<float> SIDE_ENTRY_RATE;

  // Division grid against the surfaces.
  int32_t MNSEG = 0;               // slots per division in IASS
  Array3<int32_t> IASS;            // (MNSEG, NUM_Y_DIVISIONS, NUM_X_DIVISIONS) intervals met
  Array3<int32_t> DIVISION_STATE;  // (6, NUM_Y_DIVISIONS, NUM_X_DIVISIONS)
  int32_t NUM_CUT_DIVISIONS = 0;
  Array1<int32_t> CROSSING_COUNT;  // (NUM_CUT_DIVISIONS)
  Array2<float> CROSSING_KEY;      // (4 MNSEG, NUM_CUT_DIVISIONS) keys along the perimeter
  // (5, 4 MNSEG, NUM_CUT_DIVISIONS): 1 interval, 2 direction, 3 side, 4 far end, 5 corner flag.
  Array3<int32_t> CROSSING_LIST;
  Array2<int32_t> LEVC;          // (4, NUM_CUT_DIVISIONS) corner codes 1, -1, 0, -10
  Array2<int32_t> CUT_DIVISION;  // (2, NUM_CUT_DIVISIONS) 1 intervals, 2 offset in ISFE
  Array1<int32_t> ICHECK;        // (4 MNSEG) allocated with the crossing lists, unused
  int32_t MAX_LEVEL = 0;

  // Elements of the cut divisions.
  int32_t NUM_SFE = 0;
  Array1<int32_t> ISFE;                   // (NUM_SFE) intervals of all cut divisions
  Array3<int32_t> ELEMENT_FLOW_FRACTION;  // (NUM_CUT_DIVISIONS, EPDY, EPDX) in 1/10000

  // Outline of the flow region: loop 1 the rectangle with the open surfaces, then the closed ones.
  int32_t NUM_BOUNDARY_POINTS = 0;
  int32_t NUM_BOUNDARY_LOOPS = 0;
  Array2<float> BOUNDARY_POINTS;   // (2, NUM_BOUNDARY_POINTS)
  Array2<int32_t> BOUNDARY_LOOPS;  // (2, NUM_BOUNDARY_LOOPS) 1 points, 2 points before the loop

  void reset() { *this = Geometry(); }
  bool operator==(const Geometry&) const = default;
};

inline Geometry GEOMETRY;
inline const RecordRegistration GEOMETRY_RECORD = register_record<GEOMETRY>("GEOMETRY");
