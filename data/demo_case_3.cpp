// Case 3: a typical MEMS flow of nitrogen through a channel between two constant-pressure
// boundaries, the gas beyond x = 0.001 m starting at a fifth of the upstream density. Plane.
#include "data/demo_cases.hpp"
#include "data/demo_table.hpp"

namespace {

// clang-format off
const DemoTable kCase3 = {
    // Version, region and counts
    {"DATA_VERSION_MAJOR",        {3}},
    {"DATA_VERSION_MINOR",        {1}},
    {"MEGABYTES_TARGET",          {50}},
    {"FLOW_GEOMETRY",             {0}},          // plane
    {"X_MIN",                     {-0.0008f}},
    {"X_MAX",                     {0.0036f}},
    {"Y_MIN",                     {0.0f}},
    {"Y_MAX",                     {0.002001f}},
    {"FLOW_FRACTION",             {0.2f}},
    {"NUM_SPECIES",               {1}},
    {"MAX_VIB_MODES",             {0}},
    {"NUM_REACTIONS",             {0}},
    {"NUM_SURFACE_REACTIONS",     {0}},

    // Species: SPECIES_PROPS(1..5) R4, SPECIES_ROT(1) I4, SPECIES_ROT(2) I4, SPECIES_ROT_COEF(1) R4
    {"species 1, nitrogen", {4.17E-10f, 273.0f, 0.74f, 1.0f, 4.65E-26f, 2, 0, 5.0f}},

    // Stream and surface counts
    {"FND",                       {2.5E23f}},
    {"STREAM_TEMPERATURE",        {300.0f}},
    {"STREAM_VELOCITY_X",         {0.0f}},
    {"STREAM_VELOCITY_Y",         {0.0f}},
    {"STREAM_VELOCITY_Z",         {0.0f}},
    {"STREAM_FRACTION(1)",        {1.0f}},
    {"NUM_SURFACES",              {1}},
    {"SURFACE_POINT_COUNT(1)",    {99}},
    {"MAX_SURFACE_POINTS",        {99}},
    {"NUM_SOLID_GROUPS",          {1}},
    {"NUM_SOLID_INTERVALS",       {98}},
    {"NUM_ENTRY_ELEMENTS",        {0}},

    // Surface 1, the channel wall
    {"SEGMENT_COUNT",             {3}},
    // Segments: SEGMENT_TYPE I4 (1 line, 2 clockwise arc, -2 anticlockwise arc); ARC_CENTRE x, y R4
    // (arcs only); SEGMENT_START x, y R4 (first segment only); SEGMENT_END x, y R4; SEGMENT_INTERVALS I4
    {"segment 1",           { 1,                           -0.0008f,    0.001f,      0.0f,        0.0002f,     16}},
    {"segment 2",           { 1,                                                     0.002f,      0.0002f,     50}},
    {"segment 3",           { 1,                                                     0.0036f,     0.002f,      32}},
    {"GROUP_COUNT",               {1}},
    // Solid group: GROUP_INTERVALS I4, GROUP_TYPE I4, SOLID_INTERVAL_PROPS(1), (3), (4) R4,
    // INTERACTION_MODEL I4, SOLID_SPECIES_PROPS(7), (9), (1) R4
    {"group 1, solid",      {98, 1, 300.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},

    // Sides, initial state, secondary stream, sampling and computational parameters
    {"SIDE_CODE(1)",              {6}},          // minimum x: constant pressure
    {"SIDE_CODE(2)",              {6}},          // maximum x: constant pressure
    {"SIDE_CODE(3)",              {2}},          // minimum y: plane of symmetry
    {"SIDE_CODE(4)",              {8}},          // maximum y: not in the flow
    {"INITIAL_STATE",             {1}},
    {"SECONDARY_STREAM",          {1}},          // beyond x = SEPARATION_COORD
    {"SEPARATION_COORD",          {0.001f}},
    {"SECONDARY_DENSITY",         {5.0E22f}},
    {"SECONDARY_TEMPERATURE",     {300.0f}},
    {"SECONDARY_VELOCITY_X",      {0.0f}},
    {"SECONDARY_VELOCITY_Y",      {0.0f}},
    {"SECONDARY_FRACTION(1)",     {1.0f}},
    {"STEADY_FLOW",               {1}},
    {"CUSTOM_PARAMETERS",         {0}},
};
// clang-format on

}  // namespace

void DEMO_CASE_3(int32_t review_flag) { write_demo_case(kCase3, review_flag); }
