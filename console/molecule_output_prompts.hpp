// The molecule output file DSMOF.DAT of the console program, set up by questions on the console
// instead of the interactive dialogs: the counts, the stop switch, and the molecules recorded
// (those crossing a line in the flow in a chosen direction, or those leaving across a side,
// across every side, or out of the flow plane).
#pragma once

// Asks the questions and opens the file (core/molecule_output.hpp); MOF_ACTIVE is the caller's.
// The counts are asked again while below 1; the line's points again, after "The points must be
// within the flow, try again", while either lies outside the flow or the line runs through the
// origin.
void MOL_FILE_OUTPUT_PROMPTS();
