#include "common/stop.hpp"

#include <algorithm>
#include <exception>
#include <new>
#include <vector>

#include "common/diag_log.hpp"
#include "common/text_file.hpp"

namespace {

std::vector<void (*)(int)>& end_routines() {
  static std::vector<void (*)(int)> routines;
  return routines;
}

}  // namespace

void at_program_end(void (*routine)(int status)) {
  auto& r = end_routines();
  if (std::find(r.begin(), r.end(), routine) == r.end()) r.push_back(routine);
}

void stop_program(StopKind kind, std::string_view reason) { throw ProgramStop(kind, std::string(reason)); }

int run_program(int (*body)()) {
  int status = 0;
  try {
    status = body();
  } catch (const ProgramStop& stop) {
    status = stop.exit_status();
  } catch (const std::bad_alloc&) {
    // Every planned allocation reports its own failure; this is one that none foresaw.
    diag_log().set_stop_on_failure(false);
    diag("PROGRAM STOPPED: NOT ENOUGH MEMORY FOR AN ALLOCATION");
    status = 1;
  } catch (const std::exception& e) {
    diag_log().set_stop_on_failure(false);
    diag("PROGRAM STOPPED BY AN UNEXPECTED ERROR: ", e.what());
    status = 1;
  }
  DiagnosticLog& log = diag_log();
  log.set_stop_on_failure(false);
  // The message that says why goes to standard error too, whether the log is a file, not open
  // yet, or the console's standard output (which a batch run sends to a file).
  if (status != 0 && !log.failed()) log.echo_message_to_stderr();
  for (void (*routine)(int) : end_routines()) routine(status);
  close_all_text_files();
  log.close();
  if (log.failed() || log.output_failed()) status = 1;
  return status;
}
