// The collision step with the system's pair collision (separate from the step's other routines,
// so that a program that passes a pair collision of its own needs none).
#include "core/collision_step.hpp"
#include "core/pair_collision.hpp"

void COLLISIONS() {
  collide_cells([](int32_t N, int32_t L, int32_t M) { COLLIDE_PAIR(N, L, M); });
}
