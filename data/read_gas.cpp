// The gas: species, gas-phase reactions, third-body tables, surface reactions and the stream.

#include <cmath>
#include <string>

#include "common/memory.hpp"
#include "data/data_reader.hpp"
#include "data/data_set.hpp"
#include "data/gas_arrays.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"

namespace {

// This sizes the reader's reaction input from NUM_REACTIONS and NUM_THIRD_BODY_TABLES. read_gas
// calls it only when there are reactions, after the table count is read. A table count of 0 is
// passed on as it stands, with no rounding up to 1.
void allocate_reaction_input(DataReader::ReactionInput& in) {
  const int32_t nr = REACTION_TABLES.NUM_REACTIONS;
  const char* group3 = "PROGRAM COULD NOT ALLOCATE REACTION INPUT";
  allocate_or_stop(in.THIRD_BODY_INPUT, group3, REACTION_TABLES.NUM_THIRD_BODY_TABLES, GAS_SPECIES.NUM_SPECIES);
  for (Array<int32_t, 1>* a :
       {&in.REACTION_SPECIES_1, &in.REACTION_SPECIES_2, &in.REACTION_CODE_A, &in.REACTION_CODE_B, &in.REACTION_CODE_C})
    allocate_or_stop(*a, group3, nr);
  for (Array<float, 1>* a : {&in.REACTION_INTERNAL_DOF, &in.REACTION_ACTIVATION_ENERGY, &in.REACTION_PRE_EXPONENTIAL,
                             &in.REACTION_TEMPERATURE_EXPONENT, &in.REACTION_HEAT})
    allocate_or_stop(*a, group3, nr);
}

// This reads the items of species L in file order and checks each value right after it is read.
// The rotation model and its constant are read only for a rotating species, the T and T^2
// coefficients only for a non-zero model, and the modes only when the gas vibrates and the species
// rotates.
void read_species(DataReader& r, int32_t L) {
  GasSpecies& g = GAS_SPECIES;
  static const char* const kPropText[5] = {"The reference diameter of species", "The reference temperature of species",
                                           "The viscosity-temperature power law of species",
                                           "The reciprocal of the VSS scattering parameter of species",
                                           "The molecular mass of species"};
  for (int k = 1; k <= 5; ++k) {
    const std::string item = indexed("SPECIES_PROPS", k, L);
    const float v = g.SPECIES_PROPS(k, L) = r.read_r(item);
    r.say(kPropText[k - 1], L, " is", v);
    if (k == 1 || k == 2 || k == 4) r.require_positive(v, item);  // diameter, temperature, 1/alpha
    // The viscosity of a gas cannot fall as it warms (omega >= 0), and the cross-section holds
    // Gamma(2.5 - omega), which must stay a positive gamma of a moderate argument.
    if (k == 3) r.require_real(v >= 0.0f && v <= 2.0f, v, item, "THE VISCOSITY POWER LAW MUST LIE IN 0 TO 2");
    // No molecule is lighter than the electron; above 1E-15 kg it would be a grain of dust.
    if (k == 5)
      r.require_real(v >= 9.1E-31f && v <= 1.0E-15f, v, item, "A MOLECULAR MASS MUST LIE IN 9.1E-31 TO 1E-15 KG");
  }
  // A count of 0 skips the model, the coefficients and the modes, so those entries keep whatever
  // the allocation gave them.
  const int32_t rot = g.SPECIES_ROT(ROT_DOF, L) = r.read_i(indexed("SPECIES_ROT", 1, L));
  r.say("Species", L, " has", rot, " rotational degrees of freedom");
  r.require_at_least(rot, 0, indexed("SPECIES_ROT", 1, L));
  if (rot > 0) {
    const int32_t model = g.SPECIES_ROT(ROT_MODEL, L) = r.read_i(indexed("SPECIES_ROT", 2, L));
    g.SPECIES_ROT_COEF(ROT_COEF_CONSTANT, L) = r.read_r(indexed("SPECIES_ROT_COEF", 1, L));
    if (model == 0) {
      r.say("and the constant relaxation collision number is", g.SPECIES_ROT_COEF(ROT_COEF_CONSTANT, L));
    } else {
      r.say("the constant in the polynomial for the collision number is", g.SPECIES_ROT_COEF(ROT_COEF_CONSTANT, L));
      g.SPECIES_ROT_COEF(ROT_COEF_T, L) = r.read_r(indexed("SPECIES_ROT_COEF", 2, L));
      r.say("the coefficient of temperature in the polynomialis", g.SPECIES_ROT_COEF(ROT_COEF_T, L));
      g.SPECIES_ROT_COEF(ROT_COEF_T2, L) = r.read_r(indexed("SPECIES_ROT_COEF", 3, L));
      r.say("the coefficient of temperature squared in the polynomial is", g.SPECIES_ROT_COEF(ROT_COEF_T2, L));
    }
  }
  // A non-rotating species in a vibrating gas has no mode item in the file, and READ_DATA later
  // sets its count to 0.
  if (g.MAX_VIB_MODES > 0 && rot > 0) {
    const int32_t modes = g.SPECIES_VIB_MODES(L) = r.read_i(indexed("SPECIES_VIB_MODES", L));
    r.say("Species", L, " has", modes, " vibrational modes");
    // The range check keeps the writes below inside the MVM extent of VIB_CHAR_TEMP and
    // VIB_RELAX_COEF. Example: with MAX_VIB_MODES 2, a count of 3 is refused before any mode is
    // read.
    if (modes < 0 || modes > g.MAX_VIB_MODES)
      r.refuse(indexed("SPECIES_VIB_MODES", L) + " IS " + std::to_string(modes) +
               ", IT MUST LIE IN 0 TO MAX_VIB_MODES " + std::to_string(g.MAX_VIB_MODES));
    for (int32_t M = 1; M <= modes; ++M) {
      g.VIB_CHAR_TEMP(M, L) = r.read_r(indexed("VIB_CHAR_TEMP", M, L));
      r.say("Char. temperature of mode", M, " of species", L, " is", g.VIB_CHAR_TEMP(M, L));
      r.require_positive(g.VIB_CHAR_TEMP(M, L), indexed("VIB_CHAR_TEMP", M, L));
      const float c1 = g.VIB_RELAX_COEF(1, M, L) =
          r.read_r("VIB_RELAX_COEF(1, " + std::to_string(M) + ", " + std::to_string(L) + ")");
      const float c2 = g.VIB_RELAX_COEF(2, M, L) =
          r.read_r("VIB_RELAX_COEF(2, " + std::to_string(M) + ", " + std::to_string(L) + ")");
      // Only the summary text depends on C2 here, and both constants are stored either way.
      if (c2 > 0.0f) {
        r.say("The constant C1 in eqn(6.53) is", c1);
        r.say("The constant C2 in eqn(6.53) is", c2);
      } else {
        r.say("The constant vibrational collision number is", c1);
      }
    }
  }
}

// This reads gas reaction J into the reader's input arrays, not into REACTION_TABLES, and
// build_reaction_tables converts them later. Both colliding molecules must be valid species codes.
void read_reaction(DataReader& r, DataReader::ReactionInput& in, int32_t J) {
  const ReactionTables& t = REACTION_TABLES;
  r.say();
  r.say("The following data is for gas phase reaction", J);
  r.say();
  const int32_t s1 = in.REACTION_SPECIES_1(J) = r.read_i(indexed("REACTION_SPECIES_1", J));
  r.say("Species code of one molecule is", s1);
  r.require_species(s1, indexed("REACTION_SPECIES_1", J));
  const int32_t s2 = in.REACTION_SPECIES_2(J) = r.read_i(indexed("REACTION_SPECIES_2", J));
  r.say("Species code of the other molecule is", s2);
  r.require_species(s2, indexed("REACTION_SPECIES_2", J));

  // A > 0 dissociation into A, B, C; A = -1 recombination into B with the third body C (a
  // species, or minus a third-body table); A = 0 exchange into B and C.
  const int32_t a = in.REACTION_CODE_A(J) = r.read_i(indexed("REACTION_CODE_A", J));
  if (a > 0) r.say("First post-reaction species code in the dissociation", a);
  if (a < 0) r.say("The reaction is a recombination");
  if (a == 0) r.say("The reaction is an exchange reaction");
  if (a > 0) r.require_species(a, indexed("REACTION_CODE_A", J));
  // A code below -1 is refused, because -1 is the only recombination code. A positive code has
  // already been checked as a species.
  r.require_at_least(a, -1, indexed("REACTION_CODE_A", J));

  const int32_t b = in.REACTION_CODE_B(J) = r.read_i(indexed("REACTION_CODE_B", J));
  if (a > 0) r.say("Second post-reaction species code", b);
  if (a < 0) r.say("The post-recombination species code", b);
  if (a == 0) r.say("One post-reaction species code", b);
  r.require_species(b, indexed("REACTION_CODE_B", J));

  const int32_t c = in.REACTION_CODE_C(J) = r.read_i(indexed("REACTION_CODE_C", J));
  // Example: with 3 tables, C = -2 names table 2, while C = -4 or C = 0 is refused. Every other
  // case, including a non-positive C in an exchange or dissociation, goes to the species check.
  if (a < 0 && c <= 0) {
    // Negated in 64 bits: the most negative code has no 4-byte opposite.
    r.say("The code of the third-body table is", static_cast<int32_t>(-int64_t{c}));
    if (c < -t.NUM_THIRD_BODY_TABLES || c == 0)
      r.refuse(indexed("REACTION_CODE_C", J) + " IS " + std::to_string(c) + ", NOT MINUS A THIRD-BODY TABLE 1 TO " +
               std::to_string(t.NUM_THIRD_BODY_TABLES));
  } else {
    if (a > 0) r.say("Third post-reaction species code", c);
    if (a < 0) r.say("The species code of the third-body is", c);
    if (a == 0) r.say("Other post-collision species code", c);
    r.require_species(c, indexed("REACTION_CODE_C", J));
  }

  // The rate constant divides Gamma(dof + 2.5 - omega) by Gamma(dof + exponent + 1.5); a 4-byte
  // gamma overflows from an argument of about 35, so both stay within 0 to 20 and -10 to 10.
  const float dof = in.REACTION_INTERNAL_DOF(J) = r.read_r(indexed("REACTION_INTERNAL_DOF", J));
  r.say("The number of contributing internal degrees of freedom", dof);
  r.require_real(dof >= 0.0f && dof <= 20.0f, dof, indexed("REACTION_INTERNAL_DOF", J),
                 "THE DEGREES OF FREEDOM MUST LIE IN 0 TO 20");
  in.REACTION_ACTIVATION_ENERGY(J) = r.read_r(indexed("REACTION_ACTIVATION_ENERGY", J));
  r.say("The activation energy", in.REACTION_ACTIVATION_ENERGY(J));
  in.REACTION_PRE_EXPONENTIAL(J) = r.read_r(indexed("REACTION_PRE_EXPONENTIAL", J));
  r.say("1.E10 times the pre-exponential parameter", in.REACTION_PRE_EXPONENTIAL(J));
  in.REACTION_TEMPERATURE_EXPONENT(J) = r.read_r(indexed("REACTION_TEMPERATURE_EXPONENT", J));
  r.say("The temperature exponent in the rate equation", in.REACTION_TEMPERATURE_EXPONENT(J));
  r.require_real(std::fabs(in.REACTION_TEMPERATURE_EXPONENT(J)) <= 10.0f, in.REACTION_TEMPERATURE_EXPONENT(J),
                 indexed("REACTION_TEMPERATURE_EXPONENT", J), "THE TEMPERATURE EXPONENT MUST LIE IN -10 TO 10");
  in.REACTION_HEAT(J) = r.read_r(indexed("REACTION_HEAT", J));
  r.say("The energy of the reaction", in.REACTION_HEAT(J));
}

// Surface reaction K is read straight into REACTION_TABLES. Only the first incident molecule must
// be a species; the second and all six reflected molecules may be <= 0 for none.
void read_surface_reaction(DataReader& r, int32_t K) {
  ReactionTables& t = REACTION_TABLES;
  r.say();
  r.say("The following data is for surface reaction", K);
  r.say();
  // Species codes, or none (<= 0) where the reaction may have none.
  auto species_or_none = [&](int32_t code, const std::string& item) {
    if (code > 0) r.require_species(code, item);
  };
  const int32_t in1 = t.SURF_REACTION_IN(1, K) = r.read_i(indexed("SURF_REACTION_IN", 1, K));
  r.say("Species code of the first incident molecule is", in1);
  r.require_species(in1, indexed("SURF_REACTION_IN", 1, K));
  const int32_t in2 = t.SURF_REACTION_IN(2, K) = r.read_i(indexed("SURF_REACTION_IN", 2, K));
  if (in2 > 0) r.say("Species code of the second incident molecule is", in2);
  species_or_none(in2, indexed("SURF_REACTION_IN", 2, K));
  static const char* const kOutText[6] = {
      "Species code of the first reflected molecule is", "Species code of the second reflected molecule is",
      "Species code of the third reflected molecule is", "Species code of the fourth reflected molecule is",
      "Species code of the fifth reflected molecule is", "Species code of the sixth reflected molecule is"};
  for (int k = 1; k <= 6; ++k) {
    const int32_t out = t.SURF_REACTION_OUT(k, K) = r.read_i(indexed("SURF_REACTION_OUT", k, K));
    // The first reflected molecule is always reported, even when it is none; the later ones are
    // reported only when present.
    if (k == 1 || out > 0) r.say(kOutText[k - 1], out);
    species_or_none(out, indexed("SURF_REACTION_OUT", k, K));
  }
  t.SURF_REACTION_ENERGY(K) = r.read_r(indexed("SURF_REACTION_ENERGY", K));
  r.say("The energy input to the surface is", t.SURF_REACTION_ENERGY(K));
}

// FND may be 0, but not negative. The vibrational temperature is read only when the gas vibrates
// and otherwise equals the stream temperature. Axially symmetric flow reads no y or z velocity and
// sets both to 0.
void read_stream(DataReader& r) {
  DataSet& d = DATA_SET;
  GasSpecies& g = GAS_SPECIES;
  d.FND = r.read_r("FND");
  r.say("The number density of the stream or reference gas is", d.FND);
  r.require_not_negative(d.FND, "FND");
  d.STREAM_TEMPERATURE = r.read_r("STREAM_TEMPERATURE");
  r.say("The stream temperature is", d.STREAM_TEMPERATURE);
  r.require_positive(d.STREAM_TEMPERATURE, "STREAM_TEMPERATURE");
  if (g.MAX_VIB_MODES > 0) {
    d.STREAM_VIB_TEMPERATURE = r.read_r("STREAM_VIB_TEMPERATURE");
    r.say("The stream vibrational temperature is", d.STREAM_VIB_TEMPERATURE);
    r.require_positive(d.STREAM_VIB_TEMPERATURE, "STREAM_VIB_TEMPERATURE");
  } else {
    d.STREAM_VIB_TEMPERATURE = d.STREAM_TEMPERATURE;
  }
  d.STREAM_VELOCITY_X = r.read_r("STREAM_VELOCITY_X");
  r.say("The velocity component in the x direction is", d.STREAM_VELOCITY_X);
  r.require_speed(d.STREAM_VELOCITY_X, "STREAM_VELOCITY_X");
  if (d.FLOW_GEOMETRY == 0) {
    d.STREAM_VELOCITY_Y = r.read_r("STREAM_VELOCITY_Y");
    r.say("The velocity component in the y direction is", d.STREAM_VELOCITY_Y);
    r.require_speed(d.STREAM_VELOCITY_Y, "STREAM_VELOCITY_Y");
    d.STREAM_VELOCITY_Z = r.read_r("STREAM_VELOCITY_Z");
    r.say("The velocity component in the z direction is", d.STREAM_VELOCITY_Z);
    r.require_speed(d.STREAM_VELOCITY_Z, "STREAM_VELOCITY_Z");
  } else {
    d.STREAM_VELOCITY_Y = 0.0f;
    d.STREAM_VELOCITY_Z = 0.0f;
  }
  for (int32_t L = 1; L <= g.NUM_SPECIES; ++L) {
    g.STREAM_FRACTION(L) = r.read_r(indexed("STREAM_FRACTION", L));
    r.say("The fraction of species", L, " is", g.STREAM_FRACTION(L));
    r.require_fraction(g.STREAM_FRACTION(L), indexed("STREAM_FRACTION", L));
  }
}

}  // namespace

