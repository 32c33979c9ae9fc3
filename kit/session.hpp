// The kit as a whole: start-up, the console switch, the headless script and the transcript.
//
// The kit keeps one process-wide state (dialogs, windows, bitmaps, palette, script, transcript).
// Programs start it with init(); tests call reset() to get the state of a fresh process.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit {

// First of all kit calls. Reads the script named by KIT_SCRIPT, if any, so that a bad script
// stops the program before anything else happens.
void init();

// Everything back to the state of a fresh process: no dialogs, windows or bitmaps, the default
// palette, no script loaded (KIT_SCRIPT is read again when it is first needed), console mode off,
// transcript recording off and empty, screen width 1280, the headless backend.
void reset();

// The console program's switch: message boxes become console lines on standard output, dialogs,
// drawings, child windows and bitmaps do nothing, message looks find nothing.
void set_console_mode(bool on);
bool console_mode();

// The screen width in pixels that the screen query answers (1280 unless a test sets it).
void set_screen_width(int pixels);

// The script of the headless backend, from a file or from text; replaces any script loaded
// before. Grammar (one statement per line; blank lines and lines starting with # are ignored):
//   dialog N          the next modal dialog must be N; the lines up to the next dialog, message,
//                     close or click set its fields before it closes:
//     radio F           select radio button F
//     check F 0|1       clear or tick check box F
//     int F V           type the integer V into field F
//     real F V          type the real V into field F
//     text F ...        type the rest of the line into field F
//     track F V         move track bar F to V
//     list F I          select entry I (from 1) of list F
//     button B          close the dialog with button B (default 1, OK)
//   message B         the next message box is answered with button B (1 the first)
//   close K           a close request (type 9) that the K-th message look from here on takes
//   click X Y [B]     a mouse click (type 4) that the next message look takes: X, Y in window
//                     units 0..9999 from the top left corner, B the button (1 left, 3 right)
//   auto              from here on a modal dialog that the script does not name closes with its
//                     fields as they are and OK, a message box with its default button
// Statements are taken in order as the program meets modal dialogs and message boxes; close,
// click and auto take effect as soon as every statement before them has been used. A modal
// dialog or message box that the script does not expect, or that finds the script used up
// without auto, stops the program with a log line naming it. Without a script the backend
// behaves as auto. A script that does not parse stops the program naming its line.
void load_script_file(const std::string& path);
void load_script_text(std::string_view text, std::string_view name = "script");
// True when every dialog and message statement of the script has been used.
bool script_used_up();

// The transcript: one line per kit call (operation, arguments, " -> " and the result where
// there is one). KIT_TRANSCRIPT names a file that receives every line; tests switch on the
// in-process record and read it.
void set_transcript_recording(bool on);
const std::vector<std::string>& transcript();
void clear_transcript();

}  // namespace kit
