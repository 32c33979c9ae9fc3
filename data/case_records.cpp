/*
 * Returns all four case records to their fresh-process state, one reset each.
 */
#include "data/case_records.hpp"

void reset_case_records() {
  DATA_SET.reset();
  GAS_SPECIES.reset();
  REACTION_TABLES.reset();
  SURFACE_DATA.reset();
}
