// Case 6: unsteady diffraction of a shock wave past a thin vertical plate. The shock is driven
// into argon at rest by a specular wall moving in from the minimum-x side at 500 m/s. Plane,
// with altered computational parameters for the unsteady sampling.
#include "data/demo_cases.hpp"
#include "data/demo_table.hpp"

namespace {

// clang-format off
const DemoTable kCase6 = {
    // Version, region and counts
    {"DATA_VERSION_MAJOR",        {3}},
    {"DATA_VERSION_MINOR",        {1}},
    {"MEGABYTES_TARGET",          {660}},
    {"FLOW_GEOMETRY",             {0}},          // plane
    {"X_MIN",                     {0.0f}},
    {"X_MAX",                     {0.9f}},
    {"Y_MIN",                     {0.0f}},
    {"Y_MAX",                     {0.5f}},
    {"FLOW_FRACTION",             {1.0f}},
    {"NUM_SPECIES",               {1}},
    {"MAX_VIB_MODES",             {0}},
    {"NUM_REACTIONS",             {0}},
    {"NUM_SURFACE_REACTIONS",     {0}},

    // Species: SPECIES_PROPS(1..5) R4, SPECIES_ROT(1) I4 (none, so nothing more)
    {"species 1, argon",    {4.17E-10f, 273.0f, 0.81f, 1.0f, 6.63E-26f, 0}},

    // Stream and surface counts
    {"FND",                       {1.25E21f}},
    {"STREAM_TEMPERATURE",        {300.0f}},
    {"STREAM_VELOCITY_X",         {0.0f}},
    {"STREAM_VELOCITY_Y",         {0.0f}},
    {"STREAM_VELOCITY_Z",         {0.0f}},
    {"STREAM_FRACTION(1)",        {1.0f}},
    {"NUM_SURFACES",              {1}},
    {"SURFACE_POINT_COUNT(1)",    {65}},
    {"MAX_SURFACE_POINTS",        {65}},
    {"NUM_SOLID_GROUPS",          {1}},
    {"NUM_SOLID_INTERVALS",       {64}},
    {"NUM_ENTRY_ELEMENTS",        {0}},

    // Surface 1, the plate: up its downstream face, round the tip, down its upstream face
    {"SEGMENT_COUNT",             {3}},
    // Segments: SEGMENT_TYPE I4 (1 line, 2 clockwise arc, -2 anticlockwise arc); ARC_CENTRE x, y R4
    // (arcs only); SEGMENT_START x, y R4 (first segment only); SEGMENT_END x, y R4; SEGMENT_INTERVALS I4
    {"segment 1",           { 1,                           0.702f,      0.0f,        0.702f,      0.248f,      30}},
    {"segment 2, tip",      {-2, 0.7f,        0.248f,                                0.698f,      0.248f,      4}},
    {"segment 3",           { 1,                                                     0.698f,      0.0f,        30}},
    {"GROUP_COUNT",               {1}},
    // Solid group: GROUP_INTERVALS I4, GROUP_TYPE I4, SOLID_INTERVAL_PROPS(1), (3), (4) R4,
    // INTERACTION_MODEL I4, SOLID_SPECIES_PROPS(7), (9), (1) R4
    {"group 1, solid",      {64, 1, 300.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},

    // Sides, initial state, secondary stream, sampling and computational parameters
    {"SIDE_CODE(1)",              {7}},          // minimum x: specular wall moving into the flow
    {"SIDE_CODE(2)",              {3}},          // maximum x: stream
    {"SIDE_CODE(3)",              {2}},          // minimum y: plane of symmetry
    {"SIDE_CODE(4)",              {2}},          // maximum y: plane of symmetry
    {"MOVING_WALL_SPEED",         {500.0f}},
    {"INITIAL_STATE",             {1}},
    {"SECONDARY_STREAM",          {0}},
    {"STEADY_FLOW",               {0}},          // unsteady
    {"CUSTOM_PARAMETERS",         {1}},
    {"DIVISION_FACTOR",           {1.0f}},
    {"ELEMENTS_PER_DIVISION_X",   {10}},
    {"MOLECULE_FACTOR",           {1.0f}},
    {"MOVES_PER_COLLISION_TIME",  {5}},
    {"MOVES_PER_TRANSIT_TIME",    {2}},
    {"SAMPLING_INTERVAL_FACTOR",  {0.4f}},
    {"OUTPUT_INTERVAL_FACTOR",    {0.2f}},
    {"TIME_AVERAGE_FRACTION",     {0.5f}},
    {"CONTINUOUS_INDEXING",       {0}},
    {"OBSOLETE_INTEGER",          {0}},
};
// clang-format on

}  // namespace

void DEMO_CASE_6(int32_t review_flag) { write_demo_case(kCase6, review_flag); }
