// The record of the molecule files DSMOF.DAT (written) and DSMIF.DAT (read): one layout, one
// writer, one checked reader.
//
// A molecule file is a fixed-record file of R 4-byte words per record, record k at byte
// (k - 1) R 4, little-endian, no header. A record holding M molecules, with P velocity entries
// per molecule (3, or 4 with the rotational energy) and V vibrational modes, carries back to back:
//   4-byte integer   flow geometry of the writing run (0 plane, 1 axially symmetric)
//   4-byte integer   its boundary code (0 for a line file)
//   4-byte real      its FNUM
//   (3, M) reals     positions x, y in m (y the radius in axially symmetric flow), third 0
//   (P, M) reals     velocities in m/s, then the rotational energy in J
//   (M) integers     species codes
//   (V, M) bytes     vibrational levels, modes fastest
//   4-byte real      time in s: the first molecule's in record 1, the completion of the last
//                    record in the last one (which wins in a file of one record), 0 elsewhere
// and zero bytes to the end of the record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/array.hpp"

class FixedRecordFile;

// The bytes of the items of a record: 16 + M (16 + 4 P + V).
int64_t molecule_record_item_bytes(int32_t M, int32_t P, int32_t V);

// The record length R in 4-byte words: (V + 1) M / 4 (integer division) + M (P + 4) + 4, raised
// to the words of the items where that falls short (M of 1 or 2 with vibrating species).
int64_t molecule_record_length(int32_t M, int32_t P, int32_t V);

// The record's values other than the molecules.
struct MoleculeRecordHead {
  int32_t geometry = 0;
  int32_t boundary = 0;
  float fnum = 0.0f;
  float time = 0.0f;
};

// The molecules of one record: positions (3, M), velocities (P, M), species (M), levels (V, M).
struct MoleculeRecordBuffers {
  Array<float, 2>& pp;
  Array<float, 2>& pv;
  Array<int32_t, 1>& species;
  Array<int8_t, 2>& vib;
  int32_t M, P, V;
};

// Allocates the four buffers for M molecules; a failure logs `failure` with the number (1 to 4)
// of the buffer that could not be allocated, and stops the program.
void allocate_molecule_record_buffers(const MoleculeRecordBuffers& b, const char* failure);

// The items of a record, packed into `out` (the record's padding is the file layer's).
void pack_molecule_record(const MoleculeRecordHead& head, const MoleculeRecordBuffers& b,
                          std::vector<unsigned char>& out);

// Reads record k of the open file `path` into the buffers and returns its head. Every molecule
// must have a species of 1 to `num_species`, levels of 0 or more, a finite position and a
// finite velocity whose components do not pass the speed of light; a record that cannot be read or breaks one of these
// stops the program with a line naming the file, the record and the molecule.
MoleculeRecordHead read_molecule_record(FixedRecordFile& file, const std::string& path, int64_t k,
                                        const MoleculeRecordBuffers& b, int32_t num_species);
