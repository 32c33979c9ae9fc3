// The four records of a case: the data set, the gas, the reactions and the surfaces.
#pragma once

#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "data/surface_data.hpp"