// The counts come first, and the arrays are allocated from them before any species, reaction or
// surface reaction item, because the readers below write straight into those arrays. The file
// order is then species, gas reactions, third-body tables, surface reactions and finally the
// stream.
void read_gas(DataReader& r) {
  GasSpecies& g = GAS_SPECIES;
  ReactionTables& t = REACTION_TABLES;
  g.NUM_SPECIES = r.read_i("NUM_SPECIES");
  r.say("The number of molecular species is", g.NUM_SPECIES);
  r.require_at_least(g.NUM_SPECIES, 1, "NUM_SPECIES");
  g.MAX_VIB_MODES = r.read_i("MAX_VIB_MODES");
  r.say("Maximum number of vibrational modes of any species is", g.MAX_VIB_MODES);
  r.require_at_least(g.MAX_VIB_MODES, 0, "MAX_VIB_MODES");
  // The lambda only turns the group into its failure text. allocate_species_arrays sets the order,
  // with the pair array first.
  allocate_species_arrays(g, g.NUM_SPECIES, g.MAX_VIB_MODES, [](SpeciesArrayGroup group, auto& a, auto... extents) {
    allocate_or_stop(a,
                     group == SpeciesArrayGroup::species ? "PROGRAM COULD NOT ALLOCATE NUMBER OF SPECIES"
                                                         : "PROGRAM COULD NOT ALLOCATE VIBRATIONAL MODES",
                     extents...);
  });

  t.NUM_REACTIONS = r.read_i("NUM_REACTIONS");
  r.say("The number of chemical reactions is", t.NUM_REACTIONS);
  r.require_at_least(t.NUM_REACTIONS, 0, "NUM_REACTIONS");
  // The table count and the reaction input exist only with reactions. Without them the earlier
  // count stays, as release_case_arrays restores it.
  if (t.NUM_REACTIONS > 0) {
    t.NUM_THIRD_BODY_TABLES = r.read_i("NUM_THIRD_BODY_TABLES");
    r.say("The number of third-body tables is", t.NUM_THIRD_BODY_TABLES);
    r.require_at_least(t.NUM_THIRD_BODY_TABLES, 0, "NUM_THIRD_BODY_TABLES");
    allocate_reaction_input(r.input);
  }
  t.NUM_SURFACE_REACTIONS = r.read_i("NUM_SURFACE_REACTIONS");
  r.say("The number of surface reactions is", t.NUM_SURFACE_REACTIONS);
  r.require_at_least(t.NUM_SURFACE_REACTIONS, 0, "NUM_SURFACE_REACTIONS");
  // The extent is at least 1, so the surface reaction arrays exist even when there are none.
  // READ_DATA sizes the per-species lookup with this same extent.
  t.DIM_SURFACE_REACTIONS = t.NUM_SURFACE_REACTIONS != 0 ? t.NUM_SURFACE_REACTIONS : 1;
  const char* group4 = "PROGRAM COULD NOT ALLOCATE SURFACE REACTION INPUT";
  allocate_or_stop(t.SURF_REACTION_IN, group4, 2, t.DIM_SURFACE_REACTIONS);
  allocate_or_stop(t.SURF_REACTION_OUT, group4, 6, t.DIM_SURFACE_REACTIONS);
  allocate_or_stop(t.SURF_REACTION_ENERGY, group4, t.DIM_SURFACE_REACTIONS);

  for (int32_t L = 1; L <= g.NUM_SPECIES; ++L) read_species(r, L);
  for (int32_t J = 1; J <= t.NUM_REACTIONS; ++J) read_reaction(r, r.input, J);
  // The factors come after every reaction, so each reaction's table code is checked against the
  // count alone. The factor values themselves go through no check in this loop.
  if (t.NUM_REACTIONS > 0) {
    for (int32_t K = 1; K <= t.NUM_THIRD_BODY_TABLES; ++K) {
      r.say();
      r.say("The following data is for third-body probability", K);
      r.say();
      for (int32_t L = 1; L <= g.NUM_SPECIES; ++L) {
        r.input.THIRD_BODY_INPUT(K, L) = r.read_r(indexed("THIRD_BODY_FACTORS", K, L));
        r.say("That for species", L, " is", r.input.THIRD_BODY_INPUT(K, L));
      }
    }
  }
  // The surface reactions follow the third-body tables, and the stream closes the gas items.
  for (int32_t K = 1; K <= t.NUM_SURFACE_REACTIONS; ++K) read_surface_reaction(r, K);
  read_stream(r);
}
