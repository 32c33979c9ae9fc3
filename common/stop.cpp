#include "common/stop.hpp"

#include "common/diag_log.hpp"
#include "common/text_file.hpp"

void stop_program(StopKind kind, std::string_view reason) { throw ProgramStop(kind, std::string(reason)); }

int run_program(int (*body)()) {
  int status = 0;
  try {
    status = body();
  } catch (const ProgramStop& stop) {
    status = stop.exit_status();
  }
  close_all_text_files();
  diag_log().close();
  return status;
}
