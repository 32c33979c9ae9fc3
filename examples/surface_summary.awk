# Summary of a surface result file KYBSU.DAT (TECPLOT point format, SI units): for each zone (a
# surface with solid intervals) the force per unit span in x and y that the gas exerts on it, and
# the stagnation point: the point of highest pressure with its pressure and net heat flux ET.
#
# Each record is the mid-point (X, Y) of one line interval of the surface, at the distance S
# along the surface, and stands for that whole interval. The interval runs from its first point to
# its second in the direction of increasing S, with the flow on its right: its normal into the
# flow is that direction turned clockwise. The pressure PR pushes the wall against that normal; the
# shear SSP is positive along the interval's tangent from its second point toward its first, that
# is toward decreasing S. So an interval whose vector from first to second point is c = (cx, cy)
# takes the force (-PR cy - SSP cx, PR cx - SSP cy) per unit span.
#
# The file does not hold the end points, only the mid-points m(i): the vector of interval i is
# estimated as the direction of m(i+1) - m(i-1) with the length (S(i+1) - S(i-1)) / 2, exact for
# equal intervals along a straight line or a circular arc. Two neighbouring intervals always
# satisfy c(i) + c(i+1) = 2 (m(i+1) - m(i)), which gives the first and the last interval from the
# one beside it, and a zone of two records exactly. One record alone does not give its interval's
# direction: no force is formed for it.
#
# A body cut by a plane of symmetry is integrated over the part in the flow region only. The
# forces are per unit span of a plane flow. For an axially symmetric flow (demonstration cases 1,
# 2, 4 and 7) Y is the radius and a surface is a body of revolution, for which a force per unit
# span means nothing: where the data summary KYBOD.TXT beside the file says that the flow is
# axially symmetric, the script says so in place of the forces. The surface file itself does not
# tell the two apart.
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
# The vector of interval i (1 < i < n) into cx[i], cy[i].
function interior_interval(i,   dx, dy, len, w) {
  dx = x[i + 1] - x[i - 1]; dy = y[i + 1] - y[i - 1]; len = sqrt(dx * dx + dy * dy)
  w = (s[i + 1] - s[i - 1]) / 2
  cx[i] = (len > 0) ? dx * w / len : 0
  cy[i] = (len > 0) ? dy * w / len : 0
}
function flush_zone(   i, fx, fy, best) {
  if (n == 0) return
  best = 1
  for (i = 2; i <= n; i++) if (p[i] > p[best]) best = i
  zone++
  printf "surface zone %d: %d points\n", zone, n
  if (axially_symmetric) {
    printf "  no force per unit span: the flow is axially symmetric (%s), and for a body of " \
           "revolution such a force means nothing\n", summary
  } else if (n == 1) {
    printf "  no force per unit span: a single point does not give the direction of its interval\n"
  } else {
    if (n == 2) {
      cx[1] = cx[2] = x[2] - x[1]
      cy[1] = cy[2] = y[2] - y[1]
    } else {
      for (i = 2; i < n; i++) interior_interval(i)
      cx[1] = 2 * (x[2] - x[1]) - cx[2]; cy[1] = 2 * (y[2] - y[1]) - cy[2]
      cx[n] = 2 * (x[n] - x[n - 1]) - cx[n - 1]; cy[n] = 2 * (y[n] - y[n - 1]) - cy[n - 1]
    }
    fx = 0; fy = 0
    for (i = 1; i <= n; i++) {
      fx += -p[i] * cy[i] - t[i] * cx[i]
      fy += p[i] * cx[i] - t[i] * cy[i]
    }
    printf "  force per unit span: Fx (drag) = %.5g N/m, Fy = %.5g N/m\n", fx, fy
  }
  printf "  stagnation point at x = %.5g m, y = %.5g m: pressure %.5g N/m2, net heat flux %.5g W/m2\n", \
         x[best], y[best], p[best], q[best]
  n = 0
}
/^VARIABLES/ {
  line = $0; sub(/^VARIABLES *= */, "", line)
  m = split(line, names, ",")
  for (i = 1; i <= m; i++) { name = names[i]; gsub(/[" \r]/, "", name); col[name] = i }
  next
}
/ZONE/ { flush_zone(); next }
NF > 5 {
  n++
  s[n] = $(col["S"]); x[n] = $(col["X"]); y[n] = $(col["Y"])
  p[n] = $(col["PR"]); t[n] = $(col["SSP"]); q[n] = $(col["ET"])
}
END { flush_zone() }
