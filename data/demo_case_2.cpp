// Case 2: five-species reacting air at 7500 m/s and 1.0E20 molecules per cubic metre past a
// blunt cone re-entry body, with recombination of oxygen atoms on the hot forebody. Axially
// symmetric with radial weighting.
#include "data/demo_cases.hpp"
#include "data/demo_table.hpp"

namespace {

// clang-format off
const DemoTable kCase2 = {
    // Version, region and counts
    {"DATA_VERSION_MAJOR",        {3}},
    {"DATA_VERSION_MINOR",        {1}},
    {"MEGABYTES_TARGET",          {130}},
    {"FLOW_GEOMETRY",             {1}},          // axially symmetric
    {"RADIAL_WEIGHTING",          {1}},
    {"X_MIN",                     {-0.3f}},
    {"X_MAX",                     {1.5f}},
    {"Y_MIN",                     {0.0f}},
    {"Y_MAX",                     {1.5f}},
    {"FLOW_FRACTION",             {0.7f}},
    {"NUM_SPECIES",               {5}},
    {"MAX_VIB_MODES",             {1}},
    {"NUM_REACTIONS",             {23}},
    {"NUM_THIRD_BODY_TABLES",     {4}},
    {"NUM_SURFACE_REACTIONS",     {1}},

    // Species: SPECIES_PROPS(1..5) R4, SPECIES_ROT(1) I4; with rotation SPECIES_ROT(2) I4,
    // SPECIES_ROT_COEF(1) R4, SPECIES_VIB_MODES I4; per mode VIB_CHAR_TEMP R4, VIB_RELAX_COEF(1),
    // (2) R4 (C2 <= 0: C1 is a constant collision number)
    {"species 1, O2", {4.07E-10f, 273.0f, 0.77f, 1.0f, 5.312E-26f, 2, 0, 5.0f, 1, 2256.0f, 56.5f, 153.5f}},
    {"species 2, N2", {4.17E-10f, 273.0f, 0.74f, 1.0f, 4.65E-26f,  2, 0, 5.0f, 1, 3371.0f, 9.1f,  220.0f}},
    {"species 3, O",  {3.0E-10f,  273.0f, 0.8f,  1.0f, 2.656E-26f, 0}},
    {"species 4, N",  {3.0E-10f,  273.0f, 0.8f,  1.0f, 2.325E-26f, 0}},
    {"species 5, NO", {4.2E-10f,  273.0f, 0.79f, 1.0f, 4.98E-26f,  2, 0, 5.0f, 1, 2719.0f, 50.0f, -1.0f}},

    // Gas reactions: REACTION_SPECIES_1, _2 I4, REACTION_CODE_A, _B, _C I4,
    // REACTION_INTERNAL_DOF, _ACTIVATION_ENERGY, _PRE_EXPONENTIAL, _TEMPERATURE_EXPONENT, _HEAT R4
    // Dissociation (A > 0: A, B, C are the products)
    {"reaction 1",  {1, 4,  3, 3,  4, 1.0f, 8.197E-19f,  0.05993f,    -1.0f, -8.197E-19f}},
    {"reaction 2",  {1, 5,  3, 3,  5, 1.0f, 8.197E-19f,  0.05993f,    -1.0f, -8.197E-19f}},
    {"reaction 3",  {1, 2,  3, 3,  2, 1.5f, 8.197E-19f,  0.1198f,     -1.0f, -8.197E-19f}},
    {"reaction 4",  {1, 1,  3, 3,  1, 1.5f, 8.197E-19f,  0.5393f,     -1.0f, -8.197E-19f}},
    {"reaction 5",  {1, 3,  3, 3,  3, 1.0f, 8.197E-19f,  1.498f,      -1.0f, -8.197E-19f}},
    {"reaction 6",  {2, 3,  4, 4,  3, 0.5f, 1.561E-18f,  0.003187f,   -0.5f, -1.561E-18f}},
    {"reaction 7",  {2, 1,  4, 4,  1, 0.5f, 1.561E-18f,  0.003187f,   -0.5f, -1.561E-18f}},
    {"reaction 8",  {2, 5,  4, 4,  5, 0.5f, 1.561E-18f,  0.003187f,   -0.5f, -1.561E-18f}},
    {"reaction 9",  {2, 2,  4, 4,  2, 1.0f, 1.561E-18f,  0.007968f,   -0.5f, -1.561E-18f}},
    {"reaction 10", {2, 4,  4, 4,  4, 1.0f, 1.561E-18f,  690.0f,      -1.5f, -1.561E-18f}},
    {"reaction 11", {5, 2,  4, 3,  2, 1.0f, 1.043E-18f,  6.59f,       -1.5f, -1.043E-18f}},
    {"reaction 12", {5, 1,  4, 3,  1, 1.0f, 1.043E-18f,  6.59f,       -1.5f, -1.043E-18f}},
    {"reaction 13", {5, 5,  4, 3,  5, 1.0f, 1.043E-18f,  131.8f,      -1.5f, -1.043E-18f}},
    {"reaction 14", {5, 3,  4, 3,  3, 1.0f, 1.043E-18f,  131.8f,      -1.5f, -1.043E-18f}},
    {"reaction 15", {5, 4,  4, 3,  4, 1.0f, 1.043E-18f,  131.8f,      -1.5f, -1.043E-18f}},
    // Exchange (A = 0: B and C are the products)
    {"reaction 16", {5, 3,  0, 1,  4, 0.0f, 2.719E-19f,  5.279E-11f,   1.0f, -2.719E-19f}},
    {"reaction 17", {2, 3,  0, 5,  4, 0.0f, 5.175E-19f,  1.12E-6f,     0.0f, -5.175E-19f}},
    {"reaction 18", {1, 4,  0, 5,  3, 0.0f, 4.968E-20f,  1.598E-8f,    0.5f,  2.719E-19f}},
    {"reaction 19", {5, 4,  0, 2,  3, 0.0f, 0.0f,        2.49E-7f,     0.0f,  5.175E-19f}},
    // Recombination (A = -1: B is the product, C = -K names third-body table K)
    {"reaction 20", {3, 3, -1, 1, -1, 0.0f, 0.0f,        8.297E-35f,  -0.5f,  8.197E-19f}},
    {"reaction 21", {4, 4, -1, 2, -2, 0.0f, 0.0f,        3.0051E-34f, -0.5f,  1.561E-18f}},
    {"reaction 22", {4, 4, -1, 2, -3, 0.0f, 0.0f,        6.3962E-30f, -1.5f,  1.5637E-18f}},
    {"reaction 23", {4, 3, -1, 5, -4, 0.0f, 0.0f,        2.7846E-30f, -1.5f,  1.043E-18f}},

    // Third-body tables: THIRD_BODY_FACTORS(K, L) R4 for L = 1 to 5
    {"third-body table 1", {9.0f, 2.0f, 25.0f, 1.0f,  1.0f}},
    {"third-body table 2", {1.0f, 2.5f, 1.0f,  0.0f,  1.0f}},
    {"third-body table 3", {0.0f, 0.0f, 0.0f,  1.0f,  0.0f}},
    {"third-body table 4", {1.0f, 1.0f, 20.0f, 20.0f, 20.0f}},

    // Surface reactions: SURF_REACTION_IN(1), (2) I4, SURF_REACTION_OUT(1..6) I4,
    // SURF_REACTION_ENERGY R4
    {"surface reaction 1, O + O to O2", {3, 3, 1, 0, 0, 0, 0, 0, 8.197E-19f}},

    // Stream and surface counts
    {"FND",                       {1.0E20f}},
    {"STREAM_TEMPERATURE",        {200.0f}},
    {"STREAM_VIB_TEMPERATURE",    {200.0f}},
    {"STREAM_VELOCITY_X",         {7500.0f}},
    {"STREAM_FRACTION(1)",        {0.2f}},
    {"STREAM_FRACTION(2)",        {0.8f}},
    {"STREAM_FRACTION(3)",        {0.0f}},
    {"STREAM_FRACTION(4)",        {0.0f}},
    {"STREAM_FRACTION(5)",        {0.0f}},
    {"NUM_SURFACES",              {2}},
    {"SURFACE_POINT_COUNT(1)",    {103}},
    {"SURFACE_POINT_COUNT(2)",    {3}},
    {"MAX_SURFACE_POINTS",        {103}},
    {"NUM_SOLID_GROUPS",          {2}},
    {"NUM_SOLID_INTERVALS",       {102}},
    {"NUM_ENTRY_ELEMENTS",        {2}},

    // Surface 1, the body from the base on the axis round to the nose on the axis
    {"SEGMENT_COUNT",             {6}},
    // Segments: SEGMENT_TYPE I4 (1 line, 2 clockwise arc, -2 anticlockwise arc); ARC_CENTRE x, y R4
    // (arcs only); SEGMENT_START x, y R4 (first segment only); SEGMENT_END x, y R4; SEGMENT_INTERVALS I4
    {"segment 1, base",     { 1,                           0.8f,        0.0f,        0.8f,        0.7f,        6}},
    {"segment 2, rear",     { 1,                                                     0.4168917f,  0.7f,        10}},
    {"segment 3, rear",     { 1,                                                     0.4168917f,  0.95f,       6}},
    {"segment 4, shoulder", {-2, 0.3668917f,  0.95f,                                 0.319907f,   0.967101f,   15}},
    {"segment 5, flank",    { 1,                                                     0.03015368f, 0.171f,      50}},
    {"segment 6, nose",     {-2, 0.5f,        0.0f,                                  0.0f,        0.0f,        15}},
    {"GROUP_COUNT",               {2}},
    // Solid groups: GROUP_INTERVALS I4, GROUP_TYPE I4, SOLID_INTERVAL_PROPS(1), (3), (4) R4,
    // INTERACTION_MODEL I4, SOLID_SPECIES_PROPS(7), (8), (9), (1) R4, SURF_REACTION_PROB(1) R4
    {"group 1, solid",      {22, 1, 300.0f,  0.0f, 0.0f, 0, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f}},
    {"group 2, solid",      {80, 1, 1000.0f, 0.0f, 0.0f, 0, 1.0f, 1.0f, 0.0f, 0.0f, 0.02f}},

    // Surface 2, a stream boundary line
    {"SEGMENT_COUNT",             {2}},
    {"segment 1",           { 1,                           -0.3f,       0.1f,        -0.1f,       1.2f,        1}},
    {"segment 2",           { 1,                                                     0.2f,        1.5f,        1}},
    {"GROUP_COUNT",               {1}},
    // Stream boundary group: GROUP_INTERVALS I4, GROUP_TYPE I4
    {"group 1, stream boundary", {2, 4}},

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

void DEMO_CASE_2(int32_t review_flag) { write_demo_case(kCase2, review_flag); }
