// State of the displays and of the window messages.
#pragma once

#include <array>
#include <cstdint>

struct DisplayState {
  // Type of the window message last taken: 9 close request, 7 redraw, 4 mouse click, -1 none.
  int32_t EVENT_TYPE = 0;
  // The record of that message as the window kit fills it (all -1 when none was waiting).
  std::array<int32_t, 12> EVENT_RECORD{};

  void reset() { *this = DisplayState(); }
};

inline DisplayState DISPLAY_STATE;
