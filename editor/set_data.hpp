// The data set editor: SET_DATA.
//
// Asks what is to be done (dialog 102): generate new data (then the units of entry, dialog 137),
// modify the existing data set, or run the existing KYBOD.DAT unchanged (the call returns at
// once). A pass then runs the dialog sequence, appending every accepted item to KYBOD.SCR and,
// in a modify pass, presetting the dialogs from KYBOD.OLD, a copy of KYBOD.DAT made at the start
// of the pass. The scratch file is then copied into KYBOD.DAT, and dialog 115 lets the user
// proceed to the run or review the data set just written in a further, modify pass (without
// dialogs 102 and 137). KYBOD.DAT changes only when a pass reaches its end.
//
// A missing KYBOD.DAT in a modify call shows the box "Copy Error" with the operating system's
// code and stops the program.
#pragma once

void SET_DATA();
