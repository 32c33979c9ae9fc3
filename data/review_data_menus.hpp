// The review of a demonstration data set: KYBOD.DAT, just written by a demonstration case, read
// again and shown in the data set editor's dialogs, one after another, display only.
#pragma once

// Reads KYBOD.DAT from its start and shows each dialog modal, filled with the file's values
// (SI, as the file holds them); nothing is read back. The file and every record are left as
// they were. A short file ends the program with the free-format reader's log line.
void REVIEW_DATA_MENUS();
