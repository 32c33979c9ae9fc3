// The kit as a whole: start-up, the console switch, the headless script and the transcript.
//
// The kit keeps one process-wide state (dialogs, windows, bitmaps, palette, script, transcript).
// Programs start it with init(); tests call reset() to get the state of a fresh process.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit {

// First of all kit calls. Chooses the backend (choose_backend(), backend.hpp) and reads the
// script named by KIT_SCRIPT, if any, so that a bad script stops the program before anything
// else happens.
void init();

// Everything back to the state of a fresh process: no dialogs, windows or bitmaps, the default
// palette, no script loaded (KIT_SCRIPT is read again when it is first needed), console mode off,
// transcript recording off and empty, the transcript level from KIT_TRANSCRIPT_LEVEL, screen
// width 1280 and height 1024, the headless backend. The transcript file of the old state is completed first.
void reset();

// The console program's switch. On installs the console backend (backend.hpp): message boxes
// become console lines on standard output, dialogs, drawings, child windows and bitmaps do
// nothing, message looks find nothing. Off brings back the backend that was set aside. True
// while the backend has no screen.
void set_console_mode(bool on);
bool console_mode();

// The screen width in pixels that the screen query answers (1280 unless a test sets it).
void set_screen_width(int pixels);
// The screen height in pixels that the height query answers (1024 unless a test sets it).
void set_screen_height(int pixels);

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
//   modeless D [K]    the field lines that follow (radio, check, int, real, text, track, list;
//                     button B presses push button B) change the modeless dialog D as a user
//                     would: at the K-th message look from the moment the statement is taken,
//                     or, without K, as soon as D is shown modeless (at the next look if it is
//                     shown already). A press queues a message of type 12 (dialog, button).
//                     A modeless statement never applied is said on standard error when the
//                     program ends without an error (report_unapplied_modeless, kit_state.hpp).
//   auto              from here on a modal dialog that the script does not name closes with its
//                     fields as they are and OK, a message box with its default button. A dialog
//                     that asks again until its input is valid may refuse that answer and come
//                     back with the same fields for ever: once auto has closed a dialog
//                     kAutoRepeatLimit times in a row, each time to see it shown again with the
//                     same fields, with no other modal dialog and no look at the window's
//                     messages between (message boxes may come between), its next showing stops
//                     the program as a dialog the script does not expect would, naming it. A
//                     dialog shown again with other fields (one per species or segment) or once
//                     per time step (a look between) is never stopped so.
// Statements are taken in order as the program meets modal dialogs and message boxes; close,
// click, modeless and auto take effect as soon as every statement before them has been used. A modal
// dialog or message box that the script does not expect, or that finds the script used up
// without auto, stops the program with a log line naming it; so do modeless changes that
// cannot be made (D not loaded when due, a field D lacks, a wrong kind, a disabled or hidden
// field). Without a script the backend
// behaves as auto, and the same rule stops a dialog that refuses it. A script that does not parse
// stops the program naming its line.
void load_script_file(const std::string& path);
void load_script_text(std::string_view text, std::string_view name = "script");
// True when every dialog and message statement of the script has been used.
bool script_used_up();
// How many times in a row auto may close a modal dialog that comes back with the same fields.
// Generous: a refusal loop reaches it within milliseconds, and nothing valid comes near it.
constexpr int kAutoRepeatLimit = 100;

// The transcript: one line per kit call (operation, arguments, " -> " and the result where
// there is one). KIT_TRANSCRIPT names a file that receives every line; tests switch on the
// in-process record and read it.
//
// Drawing calls are many (a cell map alone makes millions), so by default they are summed up:
// the drawing calls are those of graphics.hpp except save_image (a file); the drawing calls
// between two other recorded calls form one drawing pass, which leaves a single line when it
// ends, that is just before the next other call's line, at flush_transcript(), at reset() and
// at the end of the program:
//   drawing_pass window|bitmap H CALL N CALL N ... -> HASH
// H is the target selected at the end of the pass; each CALL N the number of calls of a kind
// made in the pass (kinds in the order of graphics.hpp, kinds not called left out); HASH the
// 64-bit FNV-1a hash of the target's pixels at the end of the pass (bytes red, green, blue of
// each pixel, rows from the top, each left to right) in 16 hex digits. Level all also records
// the line of every drawing call in its place; KIT_TRANSCRIPT_LEVEL=all asks for it (empty or
// "passes" the default, anything else stops the program).
//
// The file is written through a large buffer and completed (pass line, buffer out) by
// flush_transcript(), which reset(), the end of run_program (a return or a stop) and the exit
// of the process call; a crash loses the end of it. At the end of run_program a file that could
// not be written (a full disk) is said in the log and on standard error, with the system's
// reason, and the exit status becomes 1 (complete_transcript()).
enum class TranscriptLevel { passes, all };
void set_transcript_level(TranscriptLevel level);
void set_transcript_recording(bool on);
const std::vector<std::string>& transcript();
// Empties the in-process record; an open pass is ended first (its line stays in the file).
void clear_transcript();
void flush_transcript();
void complete_transcript();

}  // namespace kit
