// The nine demonstration cases. Each routine writes a complete data set file KYBOD.DAT in the
// working directory, replacing any file of that name, from values built into the program; the
// main program then starts a new run from that file exactly as after the data set editor.
//
// The review flag is 1 when the user asked to see the data set in the editor's dialogs before
// the run; every other value means no review.
#pragma once

#include <cstdint>

void DEMO_CASE_1(int32_t review_flag);  // steady air flow at Mach 5 past a sphere with an upstream jet
void DEMO_CASE_2(int32_t review_flag);  // reacting air at 7500 m/s past a blunt cone re-entry body
void DEMO_CASE_3(int32_t review_flag);  // channel flow between constant-pressure boundaries
void DEMO_CASE_4(int32_t review_flag);  // free jet in a cryogenically pumped vacuum chamber
void DEMO_CASE_5(int32_t review_flag);  // thermal creep driven vacuum pump
void DEMO_CASE_6(int32_t review_flag);  // unsteady shock wave diffraction past a vertical plate
void DEMO_CASE_7(int32_t review_flag);  // unstable flow past a blunt cone with a towed ballute
void DEMO_CASE_8(int32_t review_flag);  // steady supersonic flow past an insulated swept cylinder
void DEMO_CASE_9(int32_t review_flag);  // argon past a circular cylinder at Mach 10

// Runs case `case_number` (1 to 9, the position of the chosen button in the choice dialog);
// any other number is an impossible state and stops the program.
void run_demo_case(int32_t case_number, int32_t review_flag);
