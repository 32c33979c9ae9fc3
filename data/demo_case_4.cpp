// Case 4: an axially symmetric free jet of nitrogen expanding into a vacuum chamber whose far
// wall holds a cryogenic panel that pumps the gas. Axially symmetric without radial weighting.
#include "data/demo_cases.hpp"
#include "data/demo_table.hpp"

namespace {

// clang-format off
const DemoTable kCase4 = {
    // Version, region and counts
    {"DATA_VERSION_MAJOR",        {3}},
    {"DATA_VERSION_MINOR",        {1}},
    {"MEGABYTES_TARGET",          {50}},
    {"FLOW_GEOMETRY",             {1}},          // axially symmetric
    {"RADIAL_WEIGHTING",          {0}},
    {"X_MIN",                     {-0.001f}},
    {"X_MAX",                     {1.101f}},
    {"Y_MIN",                     {0.0f}},
    {"Y_MAX",                     {0.801f}},
    {"FLOW_FRACTION",             {0.8f}},
    {"NUM_SPECIES",               {1}},
    {"MAX_VIB_MODES",             {0}},
    {"NUM_REACTIONS",             {0}},
    {"NUM_SURFACE_REACTIONS",     {0}},

    // Species: SPECIES_PROPS(1..5) R4, SPECIES_ROT(1) I4, SPECIES_ROT(2) I4, SPECIES_ROT_COEF(1) R4
    {"species 1, nitrogen", {4.17E-10f, 273.0f, 0.74f, 1.0f, 4.65E-26f, 2, 0, 5.0f}},

    // Stream and surface counts
    {"FND",                       {2.0E19f}},
    {"STREAM_TEMPERATURE",        {300.0f}},
    {"STREAM_VELOCITY_X",         {0.0f}},
    {"STREAM_FRACTION(1)",        {1.0f}},
    {"NUM_SURFACES",              {1}},
    {"SURFACE_POINT_COUNT(1)",    {84}},
    {"MAX_SURFACE_POINTS",        {84}},
    {"NUM_SOLID_GROUPS",          {3}},
    {"NUM_SOLID_INTERVALS",       {82}},
    {"NUM_ENTRY_ELEMENTS",        {1}},

    // Surface 1, the chamber wall from the jet exit on the axis round to the axis again
    {"SEGMENT_COUNT",             {9}},
    // Segments: SEGMENT_TYPE I4 (1 line, 2 clockwise arc, -2 anticlockwise arc); ARC_CENTRE x, y R4
    // (arcs only); SEGMENT_START x, y R4 (first segment only); SEGMENT_END x, y R4; SEGMENT_INTERVALS I4
    {"segment 1, jet exit", { 1,                           0.4f,        0.0f,        0.4f,        0.01f,       1}},
    {"segment 2",           { 1,                                                     0.0f,        0.2f,        5}},
    {"segment 3",           { 1,                                                     0.0f,        0.4f,        5}},
    {"segment 4",           { 2, 0.4f,        0.4f,                                  0.4f,        0.8f,        12}},
    {"segment 5, panel",    { 1,                                                     0.9f,        0.8f,        12}},
    {"segment 6",           { 2, 0.9f,        0.6f,                                  1.1f,        0.6f,        6}},
    {"segment 7",           { 1,                                                     1.1f,        0.2f,        6}},
    {"segment 8",           { 1,                                                     0.7f,        0.2f,        6}},
    {"segment 9",           { 1,                                                     0.7f,        0.0f,        30}},
    {"GROUP_COUNT",               {4}},
    // Entry group: GROUP_INTERVALS I4, GROUP_TYPE I4, ENTRY_PROPS(1..5) R4 (u, v, w, T, n),
    // ENTRY_SPECIES_PROPS(1,1) R4
    {"group 1, jet exit",   {1, 3, 353.0f, 0.0f, 0.0f, 300.0f, 1.0E23f, 1.0f}},
    // Solid groups: GROUP_INTERVALS I4, GROUP_TYPE I4, SOLID_INTERVAL_PROPS(1), (3), (4) R4,
    // INTERACTION_MODEL I4, SOLID_SPECIES_PROPS(7), (9), (1) R4
    {"group 2, solid",      {22, 1, 300.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 3, cryopanel",  {12, 1, 30.0f,  0.0f, 0.0f, 0, 1.0f, 0.0f, 0.98f}},
    {"group 4, solid",      {48, 1, 300.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},

    // Sides, initial state, secondary stream, sampling and computational parameters
    {"SIDE_CODE(1)",              {8}},          // minimum x: not in the flow
    {"SIDE_CODE(2)",              {8}},          // maximum x: not in the flow
    {"SIDE_CODE(3)",              {1}},          // minimum y: axis
    {"SIDE_CODE(4)",              {8}},          // maximum y: not in the flow
    {"INITIAL_STATE",             {1}},
    {"SECONDARY_STREAM",          {0}},
    {"STEADY_FLOW",               {1}},
    {"CUSTOM_PARAMETERS",         {0}},
};
// clang-format on

}  // namespace

void DEMO_CASE_4(int32_t review_flag) { write_demo_case(kCase4, review_flag); }
