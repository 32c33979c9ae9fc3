// MOLECULES: the simulated molecules and the molecule files.
#pragma once

#include <cstdint>

#include "common/records.hpp"

struct Molecules {
  // Number of remembered collision partners per molecule: the first extent of the partner
  // arrays. Set to 1 before a data set or a restart file set is read.
  int32_t IPC_DIM = 0;

  // Capacity of the molecule arrays, the length of the cell-ordered molecule list (6 MNM with
  // continuous indexing, else 1) and the number of real molecules per simulated molecule; the
  // cell structure set-up of a new run sets them from the data set's memory target.
  int32_t MNM = 0;
  int32_t IR_LENGTH = 0;
  float FNUM = 0.0f;

  // The molecule output file DSMOF.DAT: its source (0 none chosen, 2 molecules crossing a line,
  // 3 molecules crossing a boundary or the flow plane), and 1 while it is being built.
  int32_t MOF_SOURCE = 0;
  int32_t MOF_ACTIVE = 0;

  void reset() { *this = Molecules(); }
  bool operator==(const Molecules&) const = default;
};

inline Molecules MOLECULES;
inline const RecordRegistration MOLECULES_RECORD = register_record<MOLECULES>("MOLECULES");
