// Case 9: argon at a Mach number of 10 past a circular cylinder of radius 0.1524 m, at a Knudsen
// number of 0.0091 and a wall to stream temperature ratio of 2.5. Plane. The one case written in
// the later file version, with the density-ratio estimate and the file-molecule flag.
#include "data/demo_cases.hpp"
#include "data/demo_table.hpp"

namespace {

// clang-format off
const DemoTable kCase9 = {
    // Version, region and counts
    {"DATA_VERSION_MAJOR",        {3}},
    {"DATA_VERSION_MINOR",        {7}},
    {"MEGABYTES_TARGET",          {40}},
    {"FLOW_GEOMETRY",             {0}},          // plane
    {"X_MIN",                     {-0.2f}},
    {"X_MAX",                     {0.65f}},
    {"Y_MIN",                     {0.0f}},
    {"Y_MAX",                     {0.4f}},
    {"FLOW_FRACTION",             {0.8f}},
    {"DENSITY_RATIO_ESTIMATE",    {1.0f}},
    {"NUM_SPECIES",               {1}},
    {"MAX_VIB_MODES",             {0}},
    {"NUM_REACTIONS",             {0}},
    {"NUM_SURFACE_REACTIONS",     {0}},

    // Species: SPECIES_PROPS(1..5) R4, SPECIES_ROT(1) I4 (none, so nothing more)
    {"species 1, argon",    {3.595E-10f, 1000.0f, 0.74f, 1.0f, 6.63E-26f, 0}},

    // Stream and surface counts
    {"FND",                       {4.247E20f}},
    {"STREAM_TEMPERATURE",        {200.0f}},
    {"STREAM_VELOCITY_X",         {2634.1f}},
    {"STREAM_VELOCITY_Y",         {0.0f}},
    {"STREAM_VELOCITY_Z",         {0.0f}},
    {"STREAM_FRACTION(1)",        {1.0f}},
    {"NUM_SURFACES",              {2}},
    {"SURFACE_POINT_COUNT(1)",    {91}},
    {"SURFACE_POINT_COUNT(2)",    {2}},
    {"MAX_SURFACE_POINTS",        {91}},
    {"NUM_SOLID_GROUPS",          {1}},
    {"NUM_SOLID_INTERVALS",       {90}},
    {"NUM_ENTRY_ELEMENTS",        {1}},

    // Segments: SEGMENT_TYPE I4 (1 line, 2 clockwise arc, -2 anticlockwise arc); ARC_CENTRE x, y R4
    // (arcs only); SEGMENT_START x, y R4 (first segment only); SEGMENT_END x, y R4; SEGMENT_INTERVALS I4

    // Surface 1, the cylinder
    {"SEGMENT_COUNT",             {1}},
    {"segment 1",           {-2, 0.1524f,     0.0f,        0.3048f,     0.0f,        0.0f,        0.0f,        90}},
    {"GROUP_COUNT",               {1}},
    // Solid group: GROUP_INTERVALS I4, GROUP_TYPE I4, SOLID_INTERVAL_PROPS(1), (3), (4) R4,
    // INTERACTION_MODEL I4, SOLID_SPECIES_PROPS(7), (9), (1) R4
    {"group 1, solid",      {90, 1, 500.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},

    // Surface 2, a stream boundary line
    {"SEGMENT_COUNT",             {1}},
    {"segment 1",           { 1,                           -0.2f,       0.1f,        -0.1f,       0.4f,        1}},
    {"GROUP_COUNT",               {1}},
    // Stream boundary group: GROUP_INTERVALS I4, GROUP_TYPE I4
    {"group 1, stream boundary", {1, 4}},

    // Sides, initial state, file molecules, secondary stream, sampling and computational parameters
    {"SIDE_CODE(1)",              {3}},          // minimum x: stream
    {"SIDE_CODE(2)",              {3}},          // maximum x: stream
    {"SIDE_CODE(3)",              {2}},          // minimum y: plane of symmetry
    {"SIDE_CODE(4)",              {3}},          // maximum y: stream
    {"INITIAL_STATE",             {1}},
    {"FILE_MOLECULES_FLAG",       {0}},
    {"SECONDARY_STREAM",          {0}},
    {"STEADY_FLOW",               {1}},
    {"CUSTOM_PARAMETERS",         {0}},
};
// clang-format on

}  // namespace

void DEMO_CASE_9(int32_t review_flag) { write_demo_case(kCase9, review_flag); }
