#include "data/data_notices.hpp"

#include "data/data_reader.hpp"
#include "kit/message_box.hpp"

// Shows the moving-wall refusal as an OK-only box with a stop icon.
void moving_wall_box(int32_t side) {
  kit::message_box(kit::kOk, kit::kStopIcon, 0, moving_wall_message(side), "Illegal Boundary Specification");
}
