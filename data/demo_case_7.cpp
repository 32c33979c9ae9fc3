// Case 7: unstable, oscillating flow of air at a Mach number of 5.8 past a blunt cone that tows
// a toroidal ballute. Axially symmetric with radial weighting, unsteady, with altered
// computational parameters.
#include "data/demo_cases.hpp"
#include "data/demo_table.hpp"

namespace {

// clang-format off
const DemoTable kCase7 = {
    // Version, region and counts
    {"DATA_VERSION_MAJOR",        {3}},
    {"DATA_VERSION_MINOR",        {1}},
    {"MEGABYTES_TARGET",          {200}},
    {"FLOW_GEOMETRY",             {1}},          // axially symmetric
    {"RADIAL_WEIGHTING",          {1}},
    {"X_MIN",                     {0.0f}},
    {"X_MAX",                     {1.8f}},
    {"Y_MIN",                     {0.0f}},
    {"Y_MAX",                     {1.1f}},
    {"FLOW_FRACTION",             {0.75f}},
    {"NUM_SPECIES",               {2}},
    {"MAX_VIB_MODES",             {0}},
    {"NUM_REACTIONS",             {0}},
    {"NUM_SURFACE_REACTIONS",     {0}},

    // Species: SPECIES_PROPS(1..5) R4, SPECIES_ROT(1) I4, SPECIES_ROT(2) I4, SPECIES_ROT_COEF(1) R4
    {"species 1, oxygen",   {4.07E-10f, 273.0f, 0.77f, 1.0f, 5.312E-26f, 2, 0, 5.0f}},
    {"species 2, nitrogen", {4.17E-10f, 273.0f, 0.74f, 1.0f, 4.65E-26f,  2, 0, 5.0f}},

    // Stream and surface counts
    {"FND",                       {2.0E20f}},
    {"STREAM_TEMPERATURE",        {300.0f}},
    {"STREAM_VELOCITY_X",         {2000.0f}},
    {"STREAM_FRACTION(1)",        {0.2f}},
    {"STREAM_FRACTION(2)",        {0.8f}},
    {"NUM_SURFACES",              {3}},
    {"SURFACE_POINT_COUNT(1)",    {33}},
    {"SURFACE_POINT_COUNT(2)",    {61}},
    {"SURFACE_POINT_COUNT(3)",    {2}},
    {"MAX_SURFACE_POINTS",        {61}},
    {"NUM_SOLID_GROUPS",          {2}},
    {"NUM_SOLID_INTERVALS",       {92}},
    {"NUM_ENTRY_ELEMENTS",        {1}},

    // Segments: SEGMENT_TYPE I4 (1 line, 2 clockwise arc, -2 anticlockwise arc); ARC_CENTRE x, y R4
    // (arcs only); SEGMENT_START x, y R4 (first segment only); SEGMENT_END x, y R4; SEGMENT_INTERVALS I4
    // Solid groups: GROUP_INTERVALS I4, GROUP_TYPE I4, SOLID_INTERVAL_PROPS(1), (3), (4) R4,
    // INTERACTION_MODEL I4, SOLID_SPECIES_PROPS(7), (9), (1) R4
    // Stream boundary group: GROUP_INTERVALS I4, GROUP_TYPE I4

    // Surface 1, the cone: base, flank, nose
    {"SEGMENT_COUNT",             {3}},
    {"segment 1, base",     { 1,                           0.4f,        0.0f,        0.4f,        0.23094f,    6}},
    {"segment 2, flank",    { 1,                                                     0.15f,       0.0866f,     20}},
    {"segment 3, nose",     {-2, 0.2f,        0.0f,                                  0.1f,        0.0f,        6}},
    {"GROUP_COUNT",               {1}},
    {"group 1, solid",      {32, 1, 800.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},

    // Surface 2, the ballute: one full circle, starting and ending at the same point
    {"SEGMENT_COUNT",             {1}},
    {"segment 1",           {-2, 1.3f,        0.7f,        1.5f,        0.7f,        1.5f,        0.7f,        60}},
    {"GROUP_COUNT",               {1}},
    {"group 1, solid",      {60, 1, 500.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},

    // Surface 3, a stream boundary line
    {"SEGMENT_COUNT",             {1}},
    {"segment 1",           { 1,                           0.0f,        0.2f,        0.9f,        1.1f,        1}},
    {"GROUP_COUNT",               {1}},
    {"group 1, stream boundary", {1, 4}},

    // Sides, initial state, secondary stream, sampling and computational parameters
    {"SIDE_CODE(1)",              {3}},          // minimum x: stream
    {"SIDE_CODE(2)",              {3}},          // maximum x: stream
    {"SIDE_CODE(3)",              {1}},          // minimum y: axis
    {"SIDE_CODE(4)",              {3}},          // maximum y: stream
    {"INITIAL_STATE",             {1}},
    {"SECONDARY_STREAM",          {0}},
    {"STEADY_FLOW",               {0}},          // unsteady
    {"CUSTOM_PARAMETERS",         {1}},
    {"RWF",                       {100.0f}},
    {"DIVISION_FACTOR",           {1.0f}},
    {"ELEMENTS_PER_DIVISION_X",   {10}},
    {"MOLECULE_FACTOR",           {1.0f}},
    {"MOVES_PER_COLLISION_TIME",  {5}},
    {"MOVES_PER_TRANSIT_TIME",    {2}},
    {"SAMPLING_INTERVAL_FACTOR",  {1.0f}},
    {"OUTPUT_INTERVAL_FACTOR",    {2.0f}},
    {"TIME_AVERAGE_FRACTION",     {0.5f}},
    {"DELAY_BUFFER_FACTOR",       {0.0f}},
    {"CONTINUOUS_INDEXING",       {0}},
    {"OBSOLETE_INTEGER",          {0}},
};
// clang-format on

}  // namespace

void DEMO_CASE_7(int32_t review_flag) { write_demo_case(kCase7, review_flag); }
