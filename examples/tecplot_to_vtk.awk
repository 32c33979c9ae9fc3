# Converts a result file of the program (TECPLOT point format: KYBFF.DAT, KYBFFnn.DAT, KYBSU.DAT,
# ASnnnn.DAT, AFnnnn.DAT, AnnnnFnn.DAT) into a legacy VTK file that ParaView and other VTK
# readers open directly: one vertex per record at (X, Y, 0), every other column of the file as a
# point array of the same name, and the zone number (1, 2, ... in file order) as the array ZONE.
# The values are copied as the file writes them, digit for digit; lengths stay in the file's
# units. A file with no records gives a valid empty data set, and so does a file of 0 bytes (the
# surface file of a case without surfaces).
# Usage: awk -f examples/tecplot_to_vtk.awk KYBFF.DAT > KYBFF.vtk
BEGIN { file = (ARGC > 1) ? ARGV[1] : "-" }
function fail(message) {
  printf "tecplot_to_vtk: %s: %s\n", file, message > "/dev/stderr"
  failed = 1
  exit 1
}
{ sub(/\r$/, "") }
/^VARIABLES/ {
  if (nvar > 0) fail("a second VARIABLES line")
  line = $0; sub(/^VARIABLES *= */, "", line)
  nvar = split(line, names, ",")
  xcol = 0; ycol = 0
  for (i = 1; i <= nvar; i++) {
    gsub(/[" ]/, "", names[i])
    if (names[i] == "X") xcol = i
    if (names[i] == "Y") ycol = i
  }
  if (xcol == 0 || ycol == 0) fail("no X and Y among the variables")
  next
}
/^ *ZONE/ { zone++; next }
NF == 0 { next }
{
  if (nvar == 0) fail("a record before the VARIABLES line")
  if (zone == 0) fail("a record before the first ZONE line (line " NR ")")
  if (NF != nvar) fail("line " NR " holds " NF " values for " nvar " variables")
  n++
  zone_of[n] = zone
  for (i = 1; i <= nvar; i++) value[n, i] = $i
}
END {
  if (failed) exit 1
  if (nvar == 0 && NR > 0) fail("no VARIABLES line")
  printf "# vtk DataFile Version 3.0\n"
  printf "%s\n", file
  printf "ASCII\nDATASET POLYDATA\n"
  printf "POINTS %d float\n", n
  for (k = 1; k <= n; k++) printf "%s %s 0\n", value[k, xcol], value[k, ycol]
  printf "VERTICES %d %d\n", n, 2 * n
  for (k = 1; k <= n; k++) printf "1 %d\n", k - 1
  printf "POINT_DATA %d\n", n
  for (i = 1; i <= nvar; i++) {
    if (i == xcol || i == ycol) continue
    printf "SCALARS %s float 1\nLOOKUP_TABLE default\n", names[i]
    for (k = 1; k <= n; k++) printf "%s\n", value[k, i]
  }
  printf "SCALARS ZONE int 1\nLOOKUP_TABLE default\n"
  for (k = 1; k <= n; k++) printf "%d\n", zone_of[k]
}
