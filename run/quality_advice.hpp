// The quality advice of the progress log: from time to time the time-step loop writes one line
// into the message line of dialog 120. Before the first output interval it says when the displays
// start; afterwards it cycles through advice on the ratio R of the mean collision separation to
// the mean free path (MAX_MCS_MFP): the target, the band R lies in, the factors by which the
// molecules should grow, and for a steady flow whose cells were never adapted the advice to
// restart with cell adaption.
#pragma once

#include <cstdint>
#include <string>

struct MainProgramLocals;

// The message stage of one time step (dialog 120 is the current dialog): counts the step and,
// once more than trunc(4,000,000 / NM) steps have passed (every step without molecules), writes
// the next message.
void quality_message_stage(MainProgramLocals& locals);

// The advice of slot `slot` (0 target, 1 band, 2 factor to meet the condition, 3 factor for
// acceptable results, 4 cell adaption) for the ratio r; empty when the slot's condition does not
// hold.
std::string quality_advice(int32_t slot, float r, bool subcells);
