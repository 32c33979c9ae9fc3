// MOLECULES: the simulated molecules and the molecule files.
//
// Every simulated molecule of a run lives in parallel arrays indexed by molecule number:
// molecules 1 to NM are live and fill the first NM slots without gaps, the arrays have room for
// MNM. Each per-molecule array is contiguous with the molecule number as its last subscript, so
// one molecule's values sit together and a whole array is one transfer to a restart file.
// Slots NM+1 to MNM carry no meaning (zero after an allocation or an extension). The operations
// that remove, replace or grow the molecules are in molecule_store.hpp.
#pragma once

#include <cstdint>

#include "common/array.hpp"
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

  int32_t NM = 0;      // molecules held, 0 <= NM <= MNM
  int32_t PV_DIM = 0;  // velocity entries per molecule: 3, or 4 when some species rotates
  int32_t IP_DIM = 0;  // integer entries per molecule: 3, or 2 with a single species

  // (2, MNM) position x, y in scaled lengths; in axially symmetric flow y is the radius (>= 0).
  Array<float, 2> PP;
  // (PV_DIM, MNM) velocity u, v, w in m/s (axially symmetric flow: v radial, w circumferential,
  // both in the meridian plane through the molecule); with PV_DIM = 4 the fourth entry is the
  // rotational energy in J.
  Array<float, 2> PV;
  // (MNM) molecule time: the scaled flow time up to which the molecule has been moved.
  Array<double, 1> PT;
  // (IP_DIM, MNM): 1 the molecule's place in the molecule index (with continuous indexing its
  // slot in IR); 2 its collision cell; 3 its species (only with IP_DIM = 3; otherwise every
  // molecule is of species 1).
  Array<int32_t, 2> IP;
  // (IPC_DIM, MNM) number of the molecule's last collision partner.
  Array<int32_t, 2> IPC;
  // (MAX_VIB_MODES, MNM) quantum level of each vibrational mode; no rows without vibration.
  Array<int8_t, 2> VIB_LEVEL;
  // (IR_LENGTH) continuous indexing only: molecule numbers grouped by collision cell with spare
  // slots, IR(IP(1, N)) = N for an indexed molecule N.
  Array<int32_t, 1> IR;

  // The duplication delay buffer of radial weighting: capacity DELAY_BUFFER_CAPACITY (DBC),
  // NMB molecules held; per molecule as above, (2, DBC) position, (PV_DIM, DBC) velocity,
  // (DBC) molecule time, (DBC) the flow time when it was stored, (IP_DIM, DBC) integers,
  // (MAX_VIB_MODES, DBC) vibrational levels, (IPC_DIM, DBC) collision partners.
  int32_t DELAY_BUFFER_CAPACITY = 0;
  int32_t NMB = 0;
  Array<float, 2> BUFFER_PP;
  Array<float, 2> BUFFER_PV;
  Array<double, 1> BUFFER_PT;
  Array<float, 1> BUFFER_TIME;
  Array<int32_t, 2> BUFFER_IP;
  Array<int8_t, 2> BUFFER_VIB_LEVEL;
  Array<int32_t, 2> BUFFER_IPC;

  // The molecule output file DSMOF.DAT: its source (0 none chosen, 2 molecules crossing a line,
  // 3 molecules crossing a boundary or the flow plane), and 1 while it is being built.
  int32_t MOF_SOURCE = 0;
  int32_t MOF_ACTIVE = 0;

  // ---- Kept by the restart set ----
  // The molecule input file DSMIF.DAT: record length in 4-byte words, molecules per record and
  // records in the file; the entry rate of its molecules (simulated molecules per internal time)
  // and the fraction of a molecule carried from one step to the next. Zero until the molecule
  // input file is set up.
  int32_t MIF_RECORD_LENGTH = 0;
  int32_t NMIF = 0;
  int32_t NOIF = 0;
  float FENT = 0.0f;
  float FENT_REMAINDER = 0.0f;
  // ---- end of the restart set's members ----

  // ---- The molecule files: set-up, counters and record buffers (not kept by the restart set) ----
  // The output file DSMOF.DAT. MOF_BOUNDARY: 0 the output line, 1 minimum x, 2 maximum x,
  // 3 minimum y, 4 maximum y side, 5 molecules leaving the flow plane towards -z, 6 towards +z,
  // 7 every molecule leaving the flow. MOF_SIDE: the line's crossing direction, 1 towards the
  // side opposite the origin, 2 towards the origin's side. MOF_STOP: 1 the program stops when
  // the file is complete. NMOF molecules per record, NOOF records, MOF_RECORD_LENGTH 4-byte
  // words per record; MOF_RECORD the record being filled (from 1), MOF_POSITION the molecules
  // it holds.
  int32_t MOF_BOUNDARY = 0;
  int32_t MOF_SIDE = 0;
  int32_t MOF_STOP = 0;
  int32_t NMOF = 0;
  int32_t NOOF = 0;
  int32_t MOF_RECORD_LENGTH = 0;
  int32_t MOF_RECORD = 0;
  int32_t MOF_POSITION = 0;
  // The output line's end points (internal lengths; y the radius in axially symmetric flow) and
  // its equation A x + B y + C = 0, A = Y2 - Y1, B = X1 - X2, C = X2 Y1 - X1 Y2 (C != 0: the
  // origin is off the line, and the sign of C tells its side).
  float MOF_LINE_X1 = 0.0f, MOF_LINE_Y1 = 0.0f, MOF_LINE_X2 = 0.0f, MOF_LINE_Y2 = 0.0f;
  float MOF_LINE_A = 0.0f, MOF_LINE_B = 0.0f, MOF_LINE_C = 0.0f;
  // Flow times (s) of the file's first molecule and of the completion of its last record.
  float TIMI = 0.0f, TIMF = 0.0f;
  // The record being filled: (3, NMOF) positions in m (third coordinate 0), (PV_DIM, NMOF)
  // velocities in m/s and rotational energies in J, (NMOF) species, (MAX_VIB_MODES, NMOF)
  // vibrational levels.
  Array<float, 2> MOF_PP;
  Array<float, 2> MOF_PV;
  Array<int32_t, 1> MOF_SPECIES;
  Array<int8_t, 2> MOF_VIB_LEVEL;
  // The input file DSMIF.DAT: the record held in the buffers and the molecules taken from it
  // since it was loaded; its buffers as those of the output file, a taken molecule's species
  // set to -1.
  int32_t MIF_RECORD = 0;
  int32_t MIF_POSITION = 0;
  Array<float, 2> MIF_PP;
  Array<float, 2> MIF_PV;
  Array<int32_t, 1> MIF_SPECIES;
  Array<int8_t, 2> MIF_VIB_LEVEL;
  // ---- end of the molecule files ----

  void reset() { *this = Molecules(); }
  bool operator==(const Molecules&) const = default;
};

inline Molecules MOLECULES;
inline const RecordRegistration MOLECULES_RECORD = register_record<MOLECULES>("MOLECULES");
