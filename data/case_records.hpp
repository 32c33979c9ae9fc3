// The four records of a case, and a reset of them all to the state of a fresh process.
#pragma once

#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "data/surface_data.hpp"

void reset_case_records();
