// The output interval: called by the main program in a time step that sampled, when the flow
// time has passed NEXT_OUTPUT_TIME (or a steady flow has taken more than 50 samples since the
// last output). In this order: the interval count and its log line; the solid walls'
// temperatures; the interval flow log and the automatic images (both from the previous
// interval's results); the surface file and the surface properties; the flowfield properties of
// every sampling cell; the average and the largest ratios of collision separation to mean free
// path; the Chapman-Enskog parameter when it is the chosen measure; the history line; the
// flowfield result files; the new time steps; the next output and sample times, the sample
// resets and the redraw of the displays.
//
// The console program runs the same routine without the flow log, images, history line and
// redraws; its log lines go to the console.
#pragma once

void OUTPUT_INTERVAL_RESULTS();
