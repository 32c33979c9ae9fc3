// REACTION_TABLES: gas-phase reactions, third-body tables and surface reactions, with the
// lookup tables by species pair and by incident species that the collisions and the surface
// interactions use.
#pragma once

#include <cstdint>

#include "common/array.hpp"
#include "common/records.hpp"

struct ReactionTables {
  int32_t NUM_REACTIONS = 0;
  int32_t NUM_THIRD_BODY_TABLES = 0;  // read only with reactions; otherwise it keeps its value
  int32_t NUM_SURFACE_REACTIONS = 0;
  // Allocation extents: the count, or 1 when it is 0.
  int32_t DIM_REACTIONS = 0, DIM_THIRD_BODY_TABLES = 0, DIM_SURFACE_REACTIONS = 0;

  Array<int32_t, 2> REACTION_INT2_A;  // (2, DR) species of the two colliding molecules
  // (2, DR) post-reaction molecules replacing each colliding one: exchange (1, 1),
  // dissociation (2, 1), recombination (1, 0).
  Array<int32_t, 2> REACTION_INT2_B;
  // (2, DR, 2): (i, J, k) species of the k-th molecule replacing colliding molecule i; for a
  // recombination (2, J, 1) is the third body: a species when positive, else minus a table.
  Array<int32_t, 3> REACTION_PRODUCTS;
  // (6, DR): internal degrees of freedom, activation energy (J), 1.E10 x pre-exponential
  // parameter, temperature exponent, energy of the reaction (J), collision constant (core).
  Array<float, 2> REACTION_REAL6;
  Array<int32_t, 2> REACTION_PAIR_COUNT;  // (NS, NS) reactions possible for each pair, symmetric
  Array<int32_t, 3> REACTION_PAIR_LIST;   // (DR, NS, NS) their numbers in file order
  Array<float, 2> THIRD_BODY_FACTORS;     // (DTB, NS) third-body probability factors

  Array<int32_t, 2> SURF_REACTION_IN;       // (2, DSR) incident species; second <= 0: none
  Array<int32_t, 2> SURF_REACTION_OUT;      // (6, DSR) reflected species; <= 0: none
  Array<float, 1> SURF_REACTION_ENERGY;     // (DSR) energy given to the surface, J
  Array<int32_t, 1> SURF_REACTION_SPECIES;  // (NS) surface reactions each species can start
  Array<int32_t, 2> SURF_REACTION_LIST;     // (DSR, NS) their numbers in file order

  void reset() { *this = ReactionTables(); }
  bool operator==(const ReactionTables&) const = default;
};

inline ReactionTables REACTION_TABLES;
inline const RecordRegistration REACTION_TABLES_RECORD = register_record<REACTION_TABLES>("REACTION_TABLES");
