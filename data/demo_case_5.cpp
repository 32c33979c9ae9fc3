// Case 5: a vacuum pump driven by thermal creep. Argon in a periodic channel whose wall
// temperature rises along each narrow section and falls along the wide one, so that the creep
// along the narrow sections outweighs the reverse creep along the wide section. Plane.
#include "data/demo_cases.hpp"
#include "data/demo_table.hpp"

namespace {

// clang-format off
const DemoTable kCase5 = {
    // Version, region and counts
    {"DATA_VERSION_MAJOR",        {3}},
    {"DATA_VERSION_MINOR",        {1}},
    {"MEGABYTES_TARGET",          {60}},
    {"FLOW_GEOMETRY",             {0}},          // plane
    {"X_MIN",                     {0.0f}},
    {"X_MAX",                     {0.75f}},
    {"Y_MIN",                     {0.0f}},
    {"Y_MAX",                     {0.351f}},
    {"FLOW_FRACTION",             {0.667f}},
    {"NUM_SPECIES",               {1}},
    {"MAX_VIB_MODES",             {0}},
    {"NUM_REACTIONS",             {0}},
    {"NUM_SURFACE_REACTIONS",     {0}},

    // Species: SPECIES_PROPS(1..5) R4, SPECIES_ROT(1) I4 (none, so nothing more)
    {"species 1, argon",    {4.17E-10f, 273.0f, 0.81f, 1.0f, 6.63E-26f, 0}},

    // Stream and surface counts
    {"FND",                       {2.0E19f}},
    {"STREAM_TEMPERATURE",        {400.0f}},
    {"STREAM_VELOCITY_X",         {0.0f}},
    {"STREAM_VELOCITY_Y",         {0.0f}},
    {"STREAM_VELOCITY_Z",         {0.0f}},
    {"STREAM_FRACTION(1)",        {1.0f}},
    {"NUM_SURFACES",              {1}},
    {"SURFACE_POINT_COUNT(1)",    {41}},
    {"MAX_SURFACE_POINTS",        {41}},
    {"NUM_SOLID_GROUPS",          {32}},
    {"NUM_SOLID_INTERVALS",       {40}},
    {"NUM_ENTRY_ELEMENTS",        {0}},

    // Surface 1, the channel wall: narrow, step up, wide, step down, narrow
    {"SEGMENT_COUNT",             {5}},
    // Segments: SEGMENT_TYPE I4 (1 line, 2 clockwise arc, -2 anticlockwise arc); ARC_CENTRE x, y R4
    // (arcs only); SEGMENT_START x, y R4 (first segment only); SEGMENT_END x, y R4; SEGMENT_INTERVALS I4
    {"segment 1",           { 1,                           0.0f,        0.175f,      0.2875f,     0.175f,      10}},
    {"segment 2",           { 1,                                                     0.2875f,     0.35f,       5}},
    {"segment 3",           { 1,                                                     0.4625f,     0.35f,       10}},
    {"segment 4",           { 1,                                                     0.4625f,     0.175f,      5}},
    {"segment 5",           { 1,                                                     0.75f,       0.175f,      10}},
    {"GROUP_COUNT",               {32}},
    // Solid groups: GROUP_INTERVALS I4, GROUP_TYPE I4, SOLID_INTERVAL_PROPS(1), (3), (4) R4,
    // INTERACTION_MODEL I4, SOLID_SPECIES_PROPS(7), (9), (1) R4
    // First narrow section, rising in steps of 20 K
    {"group 1",             {1, 1, 410.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 2",             {1, 1, 430.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 3",             {1, 1, 450.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 4",             {1, 1, 470.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 5",             {1, 1, 490.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 6",             {1, 1, 510.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 7",             {1, 1, 530.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 8",             {1, 1, 550.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 9",             {1, 1, 570.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 10",            {1, 1, 590.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    // Step up
    {"group 11",            {5, 1, 600.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    // Wide section, falling in steps of 40 K
    {"group 12",            {1, 1, 580.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 13",            {1, 1, 540.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 14",            {1, 1, 500.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 15",            {1, 1, 460.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 16",            {1, 1, 420.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 17",            {1, 1, 380.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 18",            {1, 1, 340.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 19",            {1, 1, 300.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 20",            {1, 1, 260.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 21",            {1, 1, 220.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    // Step down
    {"group 22",            {5, 1, 200.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    // Second narrow section, rising in steps of 20 K
    {"group 23",            {1, 1, 210.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 24",            {1, 1, 230.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 25",            {1, 1, 250.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 26",            {1, 1, 270.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 27",            {1, 1, 290.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 28",            {1, 1, 310.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 29",            {1, 1, 330.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 30",            {1, 1, 350.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    {"group 31",            {1, 1, 370.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f}},
    // The normal-to-plane velocity of the last group stands as the integer 1, which the reader
    // takes as 1.0 m/s.
    {"group 32",            {1, 1, 390.0f, 0.0f, 1,    0, 1.0f, 0.0f, 0.0f}},

    // Sides, initial state, secondary stream, sampling and computational parameters
    {"SIDE_CODE(1)",              {5}},          // minimum x: periodic
    {"SIDE_CODE(2)",              {5}},          // maximum x: periodic
    {"SIDE_CODE(3)",              {2}},          // minimum y: plane of symmetry
    {"SIDE_CODE(4)",              {8}},          // maximum y: not in the flow
    {"INITIAL_STATE",             {1}},
    {"SECONDARY_STREAM",          {0}},
    {"STEADY_FLOW",               {1}},
    {"CUSTOM_PARAMETERS",         {0}},
};
// clang-format on

}  // namespace

void DEMO_CASE_5(int32_t review_flag) { write_demo_case(kCase5, review_flag); }
