// The poll for a close request during the geometry set-up.
#pragma once

// Takes one window message without waiting into DISPLAY_STATE's EVENT_TYPE and EVENT_RECORD and
// ends the program at once, without a message, when it is a close request (type 9). Any other
// message is dropped.
void CHECK_CLOSE_REQUEST();
