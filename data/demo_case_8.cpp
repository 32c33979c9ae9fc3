// Case 8: steady supersonic flow of air past a swept (yawed) circular cylinder whose surface is
// perfectly insulated: each interval takes the temperature at which it radiates away the energy
// the gas brings to it. The sweep is the stream's velocity component normal to the plane. Plane.
#include "data/demo_cases.hpp"
#include "data/demo_table.hpp"

namespace {

// clang-format off
const DemoTable kCase8 = {
    // Version, region and counts
    {"DATA_VERSION_MAJOR",        {3}},
    {"DATA_VERSION_MINOR",        {1}},
    {"MEGABYTES_TARGET",          {60}},
    {"FLOW_GEOMETRY",             {0}},          // plane
    {"X_MIN",                     {-0.02f}},
    {"X_MAX",                     {0.02f}},
    {"Y_MIN",                     {0.0f}},
    {"Y_MAX",                     {0.025f}},
    {"FLOW_FRACTION",             {0.8f}},
    {"NUM_SPECIES",               {2}},
    {"MAX_VIB_MODES",             {0}},
    {"NUM_REACTIONS",             {0}},
    {"NUM_SURFACE_REACTIONS",     {0}},

    // Species: SPECIES_PROPS(1..5) R4, SPECIES_ROT(1) I4, SPECIES_ROT(2) I4, SPECIES_ROT_COEF(1) R4
    {"species 1, oxygen",   {4.07E-10f, 273.0f, 0.77f, 1.0f, 5.312E-26f, 2, 0, 5.0f}},
    {"species 2, nitrogen", {4.17E-10f, 273.0f, 0.74f, 1.0f, 4.65E-26f,  2, 0, 5.0f}},

    // Stream and surface counts
    {"FND",                       {5.0E21f}},
    {"STREAM_TEMPERATURE",        {200.0f}},
    {"STREAM_VELOCITY_X",         {2000.0f}},
    {"STREAM_VELOCITY_Y",         {0.0f}},
    {"STREAM_VELOCITY_Z",         {2000.0f}},    // the sweep, normal to the plane
    {"STREAM_FRACTION(1)",        {0.2f}},
    {"STREAM_FRACTION(2)",        {0.8f}},
    {"NUM_SURFACES",              {1}},
    {"SURFACE_POINT_COUNT(1)",    {73}},
    {"MAX_SURFACE_POINTS",        {73}},
    {"NUM_SOLID_GROUPS",          {1}},
    {"NUM_SOLID_INTERVALS",       {72}},
    {"NUM_ENTRY_ELEMENTS",        {0}},

    // Surface 1, the cylinder
    {"SEGMENT_COUNT",             {1}},
    // Segments: SEGMENT_TYPE I4 (1 line, 2 clockwise arc, -2 anticlockwise arc); ARC_CENTRE x, y R4
    // (arcs only); SEGMENT_START x, y R4 (first segment only); SEGMENT_END x, y R4; SEGMENT_INTERVALS I4
    {"segment 1",           {-2, 0.0f,        0.0f,        0.01f,       0.0f,        -0.01f,      0.0f,        72}},
    {"GROUP_COUNT",               {1}},
    // Solid group: GROUP_INTERVALS I4, GROUP_TYPE I4, SOLID_INTERVAL_PROPS(1) R4 (-T: insulated,
    // at least T), (2) R4 emissivity, (3), (4) R4, INTERACTION_MODEL I4,
    // SOLID_SPECIES_PROPS(7), (9), (1) R4
    {"group 1, insulated",  {72, 1, -300.0f, 0.8f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},

    // Sides, initial state, secondary stream, sampling and computational parameters
    {"SIDE_CODE(1)",              {3}},          // minimum x: stream
    {"SIDE_CODE(2)",              {3}},          // maximum x: stream
    {"SIDE_CODE(3)",              {2}},          // minimum y: plane of symmetry
    {"SIDE_CODE(4)",              {3}},          // maximum y: stream
    {"INITIAL_STATE",             {1}},
    {"SECONDARY_STREAM",          {0}},
    {"STEADY_FLOW",               {1}},
    {"CUSTOM_PARAMETERS",         {0}},
};
// clang-format on

}  // namespace

void DEMO_CASE_8(int32_t review_flag) { write_demo_case(kCase8, review_flag); }
