// Case 1: steady flow of air at a Mach number of 5 past a sphere of radius 0.22 m, with a jet of
// nitrogen issuing upstream from the stagnation point. Axially symmetric with radial weighting.
#include "data/demo_cases.hpp"
#include "data/demo_table.hpp"

namespace {

// clang-format off
const DemoTable kCase1 = {
    // Version, region and counts
    {"DATA_VERSION_MAJOR",        {3}},
    {"DATA_VERSION_MINOR",        {1}},
    {"MEGABYTES_TARGET",          {84}},
    {"FLOW_GEOMETRY",             {1}},          // axially symmetric
    {"RADIAL_WEIGHTING",          {1}},
    {"X_MIN",                     {-0.5f}},
    {"X_MAX",                     {0.5f}},
    {"Y_MIN",                     {0.0f}},
    {"Y_MAX",                     {0.5f}},
    {"FLOW_FRACTION",             {0.8f}},
    {"NUM_SPECIES",               {2}},
    {"MAX_VIB_MODES",             {0}},
    {"NUM_REACTIONS",             {0}},
    {"NUM_SURFACE_REACTIONS",     {0}},

    // Species: SPECIES_PROPS(1..5) R4 (diameter m, reference temperature K, viscosity power
    // law, 1/VSS parameter, mass kg), SPECIES_ROT(1) I4, SPECIES_ROT(2) I4, SPECIES_ROT_COEF(1) R4
    {"species 1, oxygen",   {4.07E-10f, 273.0f, 0.77f, 1.0f, 5.312E-26f, 2, 0, 5.0f}},
    {"species 2, nitrogen", {4.17E-10f, 273.0f, 0.74f, 1.0f, 4.65E-26f,  2, 0, 5.0f}},

    // Stream and surface counts
    {"FND",                       {3.0E20f}},
    {"STREAM_TEMPERATURE",        {100.0f}},
    {"STREAM_VELOCITY_X",         {1000.0f}},
    {"STREAM_FRACTION(1)",        {0.2f}},
    {"STREAM_FRACTION(2)",        {0.8f}},
    {"NUM_SURFACES",              {1}},
    {"SURFACE_POINT_COUNT(1)",    {151}},
    {"MAX_SURFACE_POINTS",        {151}},
    {"NUM_SOLID_GROUPS",          {1}},
    {"NUM_SOLID_INTERVALS",       {145}},
    {"NUM_ENTRY_ELEMENTS",        {5}},

    // Surface 1, the sphere
    {"SEGMENT_COUNT",             {1}},
    // Segments: SEGMENT_TYPE I4 (1 line, 2 clockwise arc, -2 anticlockwise arc); ARC_CENTRE x, y R4
    // (arcs only); SEGMENT_START x, y R4 (first segment only); SEGMENT_END x, y R4; SEGMENT_INTERVALS I4
    {"segment 1",           {-2, 0.0f,        0.0f,        0.22f,       0.0f,        -0.22f,      0.0f,        150}},
    {"GROUP_COUNT",               {2}},
    // Solid group: GROUP_INTERVALS I4, GROUP_TYPE I4, SOLID_INTERVAL_PROPS(1), (3), (4) R4,
    // INTERACTION_MODEL I4, SOLID_SPECIES_PROPS(7), (9), (1) R4
    {"group 1, solid",      {145, 1, 300.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    // Entry group: GROUP_INTERVALS I4, GROUP_TYPE I4, ENTRY_PROPS(1..5) R4 (u, v, w, T, n),
    // ENTRY_SPECIES_PROPS(1,1), (1,2) R4
    {"group 2, entry",      {5, 3, -1000.0f, 0.0f, 0.0f, 300.0f, 1.0E21f, 0.0f, 1.0f}},

    // Sides, initial state, secondary stream, sampling and computational parameters
    {"SIDE_CODE(1)",              {3}},          // minimum x: stream
    {"SIDE_CODE(2)",              {3}},          // maximum x: stream
    {"SIDE_CODE(3)",              {1}},          // minimum y: axis
    {"SIDE_CODE(4)",              {3}},          // maximum y: stream
    {"INITIAL_STATE",             {1}},
    {"SECONDARY_STREAM",          {0}},
    {"STEADY_FLOW",               {1}},
    {"CUSTOM_PARAMETERS",         {0}},
};
// clang-format on

}  // namespace

void DEMO_CASE_1(int32_t review_flag) { write_demo_case(kCase1, review_flag); }
