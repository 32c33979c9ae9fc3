// What the data set reader of the interactive program shows before it stops on data it cannot
// use; the console program writes its lines to the console instead (the callers).
#pragma once

#include <cstdint>

// The stop box of a moving wall on a side that cannot move, with the text of
// moving_wall_message(side) (data/data_reader.hpp): only the minimum-x side can be a moving wall.
// The caller stops after it.
void moving_wall_box(int32_t side);
