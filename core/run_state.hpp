// RUN_STATE: the state of a run that is not a molecule, a cell or a sample.
#pragma once

#include <array>
#include <cstdint>

#include "common/records.hpp"

struct RunState {
  // Marker words carried by the restart record file: the pair (12345, 67890) is written as one
  // 8-byte item directly before the word 2. Set once at start; nothing else uses them.
  std::array<int32_t, 2> RESTART_MARKER_PAIR{};
  int32_t RESTART_MARKER_WORD = 0;

  int32_t INPUT_UNITS = 0;  // units of data entry: 1 metric (SI), 2 US
  int32_t VELDIS_CELL = 0;  // sampling cell of the velocity distribution file VELDIS.TXT, 0 none

  int32_t ENTRY_ADAPTION_COUNT = 0;  // adaptions of the flow entry boundaries in this run (0 to 10)
  int32_t NONEQ_PARAMETER = 0;       // displayed non-equilibrium measure, 1 to 5
  int32_t IDTM = 0;                  // time-step setting 0 (largest step) to 100 (smallest)

  // ---- Flowfield sampling ----
  double TIME = 0.0;               // flow time, internal (scaled) seconds
  float SAMPLING_INTERVAL = 0.0f;  // internal time between two samples
  float NEXT_SAMPLE_TIME = 0.0f;   // flow time after which the next sample is due
  // Velocities of the molecules in sampling cell VELDIS_CELL go to VELDIS.TXT, one line per
  // molecule, until VELDIS_COUNT lines of the VELDIS_SAMPLE_SIZE wanted have been written.
  int32_t VELDIS_SAMPLE_SIZE = 0;
  int32_t VELDIS_COUNT = 0;
  // ---- end of flowfield sampling ----

  void reset() { *this = RunState(); }
  bool operator==(const RunState&) const = default;
};

inline RunState RUN_STATE;
inline const RecordRegistration RUN_STATE_RECORD = register_record<RUN_STATE>("RUN_STATE");
