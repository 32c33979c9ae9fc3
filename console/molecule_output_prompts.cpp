/*
 * Sets up DSMOF.DAT by console questions, storing each answer in MOLECULES before the file is
 * opened at the end. ask_choice prints its lines and repeats the question until the answer is one
 * it accepts. A line source stores MOF_SOURCE 2 and a MOF_SIDE. A boundary source stores
 * MOF_SOURCE 3 and a MOF_BOUNDARY.
 */
#include "console/molecule_output_prompts.hpp"

#include <cstdint>

#include "common/console_io.hpp"
#include "common/diag_log.hpp"
#include "core/molecule_output.hpp"
#include "core/molecules.hpp"
#include "data/data_set.hpp"

namespace {

// Asks the question of `lines` until the answer is one of `accepted`.
template <size_t N, size_t K>
int32_t ask_choice(const char* const (&lines)[N], const int32_t (&accepted)[K], const char* question) {
  // There is no way out but an accepted answer, and every prompt line is printed again on each
  // try.
  for (;;) {
    for (const char* l : lines) diag(l);
    const int32_t answer = console_read_int(question);
    for (int32_t a : accepted)
      if (answer == a) return answer;
  }
}

// Reads any real without a range check; whether the points lie in the flow is decided by
// set_molecule_output_line.
float ask_coordinate(const char* prompt, const char* question) {
  diag(prompt);
  return console_read_real(question);
}

}  // namespace

void MOL_FILE_OUTPUT_PROMPTS() {
  Molecules& m = MOLECULES;
  do {
    diag(" Send the number of molecules in each record :-");
    m.NMOF = console_read_int("molecules in each record of DSMOF.DAT");
    diag(" Send the total number of records in DSMOF.DAT :-");
    m.NOOF = console_read_int("records in DSMOF.DAT");
  } while (m.NMOF < 1 || m.NOOF < 1);
  m.MOF_STOP = ask_choice({" Send 0,1 to CONTINUE/STOP the calculation when the file is complete :-"}, {0, 1},
                          "stop when DSMOF.DAT is complete");
  const int32_t source = ask_choice({"Send 1 if the file is generated from molecules crossing a line in the flow,",
                                     "or send 2 if it is from the molecules crossing all or part of the boundary,",
                                     "or from the molecules in the flow plane that move normal to that plane :-"},
                                    {1, 2}, "source of the file molecules");
  // The answer 1 is stored as MOF_SOURCE 2, and the other accepted answer, 2, as MOF_SOURCE 3.
  if (source == 1) {
    m.MOF_SOURCE = 2;
    const float scale = DATA_SET.SCALE_FACTOR;
    for (;;) {
      // Zeroed on every attempt, so a line source never keeps a boundary code, and its side is set
      // only after the line is accepted.
      m.MOF_SIDE = 0;
      m.MOF_BOUNDARY = 0;
      diag("Send the coordinates of the first of the two points that define the line.");
      const float x1 = ask_coordinate(" X1 :-", "X1 of the line");
      const float y1 = ask_coordinate(" Y1 :-", "Y1 of the line");
      diag("Send the coordinates of the second of the two points that define the line.");
      const float x2 = ask_coordinate(" X2 :-", "X2 of the line");
      const float y2 = ask_coordinate(" Y2 :-", "Y2 of the line");
      // The answers are in the data set's length units and are scaled to internal units: with
      // SCALE_FACTOR 100, an X1 of 0.5 is passed as 50.
      if (set_molecule_output_line(x1 * scale, y1 * scale, x2 * scale, y2 * scale)) break;
      diag("The points must be within the flow, try again");
    }
    m.MOF_SIDE = ask_choice({"Send 1 if the file molecules cross to the side away from the origin",
                             "or 2 if they cross to the side containing the origin :-"},
                            {1, 2}, "side the file molecules cross to");
  } else {
    m.MOF_SOURCE = 3;
    m.MOF_BOUNDARY = 0;
    // 1 to 4 are single sides and 7 is all of them; 5 and 6 take molecules moving out of the flow
    // plane in negative or positive z.
    m.MOF_BOUNDARY = ask_choice({"Send 1,2,3,4,7 if the file is from molecules crossing the minimum x, maximum x,",
                                 "minimum y, maximum y, all boundaries, or 5,6 if it is generated from molecules",
                                 "in x-y plane moving in the negative,positive z direction :-"},
                                {1, 2, 3, 4, 5, 6, 7}, "boundary of the file molecules");
  }
  // Called only after every field above is set, in either branch.
  open_molecule_output_file();
}
