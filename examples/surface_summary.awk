# Summary of a surface result file KYBSU.DAT (TECPLOT point format, SI units): for each zone (a
# surface with solid intervals) the force per unit span in x and y, integrated over its points
# from the pressure PR and the parallel shear stress SSP (positive along increasing S), and the
# stagnation point: the point of highest pressure with its pressure and net heat flux ET.
# A body cut by a plane of symmetry is integrated over the part in the flow region only.
# The forces are per unit span of a plane flow. For an axially symmetric flow (demonstration
# cases 1, 2, 4 and 7) Y is the radius and a surface is a body of revolution, for which a force
# per unit span means nothing: where the data summary KYBOD.TXT beside the file says that the
# flow is axially symmetric, the script says so in place of the forces. The surface file itself
# does not tell the two apart.
# Usage: awk -f examples/surface_summary.awk KYBSU.DAT
BEGIN {
  summary = (ARGC > 1) ? ARGV[1] : ""
  if (summary != "") {
    sub(/[^\/]*$/, "", summary)
    summary = summary "KYBOD.TXT"
    while ((getline line < summary) > 0)
      if (line ~ /The flow is axially symmetric/) axially_symmetric = 1
    close(summary)
  }
}
function flush_zone(   i, tx, ty, len, nx, ny, cx, cy, ds, fx, fy, best) {
  if (n == 0) return
  cx = 0; cy = 0
  for (i = 1; i <= n; i++) { cx += x[i]; cy += y[i] }
  cx /= n; cy /= n
  fx = 0; fy = 0; best = 1
  for (i = 1; i <= n; i++) {
    lo = (i > 1) ? i - 1 : i; hi = (i < n) ? i + 1 : i
    tx = x[hi] - x[lo]; ty = y[hi] - y[lo]; len = sqrt(tx * tx + ty * ty)
    if (len == 0) continue
    tx /= len; ty /= len
    # The normal into the flow points away from the centre of the zone's points.
    nx = ty; ny = -tx
    if (nx * (x[i] - cx) + ny * (y[i] - cy) < 0) { nx = -nx; ny = -ny }
    ds = (s[hi] - s[lo]) / 2  # half the intervals on either side (one interval at an end)
    fx += (-p[i] * nx + t[i] * tx) * ds
    fy += (-p[i] * ny + t[i] * ty) * ds
    if (p[i] > p[best]) best = i
  }
  zone++
  printf "surface zone %d: %d points\n", zone, n
  if (axially_symmetric)
    printf "  no force per unit span: the flow is axially symmetric (%s), and for a body of " \
           "revolution such a force means nothing\n", summary
  else
    printf "  force per unit span: Fx (drag) = %.5g N/m, Fy = %.5g N/m\n", fx, fy
  printf "  stagnation point at x = %.5g m, y = %.5g m: pressure %.5g N/m2, net heat flux %.5g W/m2\n", \
         x[best], y[best], p[best], q[best]
  n = 0
}
/^VARIABLES/ {
  line = $0; sub(/^VARIABLES *= */, "", line)
  m = split(line, names, ",")
  for (i = 1; i <= m; i++) { name = names[i]; gsub(/[" ]/, "", name); col[name] = i }
  next
}
/ZONE/ { flush_zone(); next }
NF > 5 {
  n++
  s[n] = $(col["S"]); x[n] = $(col["X"]); y[n] = $(col["Y"])
  p[n] = $(col["PR"]); t[n] = $(col["SSP"]); q[n] = $(col["ET"])
}
END { flush_zone() }
