// Window messages: the non-blocking look and the blocking wait.
#pragma once

#include <array>
#include <cstdint>

namespace kit {

// The 12 words that come with a message; word k of the record is element k - 1. A mouse click
// carries the button in word 2 (1 left, 3 right) and the pointer in words 6 and 7, in window
// units 0..9999 from the top left corner of the main window. With no message every word is -1.
using EventRecord = std::array<int32_t, 12>;

// A push button pressed in a modeless dialog queues kDialogButton with the dialog in word 1 and
// the button in word 2.
enum EventType : int { kNoEvent = -1, kMouseButtonDown = 4, kRedraw = 7, kCloseRequest = 9, kDialogButton = 12 };

// Takes the next message of the main window without waiting: its type, or kNoEvent.
int look_message(EventRecord& record);

// Waits for the next message and takes it. Without a screen (headless backend, console mode)
// the only thing to wait for is the user closing the window, so it returns a close request at
// once.
int wait_message(EventRecord& record);

}  // namespace kit
