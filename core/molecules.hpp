// MOLECULES: the simulated molecules and the molecule files.
#pragma once

#include <cstdint>

struct Molecules {
  // Number of remembered collision partners per molecule: the first extent of the partner
  // arrays. Set to 1 before a data set or a restart file set is read.
  int32_t IPC_DIM = 0;

  // The molecule output file DSMOF.DAT: its source (0 none chosen, 2 molecules crossing a line,
  // 3 molecules crossing a boundary or the flow plane), and 1 while it is being built.
  int32_t MOF_SOURCE = 0;
  int32_t MOF_ACTIVE = 0;

  void reset() { *this = Molecules(); }
};

inline Molecules MOLECULES;
