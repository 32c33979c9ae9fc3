// Runs one of the awk scripts of examples/ on a file, as a user does, with the system's awk.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.hpp"

struct ScriptRun {
  int status = -1;
  std::vector<std::string> lines;  // standard output
  std::string err;
};

// `awk -f examples/<name> <file>` in the working directory; its standard error passes through
// the file script.err there.
inline ScriptRun run_example_script(const char* name, const std::filesystem::path& file) {
  const std::string script = std::string(KYBO_SOURCE_DIR) + "/examples/" + name;
  const std::string command = "awk -f '" + script + "' '" + file.string() + "' 2>script.err";
  ScriptRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::string out;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
  const int wait = ::pclose(pipe);
  run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) run.lines.push_back(l);
  run.err = read_file("script.err");
  return run;
}

// Fx and Fy of a force line of the surface summary (examples/surface_summary.awk); false when the
// line is not one.
inline bool summary_forces(const std::string& line, double& fx, double& fy) {
  return std::sscanf(line.c_str(), "  force per unit span: Fx (drag) = %lf N/m, Fy = %lf N/m", &fx, &fy) == 2;
}
